// GeradorBancoDemo, run as a program: the "pequena" database it builds for a fixed day and seed, the settings
// files that go with it, and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Firebird.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"
#include "support/PastaTemporaria.h"

namespace {

// Result of one run of the generator: its exit code, or 128 when the process did not exit
// normally, and everything it printed.
struct Execucao {
    int codigo;
    std::string saida;  // stdout and stderr together
};

// Runs the generator through the shell and waits for it. Arguments are pasted into the command
// line as they are, so any path inside them must already be quoted, as ArgumentosPequena does.
Execucao Rodar(const std::string& argumentos) {
    const std::string comando = std::string("'") + GERADOR_BANCO_DEMO + "' " + argumentos + " 2>&1";
    // The pclose deleter closes the pipe if reading throws; on the normal path release() hands the
    // stream to the explicit pclose below, so the exit status can be read and the pipe is closed
    // only once.
    std::unique_ptr<FILE, int (*)(FILE*)> processo(popen(comando.c_str(), "r"), pclose);
    if (!processo) throw std::runtime_error("popen failed");
    std::string saida;
    char bloco[4096];
    // fread returns 0 at the end of the output, which ends the loop; longer output is gathered in
    // 4096-byte pieces.
    while (const std::size_t lidos = fread(bloco, 1, sizeof bloco, processo.get()))
        saida.append(bloco, lidos);
    const int estado = pclose(processo.release());
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : 128, saida};
}

// Today is fixed at 10/03/2024 so the dates in the data do not depend on the day the test runs;
// the seed is passed as text.
std::string ArgumentosPequena(const std::filesystem::path& banco, const std::string& semente) {
    return "--banco '" + banco.string() + "' --escala pequena --hoje 10/03/2024 --semente " + semente;
}

using Linhas = std::vector<std::vector<std::string>>;

// Read-only helper over a generated database, attached for the object's whole lifetime.
class Banco {
public:
    explicit Banco(const std::filesystem::path& caminho) {
        conexao_.Params.Definir("Database", caminho.string());
        conexao_.Params.Definir("User_Name", "SYSDBA");
        conexao_.Params.Definir("Password", "masterkey");
        conexao_.Params.Definir("ServerCharSet", "WIN1252");
        conexao_.Open();
    }
    ~Banco() { conexao_.Close(); }

    // Returns every row with every field turned to text, in the order the engine gives them.
    Linhas Consultar(const std::string& sql) {
        fb::TSQLQuery query(conexao_);
        query.SetSQL(sql);
        query.Open();
        Linhas linhas;
        for (; !query.Eof(); query.Next()) {
            std::vector<std::string> linha;
            for (const auto& campo : query.Fields()) linha.push_back(campo.AsString());
            linhas.push_back(std::move(linha));
        }
        return linhas;
    }
    // First field of the first row; at() throws when the query returns no rows.
    std::string Valor(const std::string& sql) { return Consultar(sql).at(0).at(0); }
    // stol throws when the value is not a number, so only count-like queries belong here.
    long Contar(const std::string& sql) { return std::stol(Valor(sql)); }

private:
    fb::TSQLConnection conexao_;
};

// The tables whose signatures are compared across seeds; each name is pasted into SQL as written.
const std::vector<std::string> kTabelas = {
    "Filiais",         "Estados", "Cidades", "Produto", "csosn_prod", "Precofilial", "Produtodetalhe",
    "Precosespeciais", "Gruprod", "Familia", "Fornece", "Vendend",    "CLIENTE",     "Compclie",
    "Pedidoc",         "Pedidoi", "Lotes",   "Cdoperc", "NFSaidC",    "Compprod",    "Mvgeral",
    "Lotemovbaixa",    "Mvlotes", "Nfentri", "Nfentrc"};

// Per table: the row count and a sum of row hashes, so that the order in which rows come back does not count.
std::map<std::string, std::pair<std::size_t, uint64_t>> Assinaturas(Banco& banco) {
    std::map<std::string, std::pair<std::size_t, uint64_t>> assinaturas;
    for (const auto& tabela : kTabelas) {
        uint64_t soma = 0;
        const Linhas linhas = banco.Consultar("select * from " + tabela);
        for (const auto& linha : linhas) {
            uint64_t hash = 1469598103934665603ull;
            for (const auto& campo : linha) {
                // Each field is followed by byte 0x1f, so moving text across a field boundary, as
                // "ab","c" against "a","bc", changes the hash.
                for (const char c : campo + '\x1f')
                    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
            // Row hashes are added with unsigned wraparound; addition does not depend on order, so
            // the sum is the same however select * returns the rows.
            soma += hash;
        }
        // The count is kept beside the sum, so tables differing only in row count are also told
        // apart.
        assinaturas[tabela] = {linhas.size(), soma};
    }
    return assinaturas;
}

// One "pequena" database with its settings folder for the whole suite: building it is the slow part.
class GeradorBancoDemoTest : public ::testing::Test {
protected:
    // Builds the shared database once before any test of the suite, with seed 7 and the settings
    // folder cfg; on failure the generator's output is shown.
    static void SetUpTestSuite() {
        pasta_ = std::make_unique<PastaTemporaria>();
        const Execucao execucao = Rodar(ArgumentosPequena(CaminhoBanco(), "7") + " --pasta-config '" +
                                        (pasta_->Caminho() / "cfg").string() + "'");
        ASSERT_EQ(execucao.codigo, 0) << execucao.saida;
        // Kept so a test can check the summary printed during generation.
        saidaGeracao_ = execucao.saida;
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    static std::filesystem::path CaminhoBanco() { return pasta_->Caminho() / "demo.fdb"; }
    static std::filesystem::path PastaConfig() { return pasta_->Caminho() / "cfg"; }

    // Static and shared by every test of the suite, so the tests only read the database and the
    // folder and must not change them.
    static inline std::unique_ptr<PastaTemporaria> pasta_;
    static inline std::string saidaGeracao_;
};

TEST_F(GeradorBancoDemoTest, PequenaTemOTamanhoDaEscalaEDoisAnosAteHoje) {
    Banco banco(CaminhoBanco());
    // Tables sized by the scale must match exactly; the tables filled by random draws are only
    // checked against a range.
    EXPECT_EQ(banco.Contar("select count(*) from Filiais"), 3);
    EXPECT_EQ(banco.Contar("select count(*) from Fornece"), 20);
    EXPECT_EQ(banco.Contar("select count(*) from Produto"), 200);
    EXPECT_EQ(banco.Contar("select count(*) from CLIENTE"), 300);
    const long itens = banco.Contar("select count(*) from Pedidoi");
    EXPECT_GT(itens, 4500);
    EXPECT_LT(itens, 5500);
    const long movimentos = banco.Contar("select count(*) from Mvgeral");
    EXPECT_GT(movimentos, 9000);
    EXPECT_LT(movimentos, 11000);
    const long itensCompra = banco.Contar("select count(*) from Nfentri");
    EXPECT_GT(itensCompra, 800);
    EXPECT_LT(itensCompra, 1200);

    // Nothing after the day given as today, and the period reaches back two years.
    for (const auto& [tabela, coluna] : std::vector<std::pair<std::string, std::string>>{
             {"Pedidoc", "Datapedido"}, {"Mvgeral", "Dt_Movimento"}, {"Nfentrc", "Dt_Entrada"}}) {
        SCOPED_TRACE(tabela);
        // Date literals are dd.mm.yyyy. None after 10.03.2024, some before 01.04.2022 and none
        // before 10.03.2022 means the data begins in the first weeks of the two years up to today.
        EXPECT_EQ(banco.Contar("select count(*) from " + tabela + " where " + coluna + " > '10.03.2024'"), 0);
        EXPECT_GT(banco.Contar("select count(*) from " + tabela + " where " + coluna + " < '01.04.2022'"), 0);
        EXPECT_EQ(banco.Contar("select count(*) from " + tabela + " where " + coluna + " < '10.03.2022'"), 0);
    }
    // The summary names every table it filled with its row count.
    EXPECT_NE(saidaGeracao_.find("Pedidoi"), std::string::npos);
    // The Pedidoi count read from the database must also appear in the summary text.
    EXPECT_NE(saidaGeracao_.find(std::to_string(itens)), std::string::npos);
}

TEST_F(GeradorBancoDemoTest, MesmaSementeDaOsMesmosDadosOutraSementeOutros) {
    const PastaTemporaria outra;
    // Two more databases: seed 7 again, which must match the shared one table by table, and seed
    // 8, which must differ.
    ASSERT_EQ(Rodar(ArgumentosPequena(outra / "igual.fdb", "7")).codigo, 0);
    ASSERT_EQ(Rodar(ArgumentosPequena(outra / "diferente.fdb", "8")).codigo, 0);

    Banco original(CaminhoBanco()), igual(outra / "igual.fdb"), diferente(outra / "diferente.fdb");
    const auto assinaturaOriginal = Assinaturas(original);
    const auto assinaturaIgual = Assinaturas(igual);
    for (const auto& tabela : kTabelas)
        EXPECT_EQ(assinaturaOriginal.at(tabela), assinaturaIgual.at(tabela)) << tabela;
    const auto assinaturaDiferente = Assinaturas(diferente);
    // Only these five tables are required to change with the seed.
    for (const auto& tabela : {"Produto", "CLIENTE", "Pedidoi", "Mvgeral", "Nfentri"}) {
        SCOPED_TRACE(tabela);
        EXPECT_NE(assinaturaOriginal.at(tabela), assinaturaDiferente.at(tabela));
    }
}

TEST_F(GeradorBancoDemoTest, ConfiguracaoNomeiaOsDadosGerados) {
    // The generator writes ConfigQuelta.ini into the folder given by --pasta-config; a missing key
    // reads as "" and fails its comparison.
    const TIniFile ini((PastaConfig() / "ConfigQuelta.ini").string());
    auto ler = [&](const char* chave) { return ini.ReadString("CONFIGURACOES", chave, ""); };
    Banco banco(CaminhoBanco());

    EXPECT_EQ(ler("HORAGERACAO"), "06:00");
    EXPECT_EQ(ler("CODEMPRESA"), "01");
    // The CNPJ in the settings must be the Cgc stored for branch 01, so settings and database name
    // the same branch.
    EXPECT_EQ(ler("CNPJFILIAL"), banco.Valor("select Cgc from Filiais where Codempresa = '01'"));
    EXPECT_EQ(ler("CODEMPRESACOMPRA"), "02");
    EXPECT_EQ(ler("CNPJFILIALCOMPRA"), banco.Valor("select Cgc from Filiais where Codempresa = '02'"));
    // Branches 01 and 03 are the sales branches; 02 is the purchasing branch of CODEMPRESACOMPRA.
    EXPECT_EQ(ler("FILIAISDEVENDA"), "01,03");
    EXPECT_EQ(ler("TIPOSDEPEDIDO"), "55,51,56");
    EXPECT_EQ(ler("IDTRANSACAO"), "NOTA");
    // One day before --hoje 10/03/2024.
    EXPECT_EQ(ler("DATAULTMAGERACAOAUTOMATICA"), "09/03/2024");
    const auto saida = std::filesystem::absolute(PastaConfig() / "saida");
    // The output path is absolute and ends in "/", and the folder must already exist.
    EXPECT_EQ(ler("CAMINHOARQUIVOS"), saida.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(saida));

    // The suppliers are real ones with products, their CNPJs listed in the same order.
    const auto fornecedores = Dividir(ler("CODFORNECEDOR"), ',');
    const auto cnpjs = Dividir(ler("CNPJFORNECEDOR"), ',');
    // Exactly five suppliers, with each CNPJ at the same position as its supplier code.
    ASSERT_EQ(fornecedores.size(), 5u);
    ASSERT_EQ(cnpjs.size(), fornecedores.size());
    for (std::size_t i = 0; i < fornecedores.size(); ++i) {
        SCOPED_TRACE(fornecedores[i]);
        EXPECT_EQ(cnpjs[i],
                  banco.Valor("select Cgccpf from Fornece where Codfornec = '" + fornecedores[i] + "'"));
        // Each listed supplier is the main supplier of at least one product.
        EXPECT_GT(
            banco.Contar("select count(*) from Produto where Principalfornec = '" + fornecedores[i] + "'"),
            0);
    }
    const auto grupos = Dividir(ler("CODGRUPOS"), ',');
    ASSERT_FALSE(grupos.empty());
    for (const auto& grupo : grupos)
        EXPECT_EQ(banco.Contar("select count(*) from Gruprod where Codgrupo = '" + grupo + "'"), 1) << grupo;

    // The demo's export of the last 30 days finds billed sales of those suppliers and groups.
    const std::string lista = "'" + StringReplaceAll(ler("CODFORNECEDOR"), ",", "','") + "'";
    const std::string listaGrupos = "'" + StringReplaceAll(ler("CODGRUPOS"), ",", "','") + "'";
    // From 09.02.2024 to 10.03.2024 is 30 days (20 left in February 2024, which has 29, plus 10 in
    // March); at least one billed sales item of the listed suppliers and groups must fall in it.
    EXPECT_GT(
        banco.Contar("select count(*) from Pedidoc c join Pedidoi i on i.Codempresa = c.Codempresa and "
                     "i.Tipopedido = c.Tipopedido and i.Codpedido = c.Codpedido join Produto p on "
                     "p.Codprod = i.Codprod join Cdoperc o on o.Codoper = c.Codoper where c.Faturado = 'S' "
                     "and o.Mapavenda = 'S' and c.Codempresa in ('01','03') and c.Datapedido between "
                     "'09.02.2024' and '10.03.2024' and p.Principalfornec in (" +
                     lista + ") and p.Codgrupo in (" + listaGrupos + ")"),
        0);

    // Only the first line of Caminho.Dir is compared, and it must be the absolute database path.
    const std::string caminhoDir = PastaTemporaria::Ler(PastaConfig() / "Caminho.Dir");
    EXPECT_EQ(caminhoDir.substr(0, caminhoDir.find('\n')),
              std::filesystem::absolute(CaminhoBanco()).string());
}

TEST_F(GeradorBancoDemoTest, DadosPassamPelosCaminhosDaExportacao) {
    Banco banco(CaminhoBanco());
    // Each case is a kind of row the generated data must hold at least once; the description is
    // printed when its count is zero.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"pedido faturado", "select count(*) from Pedidoc where Faturado = 'S'"},
        {"pedido não faturado", "select count(*) from Pedidoc where Faturado = 'N'"},
        {"pedido tipo 51", "select count(*) from Pedidoc where Tipopedido = '51'"},
        {"pedido tipo 55", "select count(*) from Pedidoc where Tipopedido = '55'"},
        {"pedido tipo 56", "select count(*) from Pedidoc where Tipopedido = '56'"},
        {"devolução de venda faturada",
         "select count(*) from Pedidoc c join Cdoperc o on o.Codoper = c.Codoper where o.Devvenda = 'S' and "
         "o.Mapavenda = 'N' and c.Faturado = 'S'"},
        {"operação que não é venda nem devolução",
         "select count(*) from Pedidoc c join Cdoperc o on o.Codoper = c.Codoper where o.Devvenda = 'N' and "
         "o.Mapavenda = 'N'"},
        {"pedido 51 com nota de saída",
         "select count(*) from NFSaidC n join Pedidoc c on c.Codempresa = n.Codempresa and c.Tipopedido = "
         "n.Tipopedido and c.Codpedido = n.Codpedido where c.Tipopedido = '51' and c.Faturado = 'S'"},
        {"pedido com duas notas",
         "select count(*) from (select Codempresa, Tipopedido, Codpedido from NFSaidC group by 1, 2, 3 "
         "having count(*) > 1)"},
        {"produto com dois lotes",
         "select count(*) from (select Codprod from Lotes group by 1 having count(*) = 2)"},
        {"lote sem validade", "select count(*) from Lotes where Dt_Validade is null"},
        {"movimento 01", "select count(*) from Mvgeral where Tipomov = '01'"},
        {"movimento 50", "select count(*) from Mvgeral where Tipomov = '50'"},
        {"movimento 51", "select count(*) from Mvgeral where Tipomov = '51'"},
        {"movimento 6", "select count(*) from Mvgeral where Tipomov = '6'"},
        {"movimento 100", "select count(*) from Mvgeral where Tipomov = '100'"},
        {"vários movimentos no mesmo dia",
         "select count(*) from (select Codempresa, Codprod, Codgrade, Dt_Movimento from Mvgeral group by 1, "
         "2, 3, 4 "
         "having count(*) > 1)"},
        {"movimento com dois lotes",
         "select count(*) from (select Codempresa, Documento, Codprod from Mvlotes group by 1, 2, 3 "
         "having count(*) > 1)"},
        {"baixa de lote de uma saída",
         "select count(*) from Lotemovbaixa b join Mvgeral m on m.Codempresa = b.Codempresa and m.Codprod = "
         "b.Codprod and m.Documento = b.Documento where m.Tipomov = '51'"},
        {"produto com grade", "select count(*) from Compprod where Codgrade <> ''"},
        {"produto de filial sem movimento",
         "select count(*) from Compprod p where not exists (select 1 from Mvgeral m where m.Codempresa = "
         "p.Codempresa and m.Codprod = p.Codprod and m.Codgrade = p.Codgrade)"},
        {"compra da filial de compras (Devcmp N)",
         "select count(*) from Nfentrc n join Cdoperc o on o.Codoper = n.Codoper where n.Codempresa = '02' "
         "and "
         "o.Devcmp = 'N'"},
        {"devolução de compra (Devcmp S)",
         "select count(*) from Nfentrc n join Cdoperc o on o.Codoper = n.Codoper where n.Codempresa = '02' "
         "and "
         "o.Devcmp = 'S'"},
        {"Devcmp vazio",
         "select count(*) from Nfentrc n join Cdoperc o on o.Codoper = n.Codoper where n.Codempresa = '02' "
         "and "
         "o.Devcmp = ''"},
        {"nota de compra de outra filial", "select count(*) from Nfentrc where Codempresa <> '02'"},
        {"cliente pessoa física", "select count(*) from CLIENTE where Pessoa_fj = 'F'"},
        {"cliente pessoa jurídica", "select count(*) from CLIENTE where Pessoa_fj = 'J'"},
        {"cliente sem CPF/CNPJ", "select count(*) from CLIENTE where Coalesce(Cgccpf, '') = ''"},
        {"cliente sem CEP", "select count(*) from CLIENTE where Trim(Coalesce(Cep, '')) = ''"},
        {"cliente sem endereço", "select count(*) from CLIENTE where Trim(Coalesce(Endereco, '')) = ''"},
        {"cliente sem vendedor", "select count(*) from CLIENTE where Trim(Coalesce(Codvendend1, '')) = ''"},
        {"cliente com cidade que não existe",
         "select count(*) from CLIENTE c where c.Codcidade <> '' and not exists (select 1 from Cidades d "
         "where "
         "d.Codcidade = c.Codcidade)"},
        {"cliente com complemento", "select count(*) from Compclie"},
        {"produto sem fornecedor", "select count(*) from Produto where Coalesce(Principalfornec, '') = ''"},
        {"produto sem grupo", "select count(*) from Produto where Trim(Coalesce(Codgrupo, '')) = ''"},
        {"produto sem família", "select count(*) from Produto where Trim(Coalesce(Codfamilia, '')) = ''"},
        {"produto sem referência", "select count(*) from Produto where Coalesce(Referencia, '') = ''"},
        {"produto com csosn padrão", "select count(*) from csosn_prod where padrao = 1"},
        {"preço especial em vigor",
         "select count(*) from Precosespeciais where Datainicial <= '10.03.2024' and Datafinal >= "
         "'10.03.2024'"},
    };
    for (const auto& [descricao, sql] : casos) EXPECT_GT(banco.Contar(sql), 0) << descricao;

    // Portuguese names are stored as WIN1252 bytes.
    EXPECT_EQ(banco.Valor("select Cidade from Cidades where Codcidade = '3550308'"), "S\xE3o Paulo");
    EXPECT_EQ(
        banco.Contar("select count(*) from Filiais where Nomeempresa starting with 'TR\xCAS PINHEIROS'"), 3);
}

// The stock of a product in a branch is what its movements add up to, by the ERP's rule that a movement type
// up to "50" (compared as text) brings stock in and any other takes it out; each movement starts from the
// stock the one before it left.
TEST_F(GeradorBancoDemoTest, MovimentosEncadeiamOEstoqueDoCadastro) {
    Banco banco(CaminhoBanco());
    // Registered stock per branch, product and grade, keyed as "empresa|produto|grade".
    std::map<std::string, double> estoque;
    for (const auto& linha : banco.Consultar("select Codempresa, Codprod, Codgrade, Estoque from Compprod"))
        estoque[linha[0] + "|" + linha[1] + "|" + linha[2]] = std::stod(linha[3]);

    std::map<std::string, double> calculado;
    int entradas = 0, saidas = 0;
    // Ordered by key, then date, then Sequencia, so each movement follows the one whose stock it
    // continues.
    for (const auto& m :
         banco.Consultar("select Codempresa, Codprod, Codgrade, Tipomov, Estoqant, Quantidade "
                         "from Mvgeral order by Codempresa, Codprod, Codgrade, Dt_Movimento, "
                         "Sequencia")) {
        const std::string chave = m[0] + "|" + m[1] + "|" + m[2];
        // Every movement must belong to a product row of its branch.
        ASSERT_TRUE(estoque.count(chave)) << "movimento sem produto da filial: " << chave;
        // A key's first movement must start from zero stock.
        const double anterior = calculado.count(chave) ? calculado[chave] : 0.0;
        ASSERT_NEAR(std::stod(m[4]), anterior, 1e-6) << chave;
        // As text, "01" and "50" bring stock in while "51" takes it out; "6" takes out because '6'
        // > '5', and "100" brings in because '1' < '5'.
        const bool entra = m[3].compare("50") <= 0;
        (entra ? entradas : saidas)++;
        calculado[chave] = anterior + (entra ? 1 : -1) * std::stod(m[5]);
    }
    EXPECT_GT(entradas, 0);
    EXPECT_GT(saidas, 0);
    // A product with no movement must show zero registered stock.
    for (const auto& [chave, valor] : estoque)
        EXPECT_NEAR(valor, calculado.count(chave) ? calculado[chave] : 0.0, 1e-6) << chave;
}

TEST(GeradorBancoDemo, RecusaSobrescreverUmArquivoExistente) {
    const PastaTemporaria pasta;
    const auto arquivo = pasta.Escrever("existente.fdb", "nao e um banco");
    const Execucao execucao = Rodar(ArgumentosPequena(arquivo, "1"));
    // Exit code 2 with a message, and the existing file keeps its content.
    EXPECT_EQ(execucao.codigo, 2) << execucao.saida;
    EXPECT_NE(execucao.saida.find("já existe"), std::string::npos) << execucao.saida;
    EXPECT_EQ(PastaTemporaria::Ler(arquivo), "nao e um banco");
}

TEST(GeradorBancoDemo, BancoQueNaoPodeSerCriadoSaiComCodigo3) {
    const PastaTemporaria pasta;
    const auto banco = pasta / "nao-existe" / "demo.fdb";
    const Execucao execucao = Rodar(ArgumentosPequena(banco, "1"));
    // The folder does not exist, so creation fails: exit code 3, and no file is left behind.
    EXPECT_EQ(execucao.codigo, 3) << execucao.saida;
    EXPECT_NE(execucao.saida.find("Falha ao gerar o banco"), std::string::npos) << execucao.saida;
    EXPECT_FALSE(std::filesystem::exists(banco));
}

TEST(GeradorBancoDemo, LinhaDeComandoInvalidaMostraOUsoENaoCriaNada) {
    const PastaTemporaria pasta;
    const std::string banco = "--banco '" + (pasta / "x.fdb").string() + "'";
    const std::vector<std::string> casos = {
        "",
        banco,                                          // no scale
        "--escala pequena",                             // no database
        banco + " --escala media",                      // unknown scale
        banco + " --escala pequena --hoje 31/02/2024",  // no such day
        banco + " --escala pequena --hoje 2024-03-10",  // not dd/mm/yyyy
        banco + " --escala pequena --hoje 10/03/24",    // two-digit year
        banco + " --escala pequena --semente abc",
        banco + " --escala pequena --semente 4294967296",
        banco + " --escala pequena --escala grande",  // repeated
        banco + " --escala pequena --linhas 10",      // unknown option
        banco + " --escala",                          // value missing
    };
    for (const auto& argumentos : casos) {
        const Execucao execucao = Rodar(argumentos);
        // Every bad command line exits with code 1 and prints the usage.
        EXPECT_EQ(execucao.codigo, 1) << argumentos << "\n" << execucao.saida;
        EXPECT_NE(execucao.saida.find("Uso: GeradorBancoDemo"), std::string::npos) << argumentos;
    }
    // After all the bad cases, no database file was created.
    EXPECT_FALSE(std::filesystem::exists(pasta / "x.fdb"));

    const Execucao ajuda = Rodar("--ajuda");
    // --ajuda alone exits with code 0 and lists --pasta-config.
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_NE(ajuda.saida.find("--pasta-config"), std::string::npos);
}

}  // namespace
