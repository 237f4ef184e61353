#include "engine/AvisoArquivos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using R = TExecucaoHistorico::TResultado;
using S = TArquivoHistorico::TSituacao;

// A kind's file of `linhas` detail lines (-1: without data).
TArquivoHistorico Arquivo(const std::string& tipo, int linhas, S situacao = S::Gerado) {
    TArquivoHistorico arquivo;
    arquivo.Tipo = tipo;
    arquivo.Situacao = linhas < 0 ? S::SemDados : situacao;
    arquivo.Linhas = linhas < 0 ? 0 : linhas;
    return arquivo;
}

TArquivoHistorico Vendas(int linhas) { return Arquivo("vendas", linhas); }

// An earlier run with a "vendas" file of `linhas` detail lines and a "filiais" one of 900.
TExecucaoHistorico Anterior(int linhas, bool manual = false, R resultado = R::Sucesso) {
    TExecucaoHistorico execucao;
    execucao.Manual = manual;
    execucao.Resultado = resultado;
    execucao.Arquivos = {Vendas(linhas), Arquivo("filiais", 900)};
    return execucao;
}

std::vector<TExecucaoHistorico> Anteriores(std::initializer_list<int> linhas) {
    std::vector<TExecucaoHistorico> execucoes;
    for (int n : linhas) execucoes.push_back(Anterior(n));
    return execucoes;
}

// The kind's own earlier lines decide (the other kind's 900 lines do not), and only once five earlier
// successful automatic runs built it; the median, not the mean, is the measure; the last 14 count.
TEST(AvisoDoArquivo, ComparaComAMedianaDasAutomaticasAnteriores) {
    std::vector<TExecucaoHistorico> quinzeComUmaAntiga = Anteriores({100, 100, 100, 100, 100, 100, 100, 100, 100,
                                                                     100, 100, 100, 100, 100});
    quinzeComUmaAntiga.push_back(Anterior(-1));  // the 15th: too old to count
    std::vector<TExecucaoHistorico> comManuaisEFalhas = Anteriores({100, 100, 100, 100});
    comManuaisEFalhas.push_back(Anterior(10, true));
    comManuaisEFalhas.push_back(Anterior(10, false, R::Falha));
    comManuaisEFalhas.push_back(Anterior(10, false, R::EmAndamento));

    const struct {
        const char* caso;
        TArquivoHistorico arquivo;
        std::vector<TExecucaoHistorico> anteriores;
        std::string aviso;
    } casos[] = {
        {"dia normal", Vendas(90), Anteriores({100, 120, 80, 100, 110}), ""},
        {"metade exata", Vendas(50), Anteriores({100, 100, 100, 100, 100}), ""},
        {"menos da metade", Vendas(49), Anteriores({100, 100, 100, 100, 100}),
         "poucas linhas: 49, mediana de 100 das últimas 5 execuções automáticas"},
        {"mediana, não média", Vendas(60), Anteriores({100, 100, 100, 10000, 10000}), ""},
        {"mediana de um número par", Vendas(54), Anteriores({100, 120, 100, 120, 0, 130}),
         "poucas linhas: 54, mediana de 110 das últimas 6 execuções automáticas"},
        {"história curta", Vendas(1), Anteriores({100, 100, 100, 100}), ""},
        {"manuais e falhas não contam", Vendas(1), comManuaisEFalhas, ""},
        {"sem dados, cada dia com dados", Vendas(-1), Anteriores({100, 3, 100, 100, 100}),
         "sem dados, e cada uma das últimas 5 execuções automáticas teve dados (mediana de 100 linhas)"},
        {"sem dados, um dia também sem", Vendas(-1), Anteriores({100, 100, -1, 100, 100}), ""},
        {"sem dados, história curta", Vendas(-1), Anteriores({100, 100, 100, 100}), ""},
        {"só as últimas 14", Vendas(-1), quinzeComUmaAntiga,
         "sem dados, e cada uma das últimas 14 execuções automáticas teve dados (mediana de 100 linhas)"},
        {"tipo com erro", Arquivo("vendas", 0, S::Erro), Anteriores({100, 100, 100, 100, 100}), ""},
        {"tipo nunca gerado antes", Arquivo("notas", -1), Anteriores({100, 100, 100, 100, 100}), ""},
    };
    for (const auto& caso : casos) EXPECT_EQ(AvisoDoArquivo(caso.arquivo, caso.anteriores), caso.aviso) << caso.caso;
}

// Other limits are taken as given.
TEST(AvisoDoArquivo, LimitesDados) {
    const TLimitesAviso limites{3, 2, 0.9};
    EXPECT_EQ(AvisoDoArquivo(Vendas(89), Anteriores({100, 100, -1}), limites),
              "poucas linhas: 89, mediana de 100 das últimas 3 execuções automáticas");
    EXPECT_EQ(AvisoDoArquivo(Vendas(-1), Anteriores({100, 100, -1}), limites), "");
    EXPECT_EQ(AvisoDoArquivo(Vendas(1), Anteriores({100}), limites), "");
}

// Every file of an automatic run is looked at; a manual run's files are not, and lose an earlier warning.
TEST(ConferirArquivos, AutomaticaSimManualNao) {
    TExecucaoHistorico execucao;
    execucao.Manual = false;
    execucao.Arquivos = {Vendas(10), Arquivo("filiais", 100)};
    const std::vector<TExecucaoHistorico> anteriores = Anteriores({100, 100, 100, 100, 100});
    ConferirArquivos(execucao, anteriores);
    EXPECT_EQ(execucao.Arquivos[0].Aviso, "poucas linhas: 10, mediana de 100 das últimas 5 execuções automáticas");
    EXPECT_EQ(execucao.Arquivos[1].Aviso, "poucas linhas: 100, mediana de 900 das últimas 5 execuções automáticas");

    execucao.Manual = true;
    ConferirArquivos(execucao, anteriores);
    EXPECT_EQ(execucao.Arquivos[0].Aviso, "");
    EXPECT_EQ(execucao.Arquivos[1].Aviso, "");
}

}  // namespace
