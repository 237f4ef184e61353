#include "platform/Firebird.h"

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <chrono>
#include <mutex>
#include <ostream>
#include <set>

#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace fb {

// ---------------------------------------------------------------------------------------------------------------
// Connection

void ParametrosConexao::Definir(std::string_view nome, std::string valor) { valores_[UpperCase(nome)] = std::move(valor); }

std::string ParametrosConexao::Valor(std::string_view nome) const {
    const auto it = valores_.find(UpperCase(nome));
    return it == valores_.end() ? std::string() : it->second;
}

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
    void Cancelar(int modo) noexcept {
        const std::lock_guard<std::mutex> guarda(trava);
        if (!anexo || (modo == fb_cancel_raise && !emChamada)) return;
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { anexo->cancelOperation(&status, modo); });
        } catch (...) {
            // Nothing running any more, or the link is gone already.
        }
    }
};

namespace {

void FecharQuery(EstadoQuery& q) noexcept;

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

}  // namespace

TSQLConnection::TSQLConnection() : estado_(std::make_shared<EstadoConexao>()) {}

TSQLConnection::~TSQLConnection() {
    DefinirCancelamento(nullptr);
    Close();
}

const std::shared_ptr<EstadoConexao>& TSQLConnection::EstadoCompartilhado() { return estado_; }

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
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        estado_->anexo = std::move(anexo);
    }
    estado_->esperarBloqueios = !SameText(Trim(Params.Valor("WaitOnLocks")), "False");
    estado_->geracao++;
    estado_->preparados = estado_->executados = 0;
}

void TSQLConnection::Close() {
    if (!estado_->anexo) return;
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) FecharQuery(*q);
    EncerrarSnapshot();
    const std::lock_guard<std::mutex> guarda(estado_->trava);
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->anexo->detach(&status); });
        estado_->anexo.Esquecer();
    } catch (const EDatabaseError&) {
        estado_->anexo.Redefinir();  // a broken link: drop it all the same
    }
}

bool TSQLConnection::Connected() const { return static_cast<bool>(estado_->anexo); }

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

std::optional<std::chrono::steady_clock::duration> TSQLConnection::TempoEmChamada() const {
    const std::lock_guard<std::mutex> guarda(estado_->trava);
    if (!estado_->emChamada) return std::nullopt;
    return std::chrono::steady_clock::now() - estado_->atividade;
}

void TSQLConnection::Abortar() noexcept { estado_->Cancelar(fb_cancel_abort); }

void TSQLConnection::IniciarSnapshot() {
    if (!estado_->anexo) throw EDatabaseError("Conexão fechada: não é possível iniciar a transação.");
    if (estado_->snapshot) throw EDatabaseError("Já existe uma transação de leitura aberta nesta conexão.");
    const auto tpb = MontarTpb(TipoTransacao::LeituraSnapshot, estado_->esperarBloqueios);
    ChamarCancelavel(*estado_, [&](Firebird::ThrowStatusWrapper& status) {
        estado_->snapshot.Redefinir(
            estado_->anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data()));
    });
}

void TSQLConnection::EncerrarSnapshot() noexcept {
    if (!estado_->snapshot) return;
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) FecharQuery(*q);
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

// ---------------------------------------------------------------------------------------------------------------
// Query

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

namespace {

void EncerrarCursor(EstadoQuery& q) noexcept {
    if (q.cursor) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.cursor->close(&status); });
            q.cursor.Esquecer();
        } catch (...) {
            q.cursor.Redefinir();
        }
    }
    if (q.transacaoPropria) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.transacaoPropria->commit(&status); });
            q.transacaoPropria.Esquecer();
        } catch (...) {
            q.transacaoPropria.Redefinir();
        }
    }
    q.transacao = nullptr;
    q.ativo = false;
    q.fim = true;
    q.conexao->queries.erase(&q);
}

void LiberarStatement(EstadoQuery& q) noexcept {
    EncerrarCursor(q);
    // A statement of an earlier attach went with it: only its reference is left to release.
    if (q.statement && q.geracao == q.conexao->geracao && q.conexao->anexo) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.statement->free(&status); });
            q.statement.Esquecer();
        } catch (...) {
        }
    }
    q.statement.Redefinir();
    q.entradaDescrita.Redefinir();
    q.saida.Redefinir();
}

void FecharQuery(EstadoQuery& q) noexcept { EncerrarCursor(q); }

[[noreturn]] void FalhaCampo(std::string_view nome, std::string_view tipo) {
    throw EConvertError("Campo '" + std::string(nome) + "': valor não pode ser lido como " + std::string(tipo) + ".");
}

// Raises a clear error when the query's connection has been closed (or destroyed) under it.
void ExigirConexao(const EstadoQuery& q) {
    if (!q.conexao->anexo) throw EDatabaseError("A conexão com o banco de dados desta consulta foi fechada.");
}

// Reads the next row into the buffer; false at the end.
bool Buscar(EstadoQuery& q) {
    int resultado = 0;
    ChamarCancelavel(*q.conexao, [&](Firebird::ThrowStatusWrapper& status) {
        resultado = q.cursor->fetchNext(&status, q.linha.data());
    });
    return resultado == Firebird::IStatus::RESULT_OK;
}

}  // namespace

TSQLQuery::TSQLQuery(TSQLConnection& conexao) : estado_(std::make_unique<EstadoQuery>()) {
    estado_->conexao = conexao.EstadoCompartilhado();
}

TSQLQuery::~TSQLQuery() { LiberarStatement(*estado_); }

void TSQLQuery::SetSQL(std::string_view texto) {
    LiberarStatement(*estado_);
    estado_->sql = texto;
    estado_->traduzido = false;
    estado_->parametros.clear();
}

void TSQLQuery::AddSQL(std::string_view linha) {
    std::string texto = estado_->sql;
    if (!texto.empty()) texto += '\n';
    texto += linha;
    SetSQL(texto);
}

void TSQLQuery::ClearSQL() { SetSQL(""); }
const std::string& TSQLQuery::SQL() const { return estado_->sql; }

namespace {

SqlPosicional& Traduzido(EstadoQuery& q) {
    if (!q.traduzido) {
        q.posicional = TraduzirParametros(q.sql);
        q.traduzido = true;
    }
    return q.posicional;
}

ValorParametro& Parametro(EstadoQuery& q, std::string_view nome) {
    const std::string chave = UpperCase(nome);
    const auto& nomes = Traduzido(q).nomes;
    if (std::find(nomes.begin(), nomes.end(), chave) == nomes.end())
        throw EDatabaseError("Parâmetro '" + std::string(nome) + "' não encontrado.");
    for (auto& [n, v] : q.parametros)
        if (n == chave) return v;
    q.parametros.emplace_back(chave, ValorParametro{});
    return q.parametros.back().second;
}

}  // namespace

void TSQLQuery::SetParamString(std::string_view nome, std::string valor) {
    auto& p = Parametro(*estado_, nome);
    p = {};
    p.tipo = ValorParametro::Tipo::Texto;
    p.texto = std::move(valor);
}

void TSQLQuery::SetParamDate(std::string_view nome, TDateTime valor) { SetParamDateTime(nome, DateOf(valor)); }

void TSQLQuery::SetParamDateTime(std::string_view nome, TDateTime valor) {
    auto& p = Parametro(*estado_, nome);
    p = {};
    p.tipo = ValorParametro::Tipo::DataHora;
    p.data = valor;
}

void TSQLQuery::SetParamInteger(std::string_view nome, int64_t valor) {
    auto& p = Parametro(*estado_, nome);
    p = {};
    p.tipo = ValorParametro::Tipo::Inteiro;
    p.inteiro = valor;
}

void TSQLQuery::SetParamFloat(std::string_view nome, double valor) {
    auto& p = Parametro(*estado_, nome);
    p = {};
    p.tipo = ValorParametro::Tipo::Real;
    p.real = valor;
}

void TSQLQuery::SetParamNull(std::string_view nome) { Parametro(*estado_, nome) = {}; }

std::vector<std::string> TSQLQuery::ParamNames() const {
    std::vector<std::string> nomes;
    for (const auto& n : Traduzido(*estado_).nomes)
        if (std::find(nomes.begin(), nomes.end(), n) == nomes.end()) nomes.push_back(n);
    return nomes;
}

namespace {

void Preparar(EstadoQuery& q, Firebird::ThrowStatusWrapper& status, Firebird::ITransaction* transacao) {
    EstadoConexao& conexao = *q.conexao;
    if (q.statement && q.geracao == conexao.geracao) return;
    q.statement.Redefinir();
    q.entradaDescrita.Redefinir();
    q.saida.Redefinir();
    const std::string& texto = Traduzido(q).texto;
    q.statement.Redefinir(conexao.anexo->prepare(&status, transacao, static_cast<unsigned>(texto.size()),
                                                 texto.c_str(), 1, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    q.geracao = conexao.geracao;
    conexao.preparados++;
    q.entradaDescrita.Redefinir(q.statement->getInputMetadata(&status));

    q.colunas.clear();
    q.campos.clear();
    q.saida.Redefinir(q.statement->getOutputMetadata(&status));
    Firebird::IMessageMetadata* saida = q.saida.get();
    const unsigned total = saida->getCount(&status);
    for (unsigned i = 0; i < total; ++i) {
        Coluna c;
        c.nome = saida->getAlias(&status, i);
        if (c.nome.empty()) c.nome = saida->getField(&status, i);
        c.tipoSql = saida->getType(&status, i);
        c.subtipo = saida->getSubType(&status, i);
        c.escala = saida->getScale(&status, i);
        c.tamanho = saida->getLength(&status, i);
        c.deslocamento = saida->getOffset(&status, i);
        c.deslocamentoNulo = saida->getNullOffset(&status, i);
        q.colunas.push_back(c);
    }
}

TipoCampo TipoDaColuna(const Coluna& c) {
    switch (c.tipoSql) {
        case SQL_TEXT:
        case SQL_VARYING:
            return TipoCampo::Texto;
        case SQL_SHORT:
        case SQL_LONG:
            return c.escala == 0 ? TipoCampo::Inteiro : TipoCampo::Decimal;
        case SQL_INT64:
            return c.escala == 0 ? TipoCampo::Int64 : TipoCampo::Decimal;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return TipoCampo::Decimal;
        case SQL_TYPE_DATE:
            return TipoCampo::Data;
        case SQL_TIMESTAMP:
            return TipoCampo::DataHora;
        case SQL_TYPE_TIME:
            return TipoCampo::Hora;
        case SQL_BOOLEAN:
            return TipoCampo::Booleano;
        case SQL_BLOB:
            return TipoCampo::Blob;
        default:
            return TipoCampo::Desconhecido;
    }
}

// Appends the statement to the connection's log, with its parameter values written as literals, ready for
// isql (the benchmark measures the database's own time with it).
void Registrar(const EstadoQuery& q) {
    std::ostream* destino = q.conexao->registroSql;
    if (destino == nullptr) return;
    const auto literal = [&](const std::string& nome) -> std::string {
        for (const auto& [n, v] : q.parametros) {
            if (n != nome) continue;
            switch (v.tipo) {
                case ValorParametro::Tipo::Nulo: return "NULL";
                case ValorParametro::Tipo::Texto: return TextoSql(v.texto);
                case ValorParametro::Tipo::Inteiro: return std::to_string(v.inteiro);
                case ValorParametro::Tipo::Real: return FloatToStr(v.real, '.');
                case ValorParametro::Tipo::DataHora: return "'" + FormatDateTime("dd.mm.yyyy hh:nn:ss", v.data) + "'";
            }
        }
        return "NULL";
    };
    *destino << TraduzirParametros(q.sql, literal).texto << ";\n";
}

}  // namespace

void TSQLQuery::Open() {
    EstadoQuery& q = *estado_;
    EncerrarCursor(q);
    EstadoConexao& conexao = *q.conexao;
    if (!conexao.anexo) throw EDatabaseError("Conexão com o banco de dados fechada.");
    const SqlPosicional& posicional = Traduzido(q);

    std::vector<const ValorParametro*> valores;
    for (const auto& nome : posicional.nomes) {
        const auto it = std::find_if(q.parametros.begin(), q.parametros.end(),
                                     [&](const auto& p) { return p.first == nome; });
        if (it == q.parametros.end()) throw EDatabaseError("Parâmetro '" + nome + "' sem valor.");
        valores.push_back(&it->second);
    }

    Ref<Firebird::ITransaction> propria;
    Firebird::ITransaction* transacao = conexao.snapshot.get();
    Ref<Firebird::IMessageMetadata> entrada;
    Ref<Firebird::IResultSet> cursor;
    try {
        ChamarCancelavel(conexao, [&](Firebird::ThrowStatusWrapper& status) {
            if (!transacao) {
                const auto tpb = MontarTpb(TipoTransacao::LeituraConfirmada, conexao.esperarBloqueios);
                propria.Redefinir(
                    conexao.anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data()));
                transacao = propria.get();
            }
            Preparar(q, status, transacao);
            std::vector<unsigned char> buffer;
            if (!valores.empty()) MontarMensagemEntrada(status, q.entradaDescrita.get(), valores, entrada, buffer);
            conexao.executados++;
            Registrar(q);
            const unsigned tipo = q.statement->getType(&status);
            if (tipo != isc_info_sql_stmt_select && tipo != isc_info_sql_stmt_select_for_upd) {
                // Executed all the same, so the server itself refuses a write in the read-only transaction.
                q.statement->execute(&status, transacao, entrada.get(), valores.empty() ? nullptr : buffer.data(),
                                     nullptr, nullptr);
                throw EDatabaseError("O comando não retorna registros.");
            }
            cursor.Redefinir(q.statement->openCursor(&status, transacao, entrada.get(),
                                                     valores.empty() ? nullptr : buffer.data(), q.saida.get(), 0));
        });
    } catch (...) {
        cursor.Redefinir();
        if (propria) {
            try {
                Chamar([&](Firebird::ThrowStatusWrapper& status) { propria->rollback(&status); });
                propria.Esquecer();
            } catch (...) {
            }
        }
        throw;
    }
    q.cursor = std::move(cursor);
    q.transacaoPropria = std::move(propria);
    q.transacao = transacao;
    conexao.queries.insert(&q);
    q.ativo = true;

    if (q.campos.size() != q.colunas.size()) {
        q.campos.clear();
        for (unsigned i = 0; i < q.colunas.size(); ++i)
            q.campos.push_back(TField(*this, q.colunas[i].nome, TipoDaColuna(q.colunas[i]), i));
    }
    unsigned tamanho = 0;
    Chamar([&](Firebird::ThrowStatusWrapper& status) { tamanho = q.saida->getMessageLength(&status); });
    q.linha.assign(tamanho, 0);
    q.fim = !Buscar(q);
    q.vazio = q.fim;
    q.naPrimeira = true;
}

void TSQLQuery::Close() { EncerrarCursor(*estado_); }
bool TSQLQuery::Active() const { return estado_->ativo; }

void TSQLQuery::First() {
    ExigirConexao(*estado_);
    if (!estado_->ativo) throw EDatabaseError("Operação não permitida em um conjunto de dados fechado.");
    if (estado_->naPrimeira) return;
    Open();
}

void TSQLQuery::Next() {
    EstadoQuery& q = *estado_;
    ExigirConexao(q);
    if (!q.ativo) throw EDatabaseError("Operação não permitida em um conjunto de dados fechado.");
    if (q.fim) return;
    q.naPrimeira = false;
    q.fim = !Buscar(q);
}

bool TSQLQuery::Eof() const { return !estado_->ativo || estado_->fim; }
bool TSQLQuery::IsEmpty() const { return !estado_->ativo || estado_->vazio; }
const std::vector<TField>& TSQLQuery::Fields() const { return estado_->campos; }

const TField* TSQLQuery::FindField(std::string_view nome) const {
    for (const TField& campo : estado_->campos)
        if (SameText(campo.FieldName(), nome)) return &campo;
    return nullptr;
}

const TField& TSQLQuery::FieldByName(std::string_view nome) const {
    if (const TField* campo = FindField(nome)) return *campo;
    throw EDatabaseError("Field '" + std::string(nome) + "' not found");
}

// ---------------------------------------------------------------------------------------------------------------
// Field

namespace {

const Coluna& ColunaDe(const EstadoQuery& q, unsigned indice) { return q.colunas[indice]; }

double Escalar(int64_t valor, int escala) { return escala == 0 ? static_cast<double>(valor) : valor * std::pow(10.0, escala); }

std::string LerBlob(EstadoQuery& q, const Coluna& c) {
    ISC_QUAD id;
    std::memcpy(&id, q.linha.data() + c.deslocamento, sizeof id);
    std::string texto;
    ChamarCancelavel(*q.conexao, [&](Firebird::ThrowStatusWrapper& status) {
        Ref<Firebird::IBlob> blob(q.conexao->anexo->openBlob(&status, q.transacao, &id, 0, nullptr));
        char pedaco[32768];
        unsigned lido = 0;
        for (;;) {
            const int r = blob->getSegment(&status, sizeof pedaco, pedaco, &lido);
            if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT)
                texto.append(pedaco, lido);
            else
                break;
        }
        blob->close(&status);
        blob.Esquecer();
    });
    return texto;
}

}  // namespace

bool TField::IsNull() const {
    const EstadoQuery& q = *query_->estado_;
    if (!q.ativo || q.fim) return true;
    short nulo = 0;
    std::memcpy(&nulo, q.linha.data() + ColunaDe(q, indice_).deslocamentoNulo, sizeof nulo);
    return nulo != 0;
}

Variant TField::AsVariant() const {
    if (IsNull()) return Variant();
    EstadoQuery& q = *query_->estado_;
    const Coluna& c = ColunaDe(q, indice_);
    const unsigned char* dado = q.linha.data() + c.deslocamento;
    switch (c.tipoSql) {
        case SQL_TEXT:
            return Variant(std::string(reinterpret_cast<const char*>(dado), c.tamanho));
        case SQL_VARYING: {
            unsigned short tamanho = 0;
            std::memcpy(&tamanho, dado, sizeof tamanho);
            return Variant(std::string(reinterpret_cast<const char*>(dado) + sizeof tamanho, tamanho));
        }
        case SQL_SHORT: {
            int16_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(static_cast<int32_t>(v)) : Variant(Escalar(v, c.escala));
        }
        case SQL_LONG: {
            int32_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(v) : Variant(Escalar(v, c.escala));
        }
        case SQL_INT64: {
            int64_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(v) : Variant(Escalar(v, c.escala));
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(static_cast<double>(v));
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(v);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(DeDataBanco(v));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(DeDataBanco(v.timestamp_date, v.timestamp_time));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(TDateTime(v / (86400.0 * 10000.0)));
        }
        case SQL_BOOLEAN:
            return Variant(*dado != 0);
        case SQL_BLOB:
            return Variant(LerBlob(q, c));
        default:
            throw EDatabaseError("Campo '" + nome_ + "' de tipo não suportado.");
    }
}

std::string TField::AsString() const {
    const Variant v = AsVariant();
    if (v.Tipo() == TipoVariant::DateTime) {
        const TDateTime d = v.AsDateTime();
        return (tipo_ == TipoCampo::Data || d == DateOf(d)) ? DateToStr(d) : DateTimeToStr(d);
    }
    return v.AsString();
}

double TField::AsFloat() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    if (v.Tipo() == TipoVariant::DateTime) return v.AsDateTime().valor;
    try {
        return v.AsDouble();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "número");
    }
}

int32_t TField::AsInteger() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    try {
        return v.AsInteger();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "inteiro");
    }
}

int64_t TField::AsLargeInt() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    try {
        return v.AsInt64();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "inteiro");
    }
}

TDateTime TField::AsDateTime() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return TDateTime();
    try {
        return v.AsDateTime();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "data");
    }
}

}  // namespace fb
