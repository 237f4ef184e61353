#include "platform/Console.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Texto.h"

namespace {

using Lista = std::vector<std::string>;

// The calls a TSaidaInteira makes, each as its text.
struct Gravador {
    explicit Gravador(std::size_t limite = TSaidaInteira::kLimite)
        : buffer(std::make_unique<TSaidaInteira>(
              [this](std::string_view texto) { chamadas.emplace_back(texto); }, limite)),
          fluxo(buffer.get()) {}
    Lista chamadas;
    std::unique_ptr<TSaidaInteira> buffer;
    std::ostream fluxo;
};

const char* const kDescarga = "<flush>";

// A message printed in pieces is one call once it ends a line; a flush hands on what there is; the rest goes
// when the buffer is destroyed.
TEST(SaidaInteira, UmaChamadaPorMensagem) {
    struct Caso {
        Lista pedacos;  // written in turn; kDescarga flushes
        Lista chamadas;
    } casos[] = {
        {{"Falha ao instalar o serviço ", "Gerador", ": ", "conta não encontrada", "\n"},
         {"Falha ao instalar o serviço Gerador: conta não encontrada\n"}},
        {{"Não foi possível conectar.\nMotivo: ", "sem conexão", "\n"},
         {"Não foi possível conectar.\nMotivo: sem conexão\n"}},
        {{"Gerado: a.txt\n", "Gerado: b.txt\n"}, {"Gerado: a.txt\n", "Gerado: b.txt\n"}},
        {{"\r\033[K", "Produtos [###---] 50%", kDescarga, "\r\033[K", kDescarga},
         {"\r\033[KProdutos [###---] 50%", "\r\033[K"}},
        {{"sem fim de linha"}, {"sem fim de linha"}},
        {{"a\n", "b", kDescarga, kDescarga}, {"a\n", "b"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pedacos.front());
        Gravador gravador;
        for (const std::string& pedaco : caso.pedacos) {
            if (pedaco == kDescarga)
                gravador.fluxo.flush();
            else
                gravador.fluxo << pedaco;
        }
        gravador.buffer.reset();
        EXPECT_EQ(gravador.chamadas, caso.chamadas);
    }
}

// Characters written one at a time (as a stream writes a single char) wait for the line's end too.
TEST(SaidaInteira, CaracteresAvulsosEsperamOFimDaLinha) {
    Gravador gravador;
    for (const char c : std::string("Atenção\n")) gravador.fluxo.put(c);
    gravador.fluxo << 'x' << 'y';
    EXPECT_EQ(gravador.chamadas, Lista{"Atenção\n"});
}

// Text longer than the limit goes in several calls, at line breaks when there are any and otherwise between
// characters: every call is whole UTF-8 and the calls together are the text.
TEST(SaidaInteira, TextoLongoCortadoEntreCaracteres) {
    struct Caso {
        std::string texto;
        std::size_t limite;
        Lista chamadas;  // empty: only checked as whole UTF-8 within the limit
    } casos[] = {
        {"ação ação ação ação", 7, {}},
        {"€€€€€€", 4, {}},
        {"𝄞𝄞𝄞𝄞", 5, {}},
        {"ç", 1, {"ç"}},  // a limit shorter than one character: the character whole
        {"linha 1\nlinha 2\n", 12, {"linha 1\n", "linha 2\n"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        Gravador gravador(caso.limite);
        gravador.fluxo << caso.texto;
        gravador.buffer.reset();
        std::string junto;
        for (const std::string& chamada : gravador.chamadas) {
            EXPECT_TRUE(Utf8Valido(chamada)) << chamada;
            if (caso.limite >= 4) {
                EXPECT_LE(chamada.size(), caso.limite) << chamada;
            }
            junto += chamada;
        }
        EXPECT_EQ(junto, caso.texto);
        if (caso.chamadas.empty()) {
            EXPECT_GT(gravador.chamadas.size(), 1u);
        } else {
            EXPECT_EQ(gravador.chamadas, caso.chamadas);
        }
    }
}

// Standard error is tied to standard output: what was printed on output goes first.
TEST(SaidaInteira, ErroAtadoASaida) { EXPECT_EQ(SaidaErro().tie(), &SaidaPadrao()); }

}  // namespace
