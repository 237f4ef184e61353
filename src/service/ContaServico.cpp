/*
 * Turns the /USUARIO and /SENHA values into the account the service is installed under. That is
 * either a Windows built-in account without a password, or a named account qualified with its
 * domain ("." for this computer) that must come with a password.
 */
#include "service/ContaServico.h"

#include "platform/Excecoes.h"
#include "platform/Texto.h"

namespace {

using Tipo = TContaServico::Tipo;

// The system's own account `nome` (any letter case, without its "NT AUTHORITY\"), if it is one.
std::optional<TContaServico> ContaDoSistema(const std::string& nome) {
    // Spaces are removed before comparing, so "Network Service" and "networkservice" both match.
    const std::string chave = StringReplaceAll(UpperCase(nome), " ", "");
    if (chave == "LOCALSYSTEM" || chave == "SYSTEM") return TContaServico{Tipo::SistemaLocal, "", ""};
    if (chave == "LOCALSERVICE") return TContaServico{Tipo::ServicoLocal, "NT AUTHORITY\\LocalService", ""};
    if (chave == "NETWORKSERVICE")
        return TContaServico{Tipo::ServicoRede, "NT AUTHORITY\\NetworkService", ""};
    return std::nullopt;
}

[[noreturn]] void NomeInvalido(const std::string& usuario) {
    throw Exception("Nome de conta inválido em /USUARIO: '" + usuario +
                    "'. Use LocalService, NetworkService, nome ou .\\nome (conta deste computador) ou "
                    "DOMINIO\\nome.");
}

}  // namespace

TContaServico ContaDoServico(const std::optional<std::string>& usuario,
                             const std::optional<std::string>& senha) {
    if (!usuario) {
        if (senha) throw Exception("/SENHA só vale com /USUARIO, para uma conta com senha.");
        return {};
    }
    const std::string& texto = *usuario;
    // Only the first backslash splits the domain from the name. A name that still holds a
    // backslash, or a backslash with nothing before it, is rejected.
    const std::size_t barra = texto.find('\\');
    std::string dominio = barra == std::string::npos ? "" : texto.substr(0, barra);
    const std::string nome = barra == std::string::npos ? texto : texto.substr(barra + 1);
    if (Trim(nome).empty() || nome.find('\\') != std::string::npos ||
        (barra != std::string::npos && Trim(dominio).empty()))
        NomeInvalido(texto);

    const std::string autoridade = UpperCase(dominio);
    const bool doSistema =
        autoridade.empty() || autoridade == "NT AUTHORITY" || autoridade == "AUTORIDADE NT";
    // Built-in names count only with no domain or under NT AUTHORITY in English or Portuguese, so
    // ".\LocalService" is a named account that needs a password.
    if (const auto conta = doSistema ? ContaDoSistema(nome) : std::nullopt) {
        if (senha)
            throw Exception("A conta " + texto + " é do próprio Windows e não tem senha: retire /SENHA.");
        return *conta;
    }
    // Under NT AUTHORITY only the built-in accounts are accepted.
    if (autoridade == "NT AUTHORITY" || autoridade == "AUTORIDADE NT") NomeInvalido(texto);

    // A bare name such as "joao" becomes ".\joao".
    if (dominio.empty()) dominio = ".";
    const std::string completo = dominio + "\\" + nome;
    if (!senha || senha->empty())
        throw Exception("A conta " + completo +
                        " entra no Windows com a sua senha: informe-a com /SENHA=senha.");
    return TContaServico{Tipo::Nomeada, completo, *senha};
}
