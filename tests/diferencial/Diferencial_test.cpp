// Every file kind built by the engine's set-based builders and by the row-by-row oracle on the same snapshot of
// generated demo databases (several seeds, a manual period and an automatic run): the lines must be the same
// bytes and follow the kind's layout, and the engine must send a fixed handful of statements per kind,
// whatever the amount of data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "diferencial/Oraculo.h"
#include "engine/ConferenciaLayout.h"
#include "engine/LayoutArquivos.h"
#include "engine/MotorTeste.h"
#include "engine/UContextoExecucao.h"
#include "engine/UTiposArquivo.h"
#include "platform/Texto.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

namespace {

// Ends every line with CRLF, so both outputs are compared as whole text; a null TLinhas becomes a
// marker that no real output matches.
std::string Juntar(const TLinhas& linhas) {
    if (!linhas) return "<sem dados>";
    std::string texto;
    for (const std::string& linha : *linhas) texto += linha + "\r\n";
    return texto;
}

// The oracle's builder of the kind at `indice` of TiposArquivo().
TLinhas Oraculo(std::size_t indice, TFuncoesQuelta& m, TDateTime dataIni, TDateTime dataFim) {
    // Indices follow the order of TiposArquivo(); if that order changes, each kind is compared
    // with the wrong oracle.
    switch (indice) {
        case 0: return OraculoProdutos(m);
        case 1: return OraculoFiliais(m);
        case 2: {
            // Stock position uses the configured sale branches, or the main branch alone as one
            // SQL constant when none are set.
            const std::string filiais = Trim(m.Config.FiliaisDeVenda).empty()
                                            ? TextoSql(m.Config.CodEmpresa)
                                            : TFuncoesQuelta::MontarListaSql(m.Config.FiliaisDeVenda);
            return OraculoPosicaoEstoque(m, filiais, m.Config.CodFornecedor, m.Config.CodGrupos, dataIni, dataFim);
        }
        case 3: return OraculoVendas(m, dataIni, dataFim);
        case 4: return OraculoClientes(m, m.Config.CodFornecedor, m.Config.CodGrupos);
        default: return OraculoNotasRecebidas(m, dataIni, dataFim);
    }
}

// Empty when equal; otherwise the first line that differs, with its number, in both texts.
std::string PrimeiraDiferenca(const std::string& novo, const std::string& esperado) {
    if (novo == esperado) return "";
    // Splitting on LF keeps each CR on its line, so a difference in line endings is still
    // reported.
    const std::vector<std::string> a = Dividir(novo, '\n'), b = Dividir(esperado, '\n');
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing line shows as "<fim>", so the shorter text is reported at its first absent
        // line.
        const std::string x = i < a.size() ? a[i] : "<fim>", y = i < b.size() ? b[i] : "<fim>";
        if (x != y) return "line " + std::to_string(i + 1) + ":\n  new:    " + x + "\n  oracle: " + y;
    }
    return "same lines, different bytes";
}

struct Caso {
    unsigned semente;
    bool manual;
};

class Diferencial : public ::testing::TestWithParam<Caso> {};

TEST_P(Diferencial, MesmasLinhasQueOOraculoComPoucosStatements) {
    const Caso caso = GetParam();
    PastaTemporaria pasta;
    const std::string banco = (pasta / "erp.fdb").string();
    // The generator writes both the database and the config into the temporary folder, which
    // LerConfiguracao then reads.
    const std::string comando = std::string(GERADOR_BANCO_DEMO) + " --banco '" + banco +
                                "' --escala pequena --hoje 15/11/2026 --semente " +
                                std::to_string(caso.semente) + " --pasta-config '" + pasta.Caminho().string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(comando.c_str()), 0) << comando;

    TConfig config;
    TFuncoesQuelta::LerConfiguracao(config, pasta.Caminho().string());
    ASSERT_TRUE(config.Configurado);
    // Built before the Now() calls below, so the automatic run reads the fixed instant.
    const RelogioFixo relogio(EncodeDateTime(2026, 11, 15, 10, 0, 0));
    // Manual runs get a fixed window of about a month; automatic runs pass now for both ends and
    // leave the period to the builders.
    const TDateTime dataIni = caso.manual ? EncodeDate(2026, 10, 16) : Now();
    const TDateTime dataFim = caso.manual ? EncodeDate(2026, 11, 15) : Now();

    fb::TSQLConnection conexao;
    conexao.Params.Definir("Database", banco);
    conexao.Params.Definir("User_Name", "SYSDBA");
    conexao.Params.Definir("Password", "masterkey");
    conexao.Open();
    // The engine and the oracle read inside one snapshot, so both see the same rows.
    conexao.IniciarSnapshot();
    TContextoExecucao contexto(config, conexao);
    contexto.Consultas.CarregarDados(conexao);
    contexto.Sessao.DataSessao = EncodeDate(2026, 11, 15);
    TFuncoesQuelta motor(contexto, caso.manual, dataIni, dataFim, "20261115");

    for (std::size_t i = 0; i < TiposArquivo().size(); ++i) {
        const TTipoArquivo& tipo = TiposArquivo()[i];
        // Statements are counted around the engine's GerarTipo only, not around the oracle, which
        // sends one per row.
        const uint64_t antes = conexao.StatementsExecutados();
        const TLinhas linhas = GerarTipo(motor, tipo);
        ConferirLayout(tipo.Prefixo, motor.DataArquivo, linhas);
        const std::string novo = Juntar(linhas);
        const uint64_t statements = conexao.StatementsExecutados() - antes;
        const std::string esperado = Juntar(Oraculo(i, motor, dataIni, dataFim));
        EXPECT_EQ(PrimeiraDiferenca(novo, esperado), "") << tipo.Nome;
        // Guards against a pass where both sides produce no data.
        EXPECT_NE(esperado, "<sem dados>") << tipo.Nome << ": the generated data should reach every file";
        // At most three statements per kind, whatever the amount of data.
        EXPECT_LE(statements, 3u) << tipo.Nome;
    }
    conexao.EncerrarSnapshot();
}

// Each seed runs once manual and once automatic, named for example semente1_manual.
INSTANTIATE_TEST_SUITE_P(Sementes, Diferencial,
                         ::testing::Values(Caso{1, true}, Caso{2, true}, Caso{3, true}, Caso{1, false},
                                           Caso{2, false}, Caso{3, false}),
                         [](const auto& info) {
                             return "semente" + std::to_string(info.param.semente) +
                                    (info.param.manual ? "_manual" : "_automatica");
                         });

}  // namespace
