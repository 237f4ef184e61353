// The settings file ConfigQuelta.ini: reader and writer of TFuncoesQuelta.
#include <filesystem>
#include <utility>

#include "dataaccess/UFiliaisDao.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/IniFile.h"
#include "platform/PastaPrograma.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// Every key read and written by this file lives in this one section of ConfigQuelta.ini.
const char* const kSecao = "CONFIGURACOES";

}  // namespace

// An empty folder text means the executable's folder; any other text is used as given, after
// conversion to a path.
std::filesystem::path TFuncoesQuelta::PastaDaConfiguracao(const std::string& pasta) {
    return pasta.empty() ? PastaDoExecutavel() : CaminhoDeTexto(pasta);
}

std::string TFuncoesQuelta::ArquivoConfiguracao(const std::string& pasta) {
    return TextoDeCaminho(PastaDaConfiguracao(pasta) / "ConfigQuelta.ini");
}

// When the file does not exist, only Configurado is set to false and every other field of `config`
// keeps its value. Any error raised while reading gets this function's context added and is raised
// again.
void TFuncoesQuelta::LerConfiguracao(TConfig& config, const std::string& pasta) {
    try {
        const std::string arquivo = ArquivoConfiguracao(pasta);
        std::error_code erro;
        // The error_code overload reports a failure to check the file as "not there" instead of
        // throwing.
        if (!std::filesystem::exists(CaminhoDeTexto(arquivo), erro)) {
            config.Configurado = false;
            return;
        }
        const TIniFile ini(arquivo);
        const auto ler = [&](const char* chave) { return ini.ReadString(kSecao, chave, ""); };
        config.HoraGeracao = ler("HORAGERACAO");
        config.CodEmpresa = ler("CODEMPRESA");
        config.CnpjFilial = ler("CNPJFILIAL");
        config.CodFornecedor = ler("CODFORNECEDOR");
        config.CodGrupos = ler("CODGRUPOS");
        config.CnpjFornecedor = ler("CNPJFORNECEDOR");
        config.CaminhoArquivos = ler("CAMINHOARQUIVOS");
        config.CodEmpresaCompra = ler("CODEMPRESACOMPRA");
        config.CnpjFilialCompra = ler("CNPJFILIALCOMPRA");
        config.DataUltimaGeracaoAutomatica = ler("DATAULTMAGERACAOAUTOMATICA");
        config.FiliaisDeVenda = ler("FILIAISDEVENDA");
        config.TiposDePedido = ler("TIPOSDEPEDIDO");
        config.IdTransacao = ler("IDTRANSACAO");
        config.TempoLimiteBanco = ler("TEMPOLIMITEBANCO");

        // A key present with an empty value counts as missing, as a missing key reads as empty.
        config.Configurado = ChavesFaltantes(config).empty();

        // Every kind is selected after each successful read of an existing file, even when
        // required keys are missing.
        for (const TTipoArquivo& tipo : TiposArquivo()) config.*tipo.Selecionado = true;
    } catch (Exception& erro) {
        AcrescentarContexto(erro);
        throw;
    }
}

// Returns true when the keys are written; every failure is raised instead. TEMPOLIMITEBANCO is not
// among the keys written here.
bool TFuncoesQuelta::GravarConfiguracao(fb::TSQLConnection& conexao, const std::string& caminhoArquivos,
                                        const std::string& codFornecedor, const std::string& cnpjFornecedor,
                                        const std::string& horaGeracao, const std::string& codEmpresa,
                                        const std::string& codEmpresaCompra,
                                        const std::string& dataUltimaGeracao,
                                        const std::string& filiaisDeVenda, const std::string& tiposDePedido,
                                        const std::string& codGrupos, const std::string& idTransacao,
                                        const std::string& pasta) {
    try {
        // Both lookups first: nothing is written when one fails.
        TFiliaisDao filiais(conexao);
        const std::string cnpjFilial = filiais.BuscarCgc(codEmpresa);
        // A blank purchasing company falls back to the selling one for both the purchase code and
        // its CNPJ. For example, codEmpresaCompra "  " writes codEmpresa as CODEMPRESACOMPRA and
        // cnpjFilial as CNPJFILIALCOMPRA. The blank check trims the text, but a non-blank code is
        // written untrimmed.
        const bool temCompra = !Trim(codEmpresaCompra).empty();
        const std::string cnpjFilialCompra = temCompra ? filiais.BuscarCgc(codEmpresaCompra) : cnpjFilial;

        TIniFile ini(ArquivoConfiguracao(pasta));
        ini.WriteString(kSecao, "HORAGERACAO", horaGeracao);
        ini.WriteString(kSecao, "CODEMPRESA", codEmpresa);
        ini.WriteString(kSecao, "CODFORNECEDOR", codFornecedor);
        ini.WriteString(kSecao, "CNPJFORNECEDOR", cnpjFornecedor);
        ini.WriteString(kSecao, "CAMINHOARQUIVOS", caminhoArquivos);
        ini.WriteString(kSecao, "FILIAISDEVENDA", filiaisDeVenda);
        ini.WriteString(kSecao, "TIPOSDEPEDIDO", tiposDePedido);
        ini.WriteString(kSecao, "CODGRUPOS", codGrupos);
        ini.WriteString(kSecao, "IDTRANSACAO", idTransacao);
        ini.WriteString(kSecao, "CNPJFILIAL", cnpjFilial);
        ini.WriteString(kSecao, "CODEMPRESACOMPRA", temCompra ? codEmpresaCompra : codEmpresa);
        ini.WriteString(kSecao, "CNPJFILIALCOMPRA", cnpjFilialCompra);
        // A blank date leaves the stored last automatic date as it is. This is how the run keeps a
        // later stored day: DataParaGravar returns "" in that case.
        if (!Trim(dataUltimaGeracao).empty())
            ini.WriteString(kSecao, "DATAULTMAGERACAOAUTOMATICA", dataUltimaGeracao);
        ini.UpdateFile();
        return true;
    } catch (Exception& erro) {
        AcrescentarContexto(erro);
        throw;
    }
}

// Only an empty value counts as missing, so a value of spaces passes. The result keeps the order
// of this table.
std::vector<std::string> ChavesFaltantes(const TConfig& config) {
    const std::pair<const char*, const std::string*> exigidas[] = {
        {"HORAGERACAO", &config.HoraGeracao},
        {"CODEMPRESA", &config.CodEmpresa},
        {"CNPJFILIAL", &config.CnpjFilial},
        {"CAMINHOARQUIVOS", &config.CaminhoArquivos}};
    std::vector<std::string> faltantes;
    for (const auto& [chave, valor] : exigidas)
        if (valor->empty()) faltantes.emplace_back(chave);
    return faltantes;
}

std::string MensagemConfiguracaoIncompleta(const TConfig& config) {
    const std::vector<std::string> faltantes = ChavesFaltantes(config);
    std::string mensagem = "Faça a configuração dos arquivos da Quelta.";
    if (faltantes.empty()) return mensagem;
    // For example, with CodEmpresa and CnpjFilial empty, the message ends "Faltam em
    // ConfigQuelta.ini: CODEMPRESA, CNPJFILIAL."; with only one key missing it uses the singular
    // "Falta".
    mensagem += faltantes.size() == 1 ? " Falta em ConfigQuelta.ini: " : " Faltam em ConfigQuelta.ini: ";
    for (std::size_t i = 0; i < faltantes.size(); ++i) mensagem += (i == 0 ? "" : ", ") + faltantes[i];
    return mensagem + ".";
}
