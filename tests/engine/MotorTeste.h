// The engine object of one run on a test database, for the tests of the file operations: the run's context on
// the database's connection with the settings of the test, its lookup tables loaded and its session dated as a
// run does, and the engine object over the test's period, naming its files for 05/03/2024.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/LayoutArquivos.h"
#include "engine/UContextoExecucao.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "support/BancoTeste.h"

// A file's lines as a file operation put them; nullptr when it found no data. An item may hold several lines
// joined by CR LF (the detail block of the dated files).
using TLinhas = std::unique_ptr<std::vector<std::string>>;

// The lines `gerar` puts into an output for a file of `layout`: nullptr when it found no data (returned false).
template <class F>
TLinhas ColetarLinhas(const TLayoutArquivo& layout, F&& gerar) {
    struct Coletor : TSaidaLinhas {
        using TSaidaLinhas::TSaidaLinhas;
        TLinhas linhas = std::make_unique<std::vector<std::string>>();
        void Linha(std::string linha) override { linhas->push_back(std::move(linha)); }
    } coletor(layout);
    if (!gerar(static_cast<TSaidaLinhas&>(coletor))) return nullptr;
    return std::move(coletor.linhas);
}

// The lines the kind `tipo` builds with `motor`, through its entry of the kind table as a run builds it.
inline TLinhas GerarTipo(TFuncoesQuelta& motor, const TTipoArquivo& tipo) {
    return ColetarLinhas(LayoutDoTipo(tipo), [&](TSaidaLinhas& saida) { return (motor.*tipo.Gerar)(saida); });
}

// A run's context for a test: `config`, the test database's connection (borrowed) and the settings folder
// `pasta`, where the run lock, the history and an automatic run's day go.
inline std::unique_ptr<TContextoExecucao> ContextoDeTeste(TConfig config, fb::TSQLConnection& conexao,
                                                         std::string pasta) {
    auto contexto = std::make_unique<TContextoExecucao>(std::move(config), conexao);
    contexto->PastaConfiguracao = std::move(pasta);
    return contexto;
}

struct MotorTeste {
    // A manual run over dataIni..dataFim unless `manual` is false. The lookup tables are loaded only when the
    // database has them (a test may give an ERP without them, to see the file operation's error).
    MotorTeste(fb::TSQLConnection& conexao, TConfig config, TDateTime dataIni = {}, TDateTime dataFim = {},
               bool manual = true, bool carregarTabelas = true)
        : contexto(std::move(config), conexao), motor(contexto, manual, dataIni, dataFim, "20240305") {
        contexto.Sessao.DataSessao = EncodeDate(2024, 3, 5);
        if (carregarTabelas) contexto.Consultas.CarregarDados(conexao);
    }

    // The lines of the kind named `nome` ("produtos", ...); nullptr when it has no data.
    TLinhas Gerar(const char* nome) { return GerarTipo(motor, *TipoArquivoPorNome(nome)); }

    TContextoExecucao contexto;
    TFuncoesQuelta motor;
};
