#include "support/PastaTemporaria.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

PastaTemporaria::PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "quelta-teste-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code erro;
    std::filesystem::remove_all(caminho_, erro);
}

std::filesystem::path PastaTemporaria::Escrever(const std::string& nome, const std::string& conteudo) const {
    const auto arquivo = caminho_ / nome;
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    if (!saida) throw std::runtime_error("cannot write " + arquivo.string());
    return arquivo;
}

std::string PastaTemporaria::Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream conteudo;
    conteudo << entrada.rdbuf();
    return conteudo.str();
}
