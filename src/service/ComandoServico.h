// The service program's command line: "INSTALL" registers the service, "UNINSTALL" removes it, "SILENT" with
// either suppresses the confirmation message; each written with a leading "/" or "-", in any letter case.
// Without arguments the program runs as the service.
#pragma once

#include <string>
#include <vector>

struct TComandoServico {
    enum class Acao { Executar, Instalar, Desinstalar, Invalido };
    Acao acao = Acao::Executar;
    bool silencioso = false;
};

// Any other argument, and INSTALL together with UNINSTALL, gives Invalido. SILENT alone runs the service.
TComandoServico LerComandoServico(const std::vector<std::string>& argumentos);

// The text shown for Invalido.
std::string UsoServico(const std::string& programa);
