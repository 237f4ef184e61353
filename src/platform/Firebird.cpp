/*
 * Implements the connection side of the read-only database layer: named parameters, attaching and
 * detaching, the optional snapshot transaction, cancellation and the statement counters. All state
 * lives in a shared EstadoConexao, so query objects can keep it after the connection object is
 * gone. Close and EncerrarSnapshot first close the cursor of every registered query, then end the
 * link or the transaction. The attachment is published and cancelled under the state's mutex,
 * because Cancelar and Abortar may run on another thread while a call is in progress. Open must
 * come before IniciarSnapshot, and a snapshot must be ended before another can start.
 */
#include "platform/Firebird.h"

#include <ibase.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"
#include "platform/FirebirdEstado.h"
#include "platform/Texto.h"

namespace fb {

// Names are stored upper-cased, so "user_name" and "User_Name" set the same entry; a later Definir
// replaces the earlier value.
void ParametrosConexao::Definir(std::string_view nome, std::string valor) { valores_[UpperCase(nome)] = std::move(valor); }

// The lookup is upper-cased as well; a name never set gives an empty string, which callers treat
// as "use the default".
std::string ParametrosConexao::Valor(std::string_view nome) const {
    const auto it = valores_.find(UpperCase(nome));
    return it == valores_.end() ? std::string() : it->second;
}

// Runs under the state's lock, so it cannot overlap Open publishing the link or Close detaching
// it. A raise-mode cancel is skipped when no call is in progress. An abort is sent whenever a link
// exists. Client errors are swallowed because the method is noexcept.
void EstadoConexao::Cancelar(int modo) noexcept {
    const std::lock_guard<std::mutex> guarda(trava);
    if (!anexo || (modo == fb_cancel_raise && !emChamada)) return;
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) { anexo->cancelOperation(&status, modo); });
    } catch (...) {
        // Nothing running any more, or the link is gone already.
    }
}

TSQLConnection::TSQLConnection() : estado_(std::make_shared<EstadoConexao>()) {}

// The cancel registration is removed before Close, so a cancel arriving during the detach cannot
// reach this connection through the token. The shared state itself lives on while query objects
// still hold it.
TSQLConnection::~TSQLConnection() {
    DefinirCancelamento(nullptr);
    Close();
}

const std::shared_ptr<EstadoConexao>& TSQLConnection::EstadoCompartilhado() { return estado_; }

// The cancel check comes before attaching, so a run already cancelled raises ECancelado without
// contacting the server. ConnectTimeout is read with atoi: an absent or non-numeric value gives 0,
// and MontarDpb then adds no timeout.
void TSQLConnection::Open() {
    if (estado_->anexo) return;
    if (estado_->cancelamento) estado_->cancelamento->Verificar();
    const std::string banco = Params.Valor("Database");
    const auto dpb = MontarDpb(Params.Valor("User_Name"), Params.Valor("Password"),
                               Params.Valor("ServerCharSet").empty() ? "WIN1252" : Params.Valor("ServerCharSet"), 0,
                               std::atoi(Params.Valor("ConnectTimeout").c_str()));
    Ref<Firebird::IAttachment> anexo;
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        anexo.Redefinir(
            Provedor()->attachDatabase(&status, banco.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
    });
    {
        // The link is published under the lock only after the attach succeeded, so Cancelar never
        // sees a half-made attachment.
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        estado_->anexo = std::move(anexo);
    }
    // Only the text False (any case, blanks trimmed) turns lock waiting off; an empty or absent
    // value means wait.
    estado_->esperarBloqueios = !SameText(Trim(Params.Valor("WaitOnLocks")), "False");
    // Bumped on each successful open; both counters restart at zero, so they count statements per
    // opening.
    estado_->geracao++;
    estado_->preparados = estado_->executados = 0;
}

void TSQLConnection::Close() {
    if (!estado_->anexo) return;
    // Iterates over a copy of the registered set, so the loop does not depend on EncerrarCursor
    // leaving the set unchanged.
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) EncerrarCursor(*q);
    EncerrarSnapshot();
    const std::lock_guard<std::mutex> guarda(estado_->trava);
    try {
        // The detach runs under the lock, so a concurrent cancel sees either the live link or
        // none. On failure the link is dropped through Redefinir and the error is not passed on,
        // so Close leaves the connection closed either way.
        Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->anexo->detach(&status); });
        estado_->anexo.Esquecer();
    } catch (const EDatabaseError&) {
        estado_->anexo.Redefinir();  // a broken link: drop it all the same
    }
}

bool TSQLConnection::Connected() const { return static_cast<bool>(estado_->anexo); }

// Any previous registration is removed first, so at most one token at a time can cancel this
// connection. The callback captures the raw state pointer, which is why the destructor unsets the
// token before anything else.
void TSQLConnection::DefinirCancelamento(TCancelamento* cancelamento) {
    estado_->registroCancelamento.Remover();
    estado_->cancelamento = cancelamento;
    if (cancelamento != nullptr) {
        EstadoConexao* estado = estado_.get();
        estado_->registroCancelamento =
            cancelamento->AoCancelar([estado] { estado->Cancelar(fb_cancel_raise); });
    }
}

void TSQLConnection::DefinirRegistroSql(std::ostream* registro) { estado_->registroSql = registro; }

// Reads emChamada and the atividade time stamp under the lock, so another thread gets a consistent
// pair.
std::optional<std::chrono::steady_clock::duration> TSQLConnection::TempoEmChamada() const {
    const std::lock_guard<std::mutex> guarda(estado_->trava);
    if (!estado_->emChamada) return std::nullopt;
    return std::chrono::steady_clock::now() - estado_->atividade;
}

// Abort mode, unlike the raise mode the token uses, is sent even when no call is in progress.
void TSQLConnection::Abortar() noexcept { estado_->Cancelar(fb_cancel_abort); }

// The snapshot is started through ChamarCancelavel, so a cancel can interrupt a start that is
// waiting on the server.
void TSQLConnection::IniciarSnapshot() {
    if (!estado_->anexo) throw EDatabaseError("Conexão fechada: não é possível iniciar a transação.");
    if (estado_->snapshot) throw EDatabaseError("Já existe uma transação de leitura aberta nesta conexão.");
    const auto tpb = MontarTpb(TipoTransacao::LeituraSnapshot, estado_->esperarBloqueios);
    ChamarCancelavel(*estado_, [&](Firebird::ThrowStatusWrapper& status) {
        estado_->snapshot.Redefinir(
            estado_->anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data()));
    });
}

// Cursors are closed before the commit because they read through this transaction. A failed commit
// still drops the transaction reference, so EmSnapshot is false afterwards and a new snapshot can
// start.
void TSQLConnection::EncerrarSnapshot() noexcept {
    if (!estado_->snapshot) return;
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) EncerrarCursor(*q);
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->snapshot->commit(&status); });
        estado_->snapshot.Esquecer();
    } catch (...) {
        estado_->snapshot.Redefinir();
    }
}

bool TSQLConnection::EmSnapshot() const { return static_cast<bool>(estado_->snapshot); }
uint64_t TSQLConnection::StatementsPreparados() const { return estado_->preparados; }
uint64_t TSQLConnection::StatementsExecutados() const { return estado_->executados; }

}  // namespace fb
