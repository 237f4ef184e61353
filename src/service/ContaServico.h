// The account the Windows service runs as, from /USUARIO= and /SENHA= of "/INSTALL". Only names: which
// account it is and how the service control manager is told. Whether a named account exists is the system's
// to say (ServicoWindows.cpp). Plain text, so it is tested on any system.
#pragma once

#include <optional>
#include <string>

struct TContaServico {
    enum class Tipo { SistemaLocal, ServicoLocal, ServicoRede, Nomeada };
    Tipo tipo = Tipo::SistemaLocal;
    // The name for CreateService: "" for LocalSystem, "NT AUTHORITY\LocalService",
    // "NT AUTHORITY\NetworkService", ".\nome" for an account of this computer, "DOMINIO\nome" for a domain's.
    std::string nome;
    std::string senha;  // a named account's; empty for the system's own accounts
};

// The account for `usuario`; none is LocalSystem, as without /USUARIO. The system's own accounts go by
// LocalSystem (or SYSTEM), LocalService and NetworkService, in any letter case, with or without the blank
// ("Local Service") and the prefix "NT AUTHORITY\" (or "AUTORIDADE NT\", as a Portuguese Windows writes it);
// they have no password, and a `senha` given with them is refused. Any other name is an account of its own:
// "nome" or ".\nome" of this computer, "DOMINIO\nome" of a domain; it logs on with `senha`, which it needs.
// Raises Exception (in Portuguese, saying what to write) for a name with an empty part or a second "\", a
// named account without `senha`, or a system account with one.
TContaServico ContaDoServico(const std::optional<std::string>& usuario,
                             const std::optional<std::string>& senha);
