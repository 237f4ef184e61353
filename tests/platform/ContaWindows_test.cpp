/*
 * Checks the Windows account helpers against the system's own security calls. SidDaConta must
 * return the current user's SID for both the plain and the ".\"-prefixed name, and must reject
 * unknown names and group names with fixed messages. ConcederModificacao must leave an inheritable
 * allow entry in a folder's DACL, and SidEmbutido must return each built-in account's well-known
 * SID. The helpers at the top read the expected values straight from the process token, the user
 * name and the DACL, so the checks do not rest on the code under test. Everything is compiled only
 * on Windows.
 */
#include "platform/ContaWindows.h"

#ifdef _WIN32

#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"

namespace {

// The rights a granted folder must pass on; tests mask with this set and compare with the whole
// set, so every one of these bits has to be present.
constexpr DWORD kModificar = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;

// Copies the current user's SID out of the process token's TokenUser record, taking exactly
// GetLengthSid bytes so it compares equal to a TSid built the same way.
TSid SidDoUsuarioAtual() {
    HANDLE token = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    unsigned char dados[512];
    DWORD tamanho = 0;
    EXPECT_TRUE(GetTokenInformation(token, TokenUser, dados, sizeof dados, &tamanho));
    CloseHandle(token);
    const PSID sid = reinterpret_cast<TOKEN_USER*>(dados)->User.Sid;
    const auto* inicio = static_cast<const unsigned char*>(sid);
    return TSid(inicio, inicio + GetLengthSid(sid));
}

std::string NomeDoUsuarioAtual() {
    wchar_t nome[256];
    DWORD tamanho = static_cast<DWORD>(std::size(nome));
    EXPECT_TRUE(GetUserNameW(nome, &tamanho));
    return Utf8(nome);
}

// The rights of the allowed entries of `pasta`'s DACL for `sid` that it passes on to folders and files.
DWORD DireitosHerdaveis(const std::filesystem::path& pasta, const TSid& sid) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descritor = nullptr;
    EXPECT_EQ(GetNamedSecurityInfoW(pasta.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, &dacl, nullptr, &descritor),
              static_cast<DWORD>(ERROR_SUCCESS));
    DWORD direitos = 0;
    for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
        void* entrada = nullptr;
        if (!GetAce(dacl, i, &entrada)) continue;
        const auto* permitida = static_cast<ACCESS_ALLOWED_ACE*>(entrada);
        // Only entries that both subfolders and files inherit count, and INHERIT_ONLY must be
        // clear so the entry also applies to the folder itself; the masks of all matching entries
        // are OR-ed together.
        const BYTE heranca = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
        if (permitida->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            (permitida->Header.AceFlags & (heranca | INHERIT_ONLY_ACE)) == heranca &&
            EqualSid(const_cast<DWORD*>(&permitida->SidStart), const_cast<unsigned char*>(sid.data())))
            direitos |= permitida->Mask;
    }
    // The DACL pointer points into the descriptor, so this free also ends any use of dacl.
    LocalFree(descritor);
    return direitos;
}

TEST(ContaWindows, SidDaContaDoUsuarioENomesRecusados) {
    const TSid atual = SidDoUsuarioAtual();
    EXPECT_EQ(SidDaConta(NomeDoUsuarioAtual()), atual);
    // ".\" names the local machine as the account's domain and must give the same SID as the plain
    // name.
    EXPECT_EQ(SidDaConta(".\\" + NomeDoUsuarioAtual()), atual);

    try {
        SidDaConta("conta-que-nao-existe-7431");
        ADD_FAILURE() << "no error";
    } catch (const Exception& erro) {
        EXPECT_TRUE(erro.Message().starts_with(
            "A conta 'conta-que-nao-existe-7431' não existe neste computador nem no domínio: "))
            << erro.Message();
    }
    // The administrators' group, by the name this system gives it.
    unsigned char administradores[SECURITY_MAX_SID_SIZE];
    DWORD tamanho = sizeof administradores;
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administradores, &tamanho));
    wchar_t grupo[256], dominio[256];
    DWORD tamanhoGrupo = static_cast<DWORD>(std::size(grupo)),
          tamanhoDominio = static_cast<DWORD>(std::size(dominio));
    SID_NAME_USE uso{};
    ASSERT_TRUE(
        LookupAccountSidW(nullptr, administradores, grupo, &tamanhoGrupo, dominio, &tamanhoDominio, &uso));
    // A group's name resolves to a SID but must still be refused, because only user accounts are
    // accepted.
    try {
        SidDaConta(Utf8(grupo));
        ADD_FAILURE() << "no error";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(),
                  "'" + Utf8(grupo) + "' não é uma conta de usuário (é um grupo ou outro tipo de conta).");
    }
}

// The grant is read back from the folder's DACL: an entry that the folder's contents inherit. (Everyone,
// because wine keeps a folder's entries only as the Unix mode bits, which hold the owner's and everyone's.)
TEST(ContaWindows, ConcederModificacaoFicaNaDaclDaPasta) {
    PastaTemporaria pasta("Exportação");
    const TSid todos = SidEmbutido(TContaEmbutida::Todos);
    // Precondition: the fresh folder must not already pass the full set to everyone, or the check
    // after the grant would pass without it.
    ASSERT_NE(DireitosHerdaveis(pasta.Caminho(), todos) & kModificar, kModificar);

    ConcederModificacao(pasta.Caminho(), todos);
    EXPECT_EQ(DireitosHerdaveis(pasta.Caminho(), todos) & kModificar, kModificar);

    // A path under the folder that was never created: the grant must raise EInOutError, with a
    // message that names the path.
    const auto falta = pasta / "não existe";
    try {
        ConcederModificacao(falta, todos);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& erro) {
        EXPECT_TRUE(erro.Message().starts_with(
            "Não foi possível dar à conta do serviço o direito de alterar a pasta '" + TextoDeCaminho(falta) +
            "': "))
            << erro.Message();
    }
}

// Each built-in account must map to its well-known SID type, and the returned bytes must be
// exactly the SID's own length, with nothing after it.
TEST(ContaWindows, SidsDasContasDoSistema) {
    const std::pair<TContaEmbutida, WELL_KNOWN_SID_TYPE> casos[] = {
        {TContaEmbutida::SistemaLocal, WinLocalSystemSid},
        {TContaEmbutida::ServicoLocal, WinLocalServiceSid},
        {TContaEmbutida::ServicoRede, WinNetworkServiceSid},
        {TContaEmbutida::Todos, WinWorldSid},
    };
    for (const auto& [conta, tipo] : casos) {
        const TSid sid = SidEmbutido(conta);
        EXPECT_TRUE(IsWellKnownSid(const_cast<unsigned char*>(sid.data()), tipo)) << static_cast<int>(tipo);
        EXPECT_EQ(sid.size(), GetLengthSid(const_cast<unsigned char*>(sid.data())));
    }
}

}  // namespace

#endif
