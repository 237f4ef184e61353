#include "service/svcQuelta.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/funcoes.h"
#include "engine/AgendaGeracao.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/TextoSistema.h"

namespace {

constexpr double kUmMilissegundo = 1.0 / 86'400'000;

// Creates the folder with every missing parent. Only an empty path is an error; a folder that cannot be
// created is left for whoever writes into it.
void ForceDirectories(const std::string& pasta) {
    if (pasta.empty()) throw EInOutError("Unable to create directory");
    std::error_code erro;
    std::filesystem::create_directories(CaminhoDeTexto(pasta), erro);
}

// CR + the class name after the message, once: the export run's layers have usually appended it already, each
// of them, and a log line that repeats it says nothing more.
void AcrescentarClasseUmaVez(Exception& erro) {
    const std::string classe = std::string("\r") + erro.ClassName();
    std::string mensagem = erro.Message();
    while (mensagem.ends_with(classe)) mensagem.resize(mensagem.size() - classe.size());
    erro.SetMessage(mensagem + classe);
}

}  // namespace

TGeradorArquivosQueltaServico::TGeradorArquivosQueltaServico(IMotorExportacao& motor, const IRelogio& relogio)
    : motor_(motor), relogio_(relogio) {}

void TGeradorArquivosQueltaServico::ServiceStart() {
    TConfig lida;
    motor_.LerConfiguracao(lida);
    Config = lida;
    ForceDirectories(Config.CaminhoArquivos);
    Timer.Enabled = true;
}

void TGeradorArquivosQueltaServico::TimerTimer() {
    const PartesData agora = DecodeDateTime(relogio_.Agora());
    const std::string horaAtual = TFuncoes::ZerosEsquerda(IntToStr(agora.hora), 2) + ":" +
                                  TFuncoes::ZerosEsquerda(IntToStr(agora.minuto), 2);
    const TDateTime atual = HoraDoDia(horaAtual);
    const TDateTime configurada = HoraDoDia(Config.HoraGeracao);
    if (std::fabs(atual.valor - configurada.valor) < kUmMilissegundo) GerarAutomatico();
}

std::optional<TDateTime> TGeradorArquivosQueltaServico::ProximaGeracao() const {
    return ProximaGeracaoAutomatica(Config.HoraGeracao, relogio_.Agora());
}

void TGeradorArquivosQueltaServico::GerarAutomatico() {
    try {
        TConfig lida;
        motor_.LerConfiguracao(lida);
        Config = lida;
        if (!Config.Configurado) return;

        const TDateTime hoje(TFuncoes::Truncar(0, relogio_.Agora().valor));
        const TDateTime ultima = StrToDate(Config.DataUltimaGeracaoAutomatica);
        const long dias = std::lround(hoje.valor - ultima.valor);
        for (long n = dias - 1; n >= 0; --n) {
            const TDateTime dataIni = relogio_.Agora();
            const TDateTime dataFim = relogio_.Agora();
            // Counted from the day the catch-up began, so a run that ends after midnight neither skips a
            // day nor moves on to the next one.
            const std::string dataGeracao = DateToStr(hoje - static_cast<double>(n));
            motor_.GerarArquivos(Config, false, dataIni, dataFim, dataGeracao);
        }
    } catch (const ECancelado&) {
        throw;
    } catch (Exception& erro) {
        AcrescentarClasseUmaVez(erro);
        throw;
    } catch (const std::exception& erro) {
        throw ErroComContexto(erro);
    }
}
