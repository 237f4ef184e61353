// Internal to Firebird.cpp, FirebirdConsulta.cpp and FirebirdCampo.cpp: the state a connection shares with
// its queries, a query's state that its fields read, and the cancellable client call they all make.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/Firebird.h"
#include "platform/FirebirdCliente.h"

namespace fb {

struct EstadoQuery;

// What a connection and its queries share. Queries hold it too, so a query that outlives its connection finds
// it closed (and says so) instead of touching freed memory.
struct EstadoConexao {
    // Guards the attachment and `emChamada` against a cancel from another thread.
    std::mutex trava;
    Ref<Firebird::IAttachment> anexo;
    Ref<Firebird::ITransaction> snapshot;
    bool esperarBloqueios = true;
    uint64_t geracao = 0;  // changes at every attach, so queries know their statements are gone
    uint64_t preparados = 0;
    uint64_t executados = 0;
    std::set<EstadoQuery*> queries;  // open queries, closed before a detach
    TCancelamento* cancelamento = nullptr;
    TCancelamento::TRegistro registroCancelamento;
    bool emChamada = false;  // a statement call is in progress (under trava)
    std::chrono::steady_clock::time_point atividade;  // start of the call in progress (under trava)
    std::ostream* registroSql = nullptr;

    // Interrupts through the client, from any thread. fb_cancel_raise fails the call in progress, and only
    // while there is one: between calls the token is checked before the next call starts. fb_cancel_abort
    // drops the link whether a call is in progress or not: it comes after the token was cancelled and a call
    // did not end, so no further call runs on this connection and there is nothing between calls to spare.
    void Cancelar(int modo) noexcept;
};

// Runs a client call that a cancel may interrupt. Raises ECancelado when the token is already cancelled, or
// when the call failed because it was.
template <class F>
void ChamarCancelavel(EstadoConexao& conexao, F&& acao) {
    {
        const std::lock_guard<std::mutex> guarda(conexao.trava);
        if (conexao.cancelamento && conexao.cancelamento->Cancelado()) throw ECancelado();
        conexao.emChamada = true;
        conexao.atividade = std::chrono::steady_clock::now();
    }
    const auto fim = [&] {
        const std::lock_guard<std::mutex> guarda(conexao.trava);
        conexao.emChamada = false;
    };
    try {
        Chamar(acao);
    } catch (const EDatabaseError&) {
        fim();
        if (conexao.cancelamento && conexao.cancelamento->Cancelado()) throw ECancelado();
        throw;
    }
    fim();
}

// A column of a prepared statement's output: its description and where its value and null flag lie in the
// row buffer.
struct Coluna {
    std::string nome;
    unsigned tipoSql = 0;
    int subtipo = 0;
    int escala = 0;
    unsigned tamanho = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
};

struct EstadoQuery {
    std::shared_ptr<EstadoConexao> conexao;
    std::string sql;
    SqlPosicional posicional;
    bool traduzido = false;
    std::vector<std::pair<std::string, ValorParametro>> parametros;  // upper-case name -> value

    // Prepared statement, valid for the connection's attach `geracao`.
    Ref<Firebird::IStatement> statement;
    uint64_t geracao = 0;
    Ref<Firebird::IMessageMetadata> entradaDescrita;
    Ref<Firebird::IMessageMetadata> saida;
    std::vector<Coluna> colunas;
    std::vector<TField> campos;

    // Open cursor and the transaction it reads in (its own, or the connection's snapshot, which it does not
    // own).
    Ref<Firebird::IResultSet> cursor;
    Ref<Firebird::ITransaction> transacaoPropria;
    Firebird::ITransaction* transacao = nullptr;
    std::vector<unsigned char> linha;
    bool ativo = false;
    bool fim = true;
    bool vazio = true;
    bool naPrimeira = false;
};

// Closes the query's cursor and ends its own transaction; the prepared statement stays. Never raises.
void EncerrarCursor(EstadoQuery& q) noexcept;

}  // namespace fb
