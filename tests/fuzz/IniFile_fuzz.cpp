// Fuzzes the profile file reader and writer: any bytes must load without crashing, and a key written into
// them must read back as written, before and after the file is saved and loaded again, without changing other
// keys.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"

namespace {

const std::string& Arquivo() {
    static const std::string caminho = [] {
        char modelo[] = "/tmp/quelta-fuzz-XXXXXX";
        if (mkdtemp(modelo) == nullptr) abort();
        static const std::string pasta = modelo;
        std::atexit([] { std::filesystem::remove_all(pasta); });
        return pasta + "/f.ini";
    }();
    return caminho;
}

void Confirmar(bool condicao, const char* o_que) {
    if (!condicao) {
        std::fprintf(stderr, "invariant broken: %s\n", o_que);
        abort();
    }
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
        Confirmar((valor + secao).find_first_of("\r\n") != std::string::npos, "refused a writable key");
    }
    if (escrito) Confirmar(ini.ReadString(secao, "FUZZCHAVE", "\x01") == valor, "value reads back");
    ini.UpdateFile();
    const TIniFile relido(Arquivo());
    if (escrito)
        Confirmar(relido.ReadString(secao, "FUZZCHAVE", "\x01") == valor, "value reads back from file");

    // Every other key keeps its value.
    const Valores depois = LerTudo(relido, secoes);
    for (size_t i = 0; i < antes.size(); ++i) {
        for (const auto& [chave, anterior] : antes[i].second) {
            if (SameText(antes[i].first, secao) && SameText(chave, "FUZZCHAVE")) continue;
            Confirmar(relido.ReadString(antes[i].first, chave, "\x01") == anterior, "other keys unchanged");
        }
    }
    return 0;
}
