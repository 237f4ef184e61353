// TConfig: the generator's settings record, a plain value copied by whoever holds it, mirroring the keys of
// ConfigQuelta.ini plus the six flags that select the file kinds of a run.
#pragma once

#include <string>
#include <vector>

struct TConfig {
    std::string HoraGeracao;
    std::string CodEmpresa;
    std::string CnpjFilial;
    std::string CodEmpresaCompra;
    std::string CnpjFilialCompra;
    std::string CnpjFornecedor;
    std::string CodFornecedor;
    std::string CodGrupos;
    bool Configurado = false;
    std::string CaminhoArquivos;
    std::string DataUltimaGeracaoAutomatica;
    std::string FiliaisDeVenda;
    std::string TiposDePedido;
    std::string IdTransacao;
    // Seconds a statement may wait for the database before the run gives up (TEMPOLIMITEBANCO; empty: 600,
    // "0": no limit). Read from the file, never written by the window.
    std::string TempoLimiteBanco;
    bool GerarProdutos = false;
    bool GerarFiliais = false;
    bool GerarPosicaoEstoque = false;
    bool GerarVendas = false;
    bool GerarClientes = false;
    bool GerarNotasRecebidas = false;

    bool operator==(const TConfig&) const = default;
};

// The keys a run cannot do without (HORAGERACAO, CODEMPRESA, CNPJFILIAL, CAMINHOARQUIVOS, in this order) that
// are empty in `config`; none for complete settings. Configurado is true exactly when none is missing.
std::vector<std::string> ChavesFaltantes(const TConfig& config);

// What to tell whoever would generate with incomplete settings: "Faça a configuração dos arquivos da Quelta."
// followed by the missing keys ("Faltam em ConfigQuelta.ini: CODEMPRESA, CNPJFILIAL.").
std::string MensagemConfiguracaoIncompleta(const TConfig& config);
