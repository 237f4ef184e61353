/*
 * Checks that the terminal progress line is redrawn only when its text or bar changes, each redraw
 * starting with a carriage return and an erase-to-end-of-line escape, and that the bar, four cells
 * wide here, appears only while a maximum is set.
 */
#include "cli/ProgressoTerminal.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ProgressoTerminal, DesenhaTextoEBarraSoQuandoMudamEApagaAoFim) {
    // The inner scope destroys the bar before the output is read, so anything its destructor
    // writes is also checked.
    std::ostringstream saida;
    {
        ProgressoTerminal barra(saida, 4);
        barra.MostrarTexto("Criando lista de filiais. Aguarde...");
        barra.Processar();
        barra.Processar();  // nothing changed: nothing drawn
        barra.DefinirMaximo(2);
        barra.MostrarTexto("Gerando arquivo de filiais.");
        barra.Processar();
        barra.Avancar();
        // One step of a maximum of 2 gives 1/2 = 50%, so 2 of the 4 cells are filled: "[##--]
        // 50%".
        barra.Processar();
        barra.Avancar();
        barra.Avancar();  // past the maximum: stays full
        barra.Processar();
        barra.DefinirMaximo(0);
        barra.MostrarTexto("");
        // With no maximum and empty text, the redraw is only the erase sequence, which clears the
        // line.
        barra.Processar();
    }
    EXPECT_EQ(saida.str(),
              "\r\033[KCriando lista de filiais. Aguarde..."
              "\r\033[KGerando arquivo de filiais. [----] 0%"
              "\r\033[KGerando arquivo de filiais. [##--] 50%"
              "\r\033[KGerando arquivo de filiais. [####] 100%"
              "\r\033[K");
}

}  // namespace
