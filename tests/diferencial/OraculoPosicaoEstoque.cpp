// Oracle of the differential test: the file builder as it was when it read row by row.
// GerarArquivoPosicaoEstoque: the stock position file, one line per product, branch and grade with a movement
// up to the period end, its stock rebuilt from that last movement.
#include "engine/ArquivosDatados.h"
#include "diferencial/LinhasOraculo.h"
#include "diferencial/Oraculo.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// The products of the chosen suppliers (and groups) that the branches carry.
void MontarSqlProdutos(fb::TSQLQuery& query, const std::string& filiais, const std::string& codFornecedor,
                       const std::string& codGrupos, const TConfig& config) {
    query.AddSQL("Select Cp.Codprod, Cp.Codempresa, Cp.Codgrade, Cp.Estoque From Compprod Cp");
    query.AddSQL("Left Join Produto Pr On Cp.Codprod = Pr.Codprod");
    query.AddSQL("Left Join Fornece Fn On Pr.Principalfornec = Fn.Codfornec");
    query.AddSQL("Where Cp.Codprod <> \"\" And Pr.Principalfornec in (" +
                 TFuncoesQuelta::MontarListaSql(codFornecedor) + ")");
    if (!Trim(filiais).empty()) query.AddSQL(" And Cp.Codempresa in (" + filiais + ")");
    if (!Trim(config.CodGrupos).empty())
        query.AddSQL(" And Pr.Codgrupo in (" + TFuncoesQuelta::MontarListaSql(codGrupos) + ") ");
    query.AddSQL(" Order By Fn.Cgccpf, Cp.Codprod ");
}

// The day of the product's last movement up to :PData and the highest sequence number of that day.
constexpr const char* kSqlUltimoDia =
    "Select Mv.Dt_Movimento, Max(Mv.Sequencia) As Sequencia_Max From Mvgeral Mv"
    " Where Mv.Codempresa = :Empresa And Mv.Codprod = :Produto And Mv.Codgrade = :Grade"
    " And Mv.Dt_Movimento = (Select Max(Mvg.Dt_Movimento) From Mvgeral Mvg"
    " Where Mvg.Codempresa = :Empresa And Mvg.Codprod = :Produto And Mvg.Codgrade = :Grade"
    " And Mvg.Dt_Movimento <= :PData) Group By Dt_Movimento";

// That movement, picked by its sequence number, with its lot and the supplier's CNPJ.
constexpr const char* kSqlMovimento =
    "Select Pr.Referencia, Mv.Estoqant, Mv.Quantidade, Mv.Tipomov, Mv.Codprod, Mv.Dt_movimento,"
    " Ml.Codlote, Ml.Dt_Validade, Fn.Cgccpf From Mvgeral Mv"
    " Inner Join Produto Pr       On Pr.Codprod    = Mv.Codprod"
    " Left Join Lotemovbaixa Lot On Mv.Codprod    = Lot.Codprod And Mv.Documento  = Lot.Documento"
    " And Mv.Codempresa = Lot.Codempresa"
    " Left Join Lotes Lt On Lot.Codprod  = Lt.Codprod"
    " Left Join Mvlotes Ml On Mv.Codempresa = Ml.Codempresa And Mv.Documento  = Ml.Documento"
    " And Mv.Codprod    = Ml.Codprod"
    " Left Join Fornece Fn On Pr.Principalfornec = Fn.Codfornec"
    " Where Mv.Codempresa = :Empresa And Mv.Codprod = :Produto And Mv.Codgrade = :Grade"
    " And Mv.Sequencia = :Sequencia";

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

TLinhas OraculoPosicaoEstoque(TFuncoesQuelta& m, const std::string& filiais,
                                                   const std::string& codFornecedor,
                                                   const std::string& codGrupos, TDateTime /*dataIni*/,
                                                   TDateTime dataFim) {
    return m.ComContexto("Houve um problema ao gerar o arquivo de posição de estoque.\r", [&]() -> TLinhas {
        m.ProgressoInicio("Criando lista de posição de estoque. Aguarde...");

        fb::TSQLQuery produtos(m.Banco());
        MontarSqlProdutos(produtos, filiais, codFornecedor, codGrupos, m.Config);
        produtos.Open();
        if (produtos.IsEmpty()) return nullptr;

        if (m.Contexto.Progresso) {
            m.ProgressoDados(m.ContarRegistros(&produtos), "Gerando arquivo de posição de estoque.");
            produtos.First();
        }

        // Prepared once, opened again for every product.
        fb::TSQLQuery ultimoDia(m.Banco());
        ultimoDia.SetSQL(kSqlUltimoDia);
        ultimoDia.SetParamDate("PData", dataFim);
        fb::TSQLQuery movimento(m.Banco());
        movimento.SetSQL(kSqlMovimento);

        TBlocoOraculo bloco(EncodeDate(2999, 12, 31), TDateTime());
        for (; !produtos.Eof(); produtos.Next()) {
            const std::string empresa = produtos.FieldByName("Codempresa").AsString();
            const std::string produto = produtos.FieldByName("Codprod").AsString();
            const std::string grade = produtos.FieldByName("Codgrade").AsString();

            ultimoDia.SetParamString("Empresa", empresa);
            ultimoDia.SetParamString("Produto", produto);
            ultimoDia.SetParamString("Grade", grade);
            ultimoDia.Open();
            if (!ultimoDia.IsEmpty()) {
                const fb::TField& sequencia = ultimoDia.FieldByName("Sequencia_Max");
                movimento.SetParamString("Empresa", empresa);
                movimento.SetParamString("Produto", produto);
                movimento.SetParamString("Grade", grade);
                if (sequencia.IsNull())
                    movimento.SetParamNull("Sequencia");  // finds nothing
                else if (sequencia.Tipo() == fb::TipoCampo::Texto)
                    movimento.SetParamString("Sequencia", sequencia.AsString());
                else
                    movimento.SetParamInteger("Sequencia", sequencia.AsLargeInt());
                movimento.Open();
                // Only the first row: a movement with several lots shows the first one.
                if (!movimento.IsEmpty()) {
                    bloco.Adicionar(LinhaEstoque(movimento, m.Config.CnpjFilial),
                                    movimento.FieldByName("Dt_movimento").AsDateTime());
                }
                movimento.Close();
            }
            ultimoDia.Close();
            m.ProgressoLinha();
        }
        return bloco.Linhas(m.Config.CnpjFilial);
    });
}
