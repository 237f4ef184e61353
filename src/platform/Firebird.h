// Read-only access to an InterBase/Firebird database: a connection with named parameters and query objects
// with SQL text, :Name parameters, row navigation and fields by name. Statements are prepared in SQL dialect 1
// and text travels as the database's WIN1252 bytes, unchanged.
//
// Nothing here can change the database: every statement runs in a read-only transaction, either its own short
// read-committed one or the connection's snapshot while one is started (see IniciarSnapshot).
//
// The connection is declared here, its queries in FirebirdConsulta.h and their fields in FirebirdCampo.h;
// this header brings all three.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Cancelamento.h"
#include "platform/FirebirdCampo.h"
#include "platform/FirebirdConsulta.h"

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

}  // namespace fb
