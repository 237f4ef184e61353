// The Linux shell: runs in the foreground as a systemd service until SIGTERM (or SIGINT); "/INSTALL" and
// "/UNINSTALL" manage its unit.
#ifndef _WIN32

#include <signal.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/UdmQuelta.h"
#include "service/AplicacaoServico.h"
#include "service/ComandoServico.h"
#include "service/MotorExportacao.h"
#include "service/RegistroSyslog.h"
#include "service/Servico.h"
#include "service/UnidadeSystemd.h"
#include "service/svcQuelta.h"

namespace {

int Registrar(const TComandoServico& comando) {
    const bool instalar = comando.acao == TComandoServico::Acao::Instalar;
    try {
        const TConfiguracaoSystemd configuracao = TConfiguracaoSystemd::DoAmbiente();
        if (instalar) {
            InstalarServico(configuracao, std::filesystem::read_symlink("/proc/self/exe"));
        } else {
            DesinstalarServico(configuracao);
        }
    } catch (const std::exception& erro) {
        std::cerr << (instalar ? "Falha ao instalar o serviço " : "Falha ao desinstalar o serviço ")
                  << TGeradorArquivosQueltaServico::DisplayName << ": " << erro.what() << "\n";
        return 1;
    }
    if (!comando.silencioso)
        std::cout << (instalar ? "Serviço instalado com sucesso." : "Serviço desinstalado com sucesso.")
                  << "\n";
    return 0;
}

int Executar() {
    // The stop signals are blocked and taken by the wait between ticks, so a stop ends the loop within one
    // timer interval and never in the middle of an export run.
    sigset_t parada;
    sigemptyset(&parada);
    sigaddset(&parada, SIGTERM);
    sigaddset(&parada, SIGINT);
    sigprocmask(SIG_BLOCK, &parada, nullptr);

    TRegistroSyslog registro;
    try {
        TMotorQuelta motor;
        TGeradorArquivosQueltaServico modulo(motor);
        DmQuelta();
        TAplicacaoServico aplicacao(modulo, registro);
        if (!aplicacao.Iniciar()) return 1;
        aplicacao.Executar([&parada](int ms) {
            const timespec espera{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
            for (;;) {
                if (sigtimedwait(&parada, nullptr, &espera) > 0) return true;
                if (errno != EINTR) return false;  // EAGAIN: the interval is over
            }
        });
        return 0;
    } catch (const std::exception& erro) {
        registro.Erro(erro.what());
        return 1;
    }
}

}  // namespace

int ExecutarServico(int argc, char** argv) {
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    const TComandoServico comando = LerComandoServico(argumentos);
    switch (comando.acao) {
        case TComandoServico::Acao::Invalido:
            std::cerr << UsoServico(std::filesystem::path(argv[0]).filename().string());
            return 2;
        case TComandoServico::Acao::Instalar:
        case TComandoServico::Acao::Desinstalar:
            return Registrar(comando);
        case TComandoServico::Acao::Executar:
            break;
    }
    return Executar();
}

#endif
