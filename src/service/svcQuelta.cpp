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
constexpr double kUmMinuto = 1.0 / 1440;

// Creates the folder with every missing parent. Only an empty path is an error; a folder that cannot be
// created is left for whoever writes into it.
void ForceDirectories(const std::string& pasta) {
    if (pasta.empty()) throw EInOutError("Unable to create directory");
    std::error_code erro;
    std::filesystem::create_directories(CaminhoDeTexto(pasta), erro);
}

// The clock's hour and minute are `horaGeracao`, compared as times of day. Raises EConvertError when
// `horaGeracao` is not a time.
bool NoMinuto(TDateTime agora, const std::string& horaGeracao) {
    const PartesData partes = DecodeDateTime(agora);
    const std::string horaAtual = TFuncoes::ZerosEsquerda(IntToStr(partes.hora), 2) + ":" +
                                  TFuncoes::ZerosEsquerda(IntToStr(partes.minuto), 2);
    return std::fabs(HoraDoDia(horaAtual).valor - HoraDoDia(horaGeracao).valor) < kUmMilissegundo;
}

// Today's hour `horaGeracao` has come by `agora` (its minute has begun); false when it is not a time.
bool HoraChegou(const std::string& horaGeracao, TDateTime agora) {
    const std::optional<TDateTime> proxima = ProximaGeracaoAutomatica(horaGeracao, agora);
    return proxima && DateOf(*proxima) > DateOf(agora);
}

// The last automatic generation recorded is not today or later (or there is no valid one).
bool HojeSemGeracao(const TConfig& config, TDateTime agora) {
    TDateTime ultima;
    return !TryStrToDate(config.DataUltimaGeracaoAutomatica, ultima) || DateOf(ultima) < DateOf(agora);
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
    const TDateTime agora = relogio_.Agora();
    arquivo_ = lida;
    lidoEm_ = agora;
    ++versao_;
    tentativas_ = TAgendaTentativas();
    diaTentado_ = TDateTime();
    if (Config.Configurado && HoraChegou(Config.HoraGeracao, agora) && HojeSemGeracao(Config, agora))
        tentativas_.Retomar(agora);
    Timer.Enabled = true;
}

void TGeradorArquivosQueltaServico::TimerTimer() {
    const TDateTime agora = relogio_.Agora();
    if (tentativas_.Devida(agora)) return Tentar(agora);
    const bool noMinuto = NoMinuto(agora, Config.HoraGeracao);
    if (agora.valor - lidoEm_.valor >= kUmMinuto || agora < lidoEm_) {
        if (ReleuConfiguracaoMudada(agora) && tentativas_.Proxima()) tentativas_.Retomar(agora);
    }
    if (!tentativas_.Proxima() && noMinuto && DateOf(agora) != diaTentado_) Tentar(agora);
}

void TGeradorArquivosQueltaServico::Tentar(TDateTime agora) {
    if (HoraChegou(Config.HoraGeracao, agora)) diaTentado_ = DateOf(agora);
    try {
        GerarAutomatico();
    } catch (const ECancelado&) {
        throw;
    } catch (...) {
        tentativas_.Falhou(relogio_.Agora());
        // The runs that succeeded before the failure recorded their days: the service's own writes are no
        // change that ends the pause.
        ReleuConfiguracaoMudada(relogio_.Agora());
        throw;
    }
    tentativas_.Sucedeu();
    ReleuConfiguracaoMudada(relogio_.Agora());
}

bool TGeradorArquivosQueltaServico::ReleuConfiguracaoMudada(TDateTime agora) {
    lidoEm_ = agora;
    TConfig lida;
    try {
        motor_.LerConfiguracao(lida);
    } catch (const std::exception&) {
        return false;
    }
    if (lida == arquivo_) return false;
    arquivo_ = lida;
    ++versao_;
    return true;
}

std::optional<TDateTime> TGeradorArquivosQueltaServico::ProximaGeracao() const {
    if (tentativas_.Proxima()) return tentativas_.Proxima();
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
