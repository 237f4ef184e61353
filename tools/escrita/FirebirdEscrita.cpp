/*
 * Writes to a Firebird database through the engine's object API. EstadoEscrita holds the
 * attachment and at most one write transaction, which is started on first use and dropped after
 * each commit; TBancoEscrita and every Comando it prepares work through that one state. Criar or
 * Abrir attaches, Executar and prepared commands run inside the current transaction, Commit ends
 * it, and the destructor rolls back whatever was not committed before detaching. A Comando keeps a
 * raw pointer to the state, so it must be destroyed before the TBancoEscrita that prepared it.
 */
#include "escrita/FirebirdEscrita.h"

#include <ibase.h>

#include <vector>

#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"

namespace fb {

struct EstadoEscrita {
    Ref<Firebird::IAttachment> anexo;
    Ref<Firebird::ITransaction> transacao;  // declared after the attachment: released before it

    // Returns the open transaction, starting one when none is open, so the first Executar,
    // Preparar or Comando::Executar after a Commit opens a fresh transaction.
    Firebird::ITransaction* Transacao(Firebird::ThrowStatusWrapper& status) {
        if (!transacao) {
            const auto tpb = MontarTpb(TipoTransacao::Escrita, true);
            transacao.Redefinir(anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data()));
        }
        return transacao.get();
    }
};

TBancoEscrita::TBancoEscrita(std::unique_ptr<EstadoEscrita> estado) : estado_(std::move(estado)) {}

// Uncommitted work is rolled back, never kept; every exception is swallowed because a destructor
// must not throw.
TBancoEscrita::~TBancoEscrita() {
    // What fails here is released by the holders.
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) {
            if (estado_->transacao) {
                estado_->transacao->rollback(&status);
                estado_->transacao.Esquecer();
            }
            estado_->anexo->detach(&status);
            estado_->anexo.Esquecer();
        });
    } catch (...) {
    }
}

std::unique_ptr<TBancoEscrita> TBancoEscrita::Criar(const std::string& caminho, const std::string& usuario,
                                                    const std::string& senha) {
    auto estado = std::make_unique<EstadoEscrita>();
    // Page size 8192 is given only on creation; Abrir passes none, since an existing database
    // keeps its own page size.
    const auto dpb = MontarDpb(usuario, senha, "WIN1252", 8192);
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        estado->anexo.Redefinir(
            Provedor()->createDatabase(&status, caminho.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
    });
    // The constructor is private, so new is used instead of make_unique.
    return std::unique_ptr<TBancoEscrita>(new TBancoEscrita(std::move(estado)));
}

std::unique_ptr<TBancoEscrita> TBancoEscrita::Abrir(const std::string& caminho, const std::string& usuario,
                                                    const std::string& senha) {
    auto estado = std::make_unique<EstadoEscrita>();
    const auto dpb = MontarDpb(usuario, senha, "WIN1252");
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        estado->anexo.Redefinir(
            Provedor()->attachDatabase(&status, caminho.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
    });
    return std::unique_ptr<TBancoEscrita>(new TBancoEscrita(std::move(estado)));
}

namespace {

// Splits a script on ";" outside quotes, dropping "--" comments and blank statements.
std::vector<std::string> DividirScript(std::string_view script) {
    std::vector<std::string> comandos;
    std::string atual;
    char aspas = 0;
    // The open quote character is tracked, so ";" and "--" inside 'x;y' or "a--b" stay part of the
    // statement; a doubled quote as in 'it''s' closes and at once reopens, leaving the text whole.
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (aspas) {
            atual.push_back(c);
            if (c == aspas) aspas = 0;
        } else if (c == '\'' || c == '"') {
            aspas = c;
            atual.push_back(c);
        } else if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            atual.push_back('\n');
        } else if (c == ';') {
            comandos.push_back(atual);
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    // Text after the last ";" is a statement too; statements holding only whitespace or comments
    // are dropped below.
    comandos.push_back(atual);
    std::vector<std::string> validos;
    for (auto& comando : comandos)
        if (comando.find_first_not_of(" \t\r\n") != std::string::npos) validos.push_back(std::move(comando));
    return validos;
}

}  // namespace

// Each statement is committed before the next runs. When one fails, the ones before it stay
// committed and the error message gains the text of the failing statement.
void TBancoEscrita::ExecutarScript(std::string_view script) {
    for (const std::string& comando : DividirScript(script)) {
        try {
            Executar(comando);
            Commit();
        } catch (EDatabaseError& erro) {
            erro.SetMessage(erro.Message() + "\nno comando: " + comando);
            throw;
        }
    }
}

void TBancoEscrita::Executar(std::string_view sql) {
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        // The 1 is the SQL dialect; no input or output message is passed, so statements run here
        // take no parameters.
        estado_->anexo->execute(&status, estado_->Transacao(status), static_cast<unsigned>(sql.size()), sql.data(), 1,
                                nullptr, nullptr, nullptr, nullptr);
    });
}

void TBancoEscrita::Commit() {
    // With no open transaction there is nothing to commit.
    if (!estado_->transacao) return;
    Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->transacao->commit(&status); });
    // Forgetting the handle makes the next Transacao call start a new transaction.
    estado_->transacao.Esquecer();
}

struct TBancoEscrita::Comando::Estado {
    // Not owned: points into the TBancoEscrita that prepared the command.
    EstadoEscrita* banco = nullptr;
    Ref<Firebird::IStatement> statement;
    Ref<Firebird::IMessageMetadata> entrada;
    std::vector<ValorParametro> valores;
};

TBancoEscrita::Comando::Comando(std::unique_ptr<Estado> estado) : estado_(std::move(estado)) {}

TBancoEscrita::Comando::~Comando() = default;

std::unique_ptr<TBancoEscrita::Comando> TBancoEscrita::Preparar(std::string_view sql) {
    auto estado = std::make_unique<Comando::Estado>();
    estado->banco = estado_.get();
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        // Prepared inside the current transaction, opening one if needed; the metadata is fetched
        // along with the prepare.
        estado->statement.Redefinir(estado_->anexo->prepare(&status, estado_->Transacao(status),
                                                            static_cast<unsigned>(sql.size()), sql.data(), 1,
                                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        estado->entrada.Redefinir(estado->statement->getInputMetadata(&status));
        // One slot per "?" in the statement, all starting as Null; indices are 0-based.
        estado->valores.resize(estado->entrada->getCount(&status));
    });
    return std::unique_ptr<Comando>(new Comando(std::move(estado)));
}

namespace {
ValorParametro& Posicao(std::vector<ValorParametro>& valores, unsigned indice) {
    // An index past the statement's parameters raises EDatabaseError. The slot is reset before it
    // is set, so a slot set twice keeps only the last value and type.
    if (indice >= valores.size()) throw EDatabaseError("Parâmetro fora do comando: " + std::to_string(indice));
    valores[indice] = {};
    return valores[indice];
}
}  // namespace

TBancoEscrita::Comando& TBancoEscrita::Comando::Texto(unsigned indice, std::string_view valor) {
    auto& v = Posicao(estado_->valores, indice);
    v.tipo = ValorParametro::Tipo::Texto;
    v.texto = valor;
    return *this;
}

TBancoEscrita::Comando& TBancoEscrita::Comando::Inteiro(unsigned indice, int64_t valor) {
    auto& v = Posicao(estado_->valores, indice);
    v.tipo = ValorParametro::Tipo::Inteiro;
    v.inteiro = valor;
    return *this;
}

TBancoEscrita::Comando& TBancoEscrita::Comando::Real(unsigned indice, double valor) {
    auto& v = Posicao(estado_->valores, indice);
    v.tipo = ValorParametro::Tipo::Real;
    v.real = valor;
    return *this;
}

TBancoEscrita::Comando& TBancoEscrita::Comando::Data(unsigned indice, TDateTime valor) {
    auto& v = Posicao(estado_->valores, indice);
    v.tipo = ValorParametro::Tipo::DataHora;
    v.data = valor;
    return *this;
}

TBancoEscrita::Comando& TBancoEscrita::Comando::Nulo(unsigned indice) {
    Posicao(estado_->valores, indice);
    return *this;
}

// Binds every slot in parameter order, Null ones included; a statement without parameters passes
// no metadata or buffer. Rows join the current transaction and stay uncommitted until
// TBancoEscrita::Commit.
void TBancoEscrita::Comando::Executar() {
    std::vector<const ValorParametro*> valores;
    for (const auto& v : estado_->valores) valores.push_back(&v);
    Ref<Firebird::IMessageMetadata> metadados;
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        std::vector<unsigned char> buffer;
        if (!valores.empty()) MontarMensagemEntrada(status, estado_->entrada.get(), valores, metadados, buffer);
        estado_->statement->execute(&status, estado_->banco->Transacao(status), metadados.get(),
                                    valores.empty() ? nullptr : buffer.data(), nullptr, nullptr);
    });
    // Reset only after a successful execution; when execute throws, the values stay set.
    for (auto& v : estado_->valores) v = {};
}

}  // namespace fb
