#include "service/ContaServico.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"

namespace {

using Tipo = TContaServico::Tipo;

// The local system account comes back with an empty name, whether no user was given or it was
// named.
TEST(ContaServico, NomesDasContasDoSistemaEDasNomeadas) {
    // The canonical names both built-in service accounts are expected to get, however they were
    // spelled.
    const std::string local = "NT AUTHORITY\\LocalService", rede = "NT AUTHORITY\\NetworkService";
    struct Caso {
        std::optional<std::string> usuario, senha;
        Tipo tipo;
        std::string nome;
    } casos[] = {
        {{}, {}, Tipo::SistemaLocal, ""},
        {"LocalSystem", {}, Tipo::SistemaLocal, ""},
        {"NT AUTHORITY\\SYSTEM", {}, Tipo::SistemaLocal, ""},
        {"LocalService", {}, Tipo::ServicoLocal, local},
        {"localservice", {}, Tipo::ServicoLocal, local},
        {"Local Service", {}, Tipo::ServicoLocal, local},
        {"NT AUTHORITY\\LocalService", {}, Tipo::ServicoLocal, local},
        {"nt authority\\local service", {}, Tipo::ServicoLocal, local},
        {"AUTORIDADE NT\\LocalService", {}, Tipo::ServicoLocal, local},
        {"NetworkService", {}, Tipo::ServicoRede, rede},
        {"NT AUTHORITY\\NetworkService", {}, Tipo::ServicoRede, rede},
        {"Network Service", {}, Tipo::ServicoRede, rede},
        {"quelta", "s3nha", Tipo::Nomeada, ".\\quelta"},
        {".\\quelta", "s3nha", Tipo::Nomeada, ".\\quelta"},
        {"EMPRESA\\Quelta.Servico", "s3nha", Tipo::Nomeada, "EMPRESA\\Quelta.Servico"},
        // In a domain of its own a system account's name is an ordinary account.
        {"EMPRESA\\LocalService", "s3nha", Tipo::Nomeada, "EMPRESA\\LocalService"},
        {"José", "s3nha", Tipo::Nomeada, ".\\José"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.usuario.value_or("(nenhum)"));
        const TContaServico conta = ContaDoServico(caso.usuario, caso.senha);
        EXPECT_EQ(conta.tipo, caso.tipo);
        EXPECT_EQ(conta.nome, caso.nome);
        // A case with no password expects an empty string, so a built-in account carries no
        // password.
        EXPECT_EQ(conta.senha, caso.senha.value_or(""));
    }
}

// Names that are no account, a named account without its password and a system account with one are refused,
// saying what to write.
TEST(ContaServico, RecusasDizemOQueEscrever) {
    // The cases cover an empty domain, an empty account part, too many separators, an unknown NT
    // AUTHORITY account, a named account with no or an empty password, a built-in account given
    // one, and a password without a user.
    struct Caso {
        std::optional<std::string> usuario, senha;
        std::string mensagem;  // part of it
    } casos[] = {
        {"\\quelta", "x", "Nome de conta inválido em /USUARIO: '\\quelta'"},
        {"EMPRESA\\", "x", "Use LocalService, NetworkService, nome ou .\\nome"},
        {"A\\B\\C", "x", "Nome de conta inválido"},
        {"NT AUTHORITY\\Administrador", {}, "Nome de conta inválido"},
        {"quelta", {}, "A conta .\\quelta entra no Windows com a sua senha: informe-a com /SENHA=senha."},
        {"EMPRESA\\quelta", "", "informe-a com /SENHA=senha"},
        {"LocalService", "x", "A conta LocalService é do próprio Windows e não tem senha: retire /SENHA."},
        {{}, "x", "/SENHA só vale com /USUARIO"},
    };
    // A call that returns instead of throwing fails through ADD_FAILURE, which, unlike FAIL, lets
    // the loop go on to the next case.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.usuario.value_or("(nenhum)"));
        try {
            ContaDoServico(caso.usuario, caso.senha);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& erro) {
            // The expected text is found by substring search, so only the quoted part is pinned
            // down.
            EXPECT_NE(erro.Message().find(caso.mensagem), std::string::npos) << erro.Message();
        }
    }
}

}  // namespace
