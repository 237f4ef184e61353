// The Windows service program under the service control manager: started as a child process, and registered,
// started, stopped and removed through the manager as an operator would.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "service/ComandoServico.h"
#include "service/RegistroEventLog.h"
#include "support/PastaTemporaria.h"
#include "support/ProcessoTeste.h"

namespace {

using namespace std::chrono_literals;

const wchar_t* const kServico = L"GeradorArquivosQueltaServico";

struct Gerenciador {
    SC_HANDLE scm = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ~Gerenciador() {
        if (scm != nullptr) CloseServiceHandle(scm);
    }
    bool Existe() const {
        SC_HANDLE s = OpenServiceW(scm, kServico, SERVICE_QUERY_STATUS);
        if (s != nullptr) CloseServiceHandle(s);
        return s != nullptr;
    }
    DWORD Estado() const {
        SC_HANDLE s = OpenServiceW(scm, kServico, SERVICE_QUERY_STATUS);
        SERVICE_STATUS estado{};
        const BOOL ok = s != nullptr && QueryServiceStatus(s, &estado);
        if (s != nullptr) CloseServiceHandle(s);
        return ok ? estado.dwCurrentState : 0;
    }
};

// Removes the service if a test left it installed (stopped first), so each test starts without it.
void Remover() {
    Gerenciador gerenciador;
    SC_HANDLE s = OpenServiceW(gerenciador.scm, kServico, SERVICE_ALL_ACCESS);
    if (s == nullptr) return;
    SERVICE_STATUS estado{};
    ControlService(s, SERVICE_CONTROL_STOP, &estado);
    for (int i = 0; i < 100 && QueryServiceStatus(s, &estado) && estado.dwCurrentState != SERVICE_STOPPED; ++i)
        std::this_thread::sleep_for(100ms);
    DeleteService(s);
    CloseServiceHandle(s);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE,
                  L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\GeradorArquivosQueltaServico");
}

class ServicoWindows : public ::testing::Test {
  protected:
    void SetUp() override { Remover(); }
    void TearDown() override { Remover(); }
};

TEST_F(ServicoWindows, InstalarSemDireitosDeAdministradorFalhaNoStderr) {
    for (const char* acao : {"/INSTALL", "/UNINSTALL"}) {
        OpcoesProcesso opcoes;
        opcoes.semAdministrador = true;
        const ResultadoProcesso r = ExecutarProcesso(QUELTA_PROGRAMA_SERVICO, {acao, "/SILENT"}, opcoes);
        EXPECT_EQ(r.codigo, 1) << acao;
        EXPECT_NE(r.erros.find("É preciso ser administrador para instalar ou remover o serviço."), std::string::npos)
            << r.erros;
        EXPECT_EQ(r.saida, "");
    }
    EXPECT_FALSE(Gerenciador().Existe());
}

TEST_F(ServicoWindows, ForaDoGerenciadorExplicaComoUsar) {
    const ResultadoProcesso r = ExecutarProcesso(QUELTA_PROGRAMA_SERVICO, {});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erros.find("instale-o com /INSTALL"), std::string::npos) << r.erros;

    const ResultadoProcesso uso = ExecutarProcesso(QUELTA_PROGRAMA_SERVICO, {"/XYZ"});
    EXPECT_EQ(uso.codigo, 2);
    EXPECT_EQ(uso.erros.find('\r'), std::string::npos) << "text-mode line ends";
}

// Runs `programa` with its standard error on a message-mode pipe, which keeps the bounds of each write call
// as a console shows each on its own; returns the writes, in order.
std::vector<std::string> EscritasNoErro(const std::string& programa,
                                        const std::vector<std::string>& argumentos) {
    const std::wstring nome = L"\\\\.\\pipe\\quelta-escritas-" + std::to_wstring(GetCurrentProcessId());
    HANDLE leitura = CreateNamedPipeW(nome.c_str(), PIPE_ACCESS_INBOUND,
                                      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 0, 1 << 16, 0, nullptr);
    EXPECT_NE(leitura, INVALID_HANDLE_VALUE);
    SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
    HANDLE escrita = CreateFileW(nome.c_str(), GENERIC_WRITE, 0, &herdavel, OPEN_EXISTING, 0, nullptr);
    HANDLE nulo = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &herdavel, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = nulo;
    inicio.hStdOutput = nulo;
    inicio.hStdError = escrita;
    std::wstring linha = L"\"" + CaminhoDeTexto(programa).native() + L"\"";
    for (const std::string& argumento : argumentos) linha += L" \"" + Largo(argumento) + L"\"";
    PROCESS_INFORMATION processo{};
    const BOOL criado = CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                       nullptr, nullptr, &inicio, &processo);
    EXPECT_TRUE(criado) << GetLastError();
    CloseHandle(escrita);
    CloseHandle(nulo);
    std::vector<std::string> escritas;
    char buffer[1 << 16];
    DWORD lidos = 0;
    while (criado && ReadFile(leitura, buffer, sizeof buffer, &lidos, nullptr))
        if (lidos > 0) escritas.emplace_back(buffer, lidos);
    if (criado) {
        EXPECT_EQ(WaitForSingleObject(processo.hProcess, 60'000), static_cast<DWORD>(WAIT_OBJECT_0));
        CloseHandle(processo.hProcess);
        CloseHandle(processo.hThread);
    }
    CloseHandle(leitura);
    return escritas;
}

// Each message of both programs reaches standard error in one write call, accents and all: a console that
// drew the halves of a UTF-8 sequence from two writes would show two unknown characters.
TEST(ConsoleWindows, CadaMensagemEmUmaEscrita) {
    PastaTemporaria pasta;
    const std::string falta = TextoDeCaminho(pasta / "Exportação não existe");
    EXPECT_EQ(EscritasNoErro(QUELTA_CLI_PROGRAMA, {"--pasta", falta}),
              std::vector<std::string>{"A pasta '" + falta + "' não existe.\n"});
    EXPECT_EQ(EscritasNoErro(QUELTA_PROGRAMA_SERVICO, {"/XYZ"}),
              std::vector<std::string>{UsoServico("GeradorArquivosQuelta_Servico")});
}

// The entries of the event log read as the message itself: message 1 of the program's message table is its
// one insertion string, line breaks included.
TEST_F(ServicoWindows, TabelaDeMensagensDoEventLog) {
    HMODULE programa = LoadLibraryExW(CaminhoDeTexto(QUELTA_PROGRAMA_SERVICO).c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(programa, nullptr);
    const std::wstring texto = Largo(TextoEntradaEventos("Falha na geração.\rEDatabaseError"));
    DWORD_PTR insercoes[] = {reinterpret_cast<DWORD_PTR>(texto.c_str())};
    wchar_t saida[512] = {};
    const DWORD tamanho = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, programa,
                                         kMensagemTexto, 0, saida, 512, reinterpret_cast<va_list*>(insercoes));
    FreeLibrary(programa);
    ASSERT_GT(tamanho, 0u) << "no message " << kMensagemTexto << ": error " << GetLastError();
    EXPECT_EQ(Utf8(saida), "Falha na geração.\r\nEDatabaseError");
}

// Both programs carry an icon, the application manifest (run as the invoker, long paths) and version
// information naming the product.
TEST(RecursosWindows, IconeManifestoEVersao) {
    for (const char* caminho : {QUELTA_PROGRAMA_SERVICO, QUELTA_CLI_PROGRAMA}) {
        const std::wstring programa = CaminhoDeTexto(caminho).native();
        HMODULE modulo = LoadLibraryExW(programa.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(modulo, nullptr) << caminho;
        const auto tipoIcones = MAKEINTRESOURCEW(14);    // RT_GROUP_ICON
        const auto tipoManifesto = MAKEINTRESOURCEW(24);  // RT_MANIFEST
        EXPECT_NE(FindResourceW(modulo, MAKEINTRESOURCEW(1), tipoIcones), nullptr) << caminho;
        HRSRC manifesto = FindResourceW(modulo, MAKEINTRESOURCEW(1), tipoManifesto);
        ASSERT_NE(manifesto, nullptr) << caminho;
        const std::string texto(static_cast<const char*>(LockResource(LoadResource(modulo, manifesto))),
                                SizeofResource(modulo, manifesto));
        EXPECT_NE(texto.find("level=\"asInvoker\""), std::string::npos) << caminho;
        EXPECT_NE(texto.find("<longPathAware"), std::string::npos) << caminho;
        EXPECT_NE(texto.find("supportedOS"), std::string::npos) << caminho;
        FreeLibrary(modulo);

        DWORD ignorado = 0;
        std::vector<char> versao(GetFileVersionInfoSizeW(programa.c_str(), &ignorado));
        ASSERT_FALSE(versao.empty()) << caminho;
        ASSERT_TRUE(GetFileVersionInfoW(programa.c_str(), 0, static_cast<DWORD>(versao.size()), versao.data()));
        wchar_t* produto = nullptr;
        UINT tamanho = 0;
        ASSERT_TRUE(VerQueryValueW(versao.data(), L"\\StringFileInfo\\041604B0\\ProductName",
                                   reinterpret_cast<void**>(&produto), &tamanho));
        EXPECT_EQ(Utf8(produto), "Gerador Arquivos Quelta");
    }
}

// A name the system does not know, or a named account without its password, is refused with the reason and
// exit code 1, before anything is installed.
TEST_F(ServicoWindows, ContaRecusadaNaoInstalaNada) {
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"/INSTALL", "/USUARIO=conta-que-não-existe", "/SENHA=x", "/SILENT"},
         "A conta '.\\conta-que-não-existe' não existe neste computador nem no domínio: "},
        {{"/INSTALL", "/USUARIO=.\\quelta", "/SILENT"},
         "A conta .\\quelta entra no Windows com a sua senha: informe-a com /SENHA=senha."},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        const ResultadoProcesso r = ExecutarProcesso(QUELTA_PROGRAMA_SERVICO, argumentos);
        EXPECT_EQ(r.codigo, 1) << mensagem;
        EXPECT_TRUE(r.erros.starts_with("Falha ao instalar o serviço ")) << r.erros;
        EXPECT_NE(r.erros.find(mensagem), std::string::npos) << r.erros;
        EXPECT_FALSE(Gerenciador().Existe()) << mensagem;
    }
}

// With /USUARIO the service runs as that account, a system account or a named one with its password; without
// it as LocalSystem. For an account other than LocalSystem the export folder the settings name is made at once
// (the account is given the right to change it and the settings folder: see ContaWindows_test).
TEST_F(ServicoWindows, InstalarComAContaPedida) {
    Gerenciador gerenciador;
    PastaTemporaria pasta("Serviço"), saida;
    const auto programa = pasta / "GeradorArquivosQuelta_Servico.exe";
    std::filesystem::copy_file(CaminhoDeTexto(QUELTA_PROGRAMA_SERVICO), programa);
    pasta.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=" +
                                           Utf8ParaWin1252(saida.ComBarra() + "Exportação\\") + "\r\n");
    wchar_t usuario[256];
    DWORD tamanho = static_cast<DWORD>(std::size(usuario));
    ASSERT_TRUE(GetUserNameW(usuario, &tamanho));
    struct Caso {
        std::vector<std::string> argumentos;
        std::string conta;
    } casos[] = {
        {{"/USUARIO=NT AUTHORITY\\LocalService"}, "NT AUTHORITY\\LocalService"},
        {{"/USUARIO=networkservice"}, "NT AUTHORITY\\NetworkService"},
        {{"/USUARIO=" + Utf8(usuario), "/SENHA=segredo"}, ".\\" + Utf8(usuario)},
        {{}, "LocalSystem"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conta);
        std::filesystem::remove_all(saida / "Exportação");
        std::vector<std::string> argumentos = {"/INSTALL", "/SILENT"};
        argumentos.insert(argumentos.end(), caso.argumentos.begin(), caso.argumentos.end());
        const ResultadoProcesso instalar = ExecutarProcesso(TextoDeCaminho(programa), argumentos);
        ASSERT_EQ(instalar.codigo, 0) << instalar.erros;
        EXPECT_EQ(instalar.erros, "");

        SC_HANDLE servico = OpenServiceW(gerenciador.scm, kServico, SERVICE_QUERY_CONFIG);
        ASSERT_NE(servico, nullptr);
        BYTE dados[8192];
        DWORD preciso = 0;
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(dados);
        EXPECT_TRUE(QueryServiceConfigW(servico, config, sizeof dados, &preciso));
        CloseServiceHandle(servico);
        EXPECT_EQ(Utf8(config->lpServiceStartName), caso.conta);
        EXPECT_EQ(std::filesystem::is_directory(saida / "Exportação"), caso.conta != "LocalSystem");

        const ResultadoProcesso desinstalar =
            ExecutarProcesso(TextoDeCaminho(programa), {"/UNINSTALL", "/SILENT"});
        ASSERT_EQ(desinstalar.codigo, 0) << desinstalar.erros;
    }
}

// Installed from a folder with accents in its name, the service is registered with its description, delayed
// start and recovery, and its event source; started, it runs; /UNINSTALL stops it first, then removes both.
TEST_F(ServicoWindows, InstalarIniciarEDesinstalarParandoAntes) {
    Gerenciador gerenciador;
    ASSERT_NE(gerenciador.scm, nullptr);
    ASSERT_FALSE(gerenciador.Existe());

    PastaTemporaria pasta("Geração Ação");
    PastaTemporaria saida;
    const auto programa = pasta / "GeradorArquivosQuelta_Servico.exe";
    std::filesystem::copy_file(CaminhoDeTexto(QUELTA_PROGRAMA_SERVICO), programa);
    // Settings whose last automatic generation lies in the future, so the service only waits.
    pasta.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nDATAULTMAGERACAOAUTOMATICA=31/12/2099\r\nCODEMPRESA=01\r\n"
                                       "CNPJFILIAL=11.111.111/0001-11\r\nCAMINHOARQUIVOS=" +
                                           Utf8ParaWin1252(saida.ComBarra() + "Exportação\\") + "\r\n");

    const ResultadoProcesso instalar = ExecutarProcesso(TextoDeCaminho(programa), {"/INSTALL", "/SILENT"});
    ASSERT_EQ(instalar.codigo, 0) << instalar.erros;
    EXPECT_EQ(instalar.erros, "");

    SC_HANDLE servico = OpenServiceW(gerenciador.scm, kServico, SERVICE_ALL_ACCESS);
    ASSERT_NE(servico, nullptr);
    BYTE dados[8192];
    DWORD preciso = 0;
    ASSERT_TRUE(QueryServiceConfigW(servico, reinterpret_cast<QUERY_SERVICE_CONFIGW*>(dados), sizeof dados, &preciso));
    const auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(dados);
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(Utf8(config->lpBinaryPathName), "\"" + TextoDeCaminho(programa) + "\"");
    ASSERT_TRUE(QueryServiceConfig2W(servico, SERVICE_CONFIG_DESCRIPTION, dados, sizeof dados, &preciso));
    EXPECT_NE(Utf8(reinterpret_cast<SERVICE_DESCRIPTIONW*>(dados)->lpDescription).find("sell-out"), std::string::npos);
    // Wine has no delayed start (ERROR_INVALID_LEVEL); Windows must report it on.
    if (QueryServiceConfig2W(servico, SERVICE_CONFIG_DELAYED_AUTO_START_INFO, dados, sizeof dados, &preciso))
        EXPECT_TRUE(reinterpret_cast<SERVICE_DELAYED_AUTO_START_INFO*>(dados)->fDelayedAutostart);
    else
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
    // Nor does wine keep recovery actions.
    if (QueryServiceConfig2W(servico, SERVICE_CONFIG_FAILURE_ACTIONS, dados, sizeof dados, &preciso)) {
        const auto* falhas = reinterpret_cast<SERVICE_FAILURE_ACTIONSW*>(dados);
        ASSERT_GE(falhas->cActions, 1u);
        EXPECT_EQ(falhas->lpsaActions[0].Type, SC_ACTION_RESTART);
    } else {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
    }

    wchar_t arquivoMensagens[1024] = {};
    DWORD tamanho = sizeof arquivoMensagens;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE,
                           L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\GeradorArquivosQueltaServico",
                           L"EventMessageFile", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, arquivoMensagens,
                           &tamanho),
              ERROR_SUCCESS);
    EXPECT_EQ(Utf8(arquivoMensagens), TextoDeCaminho(programa));

    ASSERT_TRUE(StartServiceW(servico, 0, nullptr)) << GetLastError();
    const auto limite = std::chrono::steady_clock::now() + 30s;
    while (gerenciador.Estado() != SERVICE_RUNNING && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gerenciador.Estado(), static_cast<DWORD>(SERVICE_RUNNING));
    CloseServiceHandle(servico);
    // The start created the output folder the settings name, accents and all.
    EXPECT_TRUE(std::filesystem::is_directory(saida / "Exportação"));

    const ResultadoProcesso desinstalar = ExecutarProcesso(TextoDeCaminho(programa), {"/UNINSTALL", "/SILENT"});
    EXPECT_EQ(desinstalar.codigo, 0) << desinstalar.erros;
    EXPECT_FALSE(gerenciador.Existe());
    EXPECT_NE(RegGetValueW(HKEY_LOCAL_MACHINE,
                           L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\GeradorArquivosQueltaServico",
                           L"EventMessageFile", RRF_RT_REG_EXPAND_SZ, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

}  // namespace
