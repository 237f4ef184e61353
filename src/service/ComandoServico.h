// The service program's command line: "INSTALL" registers the service, "UNINSTALL" removes it, "SILENT" with
// either suppresses the confirmation message, "USUARIO=nome" with INSTALL names the account the service runs
// as; each written with a leading "/" or "-", the switch in any letter case (the name as written). Without
// arguments the program runs as the service.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TComandoServico {
    enum class Acao { Executar, Instalar, Desinstalar, Invalido };
    Acao acao = Acao::Executar;
    bool silencioso = false;
    std::optional<std::string> usuario;  // USUARIO's name; none: the installation chooses
};

// Any other argument, INSTALL together with UNINSTALL, USUARIO without INSTALL or with an empty name, and
// USUARIO twice give Invalido. SILENT alone runs the service.
TComandoServico LerComandoServico(const std::vector<std::string>& argumentos);

// The text shown for Invalido.
std::string UsoServico(const std::string& programa);
