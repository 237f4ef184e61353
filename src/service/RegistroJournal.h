// The service's log on Linux: standard error, one line per message behind systemd's priority prefix ("<3>"
// error, "<4>" warning, "<6>" information). Run as a unit, the journal reads the prefix as the entry's
// priority; in the foreground a person sees the same lines. Nothing depends on a syslog socket, so nothing is
// lost on a machine (or in a container) without one.
#pragma once

#include <ostream>
#include <string>

#include "service/RegistroEventos.h"

enum class TPrioridade { Erro = 3, Aviso = 4, Informacao = 6 };

// The line for `mensagem`: the prefix, then the message's lines (broken at CR, LF or CR LF, as the system's
// messages separate their parts) joined by " | ", empty ones left out, so that one message stays one journal
// entry; ends with a LF. Every other byte stays.
std::string LinhaJournal(TPrioridade prioridade, const std::string& mensagem);

class TRegistroJournal : public IRegistroEventos {
public:
    // `saida` (standard error unless a test gives another) must outlive the log.
    explicit TRegistroJournal(std::ostream& saida);

    void Erro(const std::string& mensagem) noexcept override;
    void Aviso(const std::string& mensagem) noexcept override;
    void Informacao(const std::string& mensagem) noexcept override;

private:
    void Escrever(TPrioridade prioridade, const std::string& mensagem) noexcept;

    std::ostream& saida_;
};
