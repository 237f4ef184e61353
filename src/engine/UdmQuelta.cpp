/*
 * Fills TDmQuelta's four lookup tables from the database's data-access objects, cutting each code,
 * document and name to the table's field length as it is stored.
 */
#include "engine/UdmQuelta.h"

#include "dataaccess/UFamiliaDao.h"
#include "dataaccess/UFornecedorDaoImpl.h"
#include "dataaccess/UGruprodDao.h"
#include "dataaccess/UVendedorDaoImpl.h"
#include "platform/Excecoes.h"

namespace {

// A count past the end stops at the end, so a shorter value is kept whole: "ABC" cut to 20 stays
// "ABC", and a 25-character code keeps its first 20.
std::string Cortar(const std::string& valor, std::size_t tamanho) { return valor.substr(0, tamanho); }

}  // namespace

void TDmQuelta::CarregarDados(fb::TSQLConnection& conexao) {
    try {
        // All four lists are read first. A failure here throws before any Esvaziar, so the tables
        // keep their previous rows.
        const auto grupos = TGruprodDao(conexao).ListarGruprod("Order By 1");
        const auto familias = TFamiliaDao(conexao).ListarFamilias("Order By 1");
        const auto fornecedores = TFornecedorDaoImpl(conexao).ListarFornecedores("");
        const auto vendedores = TVendedorDaoImpl(conexao).ListarVendedores("");

        cdsGrupos.Esvaziar();
        // A null list still leaves this table emptied, not unchanged.
        if (grupos)
            for (const auto& grupo : *grupos)
                cdsGrupos.Adicionar(
                    {Cortar(grupo->Codgrupo, TamanhoCodigo), Cortar(grupo->Descricao, TamanhoNome)});

        cdsFamilia.Esvaziar();
        if (familias)
            for (const auto& familia : *familias)
                cdsFamilia.Adicionar(
                    {Cortar(familia->Codigo, TamanhoCodigo), Cortar(familia->Descricao, TamanhoNome)});

        cdsFornecedor.Esvaziar();
        if (fornecedores)
            for (const auto& fornecedor : *fornecedores)
                cdsFornecedor.Adicionar({Cortar(fornecedor->Codfornec, TamanhoCodigo),
                                         Cortar(fornecedor->Cgccpf, TamanhoDocumento),
                                         Cortar(fornecedor->Nome, TamanhoNome)});

        cdsVendedor.Esvaziar();
        if (vendedores)
            for (const auto& vendedor : *vendedores)
                cdsVendedor.Adicionar(
                    {Cortar(vendedor->CodVendedor, TamanhoCodigo), Cortar(vendedor->Nome, TamanhoNome)});
    } catch (Exception& erro) {
        // The message gains its context, and the same exception object is thrown again, so callers
        // still see its original kind.
        AcrescentarContexto(erro);
        throw;
    }
}
