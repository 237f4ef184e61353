#include "platform/Sqlite.h"

#include <sqlite3.h>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/PastaPrograma.h"
#endif

namespace {

// The few functions used, called through this table: linked on Linux, loaded on Windows.
struct Api {
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_close_v2) close_v2 = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&::sqlite3_bind_double) bind_double = nullptr;
    decltype(&::sqlite3_bind_text) bind_text = nullptr;
    decltype(&::sqlite3_bind_null) bind_null = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_double) column_double = nullptr;
    decltype(&::sqlite3_column_text) column_text = nullptr;
    decltype(&::sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
};

struct Biblioteca {
    Api api;
    bool carregada = false;
    std::string motivo;  // why it is not, when it is not
};

#ifdef _WIN32

template <class F>
bool Carregar(HMODULE modulo, const char* nome, F& funcao) {
    funcao = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(modulo, nome)));
    return funcao != nullptr;
}

bool CarregarDe(HMODULE modulo, Api& api) {
    return Carregar(modulo, "sqlite3_open_v2", api.open_v2) && Carregar(modulo, "sqlite3_close_v2", api.close_v2) &&
           Carregar(modulo, "sqlite3_errmsg", api.errmsg) && Carregar(modulo, "sqlite3_exec", api.exec) &&
           Carregar(modulo, "sqlite3_busy_timeout", api.busy_timeout) &&
           Carregar(modulo, "sqlite3_prepare_v2", api.prepare_v2) &&
           Carregar(modulo, "sqlite3_bind_int64", api.bind_int64) &&
           Carregar(modulo, "sqlite3_bind_double", api.bind_double) &&
           Carregar(modulo, "sqlite3_bind_text", api.bind_text) &&
           Carregar(modulo, "sqlite3_bind_null", api.bind_null) && Carregar(modulo, "sqlite3_step", api.step) &&
           Carregar(modulo, "sqlite3_reset", api.reset) && Carregar(modulo, "sqlite3_finalize", api.finalize) &&
           Carregar(modulo, "sqlite3_column_type", api.column_type) &&
           Carregar(modulo, "sqlite3_column_int64", api.column_int64) &&
           Carregar(modulo, "sqlite3_column_double", api.column_double) &&
           Carregar(modulo, "sqlite3_column_text", api.column_text) &&
           Carregar(modulo, "sqlite3_column_bytes", api.column_bytes) &&
           Carregar(modulo, "sqlite3_last_insert_rowid", api.last_insert_rowid);
}

Biblioteca CarregarBiblioteca() {
    Biblioteca biblioteca;
    std::wstring aoLado;
    try {
        aoLado = (PastaDoExecutavel() / L"sqlite3.dll").wstring();
    } catch (const std::exception&) {
    }
    HMODULE modulo = nullptr;
    if (!aoLado.empty()) modulo = LoadLibraryExW(aoLado.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (modulo == nullptr) modulo = LoadLibraryExW(L"winsqlite3.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modulo == nullptr) {
        biblioteca.motivo =
            "a biblioteca SQLite não foi encontrada (nem sqlite3.dll na pasta do programa nem winsqlite3.dll do "
            "Windows 10 ou posterior)";
        return biblioteca;
    }
    if (!CarregarDe(modulo, biblioteca.api)) {
        biblioteca.motivo = "a biblioteca SQLite encontrada não tem as funções necessárias";
        return biblioteca;
    }
    biblioteca.carregada = true;
    return biblioteca;
}

#else

Biblioteca CarregarBiblioteca() {
    Biblioteca biblioteca;
    biblioteca.api = {&sqlite3_open_v2,     &sqlite3_close_v2,     &sqlite3_errmsg,      &sqlite3_exec,
                      &sqlite3_busy_timeout, &sqlite3_prepare_v2,  &sqlite3_bind_int64,  &sqlite3_bind_double,
                      &sqlite3_bind_text,    &sqlite3_bind_null,   &sqlite3_step,        &sqlite3_reset,
                      &sqlite3_finalize,     &sqlite3_column_type, &sqlite3_column_int64, &sqlite3_column_double,
                      &sqlite3_column_text,  &sqlite3_column_bytes, &sqlite3_last_insert_rowid};
    biblioteca.carregada = true;
    return biblioteca;
}

#endif

const Biblioteca& Sqlite() {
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
    const int resultado =
        api.open_v2(arquivo_.c_str(), &banco_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultado != SQLITE_OK) {
        const std::string texto = banco_ != nullptr ? api.errmsg(banco_) : "sem memória";
        api.close_v2(banco_);
        banco_ = nullptr;
        throw EInOutError("Não foi possível abrir o banco de dados '" + arquivo_ + "': " + texto);
    }
    api.busy_timeout(banco_, esperaMs);
}

TBancoSqlite::~TBancoSqlite() {
    if (banco_ != nullptr) Funcoes().close_v2(banco_);
}

void TBancoSqlite::Falhar(const std::string& acao) const {
    throw EInOutError(acao + " '" + arquivo_ + "': " + Funcoes().errmsg(banco_));
}

void TBancoSqlite::Executar(const std::string& sql) {
    if (Funcoes().exec(banco_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Falhar("Falha no banco de dados");
}

std::int64_t TBancoSqlite::UltimoId() const { return Funcoes().last_insert_rowid(banco_); }

TComandoSqlite::TComandoSqlite(TBancoSqlite& banco, std::string_view sql) : banco_(banco) {
    if (Funcoes().prepare_v2(banco.Handle(), sql.data(), static_cast<int>(sql.size()), &comando_, nullptr) !=
        SQLITE_OK)
        banco_.Falhar("Falha ao preparar um comando no banco de dados");
}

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
    const int resultado = Funcoes().step(comando_);
    if (resultado == SQLITE_ROW) return true;
    if (resultado == SQLITE_DONE) return false;
    Funcoes().reset(comando_);  // makes the connection's error text the step's
    banco_.Falhar("Falha no banco de dados");
}

void TComandoSqlite::Executar() {
    while (Passo()) {
    }
}

void TComandoSqlite::Reiniciar() { Funcoes().reset(comando_); }

bool TComandoSqlite::Nulo(int coluna) const { return Funcoes().column_type(comando_, coluna) == SQLITE_NULL; }

std::int64_t TComandoSqlite::Inteiro(int coluna) const { return Funcoes().column_int64(comando_, coluna); }

double TComandoSqlite::Real(int coluna) const { return Funcoes().column_double(comando_, coluna); }

std::string TComandoSqlite::Texto(int coluna) const {
    const unsigned char* texto = Funcoes().column_text(comando_, coluna);
    if (texto == nullptr) return "";
    return std::string(reinterpret_cast<const char*>(texto),
                       static_cast<std::size_t>(Funcoes().column_bytes(comando_, coluna)));
}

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
    banco_.Executar("COMMIT");
    aberta_ = false;
}
