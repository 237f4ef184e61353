// The real file operations, except that the n-th call (counting every operation that can fail) fails as a full
// disk would: for tests that loop n over every step of a writer and check what it leaves behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/ConjuntoArquivos.h"
#include "platform/Excecoes.h"

class SistemaComFalha : public ISistemaArquivos {
public:
    // 0 never fails (and counts the calls of a whole run).
    explicit SistemaComFalha(int falharNa) : falharNa_(falharNa) {}
    int chamadas = 0;

    Arquivo Criar(const std::string& nome) override { return Contar(), real_.Criar(nome); }
    void Escrever(Arquivo a, std::string_view dados) override { Contar(), real_.Escrever(a, dados); }
    void Sincronizar(Arquivo a) override { Contar(), real_.Sincronizar(a); }
    void Fechar(Arquivo a) noexcept override { real_.Fechar(a); }
    void Renomear(const std::string& de, const std::string& para) override { Contar(), real_.Renomear(de, para); }
    void Remover(const std::string& nome) noexcept override { real_.Remover(nome); }
    void SincronizarPasta(const std::string& pasta) override { Contar(), real_.SincronizarPasta(pasta); }

private:
    void Contar() {
        if (++chamadas == falharNa_) throw EInOutError("No space left on device");
    }
    ISistemaArquivos& real_ = SistemaArquivosReal();
    int falharNa_;
};
