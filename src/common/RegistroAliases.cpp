/*
 * Reads an alias registry line by line, dropping comments and skipping per-database blocks, and
 * returns the path from the first top-level line whose alias matches. RegistrosDeAliasesPadrao
 * lists which registries to try.
 */
#include "common/RegistroAliases.h"

#include <cerrno>
#include <fstream>

#include "common/ArquivoLegivel.h"
#include "platform/Excecoes.h"
#include "platform/InstalacaoFirebird.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// A "#" inside double quotes is kept: `db = "C:\a#1.fdb" # x` yields `db = "C:\a#1.fdb" `.
std::string SemComentario(const std::string& linha) {
    bool entreAspas = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        if (linha[i] == '"')
            entreAspas = !entreAspas;
        else if (linha[i] == '#' && !entreAspas)
            return linha.substr(0, i);
    }
    return linha;
}

}  // namespace

std::string CaminhoDoAlias(const std::filesystem::path& registro, const std::string& alias) {
    std::error_code erro;
    if (!std::filesystem::exists(registro, erro))
        throw EInOutError("Arquivo de aliases " + TextoDeCaminho(registro) + " não encontrado.");
    ExigirLegivel(registro);
    std::ifstream entrada(registro, std::ios::binary);
    int profundidade = 0;
    std::string linha;
    while (std::getline(entrada, linha)) {
        const std::string conteudo = Trim(SemComentario(linha));
        // A line opening with "{" enters a block and one ending with "}" leaves it; both the
        // block's lines and its closing line are skipped.
        if (conteudo.starts_with('{')) ++profundidade;
        if (conteudo.ends_with('}') && profundidade > 0) --profundidade;
        if (profundidade > 0 || conteudo.starts_with('}')) continue;
        const auto igual = conteudo.find('=');
        if (igual == std::string::npos || !SameText(Trim(conteudo.substr(0, igual)), alias)) continue;
        std::string caminho = Trim(conteudo.substr(igual + 1));
        // One pair of surrounding quotes is removed, so a quoted path containing spaces comes back
        // bare.
        if (caminho.size() >= 2 && caminho.front() == '"' && caminho.back() == '"')
            caminho = caminho.substr(1, caminho.size() - 2);
        return caminho;
    }
    // Tells a read error apart from an alias that is simply not in the file.
    if (entrada.bad()) FalharLeitura(registro, EIO);
    throw Exception("Alias " + alias + " não encontrado em " + TextoDeCaminho(registro) + ".");
}

std::vector<std::filesystem::path> RegistrosDeAliasesPadrao() {
#ifdef _WIN32
    std::vector<std::filesystem::path> registros;
    if (const auto raiz = VariavelAmbiente("FIREBIRD"); raiz && !raiz->empty())
        registros.push_back(CaminhoDeTexto(*raiz) / "databases.conf");
    if (const auto instalada = PastaFirebirdInstalada()) registros.push_back(*instalada / "databases.conf");
    registros.push_back(std::filesystem::path("C:\\Program Files\\Firebird\\Firebird_3_0\\databases.conf"));
    return registros;
#else
    return {std::filesystem::path("/etc/firebird/3.0/databases.conf")};
#endif
}
