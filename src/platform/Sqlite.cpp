/*
 * Wraps the SQLite C API. Every call goes through the table Api, which CarregarBiblioteca fills
 * once and Sqlite() and Funcoes() hand out. TBancoSqlite owns the connection and turns failures
 * into EInOutError through Falhar. TComandoSqlite prepares a statement on a connection, binds,
 * steps and reads columns, and holds a reference to that TBancoSqlite. TTransacaoSqlite opens a
 * write transaction, and its destructor rolls it back unless Confirmar succeeded. Statements and
 * transactions can only be built from a TBancoSqlite, whose constructor raises when the library is
 * not loaded, so the table is filled whenever they use it.
 */
#include "platform/Sqlite.h"

#include <sqlite3.h>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/PastaPrograma.h"
#endif

namespace {

// The few functions used, listed once as X(name) for sqlite3_<name>, and called through the table Api that
// the list expands to: linked on Linux, loaded on Windows.
#define QUELTA_FUNCOES_SQLITE(X) \
    X(open_v2)                   \
    X(close_v2)                  \
    X(errmsg)                    \
    X(errcode)                   \
    X(exec)                      \
    X(busy_timeout)              \
    X(prepare_v2)                \
    X(bind_int64)                \
    X(bind_double)               \
    X(bind_text)                 \
    X(bind_null)                 \
    X(step)                      \
    X(reset)                     \
    X(finalize)                  \
    X(column_type)               \
    X(column_int64)              \
    X(column_double)             \
    X(column_text)               \
    X(column_bytes)              \
    X(last_insert_rowid)

// One function pointer for each name in the list, typed as the sqlite3_ function it stands for,
// all null until filled.
struct Api {
#define QUELTA_PONTEIRO_SQLITE(nome) decltype(&::sqlite3_##nome) nome = nullptr;
    QUELTA_FUNCOES_SQLITE(QUELTA_PONTEIRO_SQLITE)
#undef QUELTA_PONTEIRO_SQLITE
};

struct Biblioteca {
    Api api;
    bool carregada = false;
    std::string motivo;  // why it is not, when it is not
};

#ifdef _WIN32

// GetProcAddress returns a generic procedure pointer; the cast through void* turns it into the
// member's exact pointer type.
template <class F>
bool Carregar(HMODULE modulo, const char* nome, F& funcao) {
    funcao = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(modulo, nome)));
    return funcao != nullptr;
}

// Stops at the first function missing.
bool CarregarDe(HMODULE modulo, Api& api) {
#define QUELTA_CARREGAR_SQLITE(nome) \
    if (!Carregar(modulo, "sqlite3_" #nome, api.nome)) return false;
    QUELTA_FUNCOES_SQLITE(QUELTA_CARREGAR_SQLITE)
#undef QUELTA_CARREGAR_SQLITE
    return true;
}

Biblioteca CarregarBiblioteca() {
    Biblioteca biblioteca;
    std::wstring aoLado;
    try {
        aoLado = (PastaDoExecutavel() / L"sqlite3.dll").wstring();
    } catch (const std::exception&) {
    }
    HMODULE modulo = nullptr;
    // LOAD_WITH_ALTERED_SEARCH_PATH makes the DLL's own folder the place where its dependencies
    // are searched.
    if (!aoLado.empty()) modulo = LoadLibraryExW(aoLado.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (modulo == nullptr) modulo = LoadLibraryExW(L"winsqlite3.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modulo == nullptr) {
        biblioteca.motivo =
            "a biblioteca SQLite não foi encontrada (nem sqlite3.dll na pasta do programa nem winsqlite3.dll do "
            "Windows 10 ou posterior)";
        return biblioteca;
    }
    // When a function is missing, the module stays loaded but the result reports the library as
    // unusable, with motivo set.
    if (!CarregarDe(modulo, biblioteca.api)) {
        biblioteca.motivo = "a biblioteca SQLite encontrada não tem as funções necessárias";
        return biblioteca;
    }
    biblioteca.carregada = true;
    return biblioteca;
}

#else

// Linked build: the pointers are taken straight from the linked functions, so the library always
// counts as loaded.
Biblioteca CarregarBiblioteca() {
    Biblioteca biblioteca;
#define QUELTA_LIGAR_SQLITE(nome) biblioteca.api.nome = &::sqlite3_##nome;
    QUELTA_FUNCOES_SQLITE(QUELTA_LIGAR_SQLITE)
#undef QUELTA_LIGAR_SQLITE
    biblioteca.carregada = true;
    return biblioteca;
}

#endif

const Biblioteca& Sqlite() {
    // Loaded once, on the first call, and kept for the program's life. The outcome, failure
    // included, is never retried.
    static const Biblioteca biblioteca = CarregarBiblioteca();
    return biblioteca;
}

const Api& Funcoes() { return Sqlite().api; }

}  // namespace

bool SqliteDisponivel(std::string* motivo) {
    if (motivo != nullptr) *motivo = Sqlite().motivo;
    return Sqlite().carregada;
}

TBancoSqlite::TBancoSqlite(const std::filesystem::path& arquivo, int esperaMs) : arquivo_(TextoDeCaminho(arquivo)) {
    std::string motivo;
    if (!SqliteDisponivel(&motivo))
        throw EInOutError("Não foi possível abrir o banco de dados '" + arquivo_ + "': " + motivo + ".");
    const Api& api = Funcoes();
    // open_v2 may hand back a connection even when it fails. That connection still has to be
    // closed, and its errmsg gives the reason; a null connection means memory ran out.
    const int resultado =
        api.open_v2(arquivo_.c_str(), &banco_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultado != SQLITE_OK) {
        const std::string texto = banco_ != nullptr ? api.errmsg(banco_) : "sem memória";
        api.close_v2(banco_);
        banco_ = nullptr;
        throw EInOutError("Não foi possível abrir o banco de dados '" + arquivo_ + "': " + texto);
    }
    // SQLite keeps retrying a locked database for up to esperaMs before a statement returns busy.
    api.busy_timeout(banco_, esperaMs);
}

TBancoSqlite::~TBancoSqlite() {
    if (banco_ != nullptr) Funcoes().close_v2(banco_);
}

bool TBancoSqlite::Ocupado() const {
    // An extended result code keeps its primary code in the low 8 bits, so masking with 0xff lets
    // every busy or locked variant match.
    const int codigo = Funcoes().errcode(banco_) & 0xff;
    return codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED;
}

void TBancoSqlite::Falhar(const std::string& acao) const {
    throw EInOutError(acao + " '" + arquivo_ + "': " + Funcoes().errmsg(banco_));
}

void TBancoSqlite::Executar(const std::string& sql) {
    // exec runs the statements in the text in order and stops at the first one that fails; the
    // statements before it keep their effect.
    if (Funcoes().exec(banco_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Falhar("Falha no banco de dados");
}

std::int64_t TBancoSqlite::UltimoId() const { return Funcoes().last_insert_rowid(banco_); }

TComandoSqlite::TComandoSqlite(TBancoSqlite& banco, std::string_view sql) : banco_(banco) {
    // The length is passed explicitly, so sql need not end in a zero byte. With a null tail
    // pointer only the first statement in the text is compiled.
    if (Funcoes().prepare_v2(banco.Handle(), sql.data(), static_cast<int>(sql.size()), &comando_, nullptr) !=
        SQLITE_OK)
        banco_.Falhar("Falha ao preparar um comando no banco de dados");
}

// finalize accepts a null statement, which prepare yields for text with no statement in it.
TComandoSqlite::~TComandoSqlite() { Funcoes().finalize(comando_); }

TComandoSqlite& TComandoSqlite::Ligar(int indice, std::int64_t valor) {
    if (Funcoes().bind_int64(comando_, indice, valor) != SQLITE_OK) banco_.Falhar("Falha no banco de dados");
    return *this;
}

TComandoSqlite& TComandoSqlite::Ligar(int indice, double valor) {
    if (Funcoes().bind_double(comando_, indice, valor) != SQLITE_OK) banco_.Falhar("Falha no banco de dados");
    return *this;
}

TComandoSqlite& TComandoSqlite::Ligar(int indice, std::string_view valor) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive
    // it.
    if (Funcoes().bind_text(comando_, indice, valor.data(), static_cast<int>(valor.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        banco_.Falhar("Falha no banco de dados");
    return *this;
}

TComandoSqlite& TComandoSqlite::LigarNulo(int indice) {
    if (Funcoes().bind_null(comando_, indice) != SQLITE_OK) banco_.Falhar("Falha no banco de dados");
    return *this;
}

bool TComandoSqlite::Passo() {
    // Any result other than a row or done, such as busy, constraint or I/O, raises; Ocupado can
    // then tell a busy failure from the others.
    const int resultado = Funcoes().step(comando_);
    if (resultado == SQLITE_ROW) return true;
    if (resultado == SQLITE_DONE) return false;
    Funcoes().reset(comando_);  // makes the connection's error text the step's
    banco_.Falhar("Falha no banco de dados");
}

void TComandoSqlite::Executar() {
    // Any rows the statement yields are stepped over and discarded.
    while (Passo()) {
    }
}

// Resetting keeps the current bindings; only the parameters bound again change.
void TComandoSqlite::Reiniciar() { Funcoes().reset(comando_); }

bool TComandoSqlite::Nulo(int coluna) const { return Funcoes().column_type(comando_, coluna) == SQLITE_NULL; }

std::int64_t TComandoSqlite::Inteiro(int coluna) const { return Funcoes().column_int64(comando_, coluna); }

double TComandoSqlite::Real(int coluna) const { return Funcoes().column_double(comando_, coluna); }

std::string TComandoSqlite::Texto(int coluna) const {
    const unsigned char* texto = Funcoes().column_text(comando_, coluna);
    // column_text is null for a NULL value, which comes back as "". column_bytes is read after
    // column_text, so the length matches that text and embedded zero bytes are kept.
    if (texto == nullptr) return "";
    return std::string(reinterpret_cast<const char*>(texto),
                       static_cast<std::size_t>(Funcoes().column_bytes(comando_, coluna)));
}

// BEGIN IMMEDIATE takes the write lock at once, so contention surfaces here, after the busy
// timeout, and not at a later write.
TTransacaoSqlite::TTransacaoSqlite(TBancoSqlite& banco) : banco_(banco) { banco_.Executar("BEGIN IMMEDIATE"); }

TTransacaoSqlite::~TTransacaoSqlite() {
    if (!aberta_) return;
    try {
        banco_.Executar("ROLLBACK");
    } catch (const std::exception&) {
        // A failed statement may already have ended the transaction.
    }
}

void TTransacaoSqlite::Confirmar() {
    // aberta_ is cleared only after COMMIT succeeds; when COMMIT throws, the destructor still
    // tries ROLLBACK.
    banco_.Executar("COMMIT");
    aberta_ = false;
}
