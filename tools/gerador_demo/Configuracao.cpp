/*
 * Writes the files a run needs next to a given folder: it creates the "saida" subfolder, then
 * fills the CONFIGURACOES section of ConfigQuelta.ini with the generated codes and some fixed
 * settings. It then writes Caminho.Dir with the database's absolute normalized path. Any folder or
 * file failure raises EInOutError.
 */
#include "Configuracao.h"

#include <fstream>

#include "platform/Excecoes.h"
#include "platform/IniFile.h"

void EscreverConfiguracao(const std::filesystem::path& pasta, const std::filesystem::path& banco,
                          const TConfiguracaoGerada& c, TDateTime hoje) {
    const auto absoluta = std::filesystem::absolute(pasta).lexically_normal();
    const auto saida = absoluta / "saida";
    std::error_code erro;
    std::filesystem::create_directories(saida, erro);
    if (erro) throw EInOutError("Não foi possível criar a pasta " + saida.string() + ": " + erro.message());

    TIniFile ini((absoluta / "ConfigQuelta.ini").string());
    const std::string_view secao = "CONFIGURACOES";
    ini.WriteString(secao, "HORAGERACAO", "06:00");
    ini.WriteString(secao, "CODEMPRESA", c.codEmpresa);
    ini.WriteString(secao, "CNPJFILIAL", c.cnpjFilial);
    ini.WriteString(secao, "CODEMPRESACOMPRA", c.codEmpresaCompra);
    ini.WriteString(secao, "CNPJFILIALCOMPRA", c.cnpjFilialCompra);
    ini.WriteString(secao, "CODFORNECEDOR", c.codFornecedor);
    ini.WriteString(secao, "CNPJFORNECEDOR", c.cnpjFornecedor);
    // The output path ends with the platform's separator, so file names can be appended to it
    // directly.
    ini.WriteString(secao, "CAMINHOARQUIVOS",
                    saida.string() + static_cast<char>(std::filesystem::path::preferred_separator));
    ini.WriteString(secao, "FILIAISDEVENDA", c.filiaisDeVenda);
    ini.WriteString(secao, "TIPOSDEPEDIDO", "55,51,56");
    ini.WriteString(secao, "CODGRUPOS", c.codGrupos);
    ini.WriteString(secao, "IDTRANSACAO", "NOTA");
    // The last automatic generation is set to the day before `hoje`.
    ini.WriteString(secao, "DATAULTMAGERACAOAUTOMATICA", DateToStr(hoje - 1.0));
    ini.UpdateFile();

    const auto caminhoDir = absoluta / "Caminho.Dir";
    std::ofstream arquivo(caminhoDir, std::ios::binary | std::ios::trunc);
    arquivo << std::filesystem::absolute(banco).lexically_normal().string() << "\n";
    // Closed before the check so that a failed flush on close also raises the error.
    arquivo.close();
    if (!arquivo) throw EInOutError("Não foi possível gravar o arquivo " + caminhoDir.string() + ".");
}
