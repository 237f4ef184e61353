/*
 * Reads the service switches in one pass, returning Invalido at the first argument that is not a
 * known switch, then checks how the switches combine. UsoServico gives the help text for the
 * build's platform.
 */
#include "service/ComandoServico.h"

#include "platform/Texto.h"

TComandoServico LerComandoServico(const std::vector<std::string>& argumentos) {
    TComandoServico comando;
    bool instalar = false, desinstalar = false;
    for (const std::string& argumento : argumentos) {
        // An argument needs a "/" or "-" prefix and at least one more character: "/" alone, or
        // "install" without a prefix, is invalid.
        if (argumento.size() < 2 || (argumento[0] != '/' && argumento[0] != '-')) {
            comando.acao = TComandoServico::Acao::Invalido;
            return comando;
        }
        const std::string chave = UpperCase(argumento.substr(1));
        if (chave == "INSTALL") {
            instalar = true;
        } else if (chave == "UNINSTALL") {
            desinstalar = true;
        } else if (chave == "SILENT") {
            comando.silencioso = true;
        } else if (chave.rfind("USUARIO=", 0) == 0 && chave.size() > 8 && !comando.usuario) {
            comando.usuario = argumento.substr(9);
#ifdef _WIN32
        } else if (chave.rfind("SENHA=", 0) == 0 && chave.size() > 6 && !comando.senha) {
            // 1 + 6 characters. Outside Windows, SENHA reaches the final else and is invalid.
            comando.senha = argumento.substr(7);
#endif
        } else {
            comando.acao = TComandoServico::Acao::Invalido;
            return comando;
        }
    }
    // With neither INSTALL nor UNINSTALL the action stays Executar, so "/SILENT" alone runs the
    // service.
    if ((instalar && desinstalar) || (comando.usuario && !instalar) || (comando.senha && !comando.usuario)) {
        comando.acao = TComandoServico::Acao::Invalido;
    } else if (instalar) {
        comando.acao = TComandoServico::Acao::Instalar;
    } else if (desinstalar) {
        comando.acao = TComandoServico::Acao::Desinstalar;
    }
    return comando;
}

// The texts differ by platform because SENHA exists only on Windows and /USUARIO means a different
// kind of account.
std::string UsoServico(const std::string& programa) {
#ifdef _WIN32
    return "Uso: " + programa +
           " [/INSTALL [/USUARIO=conta [/SENHA=senha]] | /UNINSTALL] [/SILENT]\n"
           "  sem argumentos: executa como serviço\n"
           "  /INSTALL        registra o serviço\n"
           "  /USUARIO=conta  com /INSTALL, a conta do serviço (sem ele: LocalSystem): LocalService,\n"
           "                  NetworkService, ou uma conta com senha, deste computador (nome ou .\\nome)\n"
           "                  ou de um domínio (DOMINIO\\nome); a conta recebe o direito de alterar a\n"
           "                  pasta das configurações e a pasta dos arquivos (CAMINHOARQUIVOS)\n"
           "  /SENHA=senha    a senha da conta de /USUARIO (LocalService e NetworkService não têm)\n"
           "  /UNINSTALL      remove o serviço\n"
           "  /SILENT         com /INSTALL ou /UNINSTALL, não mostra a confirmação\n";
#else
    return "Uso: " + programa +
           " [/INSTALL [/USUARIO=nome] | /UNINSTALL] [/SILENT]\n"
           "  sem argumentos: executa como serviço\n"
           "  /INSTALL       registra o serviço\n"
           "  /USUARIO=nome  com /INSTALL, o usuário do serviço (sem ele: o dono da pasta do programa;\n"
           "                 root só quando pedido com /USUARIO=root)\n"
           "  /UNINSTALL     remove o serviço\n"
           "  /SILENT        com /INSTALL ou /UNINSTALL, não mostra a confirmação\n";
#endif
}
