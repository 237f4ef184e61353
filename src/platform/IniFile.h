// Profile (INI) files: read with the usual rules and written back keeping everything else in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading rules: section and key names are compared without regard to letter case; blanks around names and
// values are ignored; a value may be enclosed in double or single quotes, which are removed; lines starting
// with ";" or "#" are comments; the first of repeated keys counts; a missing file, section or key reads as
// the default. Values have no length limit.
//
// Writing replaces a key's value in place (or adds the key after the last key of its section, or the section
// at the end of the file), keeps every other line and the file's line ends (LF or CR LF) as they were, and
// replaces the file atomically through a temporary file in the same folder (GravarArquivoAtomico). A value
// that would not read back as itself (blanks at its ends, or enclosed in quotes) is written in double quotes.
// Names and values are UTF-8 text. The file is read and written as TextoSistema.h says of settings files
// (Windows-1252 on Windows, UTF-8 on Linux; a UTF-8 byte-order mark is skipped, and kept when writing back).
class TIniFile {
public:
    // Loads the file if it exists; an unreadable existing file raises EInOutError.
    explicit TIniFile(std::string caminho);

    const std::string& FileName() const { return caminho_; }
    bool SectionExists(std::string_view secao) const;
    bool ValueExists(std::string_view secao, std::string_view chave) const;
    std::string ReadString(std::string_view secao, std::string_view chave, std::string_view padrao) const;
    std::vector<std::string> ReadSection(std::string_view secao) const;  // key names, in file order

    // Changes the copy in memory; UpdateFile() writes it out (EInOutError when the file cannot be written).
    // An empty section or key name, a line break in any argument, "]" in the section name, "=" in the key
    // name or a key starting with "[", ";" or "#" could not be read back and raises EInOutError; nothing
    // changes.
    void WriteString(std::string_view secao, std::string_view chave, std::string_view valor);
    void UpdateFile() const;

private:
    std::string caminho_;
    std::vector<std::string> linhas_;
    bool comMarca_ = false;
};
