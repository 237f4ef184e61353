// TProgressoVigia: the service's progress sink. Nobody watches the service's runs, so the sink only keeps
// systemd's watchdog fed while the run advances or waits for another run's lock: a long export that makes
// progress, or one queued behind the window's long run, is never taken for a stuck one, and one stuck in a
// single step stops the keep-alives. It wants no totals, so the run makes no counting pass for it.
#pragma once

#include "engine/Progresso.h"
#include "service/AcompanhamentoServico.h"

class TProgressoVigia : public IProgresso {
  public:
    // `acompanhamento` must outlive the sink.
    explicit TProgressoVigia(TAcompanhamentoServico& acompanhamento) : acompanhamento_(acompanhamento) {}

    // Every step start and text offers a keep-alive, and so does every 64th row (rows come by the thousand;
    // the clock is read only then) and every 16th Processar (the run calls it after each row, and a few times
    // a second while it waits for the run lock).
    void DefinirMaximo(int maximo) override;
    void Avancar() override;
    void MostrarTexto(const std::string& texto) override;
    void Processar() override;
    bool QuerTotais() const override { return false; }

  private:
    TAcompanhamentoServico& acompanhamento_;
    unsigned linhas_ = 0;
    unsigned processados_ = 0;
};
