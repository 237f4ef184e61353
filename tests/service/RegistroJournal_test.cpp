/*
 * Checks LinhaJournal, which writes a message as one line: a priority prefix (<3> for Erro, <4>
 * for Aviso, <6> for Informacao), each CR, LF or CR LF separator as " | ", a trailing separator
 * dropped, other bytes kept, and a closing LF. TRegistroJournal writes these lines to its stream.
 */
#include "service/RegistroJournal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(LinhaJournal, UmaLinhaComOPrefixoDaPrioridade) {
    struct Caso {
        TPrioridade prioridade;
        std::string mensagem;
        std::string linha;
    };
    const Caso casos[] = {
        {TPrioridade::Erro, "Houve um problema ao gerar os arquivos QUELTA.\rfalhou\rEDatabaseError",
         "<3>Houve um problema ao gerar os arquivos QUELTA. | falhou | EDatabaseError\n"},
        {TPrioridade::Erro, "linha\r\noutra\nterceira", "<3>linha | outra | terceira\n"},
        {TPrioridade::Aviso, "fim\r", "<4>fim\n"},
        {TPrioridade::Informacao, "Serviço iniciado.", "<6>Serviço iniciado.\n"},
        {TPrioridade::Erro, "bytes \xC3\xA7 e \xE7 ficam", "<3>bytes \xC3\xA7 e \xE7 ficam\n"},
        {TPrioridade::Erro, "", "<3>\n"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(LinhaJournal(caso.prioridade, caso.mensagem), caso.linha);
}

// What the service writes on its standard error, message after message.
TEST(TRegistroJournal, CadaMensagemUmaLinhaNaSaida) {
    std::ostringstream saida;
    TRegistroJournal registro(saida);
    // Erro is called through the IRegistroEventos reference, so the output also shows that the
    // override is reached by virtual dispatch.
    IRegistroEventos& eventos = registro;
    eventos.Erro("Falhou.\rEInOutError");
    registro.Aviso("Atenção.");
    registro.Informacao("Serviço iniciado.");
    EXPECT_EQ(saida.str(), "<3>Falhou. | EInOutError\n<4>Atenção.\n<6>Serviço iniciado.\n");
}

}  // namespace
