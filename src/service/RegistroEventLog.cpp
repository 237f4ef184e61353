/*
 * Formats event-log text on every system. On Windows it registers the event source under the
 * Application log's registry key, naming the program as the message file. It opens a source handle
 * in the constructor and releases it in the destructor. Each message is reported as the single
 * insertion string of kMensagemTexto. A handle that failed to open makes every report do nothing.
 */
#include "service/RegistroEventLog.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"
#endif

std::string TextoEntradaEventos(const std::string& mensagem) {
    std::string texto;
    texto.reserve(mensagem.size() + 8);
    // "a\rb" becomes "a\r\nb"; "a\r\nb" stays as it is; a trailing "\r" gains a "\n".
    for (size_t i = 0; i < mensagem.size(); ++i) {
        texto += mensagem[i];
        if (mensagem[i] == '\r' && (i + 1 == mensagem.size() || mensagem[i + 1] != '\n')) texto += '\n';
    }
    return texto;
}

#ifdef _WIN32

namespace {

std::wstring ChaveFonte(const std::string& fonte) {
    return L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\" + Largo(fonte);
}

}  // namespace

void RegistrarFonteEventos(const std::string& fonte, const std::filesystem::path& programa) {
    HKEY chave = nullptr;
    // Creates the key, or opens it when it exists, so its values are overwritten on a second
    // install.
    LSTATUS r = RegCreateKeyExW(HKEY_LOCAL_MACHINE, ChaveFonte(fonte).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &chave, nullptr);
    if (r != ERROR_SUCCESS)
        throw Exception("Não foi possível registrar a origem de eventos " + fonte + ": " + MensagemDoSistema(r));
    const std::wstring arquivo = programa.native();
    const DWORD tipos = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
    // The byte count includes the terminating null wide character.
    r = RegSetValueExW(chave, L"EventMessageFile", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(arquivo.c_str()),
                       static_cast<DWORD>((arquivo.size() + 1) * sizeof(wchar_t)));
    if (r == ERROR_SUCCESS)
        r = RegSetValueExW(chave, L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&tipos),
                           sizeof tipos);
    // Closed before the check, so a failure to write the values does not leak the key.
    RegCloseKey(chave);
    if (r != ERROR_SUCCESS)
        throw Exception("Não foi possível registrar a origem de eventos " + fonte + ": " + MensagemDoSistema(r));
}

void RemoverFonteEventos(const std::string& fonte) {
    // ERROR_FILE_NOT_FOUND means the source was never registered or is already gone.
    const LSTATUS r = RegDeleteKeyW(HKEY_LOCAL_MACHINE, ChaveFonte(fonte).c_str());
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND)
        throw Exception("Não foi possível remover a origem de eventos " + fonte + ": " + MensagemDoSistema(r));
}

TRegistroEventLog::TRegistroEventLog(const std::string& fonte)
    : fonte_(RegisterEventSourceW(nullptr, Largo(fonte).c_str())) {}

TRegistroEventLog::~TRegistroEventLog() {
    if (fonte_ != nullptr) DeregisterEventSource(fonte_);
}

void TRegistroEventLog::Erro(const std::string& mensagem) noexcept { Relatar(EVENTLOG_ERROR_TYPE, mensagem); }
void TRegistroEventLog::Aviso(const std::string& mensagem) noexcept { Relatar(EVENTLOG_WARNING_TYPE, mensagem); }
void TRegistroEventLog::Informacao(const std::string& mensagem) noexcept {
    Relatar(EVENTLOG_INFORMATION_TYPE, mensagem);
}

void TRegistroEventLog::Relatar(unsigned short tipo, const std::string& mensagem) noexcept {
    if (fonte_ == nullptr) return;
    try {
        // The conversion allocates and may throw; the catch keeps the method noexcept.
        const std::wstring texto = Largo(TextoEntradaEventos(mensagem));
        const wchar_t* textos[] = {texto.c_str()};
        // Category 0, no user SID, one insertion string, no raw data.
        ReportEventW(fonte_, tipo, 0, kMensagemTexto, nullptr, 1, 0, textos, nullptr);
    } catch (...) {
        // Nowhere left to report to.
    }
}

#endif
