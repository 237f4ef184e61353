// The Windows shell: the program as a service of the service control manager, errors in the event log;
// "/INSTALL" and "/UNINSTALL" register and remove it, "/USUARIO=" (with "/SENHA=") names the account it runs
// as (LocalSystem without it). The module's start and its ticks run on the service's own thread, one tick at
// a time, until the manager asks for a stop.
#ifdef _WIN32

#include <windows.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/UConfig.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Cancelamento.h"
#include "platform/Console.h"
#include "platform/ContaWindows.h"
#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"
#include "service/AplicacaoServico.h"
#include "service/ComandoServico.h"
#include "service/ContaServico.h"
#include "service/MotorExportacao.h"
#include "service/ParadaServico.h"
#include "service/RegistroEventLog.h"
#include "service/RegistroEventos.h"
#include "service/RegistroSemRepeticao.h"
#include "service/Servico.h"
#include "service/svcQuelta.h"

namespace {

using Modulo = TGeradorArquivosQueltaServico;

constexpr const char* kDescricao =
    "Gera todos os dias os arquivos de sell-out da Quelta a partir do banco de dados do ERP.";
constexpr const char* kSemDireitos =
    "É preciso ser administrador para instalar ou remover o serviço. Abra o Prompt de Comando com "
    "\"Executar como administrador\" e repita o comando.";

[[noreturn]] void FalharSistema(const std::string& acao, DWORD erro) {
    if (erro == ERROR_ACCESS_DENIED) throw Exception(kSemDireitos);
    throw Exception(acao + ": " + MensagemDoSistema(erro));
}

bool Administrador() {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administradores = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administradores))
        return false;
    BOOL membro = FALSE;
    if (!CheckTokenMembership(nullptr, administradores, &membro)) membro = FALSE;
    FreeSid(administradores);
    return membro != FALSE;
}

struct Chaves {
    SC_HANDLE gerenciador = nullptr;
    SC_HANDLE servico = nullptr;
    ~Chaves() {
        if (servico != nullptr) CloseServiceHandle(servico);
        if (gerenciador != nullptr) CloseServiceHandle(gerenciador);
    }
};

// Description, a delayed automatic start (after the database server that starts with the system) and a
// restart after a failure: after 1 minute, twice, then every 5 minutes; the count starts over after a day.
void Configurar(SC_HANDLE servico) {
    std::wstring descricao = Largo(kDescricao);
    SERVICE_DESCRIPTIONW textoDescricao{descricao.data()};
    if (!ChangeServiceConfig2W(servico, SERVICE_CONFIG_DESCRIPTION, &textoDescricao))
        FalharSistema("Não foi possível definir a descrição do serviço", GetLastError());

    // A system without delayed starts (ERROR_INVALID_LEVEL) starts the service with the others.
    SERVICE_DELAYED_AUTO_START_INFO atrasado{TRUE};
    if (!ChangeServiceConfig2W(servico, SERVICE_CONFIG_DELAYED_AUTO_START_INFO, &atrasado) &&
        GetLastError() != ERROR_INVALID_LEVEL)
        FalharSistema("Não foi possível definir o início atrasado do serviço", GetLastError());

    SC_ACTION acoes[] = {{SC_ACTION_RESTART, 60'000}, {SC_ACTION_RESTART, 60'000}, {SC_ACTION_RESTART, 300'000}};
    SERVICE_FAILURE_ACTIONSW falhas{};
    falhas.dwResetPeriod = 24 * 60 * 60;
    falhas.cActions = static_cast<DWORD>(std::size(acoes));
    falhas.lpsaActions = acoes;
    if (!ChangeServiceConfig2W(servico, SERVICE_CONFIG_FAILURE_ACTIONS, &falhas))
        FalharSistema("Não foi possível definir a recuperação do serviço", GetLastError());
    // A stop with an error code (a failed start) counts as a failure too, not only a crash.
    SERVICE_FAILURE_ACTIONS_FLAG comErro{TRUE};
    ChangeServiceConfig2W(servico, SERVICE_CONFIG_FAILURE_ACTIONS_FLAG, &comErro);
}

// The folders the service writes to: the settings folder (ConfigQuelta.ini, the run lock, the history) and
// the export folder the settings name (CAMINHOARQUIVOS), made now when missing, as the service would make it.
std::vector<std::filesystem::path> PastasDoServico(const std::string& pasta) {
    const std::filesystem::path configuracao =
        std::filesystem::absolute(TFuncoesQuelta::PastaDaConfiguracao(pasta));
    std::vector<std::filesystem::path> pastas{configuracao};
    TConfig config;
    TFuncoesQuelta::LerConfiguracao(config, pasta);  // without the file the export folder stays empty
    if (config.CaminhoArquivos.empty()) return pastas;
    const std::filesystem::path arquivos = CaminhoDeTexto(
        TFuncoesQuelta::PastaDosArquivos(config.CaminhoArquivos, TextoDeCaminho(configuracao)));
    std::error_code erro;
    std::filesystem::create_directories(arquivos, erro);
    if (erro)
        throw EInOutError("Não foi possível criar a pasta dos arquivos '" + TextoDeCaminho(arquivos) + "': " +
                          (erro.category() == std::system_category()
                               ? MensagemDoSistema(static_cast<DWORD>(erro.value()))
                               : erro.message()));
    pastas.push_back(arquivos);
    return pastas;
}

// The SID of the account the service runs as; none for LocalSystem.
std::optional<TSid> SidDoServico(const TContaServico& conta) {
    switch (conta.tipo) {
        case TContaServico::Tipo::SistemaLocal:
            return std::nullopt;
        case TContaServico::Tipo::ServicoLocal:
            return SidEmbutido(TContaEmbutida::ServicoLocal);
        case TContaServico::Tipo::ServicoRede:
            return SidEmbutido(TContaEmbutida::ServicoRede);
        case TContaServico::Tipo::Nomeada:
            break;
    }
    return SidDaConta(conta.nome);
}

// Registers the service to run as `conta`. An account other than LocalSystem gets the right to change the
// service's folders (and a named one the right to log on as a service); a name the system does not know is
// refused before anything is installed.
void Instalar(const TContaServico& conta, const std::string& pasta) {
    if (!Administrador()) throw Exception(kSemDireitos);
    const std::optional<TSid> sid = SidDoServico(conta);
    const std::vector<std::filesystem::path> pastas =
        sid ? PastasDoServico(pasta) : std::vector<std::filesystem::path>{};
    const std::wstring nomeConta = Largo(conta.nome), senha = Largo(conta.senha);
    wchar_t caminho[MAX_PATH * 4];
    const DWORD tamanho = GetModuleFileNameW(nullptr, caminho, static_cast<DWORD>(std::size(caminho)));
    if (tamanho == 0 || tamanho >= std::size(caminho))
        FalharSistema("Não foi possível obter o caminho do programa", GetLastError());
    const std::wstring executavel(caminho, tamanho);
    const std::wstring comando = L"\"" + executavel + L"\"";

    Chaves chaves;
    chaves.gerenciador = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE);
    if (chaves.gerenciador == nullptr)
        FalharSistema("Não foi possível abrir o gerenciador de serviços", GetLastError());
    chaves.servico = CreateServiceW(chaves.gerenciador, Largo(Modulo::Name).c_str(),
                                    Largo(Modulo::DisplayName).c_str(), SERVICE_ALL_ACCESS,
                                    SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                                    comando.c_str(), nullptr, nullptr, nullptr,
                                    sid ? nomeConta.c_str() : nullptr, sid ? senha.c_str() : nullptr);
    if (chaves.servico == nullptr) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_SERVICE_EXISTS) throw Exception("O serviço já está instalado.");
        FalharSistema("Não foi possível criar o serviço", erro);
    }
    try {
        Configurar(chaves.servico);
        for (const std::filesystem::path& pasta : pastas) ConcederModificacao(pasta, *sid);
        if (conta.tipo == TContaServico::Tipo::Nomeada) ConcederLogonComoServico(*sid);
        RegistrarFonteEventos(kFonteEventos, std::filesystem::path(executavel));
    } catch (...) {
        DeleteService(chaves.servico);
        throw;
    }
}

// Asks a running service to stop and waits (up to a minute) until it has.
void Parar(SC_HANDLE servico) {
    SERVICE_STATUS estado{};
    if (!QueryServiceStatus(servico, &estado))
        FalharSistema("Não foi possível consultar o serviço", GetLastError());
    if (estado.dwCurrentState == SERVICE_STOPPED) return;
    if (estado.dwCurrentState != SERVICE_STOP_PENDING && !ControlService(servico, SERVICE_CONTROL_STOP, &estado)) {
        const DWORD erro = GetLastError();
        if (erro != ERROR_SERVICE_NOT_ACTIVE) FalharSistema("Não foi possível parar o serviço", erro);
        return;
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (QueryServiceStatus(servico, &estado) && estado.dwCurrentState != SERVICE_STOPPED) {
        if (std::chrono::steady_clock::now() > limite) throw Exception("O serviço não parou em um minuto.");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

void Desinstalar() {
    if (!Administrador()) throw Exception(kSemDireitos);
    Chaves chaves;
    chaves.gerenciador = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (chaves.gerenciador == nullptr)
        FalharSistema("Não foi possível abrir o gerenciador de serviços", GetLastError());
    chaves.servico = OpenServiceW(chaves.gerenciador, Largo(Modulo::Name).c_str(),
                                  SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE);
    if (chaves.servico == nullptr) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_SERVICE_DOES_NOT_EXIST) throw Exception("O serviço não está instalado.");
        FalharSistema("Não foi possível abrir o serviço", erro);
    }
    Parar(chaves.servico);
    if (!DeleteService(chaves.servico)) FalharSistema("Não foi possível remover o serviço", GetLastError());
    CloseServiceHandle(chaves.servico);
    chaves.servico = nullptr;
    RemoverFonteEventos(kFonteEventos);
    // The manager removes the service once every handle to it is closed, the stopped process's too; until then
    // a new /INSTALL would fail. Waited for a few seconds, without an error if it takes longer.
    for (int vez = 0; vez < 50; ++vez) {
        SC_HANDLE ainda = OpenServiceW(chaves.gerenciador, Largo(Modulo::Name).c_str(), SERVICE_QUERY_STATUS);
        if (ainda == nullptr) break;
        CloseServiceHandle(ainda);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

void Mostrar(const std::string& texto, UINT icone) {
    MessageBoxW(nullptr, Largo(texto).c_str(), Largo(Modulo::DisplayName).c_str(), MB_OK | icone);
}

// With /SILENT nothing is shown: errors go to standard error. Without it a message box tells the outcome.
int Registrar(const TComandoServico& comando, const std::string& pasta) {
    const bool instalar = comando.acao == TComandoServico::Acao::Instalar;
    std::string instalado = "Serviço instalado com sucesso.";
    try {
        if (instalar) {
            const TContaServico conta = ContaDoServico(comando.usuario, comando.senha);
            Instalar(conta, pasta);
            if (!conta.nome.empty())
                instalado = "Serviço instalado com sucesso, com a conta " + conta.nome + ".";
        } else {
            Desinstalar();
        }
    } catch (const std::exception& erro) {
        const std::string texto = std::string(instalar ? "Falha ao instalar o serviço "
                                                       : "Falha ao desinstalar o serviço ") +
                                  Modulo::DisplayName + ": " + erro.what();
        if (comando.silencioso) {
            SaidaErro() << texto << "\n";
        } else {
            Mostrar(texto, MB_ICONERROR);
        }
        return 1;
    }
    if (!comando.silencioso)
        Mostrar(instalar ? instalado : "Serviço desinstalado com sucesso.", MB_ICONINFORMATION);
    return 0;
}

// The running service: its status towards the manager.
SERVICE_STATUS_HANDLE gEstado = nullptr;
SERVICE_STATUS gStatus{};
std::mutex gTravaStatus;
// Cancelled by a stop or shutdown: it ends the wait between ticks and the export run in progress.
TCancelamento gParada;
int gCodigoSaida = 0;
// The program's folder, for ServiceMain: the manager calls it with no context of ours.
std::string gPasta;

// How long the manager is told to wait for the next checkpoint; a pending stop reports one every second.
constexpr DWORD kEsperaMs = 3000;

void Informar(DWORD estado, DWORD codigoServico = 0, DWORD checkpoint = 0) {
    const std::lock_guard<std::mutex> guarda(gTravaStatus);
    gStatus.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    gStatus.dwCurrentState = estado;
    gStatus.dwControlsAccepted = estado == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    gStatus.dwWin32ExitCode = codigoServico != 0 ? ERROR_SERVICE_SPECIFIC_ERROR : NO_ERROR;
    gStatus.dwServiceSpecificExitCode = codigoServico;
    const bool pendente = estado == SERVICE_START_PENDING || estado == SERVICE_STOP_PENDING;
    gStatus.dwWaitHint = pendente ? kEsperaMs : 0;
    gStatus.dwCheckPoint = pendente ? checkpoint : 0;
    SetServiceStatus(gEstado, &gStatus);
}

TParadaServico gPedidoParada(gParada, [](unsigned checkpoint) { Informar(SERVICE_STOP_PENDING, 0, checkpoint); },
                             1000);

DWORD WINAPI Controle(DWORD controle, DWORD, void*, void*) {
    switch (controle) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN:
            gPedidoParada.Pedir();
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void Parou(DWORD codigoServico) {
    gPedidoParada.Concluir();
    gCodigoSaida = codigoServico != 0 ? 1 : 0;
    Informar(SERVICE_STOPPED, codigoServico);
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
    gEstado = RegisterServiceCtrlHandlerExW(Largo(Modulo::Name).c_str(), Controle, nullptr);
    if (gEstado == nullptr) return;
    Informar(SERVICE_START_PENDING, 0, 1);

    TRegistroEventLog eventLog;
    TRegistroSemRepeticao registro(eventLog);
    try {
        TMotorQuelta motor(gPasta, gParada, nullptr, &eventLog);
        Modulo modulo(motor);
        TAplicacaoServico aplicacao(modulo, registro);
        if (!aplicacao.Iniciar()) return Parou(1);
        Informar(SERVICE_RUNNING);
        RegistrarClienteFirebird(eventLog);
        aplicacao.Executar([](int ms) { return gParada.Esperar(ms); });
    } catch (const std::exception& erro) {
        registro.Erro(erro.what());
        return Parou(1);
    }
    Parou(0);
}

}  // namespace

int ExecutarServico(int argc, char** argv, const std::string& pasta) {
    const TComandoServico comando = LerComandoServico(ArgumentosDoPrograma(argc, argv));
    switch (comando.acao) {
        case TComandoServico::Acao::Invalido:
            SaidaErro() << UsoServico("GeradorArquivosQuelta_Servico");
            return 2;
        case TComandoServico::Acao::Instalar:
        case TComandoServico::Acao::Desinstalar:
            return Registrar(comando, pasta);
        case TComandoServico::Acao::Executar:
            break;
    }
    gPasta = pasta;
    std::wstring nome = Largo(Modulo::Name);
    SERVICE_TABLE_ENTRYW tabela[] = {{nome.data(), ServiceMain}, {nullptr, nullptr}};
    if (!StartServiceCtrlDispatcherW(tabela)) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT) {
            SaidaErro() << "Este programa é o serviço " << Modulo::DisplayName
                      << ": instale-o com /INSTALL e inicie-o pelos Serviços do Windows.\n";
        } else {
            SaidaErro() << MensagemDoSistema(erro) << "\n";
        }
        return 1;
    }
    return gCodigoSaida;
}

#endif
