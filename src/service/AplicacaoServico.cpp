#include "service/AplicacaoServico.h"

#include <exception>

#include "platform/Excecoes.h"

TAplicacaoServico::TAplicacaoServico(TGeradorArquivosQueltaServico& modulo, IRegistroEventos& registro)
    : modulo_(modulo), registro_(registro) {}

bool TAplicacaoServico::Iniciar() {
    try {
        modulo_.ServiceStart();
        return true;
    } catch (const std::exception& erro) {
        registro_.Erro(erro.what());
        return false;
    }
}

void TAplicacaoServico::Tique() {
    if (!modulo_.Timer.Enabled) return;
    try {
        modulo_.TimerTimer();
    } catch (const ECancelado&) {
        // The service is stopping: the run it ended is not a failure to report.
    } catch (const std::exception& erro) {
        registro_.Erro(erro.what());
    }
}

void TAplicacaoServico::Executar(const Esperar& esperar) {
    while (!esperar(modulo_.Timer.Interval)) Tique();
}
