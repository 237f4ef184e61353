// GerarArquivoPosicaoEstoque: the stock position file, one line per product, branch and grade with a movement
// up to the period end, its stock rebuilt from that last movement.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/ArquivosDatados.h"
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// The branches of the stock: the sale branches when there are any, else the main branch (SQL constants).
std::string FiliaisEstoque(const TConfig& config) {
    return Trim(config.FiliaisDeVenda).empty() ? TextoSql(config.CodEmpresa)
                                               : TFuncoesQuelta::MontarListaSql(config.FiliaisDeVenda);
}

// The filter of both statements: the products of the chosen suppliers (and groups) that the branches carry.
std::string FiltroEstoque(const std::string& filiais, const std::string& codFornecedor,
                          const std::string& codGrupos) {
    std::string filtro = " From Compprod Cp"
                         " Left Join Produto Pr On Cp.Codprod = Pr.Codprod"
                         " Left Join Fornece Fn On Pr.Principalfornec = Fn.Codfornec"
                         " Where Cp.Codprod <> \"\" And " +
                         TFuncoesQuelta::CondicaoEmLista("Pr.Principalfornec", codFornecedor) + " And " +
                         TFuncoesQuelta::CondicaoEmListaSql("Cp.Codempresa", filiais);
    if (!Trim(codGrupos).empty()) filtro += " And " + TFuncoesQuelta::CondicaoEmLista("Pr.Codgrupo", codGrupos);
    return filtro;
}

// The products, branches and grades, in the order of the file. Ties of supplier's CNPJ and product code (one
// product in several branches or grades) come in the order the database's sort leaves them, which depends on
// this statement's columns: a change of its columns can change the order of the lines.
std::string SqlProdutosEstoque(const std::string& filtro) {
    return "Select Cp.Codprod, Cp.Codempresa, Cp.Codgrade, Cp.Estoque" + filtro + " Order By Fn.Cgccpf, Cp.Codprod";
}

// For every product, branch and grade of the filter, the movement of the highest sequence number on the day
// of its last movement up to :PData, with each of its lot rows and the places of the movement and of the lot
// row in their tables. The highest sequence is worked out once per product, branch and grade, in the derived
// table, before the movement is looked up by it.
std::string SqlMovimentosEstoque(const std::string& filtro) {
    return "Select U.Codempresa, U.Codprod, U.Codgrade, Mv.RDB$DB_KEY As ChaveMv, Ml.RDB$DB_KEY As ChaveMl,"
           " Mv.Estoqant, Mv.Quantidade, Mv.Tipomov, Mv.Codprod As CodprodMv, Mv.Dt_movimento, Pr.Referencia,"
           " Fn.Cgccpf, Ml.Codlote, Ml.Dt_Validade"
           " From (Select Cp.Codempresa, Cp.Codprod, Cp.Codgrade,"
           " (Select Max(Ms.Sequencia) From Mvgeral Ms"
           " Where Ms.Codempresa = Cp.Codempresa And Ms.Codprod = Cp.Codprod And Ms.Codgrade = Cp.Codgrade"
           " And Ms.Dt_Movimento = (Select Max(Md.Dt_Movimento) From Mvgeral Md"
           " Where Md.Codempresa = Cp.Codempresa And Md.Codprod = Cp.Codprod And Md.Codgrade = Cp.Codgrade"
           " And Md.Dt_Movimento <= :PData)) As Sequencia" +
           filtro +
           ") U"
           " Inner Join Mvgeral Mv On Mv.Codempresa = U.Codempresa And Mv.Codprod = U.Codprod"
           " And Mv.Codgrade = U.Codgrade And Mv.Sequencia = U.Sequencia"
           " Inner Join Produto Pr On Pr.Codprod = Mv.Codprod"
           " Left Join Fornece Fn On Pr.Principalfornec = Fn.Codfornec"
           " Left Join Mvlotes Ml On Mv.Codempresa = Ml.Codempresa And Mv.Documento = Ml.Documento"
           " And Mv.Codprod = Ml.Codprod";
}

// The record number in a row's place (RDB$DB_KEY: relation, high byte, pad, low 32 bits little-endian); the
// rows of one table with equal index keys come in this order.
uint64_t NumeroDoRegistro(const fb::TField& chave) {
    const std::string bytes = chave.AsString();
    if (bytes.size() < 8) return UINT64_MAX;  // no row (a lot-less movement)
    uint64_t numero = static_cast<unsigned char>(bytes[2]);
    for (int i = 7; i >= 4; --i) numero = (numero << 8) | static_cast<unsigned char>(bytes[i]);
    return numero;
}

// Stock after the movement: a type above "50" (compared as text) took stock out, any other brought it in.
// Never below zero.
double EstoqueApos(const fb::TSQLQuery& movimento) {
    const double anterior = movimento.FieldByName("Estoqant").AsFloat();
    const double quantidade = movimento.FieldByName("Quantidade").AsFloat();
    const bool saida = movimento.FieldByName("Tipomov").AsString().compare("50") > 0;
    const double estoque = saida ? anterior - quantidade : anterior + quantidade;
    return estoque < 0 ? 0 : estoque;
}

// The values of a stock line that come from its movement's row, and the movement's day.
struct TValoresEstoque {
    std::string Cgccpf, Produto, Lote, Validade, Estoque, Dia;
    TDateTime Data;
};

TValoresEstoque ValoresEstoque(const fb::TSQLQuery& movimento, const TFuncoesQuelta& motor) {
    const std::string referencia = movimento.FieldByName("Referencia").AsString();
    const fb::TField& validade = movimento.FieldByName("Dt_Validade");
    return {movimento.FieldByName("Cgccpf").AsString(),
            !referencia.empty() ? referencia : movimento.FieldByName("CodprodMv").AsString(),
            movimento.FieldByName("Codlote").AsString(),
            validade.IsNull() ? "" : DateToStr(validade.AsDateTime()),
            motor.Numero(EstoqueApos(movimento) * 1000),
            DataCampo(movimento.FieldByName("Dt_movimento")),
            movimento.FieldByName("Dt_movimento").AsDateTime()};
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoPosicaoEstoque(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de posição de estoque.\r", [&] {
        ProgressoInicio("Criando lista de posição de estoque. Aguarde...");

        const std::string filtro = FiltroEstoque(FiliaisEstoque(Config), Config.CodFornecedor, Config.CodGrupos);
        fb::TSQLQuery produtos(Banco());
        produtos.SetSQL(SqlProdutosEstoque(filtro));
        std::vector<std::string> chaves;  // empresa, product and grade of each row, in the file's order
        for (produtos.Open(); !produtos.Eof(); produtos.Next())
            chaves.push_back(produtos.FieldByName("Codempresa").AsString() + '\0' +
                             produtos.FieldByName("Codprod").AsString() + '\0' +
                             produtos.FieldByName("Codgrade").AsString());
        produtos.Close();
        if (chaves.empty()) return false;

        // Each key's movement: of several rows (a movement with several lot rows, or several movements with
        // one sequence number) the first in the order of their places in their tables, as the row-by-row
        // reading met them.
        struct Posicao {
            uint64_t movimento = UINT64_MAX, lote = UINT64_MAX;
            std::optional<TValoresEstoque> valores;
        };
        std::unordered_map<std::string, Posicao> posicoes;
        fb::TSQLQuery movimentos(Banco());
        movimentos.SetSQL(SqlMovimentosEstoque(filtro));
        movimentos.SetParamDate("PData", DataFim);
        for (movimentos.Open(); !movimentos.Eof(); movimentos.Next()) {
            const std::string chave = movimentos.FieldByName("Codempresa").AsString() + '\0' +
                                      movimentos.FieldByName("Codprod").AsString() + '\0' +
                                      movimentos.FieldByName("Codgrade").AsString();
            const uint64_t movimento = NumeroDoRegistro(movimentos.FieldByName("ChaveMv"));
            const uint64_t lote = NumeroDoRegistro(movimentos.FieldByName("ChaveMl"));
            Posicao& posicao = posicoes[chave];
            if (std::pair(movimento, lote) >= std::pair(posicao.movimento, posicao.lote) && posicao.valores)
                continue;
            posicao.movimento = movimento;
            posicao.lote = lote;
            posicao.valores = ValoresEstoque(movimentos, *this);
        }

        ProgressoDados(static_cast<int>(chaves.size()), "Gerando arquivo de posição de estoque.");
        TBlocoDatado bloco(saida);
        for (const std::string& chave : chaves) {
            if (const auto it = posicoes.find(chave); it != posicoes.end()) {
                const TValoresEstoque& v = *it->second.valores;
                bloco.Adicionar({Config.CnpjFilial, v.Cgccpf, v.Produto, v.Lote, v.Validade, v.Estoque, "H", v.Dia},
                                v.Data);
            }
            ProgressoLinha();
        }
        bloco.Enviar(Config.CnpjFilial);
        return true;
    });
}
