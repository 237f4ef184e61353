// The platform shell of the service program: the Linux one runs under systemd, the Windows one under the
// service control manager. Both read the command line (see ComandoServico.h), register or remove the service,
// or run the module until the system stops it.
#pragma once

#include <string>

// Returns the process exit code: 0 after a stop or a done registration, 1 when the start, the registration or
// the removal failed (the error reported), 2 for arguments that are not the program's switches. `pasta` is the
// program's folder: its settings, the ERP's connection files, the run lock and the history ("" = the
// executable's folder).
int ExecutarServico(int argc, char** argv, const std::string& pasta);
