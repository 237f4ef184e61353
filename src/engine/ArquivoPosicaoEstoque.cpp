// GerarArquivoPosicaoEstoque: the stock position file, one line per product, branch and grade with a movement
// up to the period end, its stock rebuilt from that last movement.
#include "engine/ArquivosDatados.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// One statement for the whole file. For each product, branch and grade the branches carry (the chosen
// suppliers' and groups' products), the movement of the highest sequence number on the day of its last
// movement up to :PData, with the movement's lot and the supplier's CNPJ. A row without such a movement gives
// no line.
//
// Order: supplier's CNPJ and product code, as always. Their ties (one product in several branches or grades)
// came in the order the database's sort left them, which placed them by the stock registered in Compprod;
// that stock, then the branch, the grade and the row's place in the table now break them explicitly. A movement with several lot rows, or several
// movements with the same sequence number, come in the order of their place in their tables, and only the
// first row of each product, branch and grade is written.
std::string SqlEstoque(const std::string& filiais, const std::string& codFornecedor,
                       const std::string& codGrupos) {
    std::string sql =
        "Select Cp.RDB$DB_KEY As Chave, Mv.Estoqant, Mv.Quantidade, Mv.Tipomov, Mv.Codprod, Mv.Dt_movimento,"
        " Pr.Referencia, Fn.Cgccpf, Ml.Codlote, Ml.Dt_Validade"
        " From Compprod Cp"
        " Left Join Produto Pr On Cp.Codprod = Pr.Codprod"
        " Left Join Fornece Fn On Pr.Principalfornec = Fn.Codfornec"
        " Left Join Mvgeral Mv On Mv.Codempresa = Cp.Codempresa And Mv.Codprod = Cp.Codprod"
        " And Mv.Codgrade = Cp.Codgrade"
        " And Mv.Sequencia = (Select Max(Ms.Sequencia) From Mvgeral Ms"
        " Where Ms.Codempresa = Cp.Codempresa And Ms.Codprod = Cp.Codprod And Ms.Codgrade = Cp.Codgrade"
        " And Ms.Dt_Movimento = (Select Max(Md.Dt_Movimento) From Mvgeral Md"
        " Where Md.Codempresa = Cp.Codempresa And Md.Codprod = Cp.Codprod And Md.Codgrade = Cp.Codgrade"
        " And Md.Dt_Movimento <= :PData))"
        " Left Join Mvlotes Ml On Mv.Codempresa = Ml.Codempresa And Mv.Documento = Ml.Documento"
        " And Mv.Codprod = Ml.Codprod"
        " Where Cp.Codprod <> \"\" And " +
        TFuncoesQuelta::CondicaoEmLista("Pr.Principalfornec", codFornecedor);
    if (!Trim(filiais).empty()) sql += " And " + TFuncoesQuelta::CondicaoEmListaSql("Cp.Codempresa", filiais);
    if (!Trim(codGrupos).empty()) sql += " And " + TFuncoesQuelta::CondicaoEmLista("Pr.Codgrupo", codGrupos);
    return sql +
           " Order By Fn.Cgccpf, Cp.Codprod, Cp.Estoque, Cp.Codempresa, Cp.Codgrade, Cp.RDB$DB_KEY, Mv.RDB$DB_KEY,"
           " Ml.RDB$DB_KEY";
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

std::string LinhaEstoque(const fb::TSQLQuery& movimento, const std::string& cnpjFilial) {
    const std::string referencia = movimento.FieldByName("Referencia").AsString();
    const fb::TField& validade = movimento.FieldByName("Dt_Validade");
    return MontarLinha({
        "V",
        cnpjFilial,
        movimento.FieldByName("Cgccpf").AsString(),
        !referencia.empty() ? referencia : movimento.FieldByName("Codprod").AsString(),
        movimento.FieldByName("Codlote").AsString(),
        validade.IsNull() ? "" : DateToStr(validade.AsDateTime()),
        FloatToStr(EstoqueApos(movimento) * 1000),
        "H",
        DataCampo(movimento.FieldByName("Dt_movimento")),
    });
}

}  // namespace

TLinhas TFuncoesQuelta::GerarArquivoPosicaoEstoque(const std::string& filiais,
                                                   const std::string& codFornecedor,
                                                   const std::string& codGrupos, TDateTime /*dataIni*/,
                                                   TDateTime dataFim) {
    return ComContexto("Houve um problema ao gerar o arquivo de posição de estoque.\r", [&]() -> TLinhas {
        ProgressoInicio("Criando lista de posição de estoque. Aguarde...");

        fb::TSQLQuery movimentos(Banco());
        movimentos.SetSQL(SqlEstoque(filiais, codFornecedor, Config.CodGrupos.empty() ? "" : codGrupos));
        movimentos.SetParamDate("PData", dataFim);
        movimentos.Open();
        if (movimentos.IsEmpty()) return nullptr;

        // One entry per product, branch and grade: its line and date, or none without a movement.
        struct Posicao {
            std::string linha;
            TDateTime data;
        };
        std::vector<Posicao> posicoes;
        std::string chaveAnterior;
        for (; !movimentos.Eof(); movimentos.Next()) {
            std::string chave = movimentos.FieldByName("Chave").AsString();
            if (!posicoes.empty() && chave == chaveAnterior) continue;  // a further lot row of the same movement
            chaveAnterior = std::move(chave);
            Posicao posicao;
            if (!movimentos.FieldByName("Dt_movimento").IsNull() || !movimentos.FieldByName("Tipomov").IsNull() ||
                !movimentos.FieldByName("Codprod").IsNull()) {
                posicao.linha = LinhaEstoque(movimentos, Config.CnpjFilial);
                posicao.data = movimentos.FieldByName("Dt_movimento").AsDateTime();
            }
            posicoes.push_back(std::move(posicao));
        }

        ProgressoDados(static_cast<int>(posicoes.size()), "Gerando arquivo de posição de estoque.");
        TBlocoDatado bloco(EncodeDate(2999, 12, 31), TDateTime());
        for (const Posicao& posicao : posicoes) {
            if (!posicao.linha.empty()) bloco.Adicionar(posicao.linha, posicao.data);
            ProgressoLinha();
        }
        return bloco.Linhas(Config.CnpjFilial);
    });
}
