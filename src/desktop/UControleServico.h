// IControleServico: the three service operations the window needs around a change of settings (is it
// installed, start it, stop it), abstract so that tests can use a fake. systemd on Linux, the service control
// manager on Windows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
};

// systemd through systemctl, on the system unit `servico` + ".service" (a remote machine through -H).
class TControleServicoSystemd : public IControleServico {
public:
    // Runs systemctl with the arguments and returns what it wrote on its standard output, or nothing when it
    // could not be run or did not finish.
    using Executor = std::function<std::optional<std::string>(const std::vector<std::string>& argumentos)>;

    TControleServicoSystemd();  // runs the real systemctl
    explicit TControleServicoSystemd(Executor executor) : executor_(std::move(executor)) {}

    // Installed: systemd knows the unit (LoadState "loaded"). Started: "active" after the start job.
    // Stopped: "inactive" or "failed" after the stop job.
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override;
    bool IniciarServico(const std::string& maquina, const std::string& servico) override;
    bool PararServico(const std::string& maquina, const std::string& servico) override;

private:
    std::optional<std::string> Executar(const std::string& maquina,
                                        std::vector<std::string> argumentos) const;
    std::string Estado(const std::string& maquina, const std::string& servico) const;

    Executor executor_;
};

#ifdef _WIN32
// The Windows service control manager.
class TControleServicoWindows : public IControleServico {
public:
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override;
    bool IniciarServico(const std::string& maquina, const std::string& servico) override;
    bool PararServico(const std::string& maquina, const std::string& servico) override;
};
#endif

// The controller of this platform.
std::unique_ptr<IControleServico> CriarControleServico();
