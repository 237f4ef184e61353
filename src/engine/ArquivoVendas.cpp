// GerarArquivoVendas: the sell-out file, one line per billed order, product and lot of the period.
#include "engine/ArquivosDatados.h"
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// Builds the sell-out statement; the period bounds stay as the :Dataini and :Datafim parameters
// for the caller to set.
void MontarSqlVendas(fb::TSQLQuery& query, const TConfig& config) {
    query.AddSQL("Select Fil.Cgc, Prd.Codprod, Prd.Referencia, Lts.Documento, Lts.Dt_Validade,");
    // Quantities and values go out as integers: 2.5 units sum as 2500, and an item total of 12.35
    // as 1235 cents.
    query.AddSQL("       Sum(Pdi.Quantidade * 1000) Quantidade,");
    query.AddSQL("       Sum(Round(Pdi.TotalRateado,2)*100) Valor,");
    query.AddSQL(
        "       Pdc.Codpedido, Pdc.Datapedido, \"\" Cfop, Cli.Pessoa_Fj, Cli.Cgccpf, Cli.Nome, Cli.Cep,");
    query.AddSQL("       (Ven.Codvendedor||\"-\"||Ven.Nome) Vendedor,");
    query.AddSQL("       Cdo.Devvenda, Pdc.Faturado, Prd.Principalfornec,");
    query.AddSQL("       Frn.Cgccpf CgcCnpjFornecedor, Nfc.NumNf, Pdc.TipoPedido,");
    query.AddSQL("       \"CPF DO VENDEDOR\" As CampoLivre, Ven.Cgccpf As CpfVendedor");
    query.AddSQL("From Pedidoc Pdc");
    query.AddSQL("Inner Join Pedidoi Pdi On Pdc.Codempresa = Pdi.Codempresa");
    query.AddSQL("                      And Pdc.Tipopedido = Pdi.Tipopedido");
    query.AddSQL("                      And Pdc.Codpedido  = Pdi.Codpedido");
    query.AddSQL("                      And Pdc.Codcliente = Pdi.Codcliente");
    query.AddSQL("Inner Join Produto Prd On Pdi.Codprod = Prd.Codprod");
    // Every lot row of the product, not the lot of the sale: an item repeats once per lot row, and the file
    // carries every repetition.
    query.AddSQL("Left Join Lotes Lts   On Prd.Codprod = Lts.Codprod");
    query.AddSQL("Inner Join Filiais Fil On Pdc.Codempresa = Fil.Codempresa");
    query.AddSQL("Inner Join Cliente Cli On Pdc.Codcliente = Cli.Codcliente");
    query.AddSQL("Inner Join Vendend Ven On Pdc.Codvendedor = Ven.Codvendedor");
    query.AddSQL("Inner Join Cdoperc Cdo On Pdc.Codoper = Cdo.Codoper");
    query.AddSQL("Left Join Fornece Frn On Prd.Principalfornec = Frn.Codfornec");
    query.AddSQL("Left Join NFSaidC Nfc On Pdc.Codempresa = Nfc.Codempresa");
    query.AddSQL("                     And Pdc.Tipopedido = Nfc.Tipopedido");
    query.AddSQL("                     And Pdc.Codpedido  = Nfc.Codpedido");
    // Only products whose main supplier is in the configured list, on billed orders of the period
    // whose operation counts for the sales map or is a return.
    query.AddSQL("Where " + TFuncoesQuelta::CondicaoEmLista("Prd.Principalfornec", config.CodFornecedor));
    query.AddSQL("And Pdc.Datapedido Between :Dataini And :Datafim");
    query.AddSQL("And Pdc.Faturado = 'S'");
    query.AddSQL("And (Cdo.Mapavenda = 'S' Or (Cdo.Devvenda = 'S'))");
    // With no branch list, only the orders of the run's own company count.
    if (!Trim(config.FiliaisDeVenda).empty())
        query.AddSQL(" And " + TFuncoesQuelta::CondicaoEmLista("Pdc.Codempresa", config.FiliaisDeVenda));
    else
        query.AddSQL(" And Pdc.Codempresa = " + TextoSql(config.CodEmpresa));
    if (!Trim(config.TiposDePedido).empty())
        query.AddSQL(" And " + TFuncoesQuelta::CondicaoEmLista("Pdc.Tipopedido", config.TiposDePedido) + " ");
    if (!Trim(config.CodGrupos).empty())
        query.AddSQL(" And " + TFuncoesQuelta::CondicaoEmLista("Prd.Codgrupo", config.CodGrupos) + " ");
    // Every column except the two sums (6 and 7) is grouped, so one row adds up all the items of
    // an order that share product, lot and the other fields.
    query.AddSQL(" Group By 1,2,3,4,5,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23 ");
    // Rows come by order number (8), invoice number (20), order date (9) and product code (2),
    // then by the remaining columns.
    query.AddSQL(" Order By 8,20,9,2,1,3,4,5,10,11,12,13,14,15,16,17,18,19,21,22,23 ");
}

// The sale's number in the file: the outgoing invoice of a type-51 order when sales are identified by invoice
// ("NOTA") and the order has one; the order number otherwise. Either is written as a plain integer.
std::string IdentificadorTransacao(const fb::TSQLQuery& query, const std::string& idTransacao) {
    // For example, with "NOTA" a type-51 order with NumNf "000123" is written as 123; with a blank
    // NumNf, another type or another setting, the order number is converted the same way.
    const std::string numNf = query.FieldByName("NumNf").AsString();
    if (idTransacao == "NOTA" && query.FieldByName("TipoPedido").AsString() == "51" && !Trim(numNf).empty())
        return IntToStr(StrToInt(numNf));
    return IntToStr(StrToInt(query.FieldByName("Codpedido").AsString()));
}

// The sale line of the query's row, dated by its order.
void AdicionarVenda(TBlocoDatado& bloco, const fb::TSQLQuery& query, const TFuncoesQuelta& motor) {
    const std::string referencia = query.FieldByName("Referencia").AsString();
    const std::string lote = query.FieldByName("Documento").AsString();
    // A blank client document becomes eleven zeros, and a blank CEP becomes eight zeros.
    std::string cliente = Trim(query.FieldByName("Cgccpf").AsString());
    if (cliente.empty()) cliente = "00000000000";
    std::string cep = Trim(query.FieldByName("Cep").AsString());
    if (cep.empty()) cep = "00000000";
    // The validity date is written only for a row with a lot, and the order date both fills its
    // field and widens the block's period.
    bloco.Adicionar({
        query.FieldByName("Cgc").AsString(),
        query.FieldByName("CgcCnpjFornecedor").AsString(),
        !referencia.empty() ? referencia : query.FieldByName("Codprod").AsString(),
        lote,
        !lote.empty() ? DataCampo(query.FieldByName("Dt_Validade")) : "",
        motor.Numero(query.FieldByName("Quantidade").AsFloat()),
        motor.Numero(query.FieldByName("Valor").AsFloat()),
        "BRL",
        IdentificadorTransacao(query, motor.Config.IdTransacao),
        DataCampo(query.FieldByName("Datapedido")),
        query.FieldByName("Devvenda").AsString() == "S" ? "DV" : "V",
        "",
        query.FieldByName("Pessoa_Fj").AsString() == "F" ? "1" : "2",
        cliente,
        query.FieldByName("Nome").AsString(),
        cep,
        "",
        query.FieldByName("Vendedor").AsString(),
        query.FieldByName("CampoLivre").AsString(),
        query.FieldByName("CpfVendedor").AsString(),
    }, query.FieldByName("Datapedido").AsDateTime());
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoVendas(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de vendas.\r", [&] {
        // An automatic run starts 30 days before DataIni, and a manual one starts at DataIni.
        const TDateTime inicio = InicioPeriodo(Manual, DataIni);
        ProgressoInicio("Criando lista de vendas. Aguarde...");

        fb::TSQLQuery query(Banco());
        MontarSqlVendas(query, Config);
        query.SetParamDate("Dataini", inicio);
        query.SetParamDate("Datafim", DataFim);
        query.Open();
        // With no row the method returns false and writes nothing, not even a header.
        if (query.IsEmpty()) return false;

        // First puts the cursor back on the first row, wherever counting left it, before the lines
        // are built.
        if (ContarParaProgresso()) {
            ProgressoDados(ContarRegistros(&query), "Gerando arquivo de vendas.");
            query.First();
        }

        // Lines are collected in the block, and the header with the earliest and latest order date
        // goes out ahead of them only when Enviar runs after the loop.
        TBlocoDatado bloco(saida);
        for (; !query.Eof(); query.Next()) {
            AdicionarVenda(bloco, query, *this);
            ProgressoLinha();
        }
        bloco.Enviar(Config.CnpjFilial);
        return true;
    });
}
