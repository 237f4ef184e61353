// Linux only: the Windows service runs under the service control manager's own account.
#ifndef _WIN32

#include "service/InstalacaoServico.h"

#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/Excecoes.h"
#include "platform/Numeros.h"

// A requested name is only checked with getpwnam; otherwise the account is the folder's owner,
// found by stat.
std::string UsuarioDoServico(const std::optional<std::string>& pedido,
                             const std::filesystem::path& pastaConfiguracao) {
    if (pedido) {
        if (getpwnam(pedido->c_str()) == nullptr)
            throw Exception("O usuário \"" + *pedido + "\" não existe neste computador.");
        return *pedido;
    }
    struct stat estado {};
    if (stat(pastaConfiguracao.c_str(), &estado) != 0)
        throw Exception("Não foi possível ler a pasta \"" + pastaConfiguracao.string() +
                        "\": " + std::strerror(errno));
    // A root-owned folder is refused; running as root needs an explicit /USUARIO=root.
    if (estado.st_uid == 0)
        throw Exception("A pasta \"" + pastaConfiguracao.string() +
                        "\" pertence a root, e o serviço não roda como root sem que isso seja pedido. Informe o "
                        "usuário do serviço com /USUARIO=nome (ou /USUARIO=root para rodar como root).");
    const passwd* conta = getpwuid(estado.st_uid);
    if (conta == nullptr)
        throw Exception("O dono da pasta \"" + pastaConfiguracao.string() + "\" (uid " +
                        IntToStr(static_cast<int>(estado.st_uid)) +
                        ") não é um usuário deste computador. Informe o usuário do serviço com /USUARIO=nome.");
    // getpwuid's entry is copied into the returned string here.
    return conta->pw_name;
}

std::filesystem::path BancoLocal(const std::string& localizacao, const std::filesystem::path& pastaPrograma) {
    // "servidor:caminho", "servidor/porta:caminho" and the "inet://" forms all name a server with a colon;
    // "\\servidor\caminho" is a Windows server.
    if (localizacao.empty() || localizacao.find(':') != std::string::npos || localizacao.rfind("\\\\", 0) == 0)
        return {};
    const std::filesystem::path caminho(localizacao);
    // With `pastaPrograma` "/opt/q", "dados/ERP.FDB" gives "/opt/q/dados/ERP.FDB" and
    // "../x/ERP.FDB" gives "/opt/x/ERP.FDB".
    return (caminho.is_absolute() ? caminho : pastaPrograma / caminho).lexically_normal();
}

TDescricaoUnidade DescreverInstalacao(const std::filesystem::path& programa,
                                      const std::filesystem::path& pastaConfiguracao,
                                      const std::optional<std::string>& pedido, const std::string& localizacao) {
    TDescricaoUnidade descricao;
    descricao.programa = programa;
    descricao.pastaConfiguracao = pastaConfiguracao;
    descricao.usuario = UsuarioDoServico(pedido, pastaConfiguracao);
    // Relative locations resolve against the executable's folder, not `pastaConfiguracao`.
    descricao.bancoLocal = BancoLocal(localizacao, programa.parent_path());
    return descricao;
}

std::string MensagemInstalacao(const std::string& usuario, const std::optional<TExposicao>& exposicao) {
    // Without a measured exposure, the message says systemd-analyze could not be run.
    return "Serviço instalado com sucesso.\n"
           "Usuário do serviço: " +
           usuario + "\n" +
           (exposicao ? "Exposição (systemd-analyze security): " + exposicao->texto
                      : std::string("Exposição não medida: systemd-analyze não pôde ser executado."));
}

#endif
