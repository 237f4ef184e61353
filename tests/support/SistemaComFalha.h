// The real file operations, except that the n-th call (counting every operation that can fail) fails as a full
// disk would: for tests that loop n over every step of a writer and check what it leaves behind. One that
// stops (`parar`) also fails every later call and removes nothing from the n-th call on, as a process killed
// there would leave the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/SistemaArquivos.h"

class SistemaComFalha : public ISistemaArquivos {
public:
    // 0 never fails (and counts the calls of a whole run).
    explicit SistemaComFalha(int falharNa, bool parar = false) : falharNa_(falharNa), parar_(parar) {}
    int chamadas = 0;

    Arquivo Criar(const std::string& nome) override { return Contar(), real_.Criar(nome); }
    void Escrever(Arquivo a, std::string_view dados) override { Contar(), real_.Escrever(a, dados); }
    void Sincronizar(Arquivo a) override { Contar(), real_.Sincronizar(a); }
    void Fechar(Arquivo a) noexcept override { real_.Fechar(a); }
    void Renomear(const std::string& de, const std::string& para) override { Contar(), real_.Renomear(de, para); }
    bool Remover(const std::string& nome) noexcept override { return !Parado() && real_.Remover(nome); }
    void SincronizarPasta(const std::string& pasta) override { Contar(), real_.SincronizarPasta(pasta); }
    std::vector<std::string> Listar(const std::string& pasta) override {
        return Contar(), real_.Listar(pasta);
    }
    std::string Ler(const std::string& nome) override { return Contar(), real_.Ler(nome); }
    bool ArquivoRegular(const std::string& nome) noexcept override { return real_.ArquivoRegular(nome); }
    std::optional<std::filesystem::file_time_type> Modificado(const std::string& nome) noexcept override {
        return real_.Modificado(nome);
    }

private:
    bool Parado() const { return parar_ && falharNa_ > 0 && chamadas >= falharNa_; }
    void Contar() {
        if (++chamadas == falharNa_ || Parado()) throw EInOutError("No space left on device");
    }
    ISistemaArquivos& real_ = SistemaArquivosReal();
    int falharNa_;
    bool parar_;
};
