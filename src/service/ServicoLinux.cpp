// The Linux shell: runs in the foreground as a systemd service (Type=notify) until SIGTERM (or SIGINT);
// "/INSTALL" and "/UNINSTALL" manage its unit.
#ifndef _WIN32

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/UConexao.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Console.h"
#include "platform/SinalParada.h"
#include "platform/TextoSistema.h"
#include "platform/UnidadeSystemd.h"
#include "service/AcompanhamentoServico.h"
#include "service/AplicacaoServico.h"
#include "service/ComandoServico.h"
#include "service/InstalacaoServico.h"
#include "service/MotorAcompanhado.h"
#include "service/MotorExportacao.h"
#include "service/NotificacaoSystemd.h"
#include "service/ProgressoVigia.h"
#include "service/RegistroJournal.h"
#include "service/RegistroSemRepeticao.h"
#include "service/Servico.h"
#include "service/svcQuelta.h"

namespace {

// The database location the ERP's connection files in `pasta` give; "" when they give none yet.
std::string LocalizacaoBanco(const std::string& pasta) {
    try {
        TConexao conexao(CaminhoDeTexto(pasta));
        conexao.LerParametros();
        return conexao.getCaminho();
    } catch (const std::exception&) {
        return "";
    }
}

// The unit for this program, its settings folder and the settings' export folder; the message to print. The
// export folder is the one the runs write to: a relative one is taken inside the settings folder.
std::string Instalar(const TConfiguracaoSystemd& configuracao, const TComandoServico& comando,
                     const std::string& pasta) {
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path pastaConfiguracao =
        std::filesystem::absolute(TFuncoesQuelta::PastaDaConfiguracao(pasta));
    TConfig config;
    TFuncoesQuelta::LerConfiguracao(config, pasta);  // without the file the export folder stays empty
    const std::string pastaArquivos =
        config.CaminhoArquivos.empty()
            ? std::string()
            : TFuncoesQuelta::PastaDosArquivos(config.CaminhoArquivos, TextoDeCaminho(pastaConfiguracao));
    const TDescricaoUnidade descricao =
        DescreverInstalacao(programa, pastaConfiguracao, comando.usuario, LocalizacaoBanco(pasta));
    InstalarServico(configuracao, descricao, pastaArquivos);
    return MensagemInstalacao(descricao.usuario, MedirExposicao(configuracao));
}

int Registrar(const TComandoServico& comando, const std::string& pasta) {
    const bool instalar = comando.acao == TComandoServico::Acao::Instalar;
    std::string mensagem = "Serviço desinstalado com sucesso.";
    try {
        const TConfiguracaoSystemd configuracao = TConfiguracaoSystemd::DoAmbiente();
        if (instalar) {
            mensagem = Instalar(configuracao, comando, pasta);
        } else {
            DesinstalarServico(configuracao);
        }
    } catch (const std::exception& erro) {
        SaidaErro() << (instalar ? "Falha ao instalar o serviço " : "Falha ao desinstalar o serviço ")
                  << TGeradorArquivosQueltaServico::DisplayName << ": " << erro.what() << "\n";
        return 1;
    }
    if (!comando.silencioso) SaidaPadrao() << mensagem << "\n";
    return 0;
}

int Executar(const std::string& pasta) {
    // SIGTERM (a stop) or SIGINT ends the wait between ticks, and cancels an export run in progress through
    // the database client, so the service stops within moments and that run writes nothing.
    static TCancelamento parada;
    CancelarNaParada(parada);

    // The log is standard error with priority prefixes: the journal's when run as a unit, the terminal's
    // in the foreground.
    TRegistroJournal journal(SaidaErro());
    TRegistroSemRepeticao registro(journal);
    try {
        // Type=notify: ready, status, stopping and the watchdog's keep-alives go to systemd; the export's
        // progress feeds the watchdog too.
        const TNotificacaoSystemd notificacao;
        TAcompanhamentoServico acompanhamento([&notificacao](const std::string& v) { notificacao.Enviar(v); },
                                              RelogioAtual(), notificacao.PeriodoVigiaUs() / 86'400'000'000.0);
        TProgressoVigia progresso(acompanhamento);
        TMotorQuelta motor(pasta, parada, &progresso, &journal);
        TMotorAcompanhado motorAcompanhado(motor, acompanhamento);
        TGeradorArquivosQueltaServico modulo(motorAcompanhado);
        TAplicacaoServico aplicacao(modulo, registro, &acompanhamento);
        if (!aplicacao.Iniciar()) return 1;
        journal.Informacao("Serviço iniciado.");
        RegistrarClienteFirebird(journal);
        aplicacao.Executar([](int ms) { return parada.Esperar(ms); });
        journal.Informacao("Serviço parado.");
        return 0;
    } catch (const std::exception& erro) {
        registro.Erro(erro.what());
        return 1;
    }
}

}  // namespace

int ExecutarServico(int argc, char** argv, const std::string& pasta) {
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    const TComandoServico comando = LerComandoServico(argumentos);
    switch (comando.acao) {
        case TComandoServico::Acao::Invalido:
            SaidaErro() << UsoServico(std::filesystem::path(argv[0]).filename().string());
            return 2;
        case TComandoServico::Acao::Instalar:
        case TComandoServico::Acao::Desinstalar:
            return Registrar(comando, pasta);
        case TComandoServico::Acao::Executar:
            break;
    }
    return Executar(pasta);
}

#endif
