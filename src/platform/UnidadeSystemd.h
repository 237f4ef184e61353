// Registering the service with systemd (Linux): its unit file in the unit folder, a drop-in beside it that
// holds the export folder (their texts are TextoUnidadeSystemd.h's), then systemctl to reload the units and
// enable it, or to disable it before the files go. Folder and commands are settings so that tests never touch
// the machine's systemd. Shared by the service program (/INSTALL, /UNINSTALL) and the window, which keeps the
// unit's export folder in step with the settings it saves. Writing the unit needs the rights over the unit
// folder that root has; the service itself runs unprivileged and confined and never rewrites it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/TextoUnidadeSystemd.h"

inline constexpr const char* kNomeUnidade = "GeradorArquivosQueltaServico.service";

struct TConfiguracaoSystemd {
    std::filesystem::path pastaUnidades = "/etc/systemd/system";
    std::string systemctl = "systemctl";              // a command name looked up in PATH, or a path
    std::string systemdAnalyze = "systemd-analyze";  // likewise

    // The defaults, each replaced by its environment variable when that is set and not empty:
    // QUELTA_PASTA_SYSTEMD for the folder, QUELTA_SYSTEMCTL and QUELTA_SYSTEMD_ANALYZE for the commands.
    static TConfiguracaoSystemd DoAmbiente();

    std::filesystem::path Unidade() const;  // the unit file
    // The drop-in with the export folder, in the unit's ".d" folder.
    std::filesystem::path ComplementoPastaArquivos() const;
};

// Writes the unit and the drop-in for `descricao` and `pastaArquivos` (replacing older ones; the export
// folder is prepared as AtualizarPastaArquivos does), then runs "systemctl daemon-reload" and
// "systemctl enable GeradorArquivosQueltaServico.service". A file that cannot be written raises EInOutError;
// a systemctl that cannot be started or ends with a failure raises Exception naming the command. Any failure
// after the unit is written undoes the installation: the unit and the drop-in are put back as they were
// (removed on a first installation), systemd is reloaded when it had read them, and the message says so.
void InstalarServico(const TConfiguracaoSystemd& configuracao, const TDescricaoUnidade& descricao,
                     const std::string& pastaArquivos);

// Runs "systemctl disable GeradorArquivosQueltaServico.service", removes the unit file, the drop-in and the
// ".d" folder when nothing else is left in it, and runs "systemctl daemon-reload": what InstalarServico wrote
// goes, and nothing else. Without a unit file it raises Exception "O serviço ... não está instalado." and
// runs nothing; a failing systemctl raises as for InstalarServico (a failed disable keeps the files).
void DesinstalarServico(const TConfiguracaoSystemd& configuracao);

// Makes `pastaArquivos` the installed unit's export folder: a missing folder is created, each folder it
// creates handed to the unit's user (so the confined service can write there); then the drop-in is rewritten
// and systemd reloaded. Returns false, having changed nothing, when the drop-in already names the folder and
// the folder exists. Raises Exception "O serviço ... não está instalado." without the unit file, and the
// errors of TextoPastaArquivos, of creating the folder and of systemctl.
bool AtualizarPastaArquivos(const TConfiguracaoSystemd& configuracao, const std::string& pastaArquivos);

// The exposure figure that "systemd-analyze security --offline=true" gives the installed unit file: 0.0
// (confined) to 10.0 (exposed), with its label ("1.2 OK"). Nothing when systemd-analyze cannot be run or
// reports no figure.
struct TExposicao {
    double nota = 0;
    std::string texto;
};
std::optional<TExposicao> MedirExposicao(const TConfiguracaoSystemd& configuracao);
