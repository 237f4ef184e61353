/*
 * Turns account names or the system's built-in accounts into SID bytes, and grants such a SID
 * rights. One right is Modify on a folder tree, merged into the folder's DACL. The other is the
 * service logon right, added through the local LSA policy. The caller first gets a TSid from
 * SidEmbutido or SidDaConta, then passes it to ConcederModificacao or ConcederLogonComoServico.
 * Failures raise exceptions with the system's own message: EInOutError naming the folder for
 * folder rights, Exception otherwise.
 */
#include "platform/ContaWindows.h"

#ifdef _WIN32

#include <aclapi.h>
#include <ntsecapi.h>
#include <windows.h>

#include <iterator>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

namespace {

// Windows's "Modificar": everything but changing the entries and the owner.
constexpr DWORD kModificar = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;

// Turns a Win32 error code into the system's message text and raises it with the folder's path.
[[noreturn]] void FalharPasta(const std::filesystem::path& pasta, DWORD erro) {
    throw EInOutError("Não foi possível dar à conta do serviço o direito de alterar a pasta '" +
                      TextoDeCaminho(pasta) + "': " + MensagemDoSistema(erro));
}

std::wstring ComputadorLocal() {
    // One extra element for the terminator. On success GetComputerNameW sets tamanho to the name's
    // length without it.
    wchar_t nome[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD tamanho = static_cast<DWORD>(std::size(nome));
    // With "." the caller's ".\\nome" comes out unchanged.
    if (!GetComputerNameW(nome, &tamanho)) return L".";
    return std::wstring(nome, tamanho);
}

}  // namespace

TSid SidEmbutido(TContaEmbutida conta) {
    const WELL_KNOWN_SID_TYPE tipo = conta == TContaEmbutida::SistemaLocal   ? WinLocalSystemSid
                                     : conta == TContaEmbutida::ServicoLocal ? WinLocalServiceSid
                                     : conta == TContaEmbutida::ServicoRede  ? WinNetworkServiceSid
                                                                             : WinWorldSid;
    // The buffer starts at the largest size any SID can have. CreateWellKnownSid puts the actual
    // size in tamanho, and resize trims the vector to it.
    TSid sid(SECURITY_MAX_SID_SIZE);
    DWORD tamanho = static_cast<DWORD>(sid.size());
    if (!CreateWellKnownSid(tipo, nullptr, sid.data(), &tamanho))
        throw Exception("Não foi possível obter o identificador de uma conta do Windows: " +
                        MensagemDoSistema(GetLastError()));
    sid.resize(tamanho);
    return sid;
}

TSid SidDaConta(const std::string& nome) {
    std::wstring procurado = Largo(nome);
    // The service control manager takes ".\nome" for this computer's account; the lookup wants its name.
    if (procurado.starts_with(L".\\")) procurado = ComputadorLocal() + procurado.substr(1);
    DWORD tamanhoSid = 0, tamanhoDominio = 0;
    SID_NAME_USE uso{};
    // A first call with no buffers only asks for the sizes. It fails with
    // ERROR_INSUFFICIENT_BUFFER when the name exists, or with another error (such as an unknown
    // name) that is then reported as is.
    LookupAccountNameW(nullptr, procurado.c_str(), nullptr, &tamanhoSid, nullptr, &tamanhoDominio, &uso);
    DWORD erro = GetLastError();
    TSid sid(tamanhoSid);
    std::wstring dominio(tamanhoDominio, L'\0');
    // The second call fills the SID and domain buffers at the sizes just learned. If it fails, its
    // own error replaces ERROR_INSUFFICIENT_BUFFER.
    if (erro == ERROR_INSUFFICIENT_BUFFER &&
        LookupAccountNameW(nullptr, procurado.c_str(), sid.data(), &tamanhoSid, dominio.data(),
                           &tamanhoDominio, &uso))
        erro = ERROR_SUCCESS;
    else if (erro == ERROR_INSUFFICIENT_BUFFER)
        erro = GetLastError();
    if (erro != ERROR_SUCCESS)
        throw Exception("A conta '" + nome +
                        "' não existe neste computador nem no domínio: " + MensagemDoSistema(erro) + ".");
    // Groups, aliases and other account kinds also resolve to SIDs, so the kind is checked
    // separately.
    if (uso != SidTypeUser)
        throw Exception("'" + nome + "' não é uma conta de usuário (é um grupo ou outro tipo de conta).");
    return sid;
}

void ConcederModificacao(const std::filesystem::path& pasta, const TSid& sid) {
    const std::wstring nome = pasta.native();
    PACL atual = nullptr;
    PSECURITY_DESCRIPTOR descritor = nullptr;
    // `atual` points into the security descriptor returned in `descritor`, so the descriptor is
    // freed only after SetEntriesInAclW has built `nova` from it.
    DWORD erro = GetNamedSecurityInfoW(nome.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                       nullptr, &atual, nullptr, &descritor);
    if (erro != ERROR_SUCCESS) FalharPasta(pasta, erro);

    EXPLICIT_ACCESSW acesso{};
    acesso.grfAccessPermissions = kModificar;
    acesso.grfAccessMode = GRANT_ACCESS;
    // The new entry is inherited by both subfolders and files.
    acesso.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    acesso.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    acesso.Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
    // With TrusteeForm set to TRUSTEE_IS_SID, ptstrName carries a pointer to the SID bytes instead
    // of a name.
    acesso.Trustee.ptstrName = reinterpret_cast<LPWSTR>(const_cast<unsigned char*>(sid.data()));
    PACL nova = nullptr;
    // SetEntriesInAclW returns a new ACL holding the current entries plus the grant; the current
    // ACL is not changed in place.
    erro = SetEntriesInAclW(1, &acesso, atual, &nova);
    LocalFree(descritor);
    if (erro != ERROR_SUCCESS) FalharPasta(pasta, erro);

    // Without PROTECTED_DACL_SECURITY_INFORMATION the folder keeps what it inherits, and the system passes
    // the new inheritable entry on to everything already in the folder.
    erro = SetNamedSecurityInfoW(const_cast<wchar_t*>(nome.c_str()), SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION, nullptr, nullptr, nova, nullptr);
    // Freed before the error check, so it is released on both paths.
    LocalFree(nova);
    if (erro != ERROR_SUCCESS) FalharPasta(pasta, erro);
}

void ConcederLogonComoServico(const TSid& sid) {
    LSA_OBJECT_ATTRIBUTES atributos{};
    LSA_HANDLE politica = nullptr;
    // A null system name opens the local computer's policy. The attributes structure is passed
    // zeroed.
    NTSTATUS estado =
        LsaOpenPolicy(nullptr, &atributos, POLICY_CREATE_ACCOUNT | POLICY_LOOKUP_NAMES, &politica);
    if (estado == 0) {
        wchar_t nome[] = L"SeServiceLogonRight";
        LSA_UNICODE_STRING direito;
        direito.Buffer = nome;
        // Length counts bytes without the terminator and MaximumLength with it: the right's 19
        // characters give 38 and 40.
        direito.Length = static_cast<USHORT>((std::size(nome) - 1) * sizeof(wchar_t));
        direito.MaximumLength = static_cast<USHORT>(sizeof nome);
        estado = LsaAddAccountRights(politica, const_cast<unsigned char*>(sid.data()), &direito, 1);
        // The policy handle is closed whether or not the right was added.
        LsaClose(politica);
    }
    // estado holds either the open's failure or the add's. The NTSTATUS is converted to a Win32
    // code so that MensagemDoSistema can word it.
    if (estado != 0)
        throw Exception("Não foi possível dar à conta o direito de fazer logon como serviço: " +
                        MensagemDoSistema(LsaNtStatusToWinError(estado)));
}

#endif
