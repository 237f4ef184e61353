// A thin owner of the SQLite C API: a database file and its prepared statements, closed and finalized on every
// way out. Errors raise EInOutError "<what failed> '<file>': <SQLite's own text>".
//
// Linux links the system's SQLite. Windows has no SQLite to link against here, so the library is loaded when
// first needed: "sqlite3.dll" beside the program, else the system's "winsqlite3.dll" (Windows 10 and later);
// without either, opening a database raises a message that says so (SqliteDisponivel tells beforehand).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Whether the SQLite library can be used; when not, `motivo` (may be null) receives why.
bool SqliteDisponivel(std::string* motivo = nullptr);

class TBancoSqlite {
public:
    // Opens `arquivo`, creating it when missing, and sets how long a statement waits for another writer's
    // lock before failing (`esperaMs`).
    TBancoSqlite(const std::filesystem::path& arquivo, int esperaMs);
    ~TBancoSqlite();
    TBancoSqlite(const TBancoSqlite&) = delete;
    TBancoSqlite& operator=(const TBancoSqlite&) = delete;

    // Runs one or more statements that return no rows of interest (rows are discarded).
    void Executar(const std::string& sql);
    std::int64_t UltimoId() const;  // rowid of the last insertion on this connection
    const std::string& Arquivo() const { return arquivo_; }

    // Raises EInOutError "<acao> '<arquivo>': <the connection's last error>".
    [[noreturn]] void Falhar(const std::string& acao) const;
    // Whether the last failure was another connection holding the file (busy or locked).
    bool Ocupado() const;
    sqlite3* Handle() const { return banco_; }

private:
    sqlite3* banco_ = nullptr;
    std::string arquivo_;
};

// A prepared statement: bind the parameters (1-based), step through the rows, read columns (0-based).
class TComandoSqlite {
public:
    TComandoSqlite(TBancoSqlite& banco, std::string_view sql);
    ~TComandoSqlite();
    TComandoSqlite(const TComandoSqlite&) = delete;
    TComandoSqlite& operator=(const TComandoSqlite&) = delete;

    TComandoSqlite& Ligar(int indice, std::int64_t valor);
    TComandoSqlite& Ligar(int indice, double valor);
    TComandoSqlite& Ligar(int indice, std::string_view valor);
    TComandoSqlite& LigarNulo(int indice);

    // The next row: true while there is one, false when the statement is done.
    bool Passo();
    // Runs the statement to its end (for statements without rows).
    void Executar();
    // Ready to run again with new bindings.
    void Reiniciar();

    bool Nulo(int coluna) const;
    std::int64_t Inteiro(int coluna) const;
    double Real(int coluna) const;
    std::string Texto(int coluna) const;  // "" for null

private:
    TBancoSqlite& banco_;
    sqlite3_stmt* comando_ = nullptr;
};

// BEGIN IMMEDIATE (waiting for other writers) ... COMMIT, rolled back when Confirmar was not reached.
class TTransacaoSqlite {
public:
    explicit TTransacaoSqlite(TBancoSqlite& banco);
    ~TTransacaoSqlite();
    TTransacaoSqlite(const TTransacaoSqlite&) = delete;
    TTransacaoSqlite& operator=(const TTransacaoSqlite&) = delete;
    void Confirmar();

private:
    TBancoSqlite& banco_;
    bool aberta_ = true;
};
