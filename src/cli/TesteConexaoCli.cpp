#include "cli/TesteConexaoCli.h"

#include "cli/ExecucaoCli.h"
#include "common/UConexao.h"
#include "platform/TextoSistema.h"

int ExecutarTesteConexao(const TOpcoesCli& opcoes, std::ostream& saida) {
    TConexao busca;
    if (!opcoes.Pasta.empty()) busca.DefinirPastaPrograma(CaminhoDeTexto(opcoes.Pasta));
    const TTesteConexao teste = busca.TestarConexao();
    saida << teste.Descricao();
    return teste.Conectou ? kSaidaSucesso : kSaidaFalha;
}
