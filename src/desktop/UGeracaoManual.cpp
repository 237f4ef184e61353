#include "desktop/UGeracaoManual.h"

#include <QMetaObject>
#include <thread>

// One run: its number among this object's runs, its context and the thread it works on.
struct TGeracaoManual::TExecucao {
    std::uint64_t numero = 0;
    std::unique_ptr<TContextoExecucao> contexto;
    std::thread trabalhador;
    // Written by the run's thread before it ends, read by this object's thread after the join.
    bool gerado = false;
    std::exception_ptr erro;
};

TGeracaoManual::TGeracaoManual(Gerador gerar, AoTerminar aoTerminar)
    : gerar_(std::move(gerar)), aoTerminar_(std::move(aoTerminar)) {}

TGeracaoManual::~TGeracaoManual() {
    if (!execucao_) return;
    execucao_->contexto->Cancelamento.Cancelar();
    execucao_->trabalhador.join();
}

bool TGeracaoManual::Iniciar(std::unique_ptr<TContextoExecucao> contexto, TDateTime dataIni,
                             TDateTime dataFim) {
    if (execucao_) return false;
    auto execucao = std::make_unique<TExecucao>();
    execucao->numero = ++iniciadas_;
    execucao->contexto = std::move(contexto);
    TExecucao* e = execucao.get();
    execucao_ = std::move(execucao);
    e->trabalhador = std::thread([this, e, dataIni, dataFim, gerar = gerar_] {
        try {
            e->gerado = gerar(*e->contexto, true, dataIni, dataFim, "");
        } catch (...) {
            e->erro = std::current_exception();
        }
        // Queued behind the run's last progress update; dropped if this object is gone, or if Aguardar or
        // Cancelar reported the end before.
        QMetaObject::invokeMethod(
            this,
            [this, numero = e->numero] {
                if (execucao_ && execucao_->numero == numero) Terminar();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void TGeracaoManual::Aguardar() {
    if (execucao_) Terminar();
}

void TGeracaoManual::Cancelar() {
    if (!execucao_) return;
    execucao_->contexto->Cancelamento.Cancelar();
    Terminar();
}

void TGeracaoManual::Terminar() {
    execucao_->trabalhador.join();
    const std::unique_ptr<TExecucao> execucao = std::move(execucao_);
    aoTerminar_(TFim{*execucao->contexto, execucao->gerado, execucao->erro});
}
