// A fresh temporary folder for one test, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    // The folder path with a trailing separator, as the settings store output folders.
    std::string ComBarra() const { return caminho_.string() + "/"; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

    // Writes `conteudo` as bytes to a file in the folder; returns its path.
    std::filesystem::path Escrever(const std::string& nome, const std::string& conteudo) const;
    // Reads a whole file as bytes ("" when missing).
    static std::string Ler(const std::filesystem::path& arquivo);

private:
    std::filesystem::path caminho_;
};
