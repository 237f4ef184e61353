// IControleServico: the service operations the window needs around a change of settings (is it installed,
// start it, stop it, let it write into the new export folder), abstract so that tests can use a fake. systemd
// on Linux, the service control manager on Windows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/UnidadeSystemd.h"

// The service the window stops and starts.
inline constexpr const char* kNomeServico = "GeradorArquivosQueltaServico";

// `maquina` empty means this machine. Start and stop wait until the service has reached the state or stopped
// advancing towards it; none of them raises: a failure is a false result.
class IControleServico {
public:
    virtual ~IControleServico() = default;
    virtual bool ServicoInstalado(const std::string& maquina, const std::string& servico) = 0;
    virtual bool IniciarServico(const std::string& maquina, const std::string& servico) = 0;
    virtual bool PararServico(const std::string& maquina, const std::string& servico) = 0;
    // Whether the service is running now (false also when it is not installed or cannot be asked).
    virtual bool ServicoEmExecucao(const std::string& maquina, const std::string& servico) = 0;
    // Makes the saved export folder `pasta` one the installed service on this machine may write into, before
    // it starts again: "" when done (or nothing to do), else the reason it could not be done. Service
    // managers that do not confine the service have nothing to do.
    virtual std::string AtualizarPastaArquivos(const std::string& /*pasta*/) { return {}; }
};

// systemd through systemctl, on the system unit `servico` + ".service" (a remote machine through -H).
class TControleServicoSystemd : public IControleServico {
public:
    // Runs systemctl with the arguments and returns what it wrote on its standard output, or nothing when it
    // could not be run or did not finish.
    using Executor = std::function<std::optional<std::string>(const std::vector<std::string>& argumentos)>;

    // Runs the real systemctl; the command and the unit are found as TConfiguracaoSystemd::DoAmbiente says
    // (QUELTA_SYSTEMCTL), for every operation.
    TControleServicoSystemd();
    explicit TControleServicoSystemd(Executor executor,
                                     TConfiguracaoSystemd configuracao = TConfiguracaoSystemd::DoAmbiente())
        : executor_(std::move(executor)), configuracao_(std::move(configuracao)) {}

    // Installed: systemd knows the unit (LoadState "loaded"). Started: "active" after the start job.
    // Stopped: "inactive" or "failed" after the stop job. Running: is-active says "active" (systemd's
    // ActiveState).
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override;
    bool IniciarServico(const std::string& maquina, const std::string& servico) override;
    bool PararServico(const std::string& maquina, const std::string& servico) override;
    bool ServicoEmExecucao(const std::string& maquina, const std::string& servico) override;
    // The unit's drop-in names `pasta` and systemd is reloaded, through the same code as the service program's
    // /INSTALL (a missing folder is created for the service's account). Needs the rights root has over the unit
    // folder; the confined service cannot do it itself.
    std::string AtualizarPastaArquivos(const std::string& pasta) override;

private:
    std::optional<std::string> Executar(const std::string& maquina,
                                        std::vector<std::string> argumentos) const;
    std::string Estado(const std::string& maquina, const std::string& servico) const;

    Executor executor_;
    TConfiguracaoSystemd configuracao_;
};

#ifdef _WIN32
// The Windows service control manager.
class TControleServicoWindows : public IControleServico {
public:
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override;
    bool IniciarServico(const std::string& maquina, const std::string& servico) override;
    bool PararServico(const std::string& maquina, const std::string& servico) override;
    // QueryServiceStatus says SERVICE_RUNNING.
    bool ServicoEmExecucao(const std::string& maquina, const std::string& servico) override;
};
#endif

// The controller of this platform.
std::unique_ptr<IControleServico> CriarControleServico();
