/*
 * Checks that TextoEntradaEventos turns each lone CR into CR LF while existing CR LF pairs and
 * bare LF stay as they are. On Windows it also checks that registering an event source writes its
 * message file and supported types under HKLM, and that removing the source deletes them.
 */
#include "service/RegistroEventLog.h"

#include <gtest/gtest.h>

#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "platform/TextoSistema.h"
#endif

namespace {

TEST(RegistroEventLog, CrSozinhoViraCrLf) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"sem quebra", "sem quebra"},
        {"Houve um problema.\rEDatabaseError", "Houve um problema.\r\nEDatabaseError"},
        {"já CR LF\r\nfica", "já CR LF\r\nfica"},
        {"dois\r\rseguidos", "dois\r\n\r\nseguidos"},
        {"no fim\r", "no fim\r\n"},
        {"LF só\nfica", "LF só\nfica"},
    };
    // Each CR is handled on its own, so two CRs in a row become two CR LF pairs, while a CR
    // already followed by LF stays a single pair.
    for (const auto& [mensagem, esperado] : casos) EXPECT_EQ(TextoEntradaEventos(mensagem), esperado) << mensagem;
}

#ifdef _WIN32

// Reads one HKLM value into a fixed buffer, a DWORD as its decimal text or a string as stored,
// with RRF_NOEXPAND keeping environment references unexpanded; any failure, such as a missing key
// or value, yields "<ausente>".
std::wstring LerValor(const std::wstring& chave, const wchar_t* nome, DWORD tipo) {
    wchar_t texto[1024] = {};
    DWORD numero = 0;
    DWORD tamanho = tipo == RRF_RT_REG_DWORD ? sizeof numero : sizeof texto;
    void* destino = tipo == RRF_RT_REG_DWORD ? static_cast<void*>(&numero) : static_cast<void*>(texto);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, chave.c_str(), nome, tipo | RRF_NOEXPAND, nullptr, destino, &tamanho) !=
        ERROR_SUCCESS)
        return L"<ausente>";
    return tipo == RRF_RT_REG_DWORD ? std::to_wstring(numero) : std::wstring(texto);
}

// The source is registered with the program as its message file, and removed again (twice is no error).
TEST(RegistroEventLog, RegistrarERemoverAFonte) {
    const std::string fonte = "QueltaTesteFonte";
    const std::wstring chave = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\QueltaTesteFonte";
    const std::filesystem::path programa = CaminhoDeTexto("C:\\Programas\\Geração\\Servico.exe");

    RegistrarFonteEventos(fonte, programa);
    EXPECT_EQ(Utf8(LerValor(chave, L"EventMessageFile", RRF_RT_REG_EXPAND_SZ)), "C:\\Programas\\Geração\\Servico.exe");
    EXPECT_EQ(LerValor(chave, L"TypesSupported", RRF_RT_REG_DWORD), L"7");

    RemoverFonteEventos(fonte);
    EXPECT_EQ(LerValor(chave, L"TypesSupported", RRF_RT_REG_DWORD), L"<ausente>");
    EXPECT_NO_THROW(RemoverFonteEventos(fonte));
}

#endif

}  // namespace
