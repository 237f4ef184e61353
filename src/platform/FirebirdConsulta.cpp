/*
 * Runs named-parameter SQL through the Firebird client as a forward-only query. SetSQL stores the
 * text and drops any prepared statement. The text is translated to positional "?" markers only
 * when first needed. Parameter values are kept per upper-case name and laid out in marker order
 * when Open runs. Open prepares the statement again only when the connection's attach generation
 * has changed. It runs in the connection's snapshot transaction, or else in a read-committed
 * transaction the query owns, and fetches the first row at once. EncerrarCursor ends the cursor,
 * commits the query's own transaction and drops the query from the connection's open-query set.
 */
#include "platform/FirebirdConsulta.h"

#include <ibase.h>

#include <algorithm>
#include <ostream>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/Firebird.h"
#include "platform/FirebirdCliente.h"
#include "platform/FirebirdEstado.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace fb {

// Noexcept, so the destructor and error paths can call it. A failed close or commit still releases
// the reference through Redefinir, and the query always ends inactive and at its end.
void EncerrarCursor(EstadoQuery& q) noexcept {
    if (q.cursor) {
        try {
            Chamar([&](Firebird::ThrowStatusWrapper& status) { q.cursor->close(&status); });
            // A successful close ends the cursor inside the client, so the reference is only
            // forgotten.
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
    // The snapshot transaction belongs to the connection, so this pointer is only cleared, never
    // released.
    q.transacao = nullptr;
    q.ativo = false;
    q.fim = true;
    q.conexao->queries.erase(&q);
}

namespace {

// Frees the statement only when it was prepared under the current attach and that attach is still
// open. Otherwise only its reference is released. The described metadata goes too, so the next
// Preparar describes the statement afresh.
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
    // After a successful free this holds nothing; after a skipped or failed free it releases the
    // leftover reference.
    q.statement.Redefinir();
    q.entradaDescrita.Redefinir();
    q.saida.Redefinir();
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
    // Any result other than RESULT_OK, such as the no-data result at the end, counts as having no
    // more rows.
    return resultado == Firebird::IStatus::RESULT_OK;
}

}  // namespace

TSQLQuery::TSQLQuery(TSQLConnection& conexao) : estado_(std::make_unique<EstadoQuery>()) {
    // Holding the connection's shared state lets the query see a close or re-attach (anexo,
    // geracao) that happens after it was built.
    estado_->conexao = conexao.EstadoCompartilhado();
}

TSQLQuery::~TSQLQuery() { LiberarStatement(*estado_); }

void TSQLQuery::SetSQL(std::string_view texto) {
    // Any change of text discards the statement, the cursor and every parameter value. Translation
    // waits until a name or Open needs it.
    LiberarStatement(*estado_);
    estado_->sql = texto;
    estado_->traduzido = false;
    estado_->parametros.clear();
}

void TSQLQuery::AddSQL(std::string_view linha) {
    // Each call adds a newline before the new line unless the text is empty, so "SELECT *" plus
    // "FROM T" gives "SELECT *\nFROM T". Because it goes through SetSQL, values set earlier are
    // lost.
    std::string texto = estado_->sql;
    if (!texto.empty()) texto += '\n';
    texto += linha;
    SetSQL(texto);
}

void TSQLQuery::ClearSQL() { SetSQL(""); }
const std::string& TSQLQuery::SQL() const { return estado_->sql; }

namespace {

// Translates at most once per SQL text. SetSQL clears the flag.
SqlPosicional& Traduzido(EstadoQuery& q) {
    if (!q.traduzido) {
        q.posicional = TraduzirParametros(q.sql);
        q.traduzido = true;
    }
    return q.posicional;
}

// Names are matched in upper case, so ":id" and "ID" share one slot, and a name must appear in the
// SQL. A marker used twice still has one value, created as Null on first use.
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
    // Resetting first keeps no field of an earlier kind behind, such as the text of a value that
    // is now an integer.
    p = {};
    p.tipo = ValorParametro::Tipo::Texto;
    p.texto = std::move(valor);
}

// The time part is cut off by DateOf before the value is stored as a date-time.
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

// A Null value still counts as set, so Open accepts it.
void TSQLQuery::SetParamNull(std::string_view nome) { Parametro(*estado_, nome) = {}; }

std::vector<std::string> TSQLQuery::ParamNames() const {
    std::vector<std::string> nomes;
    // Distinct names in order of first appearance: ":A, :B, :A" gives A, B.
    for (const auto& n : Traduzido(*estado_).nomes)
        if (std::find(nomes.begin(), nomes.end(), n) == nomes.end()) nomes.push_back(n);
    return nomes;
}

namespace {

void Preparar(EstadoQuery& q, Firebird::ThrowStatusWrapper& status, Firebird::ITransaction* transacao) {
    EstadoConexao& conexao = *q.conexao;
    // A statement from the current attach generation is reused. One from an earlier attach is
    // described and prepared again.
    if (q.statement && q.geracao == conexao.geracao) return;
    q.statement.Redefinir();
    q.entradaDescrita.Redefinir();
    q.saida.Redefinir();
    const std::string& texto = Traduzido(q).texto;
    q.statement.Redefinir(conexao.anexo->prepare(&status, transacao, static_cast<unsigned>(texto.size()),
                                                 texto.c_str(), 1, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    q.geracao = conexao.geracao;
    // Counts real prepares on the connection; reuse does not add to it.
    conexao.preparados++;
    q.entradaDescrita.Redefinir(q.statement->getInputMetadata(&status));

    q.colunas.clear();
    // Clearing campos makes Open rebuild the TField list for the new columns.
    q.campos.clear();
    q.saida.Redefinir(q.statement->getOutputMetadata(&status));
    Firebird::IMessageMetadata* saida = q.saida.get();
    const unsigned total = saida->getCount(&status);
    for (unsigned i = 0; i < total; ++i) {
        Coluna c;
        c.nome = saida->getAlias(&status, i);
        // A column with no alias is named after its field.
        if (c.nome.empty()) c.nome = saida->getField(&status, i);
        c.tipoSql = saida->getType(&status, i);
        c.subtipo = saida->getSubType(&status, i);
        c.escala = saida->getScale(&status, i);
        c.tamanho = saida->getLength(&status, i);
        // These offsets locate each value and its null indicator inside the row buffer q.linha.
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
            // Scaled integers are decimals: NUMERIC(9,2), stored as SQL_LONG with scale -2, maps
            // to Decimal.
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
    // Without a log stream nothing is written. Each marker becomes its current value: "WHERE ID =
    // :Id" with Id = 5 logs "WHERE ID = 5;". A name without a value logs NULL.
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
    // A previous cursor is ended first. Every marker must then have a value, checked before any
    // client call.
    EncerrarCursor(q);
    EstadoConexao& conexao = *q.conexao;
    if (!conexao.anexo) throw EDatabaseError("Conexão com o banco de dados fechada.");
    const SqlPosicional& posicional = Traduzido(q);

    std::vector<const ValorParametro*> valores;
    // One entry per marker, so a name used twice is passed twice.
    for (const auto& nome : posicional.nomes) {
        const auto it = std::find_if(q.parametros.begin(), q.parametros.end(),
                                     [&](const auto& p) { return p.first == nome; });
        if (it == q.parametros.end()) throw EDatabaseError("Parâmetro '" + nome + "' sem valor.");
        valores.push_back(&it->second);
    }

    Ref<Firebird::ITransaction> propria;
    // Inside a snapshot the query shares the connection's transaction. Otherwise it starts its
    // own, which it keeps until EncerrarCursor commits it.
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
            // With no markers no input message is built, and a null buffer is passed.
            if (!valores.empty()) MontarMensagemEntrada(status, q.entradaDescrita.get(), valores, entrada, buffer);
            conexao.executados++;
            Registrar(q);
            const unsigned tipo = q.statement->getType(&status);
            // Only SELECT-type statements may open a cursor.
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
        // On failure the partial cursor is released and the query's own transaction is rolled
        // back. The query state is left as EncerrarCursor set it before the error is raised again.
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
    // The query takes ownership only after every step succeeded, so a failed Open leaves it
    // closed.
    q.cursor = std::move(cursor);
    q.transacaoPropria = std::move(propria);
    q.transacao = transacao;
    conexao.queries.insert(&q);
    q.ativo = true;

    // The fields are rebuilt only when the column count changed. Each TField keeps the query and
    // its column index.
    if (q.campos.size() != q.colunas.size()) {
        q.campos.clear();
        for (unsigned i = 0; i < q.colunas.size(); ++i)
            q.campos.push_back(TField(*this, q.colunas[i].nome, TipoDaColuna(q.colunas[i]), i));
    }
    unsigned tamanho = 0;
    Chamar([&](Firebird::ThrowStatusWrapper& status) { tamanho = q.saida->getMessageLength(&status); });
    // Sized to the output message length, so the column offsets from Preparar fall inside it.
    q.linha.assign(tamanho, 0);
    // The first row is read at once, so Eof and IsEmpty are both true right after opening an empty
    // result.
    q.fim = !Buscar(q);
    q.vazio = q.fim;
    q.naPrimeira = true;
}

void TSQLQuery::Close() { EncerrarCursor(*estado_); }
bool TSQLQuery::Active() const { return estado_->ativo; }

void TSQLQuery::First() {
    ExigirConexao(*estado_);
    if (!estado_->ativo) throw EDatabaseError("Operação não permitida em um conjunto de dados fechado.");
    // If the query is still on its first row nothing happens. Otherwise the forward-only cursor is
    // reopened, which runs the statement again with the current values.
    if (estado_->naPrimeira) return;
    Open();
}

void TSQLQuery::Next() {
    EstadoQuery& q = *estado_;
    ExigirConexao(q);
    if (!q.ativo) throw EDatabaseError("Operação não permitida em um conjunto de dados fechado.");
    // Calling Next at the end does nothing.
    if (q.fim) return;
    q.naPrimeira = false;
    q.fim = !Buscar(q);
}

// A closed query reports both end and empty.
bool TSQLQuery::Eof() const { return !estado_->ativo || estado_->fim; }
bool TSQLQuery::IsEmpty() const { return !estado_->ativo || estado_->vazio; }
const std::vector<TField>& TSQLQuery::Fields() const { return estado_->campos; }

const TField* TSQLQuery::FindField(std::string_view nome) const {
    // Case-insensitive lookup; with duplicate column names the first one wins.
    for (const TField& campo : estado_->campos)
        if (SameText(campo.FieldName(), nome)) return &campo;
    return nullptr;
}

const TField& TSQLQuery::FieldByName(std::string_view nome) const {
    if (const TField* campo = FindField(nome)) return *campo;
    throw EDatabaseError("Field '" + std::string(nome) + "' not found");
}

}  // namespace fb
