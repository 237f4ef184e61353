// GerarArquivoNotasRecebidas: the received-invoices file, one line per item of the purchase invoices that the
// purchasing branch received from the chosen suppliers in the period.
#include "common/funcoes.h"
#include "engine/ArquivosDatados.h"
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// Valor is the quantity times the price net of the unit discount. Quantidade is multiplied by
// 1000, so 2.5 units give 2500.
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
           " And " +
           TFuncoesQuelta::CondicaoEmLista("Nfe.Codfornec", codFornecedor) +
           " Order By Nfe.Numeronf, Nfe.Dt_Emissao";
}

// The invoice item line of the query's row, dated by its entry.
void AdicionarNota(TBlocoDatado& bloco, const fb::TSQLQuery& query, const TFuncoesQuelta& motor) {
    const std::string entrada = DataCampo(query.FieldByName("Dt_Entrada"));
    // Rounded to cents as text first, so 1.006 gives 101 and not 100.6.
    const double valor = TFuncoes::Arredondar(2, query.FieldByName("Valor").AsFloat());
    // Devcmp "N" maps to "E", and any other value, empty included, maps to "R". The entry date
    // fills both date columns and also dates the line in the block.
    bloco.Adicionar({
        query.FieldByName("Cgccpf").AsString(),
        Trim(query.FieldByName("Numeronf").AsString()),
        query.FieldByName("Devcmp").AsString() == "N" ? "E" : "R",
        motor.Numero(valor * 100),
        motor.Numero(query.FieldByName("Quantidade").AsFloat()),
        entrada,
        entrada,
    }, query.FieldByName("Dt_Entrada").AsDateTime());
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoNotasRecebidas(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de notas recebidas.\r", [&] {
        // The period runs from InicioPeriodo(Manual, DataIni) to DataFim, and both bounds are
        // inclusive because of the Between.
        const TDateTime inicio = InicioPeriodo(Manual, DataIni);
        ProgressoInicio("Criando lista de notas recebidas. Aguarde...");

        fb::TSQLQuery query(Banco());
        query.SetSQL(SqlNotasRecebidas(Config.CodFornecedor));
        query.SetParamDate("Dataini", inicio);
        query.SetParamDate("Datafim", DataFim);
        // The purchasing branch receives the invoices; without one, the main branch does.
        const bool compra = !Trim(Config.CodEmpresaCompra).empty();
        // The purchasing branch is used only when CodEmpresaCompra is not blank after trimming.
        query.SetParamString("Codempr", compra ? Config.CodEmpresaCompra : Config.CodEmpresa);
        try {
            query.Open();
        } catch (const EConvertError& erro) {
            throw EConvertError(std::string("O código de filial da configuração ") +
                                (compra ? "CODEMPRESACOMPRA" : "CODEMPRESA") + " não cabe no banco de dados. " +
                                erro.Message());
        }
        // Returning false before any header is written means no file is produced for an empty
        // period.
        if (query.IsEmpty()) return false;

        // Counting is optional. First() brings the cursor back to the first row before the lines
        // are read.
        if (ContarParaProgresso()) {
            ProgressoDados(ContarRegistros(&query), "Gerando arquivo de notas recebidas.");
            query.First();
        }

        TBlocoDatado bloco(saida);
        for (; !query.Eof(); query.Next()) {
            AdicionarNota(bloco, query, *this);
            ProgressoLinha();
        }
        // The block is sent only after every row has been added, using the main branch's CNPJ.
        bloco.Enviar(Config.CnpjFilial);
        return true;
    });
}
