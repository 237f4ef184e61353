#include "platform/Firebird.h"

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <cmath>
#include <cstring>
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

struct EstadoConexao {
    Firebird::IAttachment* anexo = nullptr;
    Firebird::ITransaction* snapshot = nullptr;
    bool esperarBloqueios = true;
    uint64_t geracao = 0;  // changes at every attach, so queries know their statements are gone
    uint64_t preparados = 0;
    uint64_t executados = 0;
    std::set<EstadoQuery*> queries;  // open queries, closed before a detach
};

namespace {
void FecharQuery(EstadoQuery& q) noexcept;
}

TSQLConnection::TSQLConnection() : estado_(std::make_unique<EstadoConexao>()) {}

TSQLConnection::~TSQLConnection() { Close(); }

EstadoConexao& TSQLConnection::Estado() { return *estado_; }

void TSQLConnection::Open() {
    if (estado_->anexo) return;
    const std::string banco = Params.Valor("Database");
    const auto dpb = MontarDpb(Params.Valor("User_Name"), Params.Valor("Password"),
                               Params.Valor("ServerCharSet").empty() ? "WIN1252" : Params.Valor("ServerCharSet"));
    Firebird::IAttachment* anexo = nullptr;
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        anexo = Provedor()->attachDatabase(&status, banco.c_str(), static_cast<unsigned>(dpb.size()), dpb.data());
    });
    estado_->anexo = anexo;
    estado_->esperarBloqueios = !SameText(Trim(Params.Valor("WaitOnLocks")), "False");
    estado_->geracao++;
    estado_->preparados = estado_->executados = 0;
}

void TSQLConnection::Close() {
    if (!estado_->anexo) return;
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) FecharQuery(*q);
    EncerrarSnapshot();
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->anexo->detach(&status); });
        estado_->anexo = nullptr;
    } catch (const EDatabaseError&) {
        Liberar(estado_->anexo);  // a broken link: drop it all the same
    }
}

bool TSQLConnection::Connected() const { return estado_->anexo != nullptr; }

void TSQLConnection::IniciarSnapshot() {
    if (!estado_->anexo) throw EDatabaseError("Conexão fechada: não é possível iniciar a transação.");
    if (estado_->snapshot) throw EDatabaseError("Já existe uma transação de leitura aberta nesta conexão.");
    const auto tpb = MontarTpb(TipoTransacao::LeituraSnapshot, estado_->esperarBloqueios);
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        estado_->snapshot =
            estado_->anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data());
    });
}

void TSQLConnection::EncerrarSnapshot() noexcept {
    if (!estado_->snapshot) return;
    for (EstadoQuery* q : std::set<EstadoQuery*>(estado_->queries)) FecharQuery(*q);
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) { estado_->snapshot->commit(&status); });
        estado_->snapshot = nullptr;
    } catch (...) {
        Liberar(estado_->snapshot);
    }
}

bool TSQLConnection::EmSnapshot() const { return estado_->snapshot != nullptr; }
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
    TSQLConnection* conexao = nullptr;
    std::string sql;
    SqlPosicional posicional;
    bool traduzido = false;
    std::vector<std::pair<std::string, ValorParametro>> parametros;  // upper-case name -> value

    // Prepared statement, valid for the connection's attach `geracao`.
    Firebird::IStatement* statement = nullptr;
    uint64_t geracao = 0;
    Firebird::IMessageMetadata* entradaDescrita = nullptr;
    Firebird::IMessageMetadata* saida = nullptr;
    std::vector<Coluna> colunas;
    std::vector<TField> campos;

    // Open cursor and the transaction it reads in (its own, or the connection's snapshot).
    Firebird::IResultSet* cursor = nullptr;
    Firebird::ITransaction* transacao = nullptr;
    bool transacaoPropria = false;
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
            q.cursor = nullptr;
        } catch (...) {
            Liberar(q.cursor);
        }
    }
    if (q.transacao && q.transacaoPropria) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.transacao->commit(&status); });
            q.transacao = nullptr;
        } catch (...) {
            Liberar(q.transacao);
        }
    }
    q.transacao = nullptr;
    q.transacaoPropria = false;
    q.ativo = false;
    q.fim = true;
    if (q.conexao) q.conexao->Estado().queries.erase(&q);
}

void LiberarStatement(EstadoQuery& q) noexcept {
    EncerrarCursor(q);
    if (q.statement && q.geracao == q.conexao->Estado().geracao && q.conexao->Connected()) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.statement->free(&status); });
            q.statement = nullptr;
        } catch (...) {
        }
    }
    Liberar(q.statement);
    Liberar(q.entradaDescrita);
    Liberar(q.saida);
}

void FecharQuery(EstadoQuery& q) noexcept { EncerrarCursor(q); }

[[noreturn]] void FalhaCampo(std::string_view nome, std::string_view tipo) {
    throw EConvertError("Campo '" + std::string(nome) + "': valor não pode ser lido como " + std::string(tipo) + ".");
}

// Reads the next row into the buffer; false at the end.
bool Buscar(EstadoQuery& q) {
    int resultado = 0;
    Chamar([&](Firebird::ThrowStatusWrapper& status) { resultado = q.cursor->fetchNext(&status, q.linha.data()); });
    return resultado == Firebird::IStatus::RESULT_OK;
}

}  // namespace

TSQLQuery::TSQLQuery(TSQLConnection& conexao) : estado_(std::make_unique<EstadoQuery>()) { estado_->conexao = &conexao; }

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

void Preparar(EstadoQuery& q, Firebird::ThrowStatusWrapper& status, Firebird::ITransaction* transacao,
              TSQLQuery& query) {
    EstadoConexao& conexao = q.conexao->Estado();
    if (q.statement && q.geracao == conexao.geracao) return;
    Liberar(q.statement);
    Liberar(q.entradaDescrita);
    Liberar(q.saida);
    const std::string& texto = Traduzido(q).texto;
    q.statement = conexao.anexo->prepare(&status, transacao, static_cast<unsigned>(texto.size()), texto.c_str(), 1,
                                         Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    q.geracao = conexao.geracao;
    conexao.preparados++;
    q.entradaDescrita = q.statement->getInputMetadata(&status);

    q.colunas.clear();
    q.campos.clear();
    Firebird::IMessageMetadata* saida = q.statement->getOutputMetadata(&status);
    q.saida = saida;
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
    (void)query;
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

// When QUELTA_REGISTRO_SQL names a file, every statement executed is appended to it with its parameter values
// written as literals, ready for isql (used by the benchmark to measure the database's own time).
void Registrar(const EstadoQuery& q) {
    static const char* destino = std::getenv("QUELTA_REGISTRO_SQL");
    if (!destino || !*destino) return;
    const auto literal = [&](const std::string& nome) -> std::string {
        for (const auto& [n, v] : q.parametros) {
            if (n != nome) continue;
            switch (v.tipo) {
                case ValorParametro::Tipo::Nulo: return "NULL";
                case ValorParametro::Tipo::Texto: return "'" + StringReplaceAll(v.texto, "'", "''") + "'";
                case ValorParametro::Tipo::Inteiro: return std::to_string(v.inteiro);
                case ValorParametro::Tipo::Real: return FloatToStr(v.real, '.');
                case ValorParametro::Tipo::DataHora: return "'" + FormatDateTime("dd.mm.yyyy hh:nn:ss", v.data) + "'";
            }
        }
        return "NULL";
    };
    std::ofstream(destino, std::ios::app) << TraduzirParametros(q.sql, literal).texto << ";\n";
}

}  // namespace

void TSQLQuery::Open() {
    EstadoQuery& q = *estado_;
    EncerrarCursor(q);
    EstadoConexao& conexao = q.conexao->Estado();
    if (!conexao.anexo) throw EDatabaseError("Conexão com o banco de dados fechada.");
    const SqlPosicional& posicional = Traduzido(q);

    std::vector<const ValorParametro*> valores;
    for (const auto& nome : posicional.nomes) {
        const auto it = std::find_if(q.parametros.begin(), q.parametros.end(),
                                     [&](const auto& p) { return p.first == nome; });
        if (it == q.parametros.end()) throw EDatabaseError("Parâmetro '" + nome + "' sem valor.");
        valores.push_back(&it->second);
    }

    Firebird::ITransaction* transacao = conexao.snapshot;
    bool propria = false;
    Firebird::IMessageMetadata* entrada = nullptr;
    try {
        Chamar([&](Firebird::ThrowStatusWrapper& status) {
            if (!transacao) {
                const auto tpb = MontarTpb(TipoTransacao::LeituraConfirmada, conexao.esperarBloqueios);
                transacao = conexao.anexo->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data());
                propria = true;
            }
            Preparar(q, status, transacao, *this);
            std::vector<unsigned char> buffer;
            if (!valores.empty()) MontarMensagemEntrada(status, q.entradaDescrita, valores, entrada, buffer);
            conexao.executados++;
            Registrar(q);
            const unsigned tipo = q.statement->getType(&status);
            if (tipo != isc_info_sql_stmt_select && tipo != isc_info_sql_stmt_select_for_upd) {
                // Executed all the same, so the server itself refuses a write in the read-only transaction.
                q.statement->execute(&status, transacao, entrada, valores.empty() ? nullptr : buffer.data(), nullptr,
                                     nullptr);
                throw EDatabaseError("O comando não retorna registros.");
            }
            q.cursor = q.statement->openCursor(&status, transacao, entrada, valores.empty() ? nullptr : buffer.data(),
                                               q.saida, 0);
        });
    } catch (...) {
        Liberar(entrada);
        if (q.cursor) Liberar(q.cursor);
        if (propria && transacao) {
            try {
                Chamar([&](Firebird::ThrowStatusWrapper& status) { transacao->rollback(&status); });
            } catch (...) {
                transacao->release();
            }
        }
        throw;
    }
    Liberar(entrada);
    q.transacao = transacao;
    q.transacaoPropria = propria;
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
    if (!estado_->ativo) throw EDatabaseError("Operação não permitida em um conjunto de dados fechado.");
    if (estado_->naPrimeira) return;
    Open();
}

void TSQLQuery::Next() {
    EstadoQuery& q = *estado_;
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
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        Firebird::IBlob* blob = q.conexao->Estado().anexo->openBlob(&status, q.transacao, &id, 0, nullptr);
        try {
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
        } catch (...) {
            blob->release();
            throw;
        }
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
