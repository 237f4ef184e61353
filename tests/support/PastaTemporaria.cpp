/*
 * Creates a uniquely named folder under a base folder and removes it recursively when the object
 * is destroyed. Helpers write, read and list the files directly inside it. Text names pass through
 * CaminhoDeTexto and text results through TextoDeCaminho. Ler is static, so callers without a
 * folder, such as BancoTeste's schema loader, can use it too.
 */
#include "support/PastaTemporaria.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/TextoSistema.h"

PastaTemporaria::PastaTemporaria(const std::string& nome, const std::filesystem::path& dentroDe) {
    std::random_device aleatorio;
    const auto base = dentroDe.empty() ? std::filesystem::temp_directory_path() : dentroDe;
    // Up to 100 random names are tried. create_directory returns false when the name already
    // exists, and it reports failures in erro instead of throwing. An unusable base folder
    // therefore uses up every attempt and ends in the exception below.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        std::ostringstream unico;
        unico << "quelta-teste-" << std::hex << aleatorio() << aleatorio();
        const auto caminho = base / CaminhoDeTexto(unico.str() + (nome.empty() ? "" : "-" + nome));
        std::error_code erro;
        if (std::filesystem::create_directory(caminho, erro)) {
            caminho_ = caminho;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + TextoDeCaminho(base));
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code erro;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(caminho_, erro);
}

std::string PastaTemporaria::Texto() const { return TextoDeCaminho(caminho_); }

std::string PastaTemporaria::ComBarra() const {
    return Texto() + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::filesystem::path PastaTemporaria::operator/(const std::string& nome) const {
    return caminho_ / CaminhoDeTexto(nome);
}

std::filesystem::path PastaTemporaria::Escrever(const std::string& nome, const std::string& conteudo) const {
    const auto arquivo = *this / nome;
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    if (!saida) throw std::runtime_error("cannot write " + TextoDeCaminho(arquivo));
    return arquivo;
}

std::map<std::string, std::string> PastaTemporaria::Conteudo() const {
    std::map<std::string, std::string> conteudo;
    for (const auto& entrada : std::filesystem::directory_iterator(caminho_))
        conteudo[TextoDeCaminho(entrada.path().filename())] =
            entrada.is_regular_file() ? Ler(entrada.path()) : "(pasta)";
    return conteudo;
}

std::string PastaTemporaria::Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream conteudo;
    // A file that did not open yields no bytes here, so the result is "" rather than an exception.
    conteudo << entrada.rdbuf();
    return conteudo.str();
}
