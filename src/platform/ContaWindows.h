// Windows accounts as the security system knows them: the security identifier (SID) of an account, the right
// to change a folder given to one, and the right to log on as a service. Windows only; the names they take
// are the service's to choose (service/ContaServico.h).
#pragma once

#ifdef _WIN32

#include <filesystem>
#include <string>
#include <vector>

// A SID, as its bytes.
using TSid = std::vector<unsigned char>;

enum class TContaEmbutida { SistemaLocal, ServicoLocal, ServicoRede, Todos };

// The SID of one of the system's own accounts (Todos: Everyone).
TSid SidEmbutido(TContaEmbutida conta);

// The SID of the user account `nome` ("nome", "COMPUTADOR\nome", "DOMINIO\nome"; ".\nome" is this
// computer's). Raises Exception when the system does not know the name ("A conta '<nome>' não existe neste
// computador nem no domínio: <reason>.") or when it names a group or anything else that is no user account.
TSid SidDaConta(const std::string& nome);

// Lets `sid` modify `pasta` and all in it (read, write, create, delete, run: Windows's "Modificar"), in an
// entry that the files and folders in it inherit, those there now and those made later. The folder's other
// entries stay. Raises EInOutError naming the folder and the system's reason.
void ConcederModificacao(const std::filesystem::path& pasta, const TSid& sid);

// Gives `sid` the right to log on as a service, which a service run by a named account needs to start (the
// Services console gives it when an account is chosen there; the service control manager does not). Raises
// Exception with the system's reason.
void ConcederLogonComoServico(const TSid& sid);

#endif
