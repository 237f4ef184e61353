/*
 * Provides two service controllers behind IControleServico. On Linux, TControleServicoSystemd
 * sends systemctl verbs through an executor closure. It adds -H for a remote machine and confirms
 * a start or stop by reading is-active afterwards. On Windows, TControleServicoWindows opens the
 * service control manager and the service through closing handles, and polls the status until the
 * target state. CriarControleServico returns the one built for the platform.
 */
#include "desktop/UControleServico.h"

#include <QProcess>
#include <QStringList>

#include "platform/Texto.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// For example, "abc" becomes "abc.service".
std::string Unidade(const std::string& servico) { return servico + ".service"; }

// systemctl start and stop wait for their job; a stop may take as long as the unit's stop timeout.
constexpr int kTempoMaximoMs = 180000;

// Runs `comando` (systemctl, as the configuration names it) with the arguments.
std::optional<std::string> ExecutarSystemctl(const std::string& comando, const std::vector<std::string>& argumentos) {
    QStringList lista;
    for (const auto& argumento : argumentos) lista << QString::fromStdString(argumento);
    QProcess processo;
    processo.start(QString::fromStdString(comando), lista);
    // On a failed start or a timeout the process is killed and waited for, so the QProcess is not
    // destroyed while it is still running.
    if (!processo.waitForStarted() || !processo.waitForFinished(kTempoMaximoMs)) {
        processo.kill();
        processo.waitForFinished();
        return std::nullopt;
    }
    // A crash gives nothing. A normal exit with a non-zero code still returns its output, which is
    // how is-active can report "inactive" or "failed".
    if (processo.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return processo.readAllStandardOutput().toStdString();
}

}  // namespace

// The configuration is read from the environment once. The closure captures a copy of the command,
// so it keeps the systemctl named at construction.
TControleServicoSystemd::TControleServicoSystemd() : configuracao_(TConfiguracaoSystemd::DoAmbiente()) {
    // The same systemctl as the folder update's.
    executor_ = [comando = configuracao_.systemctl](const std::vector<std::string>& argumentos) {
        return ExecutarSystemctl(comando, argumentos);
    };
}

std::optional<std::string> TControleServicoSystemd::Executar(const std::string& maquina,
                                                             std::vector<std::string> argumentos) const {
    // A blank or whitespace-only machine means the local host. With "srv1", the arguments become
    // -H srv1 is-active abc.service.
    if (!Trim(maquina).empty()) argumentos.insert(argumentos.begin(), {"-H", maquina});
    return executor_(argumentos);
}

std::string TControleServicoSystemd::Estado(const std::string& maquina, const std::string& servico) const {
    const auto saida = Executar(maquina, {"is-active", Unidade(servico)});
    // A failed run yields "", which matches none of the states callers compare with.
    return saida ? Trim(*saida) : std::string();
}

bool TControleServicoSystemd::ServicoInstalado(const std::string& maquina, const std::string& servico) {
    // Only a LoadState of "loaded" counts as installed; any other answer, or a failed run, gives
    // false.
    const auto saida = Executar(maquina, {"show", "--property=LoadState", "--value", Unidade(servico)});
    return saida && Trim(*saida) == "loaded";
}

bool TControleServicoSystemd::IniciarServico(const std::string& maquina, const std::string& servico) {
    if (!Executar(maquina, {"start", Unidade(servico)})) return false;
    // The start command must complete, and the unit must then read as active.
    return Estado(maquina, servico) == "active";
}

bool TControleServicoSystemd::PararServico(const std::string& maquina, const std::string& servico) {
    if (!Executar(maquina, {"stop", Unidade(servico)})) return false;
    const std::string estado = Estado(maquina, servico);
    // A unit that ended in "failed" is no longer running, so it also counts as stopped.
    return estado == "inactive" || estado == "failed";
}

bool TControleServicoSystemd::ServicoEmExecucao(const std::string& maquina, const std::string& servico) {
    return Estado(maquina, servico) == "active";
}

std::string TControleServicoSystemd::AtualizarPastaArquivos(const std::string& pasta) {
#ifdef _WIN32
    (void)pasta;
    // Empty text means no error.
    return {};  // the systemd unit code is Linux's
#else
    try {
        ::AtualizarPastaArquivos(configuracao_, pasta);
        return {};
    } catch (const std::exception& erro) {
        // Errors come back as their message, while empty text means success.
        return erro.what();
    }
#endif
}

#ifdef _WIN32

namespace {

// Owns one service handle and closes it on destruction. It cannot be copied, so the handle is
// closed exactly once.
class Handle {
public:
    explicit Handle(SC_HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != nullptr) CloseServiceHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SC_HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    SC_HANDLE h_;
};

// Requests the change and waits, polling with the service's wait hint (at least 100 ms), until the service
// reaches `alvo` or stops advancing its checkpoint (a stalled service would otherwise be waited for forever).
// True when the last state read is `alvo`.
bool Conduzir(const std::string& maquina, const std::string& servico, DWORD acesso, DWORD alvo,
              bool iniciar) {
    const std::wstring nomeMaquina = Largo(maquina);
    Handle gerenciador(
        OpenSCManagerW(nomeMaquina.empty() ? nullptr : nomeMaquina.c_str(), nullptr, SC_MANAGER_CONNECT));
    if (!gerenciador) return false;
    Handle servicoAberto(
        OpenServiceW(gerenciador.get(), Largo(servico).c_str(), acesso | SERVICE_QUERY_STATUS));
    if (!servicoAberto) return false;
    SERVICE_STATUS status{};
    const BOOL pedido = iniciar ? StartServiceW(servicoAberto.get(), 0, nullptr)
                                : ControlService(servicoAberto.get(), SERVICE_CONTROL_STOP, &status);
    // Any failure to send the request or read the first status gives false without waiting.
    if (!pedido || !QueryServiceStatus(servicoAberto.get(), &status)) return false;
    while (status.dwCurrentState != alvo) {
        const DWORD checkpoint = status.dwCheckPoint;
        // A wait hint of 0 sleeps 100 ms, while one of 3000 sleeps 3 s.
        Sleep(status.dwWaitHint < 100 ? 100 : status.dwWaitHint);
        if (!QueryServiceStatus(servicoAberto.get(), &status)) break;
        // A checkpoint that does not grow, for example 2 and then 2 again, ends the wait, and the
        // state read last decides the result.
        if (status.dwCurrentState != alvo && status.dwCheckPoint <= checkpoint) break;
    }
    return status.dwCurrentState == alvo;
}

}  // namespace

bool TControleServicoWindows::ServicoInstalado(const std::string& maquina, const std::string& servico) {
    const std::wstring nomeMaquina = Largo(maquina);
    Handle gerenciador(
        OpenSCManagerW(nomeMaquina.empty() ? nullptr : nomeMaquina.c_str(), nullptr, SC_MANAGER_CONNECT));
    if (!gerenciador) return false;
    Handle servicoAberto(OpenServiceW(gerenciador.get(), Largo(servico).c_str(), SERVICE_QUERY_STATUS));
    // Being able to open the service with query access counts as installed. Any failure to open it
    // gives false.
    return static_cast<bool>(servicoAberto);
}

bool TControleServicoWindows::IniciarServico(const std::string& maquina, const std::string& servico) {
    return Conduzir(maquina, servico, SERVICE_START, SERVICE_RUNNING, true);
}

bool TControleServicoWindows::PararServico(const std::string& maquina, const std::string& servico) {
    return Conduzir(maquina, servico, SERVICE_STOP, SERVICE_STOPPED, false);
}

bool TControleServicoWindows::ServicoEmExecucao(const std::string& maquina, const std::string& servico) {
    const std::wstring nomeMaquina = Largo(maquina);
    Handle gerenciador(
        OpenSCManagerW(nomeMaquina.empty() ? nullptr : nomeMaquina.c_str(), nullptr, SC_MANAGER_CONNECT));
    if (!gerenciador) return false;
    Handle servicoAberto(OpenServiceW(gerenciador.get(), Largo(servico).c_str(), SERVICE_QUERY_STATUS));
    SERVICE_STATUS status{};
    // The status is queried only when the service opened.
    return servicoAberto && QueryServiceStatus(servicoAberto.get(), &status) &&
           status.dwCurrentState == SERVICE_RUNNING;
}

std::unique_ptr<IControleServico> CriarControleServico() {
    return std::make_unique<TControleServicoWindows>();
}

#else

std::unique_ptr<IControleServico> CriarControleServico() {
    return std::make_unique<TControleServicoSystemd>();
}

#endif
