// The Windows shell: the program as a service of the service control manager, errors in the event log;
// "/INSTALL" and "/UNINSTALL" register and remove it. The module's start and its ticks run on the service's
// own thread, one tick at a time, until the manager asks for a stop.
#ifdef _WIN32

#include <windows.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "service/AplicacaoServico.h"
#include "service/ComandoServico.h"
#include "service/MotorExportacao.h"
#include "service/RegistroEventos.h"
#include "service/RegistroSemRepeticao.h"
#include "service/Servico.h"
#include "service/svcQuelta.h"
#include "platform/Cancelamento.h"

namespace {

using Modulo = TGeradorArquivosQueltaServico;

std::wstring Largo(const std::string& texto) {
    if (texto.empty()) return {};
    const int tamanho =
        MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring largo(tamanho, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), largo.data(), tamanho);
    return largo;
}

std::string MensagemSistema(DWORD codigo) {
    char* texto = nullptr;
    FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        codigo, 0, reinterpret_cast<char*>(&texto), 0, nullptr);
    std::string mensagem = texto != nullptr ? texto : "erro " + std::to_string(codigo);
    LocalFree(texto);
    return mensagem;
}

class TRegistroEventLog : public IRegistroEventos {
  public:
    TRegistroEventLog() : fonte_(RegisterEventSourceW(nullptr, Largo(Modulo::Name).c_str())) {}
    ~TRegistroEventLog() override {
        if (fonte_ != nullptr) DeregisterEventSource(fonte_);
    }
    void Erro(const std::string& mensagem) noexcept override {
        if (fonte_ == nullptr) return;
        const std::wstring texto = Largo(mensagem);
        const wchar_t* textos[] = {texto.c_str()};
        ReportEventW(fonte_, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, textos, nullptr);
    }

  private:
    HANDLE fonte_;
};

struct Chaves {
    SC_HANDLE gerenciador = nullptr;
    SC_HANDLE servico = nullptr;
    ~Chaves() {
        if (servico != nullptr) CloseServiceHandle(servico);
        if (gerenciador != nullptr) CloseServiceHandle(gerenciador);
    }
};

void Instalar() {
    wchar_t programa[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, programa, static_cast<DWORD>(std::size(programa)));
    const std::wstring comando = L"\"" + std::wstring(programa) + L"\"";
    Chaves chaves;
    chaves.gerenciador = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE);
    if (chaves.gerenciador == nullptr) throw std::runtime_error(MensagemSistema(GetLastError()));
    chaves.servico =
        CreateServiceW(chaves.gerenciador, Largo(Modulo::Name).c_str(), Largo(Modulo::DisplayName).c_str(),
                       SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                       SERVICE_ERROR_NORMAL, comando.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    if (chaves.servico == nullptr) throw std::runtime_error(MensagemSistema(GetLastError()));
}

void Desinstalar() {
    Chaves chaves;
    chaves.gerenciador = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (chaves.gerenciador == nullptr) throw std::runtime_error(MensagemSistema(GetLastError()));
    chaves.servico = OpenServiceW(chaves.gerenciador, Largo(Modulo::Name).c_str(), DELETE);
    if (chaves.servico == nullptr || !DeleteService(chaves.servico))
        throw std::runtime_error(MensagemSistema(GetLastError()));
}

void Mostrar(const std::string& texto, UINT icone) {
    MessageBoxW(nullptr, Largo(texto).c_str(), Largo(Modulo::DisplayName).c_str(), MB_OK | icone);
}

int Registrar(const TComandoServico& comando) {
    const bool instalar = comando.acao == TComandoServico::Acao::Instalar;
    try {
        instalar ? Instalar() : Desinstalar();
    } catch (const std::exception& erro) {
        Mostrar(std::string(instalar ? "Falha ao instalar o serviço " : "Falha ao desinstalar o serviço ") +
                    Modulo::DisplayName + ": " + erro.what(),
                MB_ICONERROR);
        return 1;
    }
    if (!comando.silencioso)
        Mostrar(instalar ? "Serviço instalado com sucesso." : "Serviço desinstalado com sucesso.",
                MB_ICONINFORMATION);
    return 0;
}

// The running service: its status towards the manager and the event that ends the tick loop.
SERVICE_STATUS_HANDLE gEstado = nullptr;
SERVICE_STATUS gStatus{};
// Cancelled by a stop or shutdown: it ends the wait between ticks and the export run in progress.
TCancelamento gParada;
int gCodigoSaida = 0;

void Informar(DWORD estado, DWORD codigoServico = 0) {
    gStatus.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    gStatus.dwCurrentState = estado;
    gStatus.dwControlsAccepted =
        estado == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    gStatus.dwWin32ExitCode = codigoServico != 0 ? ERROR_SERVICE_SPECIFIC_ERROR : NO_ERROR;
    gStatus.dwServiceSpecificExitCode = codigoServico;
    const bool pendente = estado == SERVICE_START_PENDING || estado == SERVICE_STOP_PENDING;
    gStatus.dwWaitHint = pendente ? Modulo::WaitHint : 0;
    gStatus.dwCheckPoint = pendente ? gStatus.dwCheckPoint + 1 : 0;
    SetServiceStatus(gEstado, &gStatus);
}

DWORD WINAPI Controle(DWORD controle, DWORD, void*, void*) {
    switch (controle) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN:
            Informar(SERVICE_STOP_PENDING);
            gParada.Cancelar();
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
    gEstado = RegisterServiceCtrlHandlerExW(Largo(Modulo::Name).c_str(), Controle, nullptr);
    if (gEstado == nullptr) return;
    Informar(SERVICE_START_PENDING);

    TRegistroEventLog eventLog;
    TRegistroSemRepeticao registro(eventLog);
    try {
        TMotorQuelta motor(gParada);
        Modulo modulo(motor);
        TAplicacaoServico aplicacao(modulo, registro);
        if (!aplicacao.Iniciar()) {
            gCodigoSaida = 1;
            Informar(SERVICE_STOPPED, 1);
            return;
        }
        Informar(SERVICE_RUNNING);
        aplicacao.Executar(
            [](int ms) { return gParada.Esperar(ms); });
    } catch (const std::exception& erro) {
        registro.Erro(erro.what());
        gCodigoSaida = 1;
        Informar(SERVICE_STOPPED, 1);
        return;
    }
    Informar(SERVICE_STOPPED);
}

}  // namespace

int ExecutarServico(int argc, char** argv) {
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    const TComandoServico comando = LerComandoServico(argumentos);
    switch (comando.acao) {
        case TComandoServico::Acao::Invalido:
            std::cerr << UsoServico(std::filesystem::path(argv[0]).filename().string());
            return 2;
        case TComandoServico::Acao::Instalar:
        case TComandoServico::Acao::Desinstalar:
            return Registrar(comando);
        case TComandoServico::Acao::Executar:
            break;
    }
    std::wstring nome = Largo(Modulo::Name);
    SERVICE_TABLE_ENTRYW tabela[] = {{nome.data(), ServiceMain}, {nullptr, nullptr}};
    if (!StartServiceCtrlDispatcherW(tabela)) {
        std::cerr << MensagemSistema(GetLastError()) << "\n";
        return 1;
    }
    return gCodigoSaida;
}

#endif
