// Running another program and waiting for it (systemctl, systemd-analyze), without a shell: the arguments go
// to it as they are. Linux only.
#pragma once

#include <string>
#include <vector>

// Runs `comando` (its first element a command name looked up in PATH, or a path) with this process's
// environment and waits for it. When `saida` is given it receives what the program wrote on its standard
// output; its standard error goes where this process's goes. Returns the exit code, or 128 + the signal that
// ended it. A program that cannot be started raises Exception "Não foi possível executar \"<comando>\": <reason>".
int ExecutarProcesso(const std::vector<std::string>& comando, std::string* saida = nullptr);

// The command as one line, its parts separated by blanks (for messages).
std::string LinhaDeComando(const std::vector<std::string>& comando);
