/*
 * Maps test database files to the location Firebird must open, reading QUELTA_TESTE_SERVIDOR once
 * per process. Without it, the databases sit in the system temporary folder and the location is
 * the file's own path. With it, PastaDosBancos gives the server folder as this process sees it
 * (under Z: on Windows). LocalDoBanco then turns a file beneath that folder into the server
 * address and ":", then the server folder and the relative path with forward slashes.
 */
#include "support/LocalBancos.h"

#include <optional>
#include <stdexcept>

#include "platform/TextoSistema.h"

namespace {

struct Servidor {
    std::string endereco;  // "HOST/PORTA"
    std::string pasta;     // the folder on the server, with "/" separators and no final one
};

// QUELTA_TESTE_SERVIDOR read once; a value without "HOST:/PASTA" stops the test program with the reason.
const std::optional<Servidor>& ServidorDosTestes() {
    static const std::optional<Servidor> servidor = []() -> std::optional<Servidor> {
        const std::string valor = VariavelAmbiente("QUELTA_TESTE_SERVIDOR").value_or("");
        if (valor.empty()) return std::nullopt;
        // "db/3050:/srv" splits at index 7, giving endereco "db/3050" and pasta "/srv". A value
        // that starts with ":/" has no host and is refused.
        const std::size_t separador = valor.find(":/");
        if (separador == std::string::npos || separador == 0)
            throw std::runtime_error("QUELTA_TESTE_SERVIDOR must be HOST/PORT:/FOLDER, not '" + valor + "'");
        std::string pasta = valor.substr(separador + 1);
        while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
        return Servidor{valor.substr(0, separador), pasta};
    }();
    return servidor;
}

}  // namespace

bool BancosNoServidor() { return ServidorDosTestes().has_value(); }

std::filesystem::path PastaDosBancos() {
    const auto& servidor = ServidorDosTestes();
    if (!servidor) return std::filesystem::temp_directory_path();
#ifdef _WIN32
    return CaminhoDeTexto("Z:" + servidor->pasta).make_preferred();
#else
    return CaminhoDeTexto(servidor->pasta);
#endif
}

std::string LocalDoBanco(const std::filesystem::path& arquivo) {
    const auto& servidor = ServidorDosTestes();
    if (!servidor) return TextoDeCaminho(arquivo);
    const std::filesystem::path relativo = arquivo.lexically_relative(PastaDosBancos());
    std::string texto = TextoDeCaminho(relativo);
    for (char& c : texto)
        if (c == '\\') c = '/';
    // An empty relative path, or one starting with "..", means the file is not below the folder.
    if (relativo.empty() || texto.rfind("..", 0) == 0)
        throw std::runtime_error("test database " + TextoDeCaminho(arquivo) + " is not inside " +
                                 TextoDeCaminho(PastaDosBancos()));
    return servidor->endereco + ":" + servidor->pasta + "/" + texto;
}
