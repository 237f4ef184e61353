// A fresh temporary folder for one test, removed with everything in it when the object goes. Names and paths
// given and returned as text are UTF-8 (see platform/TextoSistema.h), so names with accents work on Windows.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class PastaTemporaria {
public:
    // `nome`, when given, is the last part of the folder's name (after a unique part); `dentroDe` the folder
    // it is made in (default: the system's temporary folder).
    explicit PastaTemporaria(const std::string& nome = "", const std::filesystem::path& dentroDe = {});
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    // The folder path as text.
    std::string Texto() const;
    // The folder path as text with a trailing native separator, as the settings store output folders.
    std::string ComBarra() const;
    std::filesystem::path operator/(const std::string& nome) const;

    // Writes `conteudo` as bytes to a file in the folder; returns its path.
    std::filesystem::path Escrever(const std::string& nome, const std::string& conteudo) const;
    // Reads a whole file as bytes ("" when missing).
    static std::string Ler(const std::filesystem::path& arquivo);
    // Every entry of the folder (not below it) by name, with a file's content or "(pasta)" for a folder.
    std::map<std::string, std::string> Conteudo() const;

private:
    std::filesystem::path caminho_;
};
