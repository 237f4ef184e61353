/*
 * Checks how LerComandoServico turns a program's arguments into an action, a silent flag and an
 * optional account and password, and what UsoServico's usage text says on each platform. The first
 * test runs a table of argument lists through the parser and compares each result field by field.
 * The second searches the usage text for fragments that must, or must not, appear, and Windows and
 * other builds expect different ones.
 */
#include "service/ComandoServico.h"

#include <gtest/gtest.h>

namespace {

using Acao = TComandoServico::Acao;

// The table shows switches accepted with / or - in any letter case and at most one action.
// /USUARIO is accepted only with /INSTALL, only once and only with a value, and /SENHA only on
// Windows, only beside /USUARIO. A case that leaves out usuario or senha expects none.
TEST(ComandoServico, SwitchesWithSlashOrHyphenInAnyCase) {
    // clang-format off
    struct Caso { std::vector<std::string> argumentos; Acao acao; bool silencioso; std::optional<std::string> usuario = {}; std::optional<std::string> senha = {}; } casos[] = {
        {{}, Acao::Executar, false},
        {{"/INSTALL"}, Acao::Instalar, false},
        {{"-install"}, Acao::Instalar, false},
        {{"/Install", "-SiLeNt"}, Acao::Instalar, true},
        {{"-silent", "/uninstall"}, Acao::Desinstalar, true},
        {{"/UNINSTALL"}, Acao::Desinstalar, false},
        {{"/SILENT"}, Acao::Executar, true},
        {{"/INSTALL", "/UNINSTALL"}, Acao::Invalido, false},
        {{"INSTALL"}, Acao::Invalido, false},
        {{"/"}, Acao::Invalido, false},
        {{"--install"}, Acao::Invalido, false},
        {{"/INSTALLX"}, Acao::Invalido, false},
        {{"/INSTALL", "extra"}, Acao::Invalido, false},
        {{""}, Acao::Invalido, false},
        {{"/INSTALL", "/USUARIO=quelta"}, Acao::Instalar, false, "quelta"},
        {{"-usuario=Quelta.Servico", "-install", "/SILENT"}, Acao::Instalar, true, "Quelta.Servico"},
        {{"/INSTALL", "/USUARIO=root"}, Acao::Instalar, false, "root"},
        {{"/INSTALL", "/USUARIO="}, Acao::Invalido, false},
        {{"/INSTALL", "/USUARIO"}, Acao::Invalido, false},
        {{"/INSTALL", "/USUARIO=a", "/USUARIO=b"}, Acao::Invalido, false},
        {{"/UNINSTALL", "/USUARIO=quelta"}, Acao::Invalido, false},
        {{"/USUARIO=quelta"}, Acao::Invalido, false},
#ifdef _WIN32
        {{"/INSTALL", "/USUARIO=.\\quelta", "-senha=Segredo Forte"}, Acao::Instalar, false, ".\\quelta", "Segredo Forte"},
        {{"/INSTALL", "/SENHA=x"}, Acao::Invalido, false},
        {{"/INSTALL", "/USUARIO=a", "/SENHA="}, Acao::Invalido, false},
        {{"/INSTALL", "/USUARIO=a", "/SENHA=x", "/SENHA=y"}, Acao::Invalido, false},
#else
        {{"/INSTALL", "/USUARIO=quelta", "/SENHA=x"}, Acao::Invalido, false},
#endif
    };
    // clang-format on
    for (const auto& caso : casos) {
        // The label joins the arguments in brackets, e.g. {"/INSTALL", "extra"} gives
        // "[/INSTALL][extra]", so an empty argument still shows as "[]" in a failure's trace.
        std::string rotulo;
        for (const auto& argumento : caso.argumentos) rotulo += "[" + argumento + "]";
        SCOPED_TRACE(rotulo);
        const TComandoServico comando = LerComandoServico(caso.argumentos);
        EXPECT_EQ(comando.acao, caso.acao);
        // A refused command's other fields are left unchecked, so their values are not part of
        // what the parser promises.
        if (caso.acao != Acao::Invalido) {
            EXPECT_EQ(comando.silencioso, caso.silencioso);
            EXPECT_EQ(comando.usuario, caso.usuario);
            EXPECT_EQ(comando.senha, caso.senha);
        }
    }
}

// The usage says what /USUARIO means on this system.
TEST(ComandoServico, UsoDizOQueUsuarioSignificaNesteSistema) {
    const std::string uso = UsoServico("Servico");
#ifdef _WIN32
    // On Windows the usage must name /SENHA, the three system accounts, the domain form and
    // CAMINHOARQUIVOS.
    for (const char* trecho : {"/SENHA=senha", "LocalSystem", "LocalService", "NetworkService", "DOMINIO\\nome",
                               "CAMINHOARQUIVOS"})
        EXPECT_NE(uso.find(trecho), std::string::npos) << trecho;
    // root is never offered on Windows.
    EXPECT_EQ(uso.find("root"), std::string::npos) << uso;
#else
    // Elsewhere root must be described as chosen only by name, and /SENHA, which the table refuses
    // off Windows, must not be offered.
    EXPECT_NE(uso.find("root só quando pedido com /USUARIO=root"), std::string::npos) << uso;
    EXPECT_EQ(uso.find("/SENHA"), std::string::npos) << uso;
#endif
}

}  // namespace
