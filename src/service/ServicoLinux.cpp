// The Linux shell: runs in the foreground as a systemd service until SIGTERM (or SIGINT); "/INSTALL" and
// "/UNINSTALL" manage its unit.
#ifndef _WIN32

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/SinalParada.h"
#include "service/AplicacaoServico.h"
#include "service/ComandoServico.h"
#include "service/MotorExportacao.h"
#include "service/RegistroSyslog.h"
#include "service/Servico.h"
#include "platform/UnidadeSystemd.h"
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
    // SIGTERM (a stop) or SIGINT ends the wait between ticks, and cancels an export run in progress through
    // the database client, so the service stops within moments and that run writes nothing.
    static TCancelamento parada;
    CancelarNaParada(parada);

    TRegistroSyslog registro;
    try {
        TMotorQuelta motor(parada);
        TGeradorArquivosQueltaServico modulo(motor);
        TAplicacaoServico aplicacao(modulo, registro);
        if (!aplicacao.Iniciar()) return 1;
        aplicacao.Executar([](int ms) { return parada.Esperar(ms); });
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
