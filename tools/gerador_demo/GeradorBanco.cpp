/*
 * Creates the database file, applies the schema and runs the generation phases in a fixed order
 * through one TCarga. Each phase reads what the earlier ones left in TBaseGerada. The settings
 * values are then derived from that same base. Any exception after the file is created removes it
 * and is raised again.
 */
#include "GeradorBanco.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "EsquemaErp.h"
#include "Geracao.h"
#include "escrita/FirebirdEscrita.h"

namespace {

// The batch size handed to TCarga; the header documents a commit every 20,000 rows.
constexpr int64_t kLinhasPorLote = 20000;

// Joins with commas and no spaces: {"10", "20"} gives "10,20", and an empty vector gives "".
std::string ListaDeCodigos(const std::vector<std::string>& codigos) {
    std::string lista;
    for (const auto& codigo : codigos) lista += (lista.empty() ? "" : ",") + codigo;
    return lista;
}

// Supplier codes and CNPJs are pushed in one loop, so the two comma lists stay in the same order.
// filiais[0] is the main branch, and filialCompra is an index into the same vector.
TConfiguracaoGerada Configuracao(const TBaseGerada& base) {
    TConfiguracaoGerada c;
    c.codEmpresa = base.filiais[0].codigo;
    c.cnpjFilial = base.filiais[0].cgc;
    c.codEmpresaCompra = base.filiais[base.filialCompra].codigo;
    c.cnpjFilialCompra = base.filiais[base.filialCompra].cgc;
    std::vector<std::string> codigos, cnpjs;
    for (const int f : base.fornecedoresConfigurados) {
        codigos.push_back(base.fornecedores[f].codigo);
        cnpjs.push_back(base.fornecedores[f].cgccpf);
    }
    c.codFornecedor = ListaDeCodigos(codigos);
    c.cnpjFornecedor = ListaDeCodigos(cnpjs);
    c.filiaisDeVenda = ListaDeCodigos(base.filiaisDeVenda);
    c.codGrupos = ListaDeCodigos(base.gruposConfigurados);
    return c;
}

TResultadoGeracao Preencher(fb::TBancoEscrita& banco, const TPedidoGeracao& pedido, std::ostream& progresso) {
    const auto inicio = std::chrono::steady_clock::now();
    // Each printed time is seconds since Preencher began, so a line shows the running total, not
    // the phase's own duration.
    auto etapa = [&](const char* nome, const std::function<void()>& acao) {
        progresso << "  " << nome << "..." << std::flush;
        acao();
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        char texto[32];
        std::snprintf(texto, sizeof texto, " %.1f s", segundos);
        progresso << texto << std::endl;
    };

    etapa("esquema do ERP", [&] { banco.ExecutarScript(EsquemaErp()); });
    TCarga carga(banco, kLinhasPorLote);
    // inicio is 730 days before hoje, the two years that hold orders and movements.
    const TContexto contexto{pedido.escala, pedido.semente, pedido.hoje, pedido.hoje - 730.0, carga};
    TBaseGerada base;
    etapa("estados, cidades, filiais, fornecedores, grupos, vendedores",
          [&] { GerarCadastros(contexto, base); });
    etapa("produtos", [&] { GerarProdutos(contexto, base); });
    etapa("clientes", [&] { GerarClientes(contexto, base); });
    etapa("produtos por filial e movimentos de estoque", [&] { GerarEstoque(contexto, base); });
    etapa("pedidos e notas de saída", [&] { GerarPedidos(contexto, base); });
    etapa("notas de compra", [&] { GerarCompras(contexto, base); });
    // The load is closed after the last phase and before the counts and totals are read from it.
    carga.Concluir();

    TResultadoGeracao resultado;
    resultado.contagens = carga.Contagens();
    resultado.totalLinhas = carga.TotalLinhas();
    resultado.configuracao = Configuracao(base);
    return resultado;
}

}  // namespace

TResultadoGeracao GerarBanco(const TPedidoGeracao& pedido, std::ostream& progresso) {
    auto banco = fb::TBancoEscrita::Criar(pedido.banco);
    try {
        return Preencher(*banco, pedido, progresso);
    } catch (...) {
        // A half-filled database would only be refused by the next run: the file this call created goes.
        banco.reset();
        std::error_code erro;
        std::filesystem::remove(pedido.banco, erro);
        throw;
    }
}
