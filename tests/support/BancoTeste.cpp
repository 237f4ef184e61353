/*
 * Gives each test its own ERP database by copying a template file, which the first test of the
 * process builds from the schema script. The template lives in its own folder, held by a
 * function-local static, so it lasts until the program ends. Executar writes through a short-lived
 * attachment of its own. Conexao keeps one connection, opened lazily and closed by the destructor,
 * so schema changes must come before its first call.
 */
#include "support/BancoTeste.h"


#include <filesystem>
#include <stdexcept>

#include "escrita/FirebirdEscrita.h"

namespace {

// The schema applied once per test program; each test copies the file, which is much faster than building it.
class Modelo {
public:
    Modelo() : pasta_("modelo", PastaDosBancos()) {
        arquivo_ = pasta_ / "modelo.fdb";
        // A missing file also gives an empty result, because Ler returns "" for a file it cannot
        // open.
        const std::string schema = PastaTemporaria::Ler(std::filesystem::path(QUELTA_FIXTURES_DIR) / "erp_schema.sql");
        if (schema.empty()) throw std::runtime_error("empty or missing erp_schema.sql");
        auto banco = fb::TBancoEscrita::Criar(LocalDoBanco(arquivo_), "SYSDBA", kSenhaBancos);
        banco->ExecutarScript(schema);
    }
    const std::filesystem::path& Arquivo() const { return arquivo_; }

private:
    PastaTemporaria pasta_;
    std::filesystem::path arquivo_;
};

const Modelo& ModeloDoProcesso() {
    // If the constructor throws, the static stays unbuilt and the next call tries again.
    static const Modelo modelo;
    return modelo;
}

}  // namespace

BancoTeste::BancoTeste() : pasta_("", PastaDosBancos()) {
    std::filesystem::copy_file(ModeloDoProcesso().Arquivo(), pasta_ / "erp.fdb");
    caminho_ = LocalDoBanco(pasta_ / "erp.fdb");
}

BancoTeste::~BancoTeste() {
    if (conexao_) conexao_->Close();
}

void BancoTeste::Executar(std::string_view script) {
    auto banco = fb::TBancoEscrita::Abrir(caminho_, "SYSDBA", kSenhaBancos);
    banco->ExecutarScript(script);
}

fb::TSQLConnection& BancoTeste::Conexao() {
    if (!conexao_) conexao_ = NovaConexao();
    return *conexao_;
}

std::unique_ptr<fb::TSQLConnection> BancoTeste::NovaConexao() const {
    auto conexao = std::make_unique<fb::TSQLConnection>();
    conexao->Params.Definir("Database", caminho_);
    conexao->Params.Definir("User_Name", "SYSDBA");
    conexao->Params.Definir("Password", kSenhaBancos);
    conexao->Params.Definir("ServerCharSet", "WIN1252");
    conexao->Params.Definir("WaitOnLocks", "True");
    conexao->Open();
    return conexao;
}
