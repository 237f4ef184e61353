// Registering the service with systemd (Linux): its unit file in the unit folder, then systemctl to reload
// the units and enable it, or to disable it before the file goes. Folder and command are settings so that
// tests never touch the machine's systemd. Shared by the service program (/INSTALL, /UNINSTALL) and the window
// (which keeps the unit's writable folders in step with the settings). Linux only.
#pragma once

#include <filesystem>
#include <string>

inline constexpr const char* kNomeUnidade = "GeradorArquivosQueltaServico.service";

struct TConfiguracaoSystemd {
    std::filesystem::path pastaUnidades = "/etc/systemd/system";
    std::string systemctl = "systemctl";  // a command name looked up in PATH, or a path

    // The defaults, each replaced by its environment variable when that is set and not empty:
    // QUELTA_PASTA_SYSTEMD for the folder, QUELTA_SYSTEMCTL for the command.
    static TConfiguracaoSystemd DoAmbiente();
};

// The unit that runs `programa` (an absolute path) in the foreground from its own folder, restarted when it
// fails, started with the system. Raises Exception for a path holding a line break, which no unit can
// express.
std::string TextoUnidade(const std::filesystem::path& programa);

// Writes the unit for `programa` (replacing an older one), then runs "systemctl daemon-reload" and
// "systemctl enable GeradorArquivosQueltaServico.service". A unit that cannot be written raises EInOutError;
// a systemctl that cannot be started or ends with a failure raises Exception naming the command (the unit
// file then stays).
void InstalarServico(const TConfiguracaoSystemd& configuracao, const std::filesystem::path& programa);

// Runs "systemctl disable GeradorArquivosQueltaServico.service", removes the unit file and runs
// "systemctl daemon-reload". Without a unit file it raises Exception "O serviço ... não está instalado." and
// runs nothing; a failing systemctl raises as for InstalarServico (a failed disable keeps the file).
void DesinstalarServico(const TConfiguracaoSystemd& configuracao);
