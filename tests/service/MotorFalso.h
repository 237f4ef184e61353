// Fakes of the service's surroundings. MotorFalso stands in for the export engine: the settings "file" is a
// TConfig in memory, and every run is recorded. Like the real run, a successful automatic run records its
// generation day unless the stored day is later.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "service/MotorExportacao.h"
#include "service/RegistroEventos.h"

struct ChamadaGeracao {
    std::string dataTexto;
    bool manual;
    TDateTime dataIni, dataFim;
    TConfig config;
};

class MotorFalso : public IMotorExportacao {
  public:
    TConfig arquivo;   // what the settings file holds
    int leituras = 0;  // LerConfiguracao calls
    std::vector<ChamadaGeracao> chamadas;
    std::map<std::string, int> falhas;  // generation day -> how many of its runs fail (EDatabaseError)
    std::function<void()> durante;      // runs inside every run, e.g. to let time pass

    void LerConfiguracao(TConfig& config) override {
        ++leituras;
        config = arquivo;
    }

    bool GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                       const std::string& dataTexto) override {
        chamadas.push_back({dataTexto, manual, dataIni, dataFim, config});
        if (durante) durante();
        if (auto falha = falhas.find(dataTexto); falha != falhas.end() && falha->second > 0) {
            --falha->second;
            throw EDatabaseError("Houve um problema ao gerar os arquivos QUELTA.\rconexão perdida");
        }
        TDateTime gravada;
        if (!TryStrToDate(arquivo.DataUltimaGeracaoAutomatica, gravada) || StrToDate(dataTexto) > gravada)
            arquivo.DataUltimaGeracaoAutomatica = dataTexto;
        return true;
    }

    std::vector<std::string> Datas() const {
        std::vector<std::string> datas;
        for (const auto& chamada : chamadas) datas.push_back(chamada.dataTexto);
        return datas;
    }
};

// Complete settings as the window saves them.
inline TConfig ConfiguracaoCompleta(const std::string& hora, const std::string& ultimaGeracao,
                                    const std::string& pasta) {
    TConfig config;
    config.HoraGeracao = hora;
    config.CodEmpresa = "01";
    config.CnpjFilial = "12.345.678/0001-90";
    config.CaminhoArquivos = pasta;
    config.DataUltimaGeracaoAutomatica = ultimaGeracao;
    config.Configurado = true;
    config.GerarProdutos = config.GerarFiliais = config.GerarPosicaoEstoque = true;
    config.GerarVendas = config.GerarClientes = config.GerarNotasRecebidas = true;
    return config;
}

// Records the event log's entries.

class RegistroFalso : public IRegistroEventos {
  public:
    std::vector<std::string> erros;
    std::vector<std::string> avisos;
    std::vector<std::string> informacoes;
    void Erro(const std::string& mensagem) noexcept override { erros.push_back(mensagem); }
    void Aviso(const std::string& mensagem) noexcept override { avisos.push_back(mensagem); }
    void Informacao(const std::string& mensagem) noexcept override { informacoes.push_back(mensagem); }
};
