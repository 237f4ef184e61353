// Read-only access to an InterBase/Firebird database: a connection with named parameters and query objects
// with SQL text, :Name parameters, row navigation and fields by name. Statements are prepared in SQL dialect 1
// and text travels as the database's WIN1252 bytes, unchanged.
//
// Nothing here can change the database: every statement runs in a read-only transaction, either its own short
// read-committed one or the connection's snapshot while one is started (see IniciarSnapshot).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cancelamento.h"
#include "platform/DataHora.h"
#include "platform/Variant.h"

namespace fb {

class Cliente;
struct EstadoConexao;

// Case-insensitive parameter list of a connection: "Database", "User_Name", "Password", "ServerCharSet",
// "WaitOnLocks" are the ones that count. A "Database" without a host name ("/path/file.fdb") opens the file
// through the embedded engine; "host:/path" goes through a server.
class ParametrosConexao {
public:
    void Definir(std::string_view nome, std::string valor);
    std::string Valor(std::string_view nome) const;  // "" when not set

private:
    std::map<std::string, std::string> valores_;  // upper-case name -> value
};

class TSQLConnection {
public:
    TSQLConnection();
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    ParametrosConexao Params;

    // Loads the client library on first use and attaches. A missing client library, an unreachable database
    // or refused credentials raise EDatabaseError with the client's message. Opening an open connection does
    // nothing.
    void Open();
    // Ends the snapshot if one is open and detaches. Queries on it are closed; using one afterwards (also
    // after the connection is destroyed) raises EDatabaseError saying the connection was closed.
    void Close();
    bool Connected() const;

    // The token that stops the work on this connection (nullptr: none). Once it is cancelled, the statement
    // call in progress is cancelled through the client and every later call raises ECancelado, as does the
    // call the cancel interrupted. The token must outlive the connection or be unset first.
    void DefinirCancelamento(TCancelamento* cancelamento);
    // Where every statement executed is written, with its parameter values as literals (nullptr: nowhere).
    void DefinirRegistroSql(std::ostream* registro);
    // How long the statement call in progress has been waiting for the database; nothing between calls.
    // Safe from any thread.
    std::optional<std::chrono::steady_clock::duration> TempoEmChamada() const;
    // Drops the link to a server that does not answer (even to a cancel): the call in progress fails at once.
    // Safe from any thread.
    void Abortar() noexcept;

    // Starts one read-only snapshot transaction that every statement of this connection uses until
    // EncerrarSnapshot, so that several statements see the same committed state. Raises EDatabaseError when
    // not connected or when a snapshot is already open.
    void IniciarSnapshot();
    // Ends the snapshot (nothing to keep: it is read only). Does nothing when none is open; never raises.
    void EncerrarSnapshot() noexcept;
    bool EmSnapshot() const;

    // Number of statements prepared and executed on this connection since it was opened (for measurements).
    uint64_t StatementsPreparados() const;
    uint64_t StatementsExecutados() const;

    // For the query objects of this layer, which keep it after the connection is gone.
    const std::shared_ptr<EstadoConexao>& EstadoCompartilhado();

private:
    std::shared_ptr<EstadoConexao> estado_;
};

enum class TipoCampo { Texto, Inteiro, Int64, Decimal, Data, DataHora, Hora, Booleano, Blob, Desconhecido };

class TSQLQuery;

// One column of a query's result, read from the current row. A Null reads as empty text, 0 or the zero date.
class TField {
public:
    const std::string& FieldName() const { return nome_; }
    TipoCampo Tipo() const { return tipo_; }
    bool IsNull() const;

    // Text of the value: text as stored (CHAR keeps its trailing blanks), numbers in the general decimal
    // form, dates as dd/mm/yyyy (timestamps with the time when there is one).
    std::string AsString() const;
    double AsFloat() const;
    int32_t AsInteger() const;
    int64_t AsLargeInt() const;
    TDateTime AsDateTime() const;
    // The value with its own kind (text, integer, 64-bit integer, double, date-time), or Null.
    Variant AsVariant() const;

private:
    friend class TSQLQuery;
    TField(const TSQLQuery& query, std::string nome, TipoCampo tipo, unsigned indice)
        : query_(&query), nome_(std::move(nome)), tipo_(tipo), indice_(indice) {}

    const TSQLQuery* query_;
    std::string nome_;
    TipoCampo tipo_;
    unsigned indice_;
};

struct EstadoQuery;

// A query on a connection. The SQL text is set (or added line by line) and prepared at the first Open; it is
// prepared once and can be closed and opened again with new parameter values. :Name parameters become
// positional ones; a ":" inside a quoted constant stays text. Every parameter must be given a value before Open
// (ParamByName raises EDatabaseError for a name the SQL does not hold).
class TSQLQuery {
public:
    explicit TSQLQuery(TSQLConnection& conexao);
    ~TSQLQuery();
    TSQLQuery(const TSQLQuery&) = delete;
    TSQLQuery& operator=(const TSQLQuery&) = delete;

    // Replaces the SQL text (and forgets the prepared statement and the parameter values).
    void SetSQL(std::string_view texto);
    // Adds a line to the SQL text (lines are joined with a line feed).
    void AddSQL(std::string_view linha);
    void ClearSQL();
    const std::string& SQL() const;

    // Parameter values, kept between Open calls until changed.
    void SetParamString(std::string_view nome, std::string valor);
    void SetParamDate(std::string_view nome, TDateTime valor);  // the date without its time of day
    void SetParamDateTime(std::string_view nome, TDateTime valor);
    void SetParamInteger(std::string_view nome, int64_t valor);
    void SetParamFloat(std::string_view nome, double valor);
    void SetParamNull(std::string_view nome);
    std::vector<std::string> ParamNames() const;  // in order of first appearance

    // Prepares when needed, executes and positions on the first row. A statement that returns no rows is
    // executed all the same (read-only: a write is refused by the server) and then raises EDatabaseError.
    void Open();
    void Close();
    bool Active() const;

    // Back to the first row (executes the statement again when the cursor has moved past it).
    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty() const;

    // Fields of the result, in order, named as the database names the columns (upper case unless quoted).
    const std::vector<TField>& Fields() const;
    // Case-insensitive. FieldByName raises EDatabaseError "Field '<name>' not found" for a missing column;
    // FindField returns nullptr.
    const TField& FieldByName(std::string_view nome) const;
    const TField* FindField(std::string_view nome) const;

private:
    friend class TField;
    std::unique_ptr<EstadoQuery> estado_;
};

}  // namespace fb
