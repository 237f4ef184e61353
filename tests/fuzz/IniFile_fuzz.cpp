// Fuzzes the profile file reader and writer. The input is the file's content, then after its last 0 byte (if
// any) a value to write. Any bytes load; the value written to the key FUZZCHAVE of the file's first section
// (or of a new section) reads back as written, before and after the file is saved and loaded again; a value
// or section with a line break is refused; no other key of any section appears, disappears or changes.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ApoioFuzz.h"
#include "platform/Excecoes.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"

namespace {

using fuzz::Confirmar;

// A file in a folder of its own, in memory when the system has /dev/shm: the file is saved (and flushed to
// the disk) on every run.
const std::string& Arquivo() {
    static const std::string caminho = [] {
        std::string modelo = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/quelta-fuzz-XXXXXX"
                                                                       : "/tmp/quelta-fuzz-XXXXXX";
        if (mkdtemp(modelo.data()) == nullptr) abort();
        static const std::string pasta = modelo;
        std::atexit([] { std::filesystem::remove_all(pasta); });
        return pasta + "/f.ini";
    }();
    return caminho;
}

// Section names as the reader sees them: the text of "[...]" lines.
std::vector<std::string> Secoes(const std::string& conteudo) {
    std::vector<std::string> secoes;
    for (const std::string& linha : Dividir(conteudo, '\n')) {
        const std::string t = Trim(linha);
        if (t.empty() || t[0] != '[') continue;
        const size_t fecha = t.find(']');
        secoes.push_back(Trim(t.substr(1, fecha == std::string::npos ? std::string::npos : fecha - 1)));
    }
    return secoes;
}

using Valores = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Valores LerTudo(const TIniFile& ini, const std::vector<std::string>& secoes) {
    Valores valores;
    for (const std::string& secao : secoes) {
        auto& chaves = valores.emplace_back(secao, std::vector<std::pair<std::string, std::string>>{}).second;
        for (const std::string& chave : ini.ReadSection(secao)) {
            chaves.emplace_back(chave, ini.ReadString(secao, chave, "\x01"));
        }
    }
    return valores;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
    // The input: file content, then after the last 0 byte (if any) the value to write.
    const size_t zero = entrada.rfind('\0');
    const std::string conteudo = zero == std::string::npos ? entrada : entrada.substr(0, zero);
    const std::string valor = zero == std::string::npos ? "v" : entrada.substr(zero + 1);
    {
        std::ofstream saida(Arquivo(), std::ios::binary | std::ios::trunc);
        saida << conteudo;
    }
    TIniFile ini(Arquivo());
    const std::vector<std::string> secoes = Secoes(conteudo);
    const Valores antes = LerTudo(ini, secoes);

    const std::string secao = secoes.empty() || Trim(secoes[0]).empty() ? "FUZZ" : secoes[0];
    bool escrito = true;
    try {
        ini.WriteString(secao, "FUZZCHAVE", valor);
    } catch (const EInOutError&) {
        escrito = false;  // a name or value that cannot be written
        Confirmar((valor + secao).find_first_of("\r\n") != std::string::npos, "refused a writable key",
                  secao + "=" + valor);
    }
    if (escrito) Confirmar(ini.ReadString(secao, "FUZZCHAVE", "\x01") == valor, "value reads back");
    ini.UpdateFile();
    const TIniFile relido(Arquivo());
    if (escrito)
        Confirmar(relido.ReadString(secao, "FUZZCHAVE", "\x01") == valor, "value reads back from file");

    // Every other key keeps its value and its place; none appears or disappears.
    const Valores depois = LerTudo(relido, secoes);
    for (size_t i = 0; i < antes.size(); ++i) {
        const auto semAChaveEscrita = [&](std::vector<std::pair<std::string, std::string>> chaves) {
            if (SameText(antes[i].first, secao))
                std::erase_if(chaves, [](const auto& chave) { return SameText(chave.first, "FUZZCHAVE"); });
            return chaves;
        };
        Confirmar(semAChaveEscrita(antes[i].second) == semAChaveEscrita(depois[i].second),
                  "other keys unchanged", antes[i].first);
    }
    return 0;
}
