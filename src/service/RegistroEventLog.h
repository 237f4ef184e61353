// The service's errors in the Windows event log: the event source, registered with the message resource
// built into the program (MensagensServico.mc), so that each entry reads as the message itself.
#pragma once

#include <filesystem>
#include <string>

#include "service/RegistroEventos.h"

// The event source and the identifier of its one message ("%1": the entry's text).
inline constexpr const char* kFonteEventos = "GeradorArquivosQueltaServico";
inline constexpr unsigned long kMensagemTexto = 1;

// The text of an entry: the system's messages break lines with CR alone, which the event viewer does not show
// as a line break; each CR not followed by LF becomes CR LF.
std::string TextoEntradaEventos(const std::string& mensagem);

#ifdef _WIN32

// Registers `fonte` in the Application log with `programa` as its message file (and the error, warning and
// information types). Raises Exception with the system's reason.
void RegistrarFonteEventos(const std::string& fonte, const std::filesystem::path& programa);
// Removes the registration; a source that is not registered is no error.
void RemoverFonteEventos(const std::string& fonte);

class TRegistroEventLog : public IRegistroEventos {
  public:
    explicit TRegistroEventLog(const std::string& fonte = kFonteEventos);
    ~TRegistroEventLog() override;
    TRegistroEventLog(const TRegistroEventLog&) = delete;
    TRegistroEventLog& operator=(const TRegistroEventLog&) = delete;

    void Erro(const std::string& mensagem) noexcept override;
    void Aviso(const std::string& mensagem) noexcept override;
    void Informacao(const std::string& mensagem) noexcept override;

  private:
    void Relatar(unsigned short tipo, const std::string& mensagem) noexcept;

    void* fonte_;
};

#endif
