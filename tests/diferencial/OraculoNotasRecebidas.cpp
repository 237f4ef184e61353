// Oracle of the differential test: the file builder as it was when it read row by row.
// GerarArquivoNotasRecebidas: the received-invoices file, one line per item of the purchase invoices that the
// purchasing branch received from the chosen suppliers in the period.
#include "common/funcoes.h"
#include "engine/ArquivosDatados.h"
#include "diferencial/LinhasOraculo.h"
#include "diferencial/Oraculo.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

std::string SqlNotasRecebidas(const std::string& codFornecedor) {
    return "Select Frn.Cgccpf, Nfe.Numeronf, Nfi.Unidadeent, Cdo.Devcmp,"
           " (Nfi.Quantidade * (Nfi.Preconf-Nfi.Descvlr))     Valor, Nfe.Dt_Emissao,"
           " (Nfi.quantidade * 1000) Quantidade, Nfe.Dt_entrada"
           " From Nfentri Nfi"
           " Inner Join Nfentrc Nfe On Nfi.Codempresa = Nfe.Codempresa And Nfi.Numeronf = Nfe.Numeronf"
           " And Nfi.Codfornec = Nfe.Codfornec"
           " Inner Join Fornece Frn On Nfe.Codfornec = Frn.Codfornec And Nfi.Codfornec = Frn.Codfornec"
           " Inner Join Cdoperc Cdo On Nfe.Codoper = Cdo.Codoper"
           " Where Nfe.Dt_Entrada Between :Dataini And :Datafim"
           " And Nfe.Codempresa = :Codempr"
           " And Nfe.Codfornec in (" +
           TFuncoesQuelta::MontarListaSql(codFornecedor) +
           ")"
           " Order By Nfe.Numeronf, Nfe.Dt_Emissao";
}

std::string LinhaNota(const fb::TSQLQuery& query) {
    const std::string entrada = DataCampo(query.FieldByName("Dt_Entrada"));
    // Rounded to cents as text first, so 1.006 gives 101 and not 100.6.
    const double valor = TFuncoes::Arredondar(2, query.FieldByName("Valor").AsFloat());
    return MontarLinha({
        "V",
        query.FieldByName("Cgccpf").AsString(),
        Trim(query.FieldByName("Numeronf").AsString()),
        query.FieldByName("Devcmp").AsString() == "N" ? "E" : "R",
        FloatToStr(valor * 100),
        FloatToStr(query.FieldByName("Quantidade").AsFloat()),
        entrada,
        entrada,
    });
}

}  // namespace

TLinhas OraculoNotasRecebidas(TFuncoesQuelta& m, TDateTime dataIni, TDateTime dataFim) {
    return m.ComContexto("Houve um problema ao gerar o arquivo de notas recebidas.\r", [&]() -> TLinhas {
        const TDateTime inicio = InicioPeriodo(m.Manual, dataIni);
        m.ProgressoInicio("Criando lista de notas recebidas. Aguarde...");

        fb::TSQLQuery query(m.Banco());
        query.SetSQL(SqlNotasRecebidas(m.Config.CodFornecedor));
        query.SetParamDate("Dataini", inicio);
        query.SetParamDate("Datafim", dataFim);
        // The purchasing branch receives the invoices; without one, the main branch does.
        query.SetParamString(
            "Codempr", !Trim(m.Config.CodEmpresaCompra).empty() ? m.Config.CodEmpresaCompra : m.Config.CodEmpresa);
        query.Open();
        if (query.IsEmpty()) return nullptr;

        if (m.Contexto.Progresso) {
            m.ProgressoDados(m.ContarRegistros(&query), "Gerando arquivo de notas recebidas.");
            query.First();
        }

        const TDateTime primeira = query.FieldByName("Dt_Entrada").AsDateTime();
        TBlocoOraculo bloco(primeira, primeira);
        for (; !query.Eof(); query.Next()) {
            bloco.Adicionar(LinhaNota(query), query.FieldByName("Dt_Entrada").AsDateTime());
            m.ProgressoLinha();
        }
        return bloco.Linhas(m.Config.CnpjFilial);
    });
}
