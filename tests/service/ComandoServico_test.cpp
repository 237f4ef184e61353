#include "service/ComandoServico.h"

#include <gtest/gtest.h>

namespace {

using Acao = TComandoServico::Acao;

TEST(ComandoServico, SwitchesWithSlashOrHyphenInAnyCase) {
    // clang-format off
    struct Caso { std::vector<std::string> argumentos; Acao acao; bool silencioso; std::optional<std::string> usuario = {}; } casos[] = {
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
    };
    // clang-format on
    for (const auto& caso : casos) {
        std::string rotulo;
        for (const auto& argumento : caso.argumentos) rotulo += "[" + argumento + "]";
        SCOPED_TRACE(rotulo);
        const TComandoServico comando = LerComandoServico(caso.argumentos);
        EXPECT_EQ(comando.acao, caso.acao);
        if (caso.acao != Acao::Invalido) {
            EXPECT_EQ(comando.silencioso, caso.silencioso);
            EXPECT_EQ(comando.usuario, caso.usuario);
        }
    }
}

}  // namespace
