/*
 * Runs one search-and-connect test for the chosen folder, prints its description and maps the
 * outcome to the exit code.
 */
#include "cli/TesteConexaoCli.h"

#include "cli/ExecucaoCli.h"
#include "common/UConexao.h"
#include "platform/TextoSistema.h"

int ExecutarTesteConexao(const TOpcoesCli& opcoes, std::ostream& saida) {
    const TConexao busca(CaminhoDeTexto(opcoes.Pasta));
    const TTesteConexao teste = busca.TestarConexao();
    saida << teste.Descricao();
    return teste.Conectou ? kSaidaSucesso : kSaidaFalha;
}
