/*
 * Checks the pieces an installation is built from. UsuarioDoServico picks the account a unit runs
 * as, and BancoLocal tells whether a database location is a local file and resolves it against a
 * base folder. DescreverInstalacao gathers program, settings folder, account and local database
 * into one description, and MensagemInstalacao writes the text shown after installing. Accounts
 * are looked up in the local account database through getpwuid and getpwnam.
 */
#include "service/InstalacaoServico.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"

namespace {

// Returns the account name for uid, or an empty string when the account database has no entry for
// it.
std::string NomeDoUsuario(uid_t uid) {
    const passwd* conta = getpwuid(uid);
    return conta != nullptr ? conta->pw_name : "";
}

// The account of the unit: the settings folder's owner by default, the one named with /USUARIO= otherwise;
// root only by name.
TEST(UsuarioDoServico, OwnerOfTheFolderByDefaultANamedAccountOrRootOnlyByName) {
    PastaTemporaria pasta;
    // As root a folder of ours is root's: it goes to another account to stand for an installation's.
    std::string dono = NomeDoUsuario(geteuid());
    // Run as root, the default case would otherwise meet the root refusal tested below, so the
    // folder is handed to nobody and nobody is expected.
    if (geteuid() == 0) {
        dono = "nobody";
        ASSERT_EQ(chown(pasta.Caminho().c_str(), getpwnam("nobody")->pw_uid, getpwnam("nobody")->pw_gid), 0);
    }
    EXPECT_EQ(UsuarioDoServico(std::nullopt, pasta.Caminho()), dono);
    EXPECT_EQ(UsuarioDoServico("daemon", pasta.Caminho()), "daemon");
    // root is accepted when named, even for a folder root owns.
    EXPECT_EQ(UsuarioDoServico("root", "/"), "root");

    try {
        UsuarioDoServico(std::nullopt, "/");
        FAIL() << "a folder of root's must not make the service run as root";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(),
                  "A pasta \"/\" pertence a root, e o serviço não roda como root sem que isso seja pedido. "
                  "Informe o usuário do serviço com /USUARIO=nome (ou /USUARIO=root para rodar como root).");
    }
    try {
        UsuarioDoServico("quelta-nao-existe", pasta.Caminho());
        FAIL() << "an account that does not exist cannot run the service";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(), "O usuário \"quelta-nao-existe\" não existe neste computador.");
    }
    // A folder that does not exist has no owner to default to, so it is refused as well.
    EXPECT_THROW(UsuarioDoServico(std::nullopt, pasta / "nao-existe"), Exception);
}

TEST(BancoLocal, OnlyALocationWithoutAServerIsAFileOfTheEmbeddedEngine) {
    // clang-format off
    struct Caso { const char* localizacao; const char* arquivo; } casos[] = {
        {"/srv/erp/ERP.FDB", "/srv/erp/ERP.FDB"},
        {"/srv/erp/../erp/ERP.FDB", "/srv/erp/ERP.FDB"},
        {"dados/ERP.FDB", "/opt/quelta/dados/ERP.FDB"},
        {"servidor:/srv/erp/ERP.FDB", ""},
        {"servidor/3051:/srv/erp/ERP.FDB", ""},
        {"localhost:ERP", ""},
        {"servidor:C:\\ERP\\ERP.FDB", ""},
        {"inet://servidor/srv/erp/ERP.FDB", ""},
        {"\\\\servidor\\erp\\ERP.FDB", ""},
        {"", ""},
    };
    // clang-format on
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.localizacao);
        EXPECT_EQ(BancoLocal(caso.localizacao, "/opt/quelta").string(), caso.arquivo);
    }
}

TEST(DescreverInstalacao, GathersProgramSettingsFolderAccountAndLocalDatabase) {
    PastaTemporaria pasta;
    // The relative database location is resolved against the program's folder, /opt/quelta, not
    // against the settings folder.
    const TDescricaoUnidade descricao =
        DescreverInstalacao("/opt/quelta/GeradorArquivosQuelta_Servico", pasta.Caminho(), "daemon", "dados/ERP.FDB");
    EXPECT_EQ(descricao.programa, "/opt/quelta/GeradorArquivosQuelta_Servico");
    EXPECT_EQ(descricao.pastaConfiguracao, pasta.Caminho());
    EXPECT_EQ(descricao.usuario, "daemon");
    EXPECT_EQ(descricao.bancoLocal, "/opt/quelta/dados/ERP.FDB");
}

TEST(MensagemInstalacao, NamesTheAccountAndTheExposureWhenMeasured) {
    // With a measurement the message ends with the systemd-analyze text; without one it says the
    // exposure could not be measured.
    EXPECT_EQ(MensagemInstalacao("quelta", TExposicao{1.2, "1.2 OK"}),
              "Serviço instalado com sucesso.\nUsuário do serviço: quelta\n"
              "Exposição (systemd-analyze security): 1.2 OK");
    EXPECT_EQ(MensagemInstalacao("quelta", std::nullopt),
              "Serviço instalado com sucesso.\nUsuário do serviço: quelta\n"
              "Exposição não medida: systemd-analyze não pôde ser executado.");
}

}  // namespace
