#include "common/UConexao.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/PastaPrograma.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/PastaTemporaria.h"

namespace {

// Scrambled forms (as the ERP writes them) of the clear texts in the comments.
const std::string kEstoque = "56246E1285171F";                 // estoque
const std::string kSenhaEstoque = "373568CB0A5D6BC6DBDA66D5";  // senhaEstoque
const std::string kVendas = "67D4BC90D9E3";                    // vendas
const std::string kSegredo = "3735F805AAD178";                 // segredo

const char* const kVariaveis[] = {"CAMINHOBANCOCORVANE", "USUARIOBANCOCORVANE", "SENHABANCOCORVANE"};

// Each test starts without the three variables and gets them back as they were at the end; the program folder
// and the alias registry point into a fresh temporary folder (the registry does not exist unless written).
class ConexaoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* nome : kVariaveis) {
            salvas_.push_back(VariavelAmbiente(nome));
            DefinirVariavelAmbiente(nome, std::nullopt);
        }
        conexao_.DefinirPastaPrograma(pasta_.Caminho());
        conexao_.DefinirArquivoAliases(Registro());
    }
    void TearDown() override {
        for (std::size_t i = 0; i < salvas_.size(); ++i) {
            if (salvas_[i])
                DefinirVariavelAmbiente(kVariaveis[i], std::string(salvas_[i]->c_str()));
            else
                DefinirVariavelAmbiente(kVariaveis[i], std::nullopt);
        }
    }

    static void Ambiente(const std::string& caminho, const std::string& usuario, const std::string& senha) {
        const std::string valores[] = {caminho, usuario, senha};
        for (int i = 0; i < 3; ++i) DefinirVariavelAmbiente(kVariaveis[i], std::string(valores[i].c_str()));
    }
    std::string Registro() const { return (pasta_ / "aliases" / "databases.conf").string(); }

    // Runs getConexao or LerParametros; "" when it succeeds, else the message raised.
    template <class F>
    static std::string Mensagem(F&& f) {
        try {
            f();
            return "";
        } catch (const Exception& e) {
            return e.Message();
        }
    }

    PastaTemporaria pasta_;
    TConexao conexao_;

  private:
    std::vector<std::optional<std::string>> salvas_;
};

struct Caso {
    const char* nome;
    std::vector<std::string> ambiente;  // caminho, usuário, senha; empty: not set
    std::vector<std::pair<std::string, std::string>> arquivos;
    std::optional<std::string> registro;  // databases.conf
    std::string caminho, usuario, senha;
    std::string erro;  // "" for success; "{registro}" stands for the alias registry's path
};

const std::string kFalha = "Não foi possível conectar ao banco de dados. \r";

// clang-format off
const Caso kCasos[] = {
    {"ambiente apenas", {"  srv:/dados/erp.fdb ", " sysdba", "chave  "}, {}, {},
     "srv:/dados/erp.fdb", "sysdba", "chave", ""},
    {"duas variáveis: o alias é consultado, sem registro", {"/dados/erp.fdb", "sysdba", "   "}, {}, {},
     "", "", "", kFalha + "Arquivo de aliases {registro} não encontrado."},
    {"duas variáveis: alias do registro", {"", "sysdba", "chave"}, {},
     "# aliases\nemployee = /x/employee.fdb\n{\n  RemoteAccess = false\n  corvane = /errado.fdb\n}\n"
     "Corvane=/dados/corvane.fdb   # the ERP\n",
     "/dados/corvane.fdb", "SYSDBA", "plumbdoor", ""},
    {"registro sem o alias", {}, {}, "employee = /x/employee.fdb\n#CORVANE = /comentado.fdb\n",
     "", "", "", kFalha + "Alias CORVANE não encontrado em {registro}."},
    {"Caminho.ini: DATABASENF vazia, DATABASEESTOQUE preenchida", {"/amb.fdb", "u", "s"},
     {{"Caminho.ini", "[DATABASENF]\r\nCaminho=\r\n[DATABASEESTOQUE]\r\nCaminho=srv:/estoque.fdb\r\n"
                      "Usuario=" + kEstoque + "\r\nSenha=" + kSenhaEstoque + "\r\n"}}, {},
     "srv:/estoque.fdb", "estoque", "senhaEstoque", ""},
    {"Caminho.ini: só o Caminho em DATABASENF", {"/amb.fdb", "u", "s"},
     {{"Caminho.ini", "[DATABASENF]\nCaminho=/nf.fdb\n[DATABASEESTOQUE]\nCaminho=/e.fdb\nUsuario=" + kEstoque}},
     {}, "/nf.fdb", "", "", ""},
    {"Caminho.ini ao lado de Caminho.Dir", {},
     {{"Caminho.ini", "[DATABASENF]\nCaminho=/nf.fdb\nUsuario=" + kVendas + "\nSenha=" + kSegredo + "\n"},
      {"Caminho.Dir", "/dir.fdb\n"}}, {},
     "/nf.fdb", "vendas", "segredo", ""},
    {"Caminho.Dir apenas, sobre o ambiente", {"/amb.fdb", "u", "s"},
     {{"Caminho.Dir", "srv:C:\\ERP\\DADOS.FDB\r\nsegunda linha\r\n"}}, {},
     "srv:C:\\ERP\\DADOS.FDB", "SYSDBA", "plumbdoor", ""},
    {"nome de arquivo em outra caixa", {}, {{"CAMINHO.DIR", "/maiusculo.fdb"}}, {},
     "/maiusculo.fdb", "SYSDBA", "plumbdoor", ""},
    {"nome exato preferido", {}, {{"CAMINHO.DIR", "/maiusculo.fdb"}, {"Caminho.Dir", "/exato.fdb"}}, {},
     "/exato.fdb", "SYSDBA", "plumbdoor", ""},
    {"Corvane.ini com o ambiente", {"/amb.fdb", "u", "s"},
     {{"Corvane.ini", "[Conexao]\nUsuario=" + kVendas + "\nSenha=" + kSegredo + "\n"}}, {},
     "/amb.fdb", "vendas", "segredo", ""},
    {"Corvane.ini sem chaves", {"/amb.fdb", "u", "s"}, {{"Corvane.ini", "[Conexao]\n"}}, {},
     "/amb.fdb", "SYSDBA", "plumbdoor", ""},
    {"CorvaneCheckout.ini vence tudo, mesmo com Caminho vazio", {"/amb.fdb", "u", "s"},
     {{"Caminho.ini", "[DATABASENF]\nCaminho=/nf.fdb\nUsuario=" + kVendas + "\nSenha=" + kSegredo + "\n"},
      {"Corvane.ini", "[Conexao]\nUsuario=" + kVendas + "\n"},
      {"CorvaneCheckout.ini", "[CONEXAO]\nCaminho=\nUsuario=" + kVendas + "\nSenha=0650660671\n"}}, {},
     "", kVendas, "CBA", ""},  // the user is taken as written; the password's tail "1" is ignored
    {"CorvaneCheckout.ini sem usuário e senha", {"/amb.fdb", "u", "s"},
     {{"CorvaneCheckout.ini", "[CONEXAO]\nCaminho=/pdv.fdb\n"}}, {},
     "/pdv.fdb", "SYSDBA", "plumbdoor", ""},
    {"CorvaneCheckout.ini com grupo não numérico", {"/amb.fdb", "u", "s"},
     {{"CorvaneCheckout.ini", "[CONEXAO]\nSenha=06506X067\n"}}, {},
     "", "", "", kFalha + "'06X' is not a valid integer value"},
};
// clang-format on

TEST_F(ConexaoTest, LerParametrosCombinaAsFontes) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        PastaTemporaria pasta;
        conexao_.DefinirPastaPrograma(pasta.Caminho());
        const std::string registro = (pasta / "databases.conf").string();
        conexao_.DefinirArquivoAliases(registro);
        for (const char* nome : kVariaveis) DefinirVariavelAmbiente(nome, std::nullopt);
        if (!caso.ambiente.empty()) Ambiente(caso.ambiente[0], caso.ambiente[1], caso.ambiente[2]);
        for (const auto& [nome, conteudo] : caso.arquivos) pasta.Escrever(nome, conteudo);
        if (caso.registro) pasta.Escrever("databases.conf", *caso.registro);

        const std::string erro = Mensagem([&] { conexao_.LerParametros(); });
        const std::string esperado = StringReplaceAll(caso.erro, "{registro}", registro);
        EXPECT_EQ(erro, esperado);
        if (esperado.empty()) {
            EXPECT_EQ(conexao_.getCaminho(), caso.caminho);
            EXPECT_EQ(conexao_.getUsuario(), caso.usuario);
            EXPECT_EQ(conexao_.getSenha(), caso.senha);
        }
    }
}

TEST_F(ConexaoTest, ArquivoIlegivelFalhaAPesquisa) {
    for (const std::string nome : {"Caminho.ini", "Caminho.Dir", "Corvane.ini", "CorvaneCheckout.ini"}) {
        PastaTemporaria pasta;
        conexao_.DefinirPastaPrograma(pasta.Caminho());
        Ambiente("/amb.fdb", "u", "s");
        std::filesystem::create_directory(pasta / nome);
        EXPECT_EQ(Mensagem([&] { conexao_.LerParametros(); }),
                  kFalha + "Não foi possível ler o arquivo '" + (pasta / nome).string() +
                      "': " + std::generic_category().message(EISDIR));
    }
}

// The tests whose connection attempt loads the database client and its threads: their suite name gives them the
// label of the database tests, which run without the exit leak check (see the Makefile).
class ConexaoTentativaBanco : public ConexaoTest {};

TEST_F(ConexaoTentativaBanco, FalhaAoAbrirNaoGuardaConexao) {
    Ambiente("/nonexistent/x.fdb", "SYSDBA", "chave");
    const std::string erro = Mensagem([&] { conexao_.getConexao(); });
    const std::string prefixo = "Ocorreu um erro ao ao tentar comunicar com o banco de dados.\rMotivo: ";
    ASSERT_TRUE(erro.starts_with(prefixo)) << erro;
    EXPECT_GT(erro.size(), prefixo.size());  // the driver's reason follows

    // The next request searches again: without the variables it now reaches the missing alias registry.
    for (const char* nome : kVariaveis) DefinirVariavelAmbiente(nome, std::nullopt);
    EXPECT_EQ(Mensagem([&] { conexao_.getConexao(); }),
              kFalha + "Arquivo de aliases " + Registro() + " não encontrado.");
}

// Caminho.Dir as an existing installation wrote it (Windows-1252 on Windows, UTF-8 on Linux), copied from the
// other system, or saved as UTF-8 with or without a byte-order mark (as Notepad saves it): the location reads
// as the same text on both systems.
TEST_F(ConexaoTest, CaminhoDirNaCodificacaoDoSistemaEComMarca) {
    const std::string local = "servidor:C:\\Dados São João\\ERP.FDB";
    for (const std::string& bytes :
         {Utf8ParaWin1252(local) + "\r\n", local + "\r\n", "\xEF\xBB\xBF" + local + "\r\n"}) {
        pasta_.Escrever("Caminho.Dir", bytes);
        conexao_.LerParametros();
        EXPECT_EQ(conexao_.getCaminho(), local);
    }
}

// The connection test names where the location and the user came from and every place it looked at, in the
// order of the search; the password appears nowhere in its description. {pasta} stands for the program
// folder, {registro} for the alias registry.
TEST_F(ConexaoTentativaBanco, TesteDeConexaoNomeiaCadaFonte) {
    struct CasoFonte {
        const char* nome;
        bool ambiente;
        std::vector<std::pair<std::string, std::string>> arquivos;
        std::string fonteCaminho, fonteUsuario;
        std::vector<std::string> procurados;
    };
    const std::string variaveis =
        "variáveis de ambiente CAMINHOBANCOCORVANE, USUARIOBANCOCORVANE, SENHABANCOCORVANE";
    const std::string semCaminho[] = {"{pasta}/Caminho.ini: não encontrado",
                                      "{pasta}/Caminho.Dir: não encontrado"};
    const std::string semCorvane[] = {"{pasta}/Corvane.ini: não encontrado",
                                      "{pasta}/CorvaneCheckout.ini: não encontrado"};
    // clang-format off
    const CasoFonte casos[] = {
        {"ambiente", true, {}, "variáveis de ambiente", "variáveis de ambiente",
         {variaveis + ": definidas", semCaminho[0], semCaminho[1], semCorvane[0], semCorvane[1]}},
        {"Caminho.ini, seção DATABASEESTOQUE", false,
         {{"Caminho.ini", "[DATABASENF]\n[DATABASEESTOQUE]\nCaminho=/e.fdb\nUsuario=" + kVendas + "\nSenha=" + kSegredo}},
         "{pasta}/Caminho.ini (seção DATABASEESTOQUE)", "{pasta}/Caminho.ini (seção DATABASEESTOQUE)",
         {variaveis + ": não definidas", "{pasta}/Caminho.ini (seção DATABASENF)",
          "{pasta}/Caminho.ini (seção DATABASEESTOQUE)", semCorvane[0], semCorvane[1]}},
        {"Caminho.Dir", false, {{"Caminho.Dir", "/dir.fdb\n"}},
         "{pasta}/Caminho.Dir", "padrão (com {pasta}/Caminho.Dir)",
         {variaveis + ": não definidas", semCaminho[0], "{pasta}/Caminho.Dir", semCorvane[0], semCorvane[1]}},
        {"alias", false, {{"databases.conf", "corvane = /alias.fdb\n"}},
         "alias CORVANE em {registro}", "padrão (com alias CORVANE em {registro})",
         {variaveis + ": não definidas", semCaminho[0], semCaminho[1], "alias CORVANE em {registro}",
          semCorvane[0], semCorvane[1]}},
        {"Corvane.ini", true, {{"Corvane.ini", "[Conexao]\nUsuario=" + kVendas + "\nSenha=" + kSegredo}},
         "variáveis de ambiente", "{pasta}/Corvane.ini (seção Conexao)",
         {variaveis + ": definidas", semCaminho[0], semCaminho[1], "{pasta}/Corvane.ini (seção Conexao)",
          semCorvane[1]}},
        {"CorvaneCheckout.ini", true,
         {{"Caminho.Dir", "/dir.fdb\n"}, {"CorvaneCheckout.ini", "[CONEXAO]\nCaminho=/pdv.fdb\nSenha=057118100080101118097104099"}},
         "{pasta}/CorvaneCheckout.ini (seção CONEXAO)", "padrão (com {pasta}/CorvaneCheckout.ini (seção CONEXAO))",
         {variaveis + ": definidas", semCaminho[0], "{pasta}/Caminho.Dir", semCorvane[0],
          "{pasta}/CorvaneCheckout.ini (seção CONEXAO)"}},
    };
    // clang-format on
    for (const CasoFonte& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTemporaria pasta;
        const std::string registro = (pasta / "databases.conf").string();
        conexao_.DefinirPastaPrograma(pasta.Caminho());
        conexao_.DefinirArquivoAliases(registro);
        for (const char* nome : kVariaveis) DefinirVariavelAmbiente(nome, std::nullopt);
        // The database is not there: the sources are named all the same and the open fails.
        if (caso.ambiente) Ambiente((pasta / "amb.fdb").string(), "ambiente", "senhaAmbiente");
        for (const auto& [nome, conteudo] : caso.arquivos) pasta.Escrever(nome, conteudo);
        const auto trocar = [&](const std::string& texto) {
            return StringReplaceAll(StringReplaceAll(texto, "{pasta}/", (pasta / "").string()), "{registro}",
                                    registro);
        };

        const TTesteConexao teste = conexao_.TestarConexao();

        EXPECT_EQ(teste.FonteCaminho, trocar(caso.fonteCaminho));
        EXPECT_EQ(teste.FonteUsuario, trocar(caso.fonteUsuario));
        std::vector<std::string> procurados;
        for (const std::string& lugar : caso.procurados) procurados.push_back(trocar(lugar));
        EXPECT_EQ(teste.Procurados, procurados);
        EXPECT_FALSE(teste.Conectou);
        EXPECT_TRUE(
            teste.Erro.starts_with("Ocorreu um erro ao ao tentar comunicar com o banco de dados.\nMotivo: "))
            << teste.Erro;
        const std::string descricao = teste.Descricao();
        for (const char* senha : {"senhaAmbiente", "segredo", "plumbdoor", "chavePdv9",
                                  "057118100080101118097104099", kSegredo.c_str()})
            EXPECT_EQ(descricao.find(senha), std::string::npos) << senha << " in\n" << descricao;
        EXPECT_NE(descricao.find("(origem: " + teste.FonteUsuario + ")"), std::string::npos) << descricao;

        // The search alone finds the same and tries no connection (which would fail here): no error, and its
        // description is the test's without the outcome.
        const TTesteConexao busca = conexao_.ProcurarParametros();
        EXPECT_EQ(busca.Caminho, teste.Caminho);
        EXPECT_EQ(busca.Usuario, teste.Usuario);
        EXPECT_EQ(busca.FonteCaminho, teste.FonteCaminho);
        EXPECT_EQ(busca.FonteUsuario, teste.FonteUsuario);
        EXPECT_EQ(busca.Procurados, teste.Procurados);
        EXPECT_FALSE(busca.Conectou);
        EXPECT_EQ(busca.Erro, "");
        EXPECT_FALSE(teste.BibliotecaCliente.empty());  // the client loaded: the location failed
        EXPECT_EQ(busca.DescricaoDaBusca() + "Biblioteca cliente: " + teste.BibliotecaCliente + "\n" +
                      "Falha na conexão: " + teste.Erro + "\n",
                  descricao);
    }
}

// A search that fails is the test's error, with what was looked at up to there; nothing raises.
TEST_F(ConexaoTest, TesteDeConexaoComBuscaQueFalha) {
    const TTesteConexao teste = conexao_.TestarConexao();
    EXPECT_FALSE(teste.Conectou);
    EXPECT_EQ(teste.Erro, "Não foi possível conectar ao banco de dados. \nArquivo de aliases " + Registro() +
                              " não encontrado.");
    EXPECT_EQ(teste.Procurados.back(), "alias CORVANE em " + Registro());
    EXPECT_EQ(teste.FonteCaminho, "");
    // The search alone fails the same way.
    const TTesteConexao busca = conexao_.ProcurarParametros();
    EXPECT_EQ(busca.Erro, teste.Erro);
    EXPECT_EQ(busca.Procurados, teste.Procurados);

    // A file that is there but cannot be read is the last place named.
    std::filesystem::create_directory(pasta_ / "Caminho.ini");
    const TTesteConexao ilegivel = conexao_.TestarConexao();
    EXPECT_EQ(ilegivel.Procurados.back(), (pasta_ / "Caminho.ini").string() + " (seção DATABASENF)");
    EXPECT_EQ(ilegivel.Erro, "Não foi possível conectar ao banco de dados. \nNão foi possível ler o arquivo '" +
                                 (pasta_ / "Caminho.ini").string() +
                                 "': " + std::generic_category().message(EISDIR));
}

#ifdef _WIN32
// The installation of Firebird the Windows registry names, as this process sees it: HKEY_LOCAL_MACHINE is
// mapped to a private key of the test for as long as the object lives, so neither the machine's registry nor
// other programs (tests running at the same time) see the value written.
class InstalacaoRegistrada {
  public:
    InstalacaoRegistrada() {
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, chave_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &privada_, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, privada_), ERROR_SUCCESS);
    }
    ~InstalacaoRegistrada() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(privada_);
        RegDeleteTreeW(HKEY_CURRENT_USER, chave_.c_str());
    }
    // As Firebird's installer writes it: the folder with a trailing separator.
    void Definir(const std::wstring& pasta) const {
        const wchar_t* const instancias = L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, instancias, L"DefaultInstance", REG_SZ, pasta.c_str(),
                                  static_cast<DWORD>((pasta.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

  private:
    const std::wstring chave_ =
        L"Software\\GeradorArquivosQuelta-teste-" + std::to_wstring(GetCurrentProcessId());
    HKEY privada_ = nullptr;
};

// Without a registry set for it, the search takes the alias from the first databases.conf found in the folder
// of the FIREBIRD variable, the installation the Windows registry names, then Firebird 3's default folder;
// the connection test names each one passed over.
TEST_F(ConexaoTest, AliasNaVariavelFirebirdNaInstalacaoRegistradaENoPadrao) {
    const InstalacaoRegistrada registro;
    struct Restaurar {
        std::optional<std::string> firebird = VariavelAmbiente("FIREBIRD");
        ~Restaurar() { DefinirVariavelAmbiente("FIREBIRD", firebird); }
    } restaurar;
    PastaTemporaria instalada("Firebird Instalação"), variavel, vazia, semArquivo;
    instalada.Escrever("databases.conf", "corvane = srv:/instalada.fdb\r\n");
    variavel.Escrever("databases.conf", "CORVANE = srv:/variavel.fdb\r\n");
    const auto conf = [](const PastaTemporaria& pasta) { return TextoDeCaminho(pasta / "databases.conf"); };
    const std::string padrao = "C:\\Program Files\\Firebird\\Firebird_3_0\\databases.conf";
    struct Caso {
        const PastaTemporaria* variavel;  // FIREBIRD; null: not set
        const PastaTemporaria* instalada;
        std::string caminho, fonte;
        std::vector<std::string> passados;  // alias registries passed over, in order
    } casos[] = {
        {nullptr, &instalada, "srv:/instalada.fdb", conf(instalada), {}},
        {&variavel, &instalada, "srv:/variavel.fdb", conf(variavel), {}},
        {&vazia, &instalada, "srv:/instalada.fdb", conf(instalada), {conf(vazia)}},
        {&vazia, &semArquivo, "", padrao, {conf(vazia), conf(semArquivo)}},
    };
    TConexao busca;  // no registry of its own
    busca.DefinirPastaPrograma(pasta_.Caminho());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caminho + " " + caso.fonte);
        registro.Definir(caso.instalada->Caminho().native() + L"\\");
        DefinirVariavelAmbiente(
            "FIREBIRD", caso.variavel != nullptr ? std::optional(caso.variavel->Texto()) : std::nullopt);
        const TTesteConexao teste = busca.ProcurarParametros();
        std::vector<std::string> procurados = {
            "variáveis de ambiente CAMINHOBANCOCORVANE, USUARIOBANCOCORVANE, SENHABANCOCORVANE: "
            "não definidas",
            TextoDeCaminho(pasta_ / "Caminho.ini") + ": não encontrado",
            TextoDeCaminho(pasta_ / "Caminho.Dir") + ": não encontrado"};
        for (const std::string& passado : caso.passados)
            procurados.push_back("alias CORVANE em " + passado + ": não encontrado");
        procurados.push_back("alias CORVANE em " + caso.fonte);
        ASSERT_GE(teste.Procurados.size(), procurados.size());
        const std::vector<std::string> inicio(teste.Procurados.begin(),
                                              teste.Procurados.begin() + procurados.size());
        EXPECT_EQ(inicio, procurados);
        if (caso.caminho.empty()) {
            std::error_code erro;
            if (std::filesystem::exists(CaminhoDeTexto(padrao), erro)) continue;  // Firebird installed there
            EXPECT_EQ(teste.Erro, "Não foi possível conectar ao banco de dados. \nArquivo de aliases " + padrao +
                                      " não encontrado.");
        } else {
            EXPECT_EQ(teste.Erro, "");
            EXPECT_EQ(teste.Caminho, caso.caminho);
            EXPECT_EQ(teste.FonteCaminho, "alias CORVANE em " + caso.fonte);
        }
    }
}
#endif

class ConexaoBanco : public ConexaoTest {
  protected:
    void SetUp() override {
        QUELTA_EXIGIR_BANCO();
        ConexaoTest::SetUp();
    }
};

TEST_F(ConexaoBanco, AbreOBancoDoAmbienteEReabre) {
    BancoTeste banco;
    Ambiente(banco.Caminho(), "SYSDBA", kSenhaBancos);
    fb::TSQLConnection& primeira = conexao_.getConexao();
    EXPECT_TRUE(primeira.Connected());
    EXPECT_EQ(primeira.Params.Valor("database"), banco.Caminho());
    EXPECT_EQ(primeira.Params.Valor("ServerCharSet"), "WIN1252");
    EXPECT_EQ(primeira.Params.Valor("WaitOnLocks"), "True");

    // Kept for the process: closed, it is opened again without searching (the variables are gone).
    for (const char* nome : kVariaveis) DefinirVariavelAmbiente(nome, std::nullopt);
    primeira.Close();
    fb::TSQLConnection& segunda = conexao_.getConexao();
    EXPECT_EQ(&segunda, &primeira);
    EXPECT_TRUE(segunda.Connected());
}

// The test opens a connection of its own, asks the server's version and closes it; the instance's shared
// connection stays unopened.
TEST_F(ConexaoBanco, TesteDeConexaoMostraAVersao) {
    BancoTeste banco;
    Ambiente(banco.Caminho(), "SYSDBA", kSenhaBancos);
    const TTesteConexao teste = conexao_.TestarConexao();
    EXPECT_TRUE(teste.Conectou) << teste.Erro;
    EXPECT_TRUE(teste.VersaoServidor.starts_with("Firebird 3.")) << teste.VersaoServidor;
    EXPECT_EQ(teste.Erro, "");
    EXPECT_EQ(teste.Caminho, banco.Caminho());
    EXPECT_EQ(teste.Usuario, "SYSDBA");
    EXPECT_EQ(conexao_.getCaminho(), "");  // the instance's own parameters were not searched
    EXPECT_NE(teste.Descricao().find("Conexão estabelecida. Servidor: Firebird 3."), std::string::npos);

    // It names the client library that was loaded, with the client's own version: on Windows the one shipped
    // beside the programs, as no other is installed here.
#ifdef _WIN32
    const std::string arquivoCliente = TextoDeCaminho(PastaDoExecutavel() / "fbclient.dll");
#else
    const std::string arquivoCliente = "libfbclient.so";
#endif
    EXPECT_NE(teste.BibliotecaCliente.find(arquivoCliente), std::string::npos) << teste.BibliotecaCliente;
    EXPECT_NE(teste.BibliotecaCliente.find(" Firebird 3."), std::string::npos) << teste.BibliotecaCliente;
    EXPECT_NE(teste.Descricao().find("Biblioteca cliente: " + teste.BibliotecaCliente + "\n"), std::string::npos);
}

}  // namespace
