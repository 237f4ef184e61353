#include "service/svcQuelta.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/funcoes.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/TextoSistema.h"

namespace {

constexpr double kUmMilissegundo = 1.0 / 86'400'000;

// Reads a time of day "h:n" or "h:n:s" (one or two digits each, blanks allowed around them) as a fraction of
// a day; anything else, or a value out of range, raises EConvertError "'<texto>' is not a valid time".
TDateTime StrToTime(const std::string& texto) {
    std::size_t pos = 0;
    auto brancos = [&] {
        while (pos < texto.size() && static_cast<unsigned char>(texto[pos]) <= ' ') ++pos;
    };
    auto numero = [&](int& valor) {
        brancos();
        int digitos = 0;
        valor = 0;
        while (pos < texto.size() && std::isdigit(static_cast<unsigned char>(texto[pos])) && digitos < 3) {
            valor = valor * 10 + (texto[pos++] - '0');
            ++digitos;
        }
        return digitos >= 1 && digitos <= 2;
    };
    auto separador = [&] {
        brancos();
        if (pos < texto.size() && texto[pos] == ':') {
            ++pos;
            return true;
        }
        return false;
    };

    int hora = 0, minuto = 0, segundo = 0;
    bool valida = numero(hora) && separador() && numero(minuto);
    if (valida && separador()) valida = numero(segundo);
    brancos();
    valida = valida && pos == texto.size() && hora < 24 && minuto < 60 && segundo < 60;
    if (!valida) throw EConvertError("'" + texto + "' is not a valid time");
    return TDateTime((hora * 3600.0 + minuto * 60.0 + segundo) / 86'400);
}

// Creates the folder with every missing parent. Only an empty path is an error; a folder that cannot be
// created is left for whoever writes into it.
void ForceDirectories(const std::string& pasta) {
    if (pasta.empty()) throw EInOutError("Unable to create directory");
    std::error_code erro;
    std::filesystem::create_directories(CaminhoDeTexto(pasta), erro);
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
    const TDateTime atual = StrToTime(horaAtual);
    const TDateTime configurada = StrToTime(Config.HoraGeracao);
    if (std::fabs(atual.valor - configurada.valor) < kUmMilissegundo) GerarAutomatico();
}

std::optional<TDateTime> TGeradorArquivosQueltaServico::ProximaGeracao() const {
    TDateTime hora;
    try {
        hora = StrToTime(Config.HoraGeracao);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    const TDateTime agora = relogio_.Agora();
    const TDateTime hoje = DateOf(agora) + hora.valor;
    return agora < hoje ? hoje : hoje + 1.0;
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
        erro.SetMessage(erro.Message() + "\r" + erro.ClassName());
        throw;
    } catch (const std::exception& erro) {
        throw Exception(std::string(erro.what()) + "\r" + "Exception");
    }
}
