// Linux only: Windows registers its service with the service control manager.
#ifndef _WIN32

#include "platform/TextoUnidadeSystemd.h"

#include "platform/Excecoes.h"
#include "platform/Texto.h"

namespace {

void SemQuebraDeLinha(const std::string& valor, const std::string& oQue) {
    if (valor.find_first_of("\r\n") != std::string::npos)
        throw Exception(oQue + " não pode conter quebra de linha: " + valor);
}

// "%" starts a specifier in every value, so it is doubled.
std::string ValorUnidade(const std::string& valor) { return StringReplaceAll(valor, "%", "%%"); }

// Inside double quotes a backslash takes the next character as it is.
std::string EntreAspas(const std::string& valor) {
    return "\"" + StringReplaceAll(StringReplaceAll(valor, "\\", "\\\\"), "\"", "\\\"") + "\"";
}

// A path as the program of ExecStart: quoted when it holds anything systemd's command-line parsing would
// split on or interpret; "$" would start a variable.
std::string ProgramaUnidade(const std::string& caminho) {
    const std::string valor = ValorUnidade(caminho);
    if (valor.find_first_of(" \t\"'\\$;") == std::string::npos) return valor;
    return EntreAspas(StringReplaceAll(valor, "$", "$$"));
}

// A path as one entry of a space-separated path list (ReadWritePaths=), after its prefix ("-": ignored when
// missing); quoted when it holds a blank, a quote or a backslash.
std::string EntradaDeLista(const std::string& prefixo, const std::string& caminho) {
    const std::string valor = prefixo + ValorUnidade(caminho);
    if (valor.find_first_of(" \t\"'\\") == std::string::npos) return valor;
    return EntreAspas(valor);
}

// Home folders are hidden from the service unless one of its writable paths lies in them; then they are
// read-only instead (a writable path inside a hidden folder cannot be reached).
bool EmPastaPessoal(const std::string& caminho) {
    for (const std::string raiz : {"/home", "/root", "/run/user"})
        if (caminho == raiz || caminho.rfind(raiz + "/", 0) == 0) return true;
    return false;
}

}  // namespace

std::string SemBarraFinal(std::string caminho) {
    while (caminho.size() > 1 && caminho.back() == '/') caminho.pop_back();
    return caminho;
}

std::string TextoUnidade(const TDescricaoUnidade& descricao) {
    const std::string programa = descricao.programa.string();
    const std::string pastaPrograma = descricao.programa.parent_path().string();
    const std::string configuracao =
        descricao.pastaConfiguracao.empty() ? pastaPrograma : SemBarraFinal(descricao.pastaConfiguracao);
    const std::string banco = descricao.bancoLocal.string();
    SemQuebraDeLinha(programa, "O caminho do programa");
    SemQuebraDeLinha(configuracao, "A pasta das configurações");
    SemQuebraDeLinha(banco, "O caminho do banco de dados");
    SemQuebraDeLinha(descricao.usuario, "O nome do usuário");

    std::string gravaveis = "ReadWritePaths=" + EntradaDeLista("", configuracao) + "\n";
    if (!banco.empty()) gravaveis += "ReadWritePaths=" + EntradaDeLista("-", banco) + "\n";
    const bool pessoal = EmPastaPessoal(pastaPrograma) || EmPastaPessoal(configuracao) || EmPastaPessoal(banco);

    std::string texto =
        "[Unit]\n"
        "Description=Gerador Arquivos Quelta\n"
        "Wants=network-online.target\n"
        "After=network-online.target\n"
        "\n"
        "[Service]\n"
        "Type=notify\n"
        "ExecStart=" + ProgramaUnidade(programa) + "\n"
        "WorkingDirectory=" + ValorUnidade(pastaPrograma) + "\n";
    if (configuracao != pastaPrograma)
        texto += "Environment=" + EntreAspas(ValorUnidade("QUELTA_PASTA=" + configuracao)) + "\n";
    texto +=
        "User=" + descricao.usuario + "\n"
        "Restart=on-failure\n"
        // Pinged by the timer loop, by every step of an export run and while a run waits for another's run
        // lock. A single statement may go without a row for as long as the database time limit allows
        // (TEMPOLIMITEBANCO, 600 s by default) before the run itself gives up, so the watchdog must be
        // well above that, or systemd would kill a slow run that was about to end on its own.
        "WatchdogSec=20min\n"
        // The receiving side's collector reads the files through the group.
        "UMask=0027\n"
        // Writable: the settings folder (settings, run lock, history), a local database file for the
        // embedded engine (its lock files go to the private /tmp), and the export folder of the drop-in.
        "ProtectSystem=strict\n" +
        gravaveis +
        "ProtectHome=" + (pessoal ? "read-only" : "yes") + "\n"
        "PrivateTmp=yes\n"
        "PrivateDevices=yes\n"
        "PrivateMounts=yes\n"
        "NoNewPrivileges=yes\n"
        "CapabilityBoundingSet=\n"
        "AmbientCapabilities=\n"
        "ProtectKernelTunables=yes\n"
        "ProtectKernelModules=yes\n"
        "ProtectKernelLogs=yes\n"
        "ProtectControlGroups=yes\n"
        "ProtectClock=yes\n"
        "ProtectHostname=yes\n"
        "ProtectProc=invisible\n"
        "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX\n"
        "RestrictNamespaces=yes\n"
        "RestrictRealtime=yes\n"
        "RestrictSUIDSGID=yes\n"
        "LockPersonality=yes\n"
        "MemoryDenyWriteExecute=yes\n"
        "RemoveIPC=yes\n"
        "SystemCallArchitectures=native\n"
        "SystemCallFilter=@system-service\n"
        "SystemCallFilter=~@privileged @resources\n"
        "SystemCallErrorNumber=EPERM\n"
        "\n"
        "[Install]\n"
        "WantedBy=multi-user.target\n";
    return texto;
}

std::string TextoPastaArquivos(const std::string& pastaArquivos) {
    std::string texto =
        "# The export folder of ConfigQuelta.ini (CAMINHOARQUIVOS), rewritten when the settings change it.\n"
        "[Service]\n";
    if (Trim(pastaArquivos).empty()) return texto;
    const std::string pasta = SemBarraFinal(pastaArquivos);
    SemQuebraDeLinha(pasta, "A pasta dos arquivos");
    if (pasta.front() != '/')
        throw Exception("A pasta dos arquivos precisa ser um caminho absoluto para o serviço: " + pasta);
    texto += "ReadWritePaths=" + EntradaDeLista("-", pasta) + "\n";
    if (EmPastaPessoal(pasta)) texto += "ProtectHome=read-only\n";
    return texto;
}

#endif
