#include "support/BancoTeste.h"


#include <filesystem>
#include <stdexcept>

#include "platform/FirebirdEscrita.h"

namespace {

// The schema applied once per test program; each test copies the file, which is much faster than building it.
class Modelo {
public:
    Modelo() {
        caminho_ = (pasta_ / "modelo.fdb").string();
        const std::string schema = PastaTemporaria::Ler(std::filesystem::path(QUELTA_FIXTURES_DIR) / "erp_schema.sql");
        if (schema.empty()) throw std::runtime_error("empty or missing erp_schema.sql");
        auto banco = fb::TBancoEscrita::Criar(caminho_);
        banco->ExecutarScript(schema);
    }
    const std::string& Caminho() const { return caminho_; }

private:
    PastaTemporaria pasta_;
    std::string caminho_;
};

const Modelo& ModeloDoProcesso() {
    static const Modelo modelo;
    return modelo;
}

}  // namespace

BancoTeste::BancoTeste() {
    caminho_ = (pasta_ / "erp.fdb").string();
    std::filesystem::copy_file(ModeloDoProcesso().Caminho(), caminho_);
}

BancoTeste::~BancoTeste() {
    if (conexao_) conexao_->Close();
}

void BancoTeste::Executar(std::string_view script) {
    auto banco = fb::TBancoEscrita::Abrir(caminho_);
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
    conexao->Params.Definir("Password", "masterkey");
    conexao->Params.Definir("ServerCharSet", "WIN1252");
    conexao->Params.Definir("WaitOnLocks", "True");
    conexao->Open();
    return conexao;
}
