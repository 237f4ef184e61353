// The service program's command line: "INSTALL" registers the service, "UNINSTALL" removes it, "SILENT" with
// either suppresses the confirmation message, "USUARIO=nome" with INSTALL names the account the service runs
// as, and on Windows "SENHA=senha" with USUARIO gives that account's password; each written with a leading
// "/" or "-", the switch in any letter case (the name and the password as written). Without arguments the
// program runs as the service.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TComandoServico {
    enum class Acao { Executar, Instalar, Desinstalar, Invalido };
    Acao acao = Acao::Executar;
    bool silencioso = false;
    std::optional<std::string> usuario;  // USUARIO's name; none: the installation chooses
    std::optional<std::string> senha;    // SENHA's password (Windows only)
};

// Any other argument, INSTALL together with UNINSTALL, USUARIO without INSTALL or with an empty name, USUARIO
// twice, and (Windows) SENHA without USUARIO, empty or twice give Invalido; on Linux SENHA is no switch.
// SILENT alone runs the service.
TComandoServico LerComandoServico(const std::vector<std::string>& argumentos);

// The text shown for Invalido; /USUARIO as it means on this system.
std::string UsoServico(const std::string& programa);
