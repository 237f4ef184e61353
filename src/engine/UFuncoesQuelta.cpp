#include "engine/UFuncoesQuelta.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/LayoutArquivos.h"
#include "engine/LinhaArquivo.h"
#include "engine/RegistroHistorico.h"
#include "engine/UTiposArquivo.h"
#include "engine/UdmQuelta.h"
#include "platform/ConjuntoArquivos.h"
#include "platform/RecuperacaoArquivos.h"
#include "platform/TextoSistema.h"
#include "platform/TravaExecucao.h"
#include "platform/VigiaConexao.h"
#include "platform/Numeros.h"
#include "platform/Relogio.h"
#include "platform/Texto.h"

namespace {

const char* const kTextoErroRun = "Houve um problema ao gerar os arquivos QUELTA.\r";

// Characters `inicio` (1-based) to `inicio + quantidade - 1` of `texto`, as far as they exist.
std::string_view Copiar(std::string_view texto, std::size_t inicio, std::size_t quantidade) {
    if (inicio > texto.size()) return {};
    return texto.substr(inicio - 1, quantidade);
}

// A write error of the set on its way out of a file operation, which would otherwise put the operation's
// context around it: the run raises it as it is, as it raises the set's other errors.
struct TFalhaEscrita {
    std::exception_ptr erro;
};

// One kind's file as its operation builds it: started in the set at its first line (a kind without data has
// none), every item written as it comes, followed by CR LF, and the final "E" without a line end once the
// operation is done. Counts the detail lines. A simulation (no set) only counts.
class TSaidaArquivo : public TSaidaLinhas {
public:
    TSaidaArquivo(const TLayoutArquivo& layout, TConjuntoArquivos* conjunto, std::string destino)
        : TSaidaLinhas(layout), conjunto_(conjunto), destino_(std::move(destino)) {}

    void Linha(std::string linha) override {
        Contar(linha);
        if (conjunto_ == nullptr) return;
        try {
            if (linhas_ == 1) conjunto_->Iniciar(destino_);
            conjunto_->Escrever(linha);
            conjunto_->Escrever(kFimDeLinha);
        } catch (...) {
            throw TFalhaEscrita{std::current_exception()};
        }
    }

    // Ends a file that was started.
    void Terminar() {
        if (conjunto_ == nullptr || linhas_ == 0) return;
        conjunto_->Escrever(kLinhaFinal);
        conjunto_->Terminar();
    }

    int LinhasDetalhe() const { return linhasDetalhe_; }

private:
    // The lines of an item, split where the file will have its line ends.
    void Contar(std::string_view item) {
        for (std::size_t inicio = 0;;) {
            const std::size_t fim = item.find(kFimDeLinha, inicio);
            if (LinhaDeDetalhe(++linhas_, item.substr(inicio, fim - inicio))) ++linhasDetalhe_;
            if (fim == std::string_view::npos) break;
            inicio = fim + kFimDeLinha.size();
        }
    }

    TConjuntoArquivos* conjunto_;
    std::string destino_;
    std::size_t linhas_ = 0;
    int linhasDetalhe_ = 0;
};

// TEMPOLIMITEBANCO in seconds: empty is 600 (ten minutes), 0 is no limit.
int TempoLimiteBanco(const std::string& texto) {
    const std::string valor = Trim(texto);
    if (valor.empty()) return 600;
    if (valor.size() > 7 || valor.find_first_not_of("0123456789") != std::string::npos)
        throw EConvertError("TEMPOLIMITEBANCO inválido na configuração: '" + texto +
                            "' (segundos de espera pelo banco de dados; 0 = sem limite).");
    return std::stoi(valor);
}

// The date to record as the last automatic generation: the run's day, or "" (keep the stored one) when the
// stored day is later.
std::string DataParaGravar(const std::string& dataRun, const std::string& pasta) {
    TConfig gravada;
    TFuncoesQuelta::LerConfiguracao(gravada, pasta);
    TDateTime guardada, dia;
    if (TryStrToDate(gravada.DataUltimaGeracaoAutomatica, guardada) && TryStrToDate(dataRun, dia) &&
        DateOf(guardada) > DateOf(dia))
        return "";
    return dataRun;
}

struct EncerrarSnapshot {
    fb::TSQLConnection& conexao;
    ~EncerrarSnapshot() { conexao.EncerrarSnapshot(); }
};

// Closes the context's own connection on every way out of the run.
struct FecharConexao {
    TContextoExecucao& contexto;
    ~FecharConexao() { contexto.FecharConexao(); }
};

// The run itself (see GerarArquivos), noting its kinds in `registro` when given.
bool Executar(TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
              const std::string& dataTexto, TRegistroHistorico* registro) {
    using F = TFuncoesQuelta;
    const TConfig& config = contexto.Config;
    bool sucesso = false;
    int limiteBanco = 0;
    std::unique_ptr<TVigiaConexao> vigia;
    bool semResposta = false;  // the watchdog ended the run
    // Stops the watchdog before the connection goes, and keeps whether it fired.
    struct PararVigia {
        std::unique_ptr<TVigiaConexao>& vigia;
        bool& disparou;
        ~PararVigia() {
            if (vigia) disparou = vigia->Disparou();
            vigia.reset();
        }
    };
    const auto SemResposta = [&] {
        EDatabaseError erro("O servidor do banco de dados não respondeu em " + std::to_string(limiteBanco) +
                            " segundos (TEMPOLIMITEBANCO); a geração foi interrompida.");
        AcrescentarContexto(erro, kTextoErroRun);
        return erro;
    };
    try {
        limiteBanco = TempoLimiteBanco(config.TempoLimiteBanco);
        // A simulation writes nothing, so it keeps no other run waiting. While this run waits for another's
        // lock, the display is let catch up as in any step (the service feeds its watchdog there).
        const auto trava =
            contexto.Simular
                ? nullptr
                : TTravaExecucao::Adquirir(
                      TTravaExecucao::ArquivoDaPasta(F::PastaDaConfiguracao(contexto.PastaConfiguracao)),
                      DescricaoDoProcesso(contexto.Programa), contexto.EsperaTrava, &contexto.Cancelamento,
                      [&contexto] {
                          if (contexto.Progresso != nullptr) contexto.Progresso->Processar();
                      });
        const FecharConexao fechar{contexto};
        fb::TSQLConnection& banco = contexto.Conexao();
        const PararVigia pararVigia{vigia, semResposta};
        vigia = std::make_unique<TVigiaConexao>(banco, contexto.Cancelamento, std::chrono::seconds(limiteBanco));
        banco.IniciarSnapshot();
        const EncerrarSnapshot encerrar{banco};

        contexto.Consultas.CarregarDados(banco);

        const TDateTime hoje = DateOf(contexto.Relogio->Agora());
        contexto.Sessao.DataSessao = hoje;
        const std::string dataRun = dataTexto.empty() ? DateToStr(hoje) : dataTexto;
        if (registro != nullptr) registro->DefinirDataArquivos(dataRun);
        TFuncoesQuelta motor(contexto, manual, dataIni, dataFim, F::FormatarData(dataRun));

        // All six or none: each file's lines go to its temporary as they are built (none is kept once
        // written), and the set is put in place only when every selected kind is done, removing with it the
        // earlier files of the selected kinds without data. Temporaries that killed runs left in the folder go
        // first.
        const std::string pasta = F::PastaDosArquivos(config.CaminhoArquivos, contexto.PastaConfiguracao);
        if (!contexto.Simular) RemoverTemporariosAbandonados(CaminhoDeTexto(pasta), kPrefixoArquivos);
        TConjuntoArquivos conjunto(kPrefixoArquivos, *contexto.SistemaArquivos);
        std::vector<TArquivoExportado> feitos;
        for (const TTipoArquivo& tipo : TiposArquivo()) {
            if (!(config.*tipo.Selecionado)) continue;
            TArquivoExportado feito;
            feito.Prefixo = tipo.Prefixo;
            feito.Arquivo = pasta + tipo.Prefixo + motor.DataArquivo + ".txt";
            if (registro != nullptr) registro->Construindo(tipo.Nome, feito.Arquivo);
            TSaidaArquivo saida(LayoutDoTipo(tipo), contexto.Simular ? nullptr : &conjunto, feito.Arquivo);
            bool comDados = false;
            try {
                comDados = (motor.*tipo.Gerar)(saida);
            } catch (const TFalhaEscrita& falha) {
                std::rethrow_exception(falha.erro);
            }
            if (comDados) {
                saida.Terminar();
                feito.Gerado = true;
                feito.LinhasDetalhe = saida.LinhasDetalhe();
                feito.ValoresAjustados = saida.Escrita().ValoresAjustados();
                if (!contexto.Simular) {
                    const TConjuntoArquivos::TResumo resumo = conjunto.Resumo(feito.Arquivo);
                    if (registro != nullptr)
                        registro->Gerado(feito.LinhasDetalhe, resumo.Bytes, resumo.Sha256, feito.ValoresAjustados);
                }
            } else {
                // A file of the same day that an earlier run left would stay beside this run's set.
                if (!contexto.Simular) conjunto.Apagar(feito.Arquivo);
                if (registro != nullptr) registro->SemDados();
            }
            feitos.push_back(std::move(feito));
        }
        // A cancel that came after the last statement still leaves everything as it was.
        contexto.Cancelamento.Verificar();
        if (!contexto.Simular) conjunto.Confirmar();
        for (TArquivoExportado& feito : feitos) {
            if (feito.Gerado || !conjunto.Apagado(feito.Arquivo)) continue;
            feito.AnteriorRemovido = true;
            if (registro != nullptr) registro->AnteriorRemovido(feito.Arquivo);
        }
        sucesso = true;

        if (sucesso && !manual && !contexto.Simular)
            F::GravarConfiguracao(banco, config.CaminhoArquivos, config.CodFornecedor, config.CnpjFornecedor,
                                  config.HoraGeracao, config.CodEmpresa, config.CodEmpresaCompra,
                                  DataParaGravar(dataRun, contexto.PastaConfiguracao), config.FiliaisDeVenda,
                                  config.TiposDePedido, config.CodGrupos, config.IdTransacao,
                                  contexto.PastaConfiguracao);
        contexto.Arquivos = std::move(feitos);
    } catch (const ECancelado&) {
        if (semResposta) throw SemResposta();
        // Layers on the way may have put their context around it: a cancel is reported as itself.
        throw ECancelado();
    } catch (Exception& erro) {
        if (semResposta) throw SemResposta();
        // A layer may have turned the cancel into an error of its own: once cancelled, the run was cancelled.
        if (contexto.Cancelamento.Cancelado()) throw ECancelado();
        AcrescentarContexto(erro, kTextoErroRun);
        throw;
    } catch (const std::exception& erro) {
        throw ErroComContexto(erro, kTextoErroRun);
    }
    return sucesso;
}

}  // namespace

bool TFuncoesQuelta::GerarArquivos(TContextoExecucao& contexto, bool manual, TDateTime dataIni,
                                   TDateTime dataFim, const std::string& dataTexto) {
    contexto.IdHistorico = 0;
    contexto.AvisoHistorico.clear();
    // The record is opened before the lock, so that a run refused because another one holds it is recorded
    // too. Its day is the one the run will name its files with (fixed again once the run has it).
    std::unique_ptr<TRegistroHistorico> registro;
    if (contexto.RegistrarHistorico && !contexto.Simular)
        registro = std::make_unique<TRegistroHistorico>(
            contexto, manual, dataIni, dataFim,
            dataTexto.empty() ? DateToStr(DateOf(contexto.Relogio->Agora())) : dataTexto);
    try {
        const bool sucesso = Executar(contexto, manual, dataIni, dataFim, dataTexto, registro.get());
        if (registro) registro->Sucesso();
        return sucesso;
    } catch (const ECancelado&) {
        if (registro) registro->Cancelada();
        throw;
    } catch (const std::exception& erro) {
        if (registro) registro->Falha(erro);
        throw;
    }
}

std::unique_ptr<TContextoExecucao> TFuncoesQuelta::ContextoDoPrograma(TConfig config, std::string programa,
                                                                    std::string pasta,
                                                                    TContextoExecucao::FabricaConexao fabrica) {
    auto contexto = std::make_unique<TContextoExecucao>(std::move(config), std::move(fabrica));
    contexto->PastaConfiguracao = std::move(pasta);
    contexto->Programa = std::move(programa);
    return contexto;
}

std::string TFuncoesQuelta::Numero(double valor) const { return FloatToStr(valor, Contexto.SeparadorDecimal); }

TFuncoesQuelta::TFuncoesQuelta(TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                               std::string dataArquivo)
    : Contexto(contexto),
      Config(contexto.Config),
      Manual(manual),
      DataIni(dataIni),
      DataFim(dataFim),
      DataArquivo(std::move(dataArquivo)) {}

std::string TFuncoesQuelta::FormatarData(std::string_view data) {
    return std::string(Copiar(data, 7, 4)) + std::string(Copiar(data, 4, 2)) +
           std::string(Copiar(data, 1, 2));
}

std::string TFuncoesQuelta::MontarListaSql(std::string_view codigos) {
    if (Trim(codigos).empty()) return "";
    // Each code becomes a constant in double quotes, so a double quote inside it is doubled.
    return "\"" + StringReplaceAll(StringReplaceAll(codigos, "\"", "\"\""), ",", "\",\"") + "\"";
}

std::string TFuncoesQuelta::PastaDosArquivos(const std::string& caminhoArquivos,
                                             const std::string& pastaConfiguracao) {
    std::filesystem::path pasta = CaminhoDeTexto(caminhoArquivos);
    if (pasta.is_relative()) pasta = PastaDaConfiguracao(pastaConfiguracao) / pasta;
    std::string texto = TextoDeCaminho(pasta);
    const char separador = static_cast<char>(std::filesystem::path::preferred_separator);
    if (texto.empty() || (texto.back() != '/' && texto.back() != separador)) texto += separador;
    return texto;
}

std::string TFuncoesQuelta::CondicaoEmLista(std::string_view coluna, std::string_view codigos) {
    return CondicaoEmListaSql(coluna, MontarListaSql(codigos));
}

std::string TFuncoesQuelta::CondicaoEmListaSql(std::string_view coluna, std::string_view lista) {
    constexpr std::size_t kMaximoPorLista = 1500;
    // The constants of the list: a comma inside quotes (a doubled quote stays inside) is part of one.
    std::vector<std::string_view> itens;
    std::size_t inicio = 0;
    char aspas = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const char c = lista[i];
        if (aspas != 0) {
            if (c == aspas) aspas = 0;  // a doubled quote closes and opens again
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == ',') {
            itens.push_back(lista.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    itens.push_back(lista.substr(inicio));

    const std::string nome(coluna);
    if (itens.size() <= kMaximoPorLista) return nome + " in (" + std::string(lista) + ")";
    std::string condicao = "(";
    for (std::size_t primeiro = 0; primeiro < itens.size(); primeiro += kMaximoPorLista) {
        condicao += (primeiro > 0 ? " Or " : "") + nome + " in (";
        for (std::size_t i = primeiro; i < std::min(itens.size(), primeiro + kMaximoPorLista); ++i)
            condicao += (i > primeiro ? "," : "") + std::string(itens[i]);
        condicao += ")";
    }
    return condicao + ")";
}

int TFuncoesQuelta::ContarRegistros(fb::TSQLQuery* query) {
    if (query == nullptr || query->IsEmpty()) return 0;
    int total = 0;
    for (query->First(); !query->Eof(); query->Next()) ++total;
    return total;
}

std::string TFuncoesQuelta::BuscarNomeFilial(const std::string& codEmpresa) {
    try {
        fb::TSQLQuery query(Banco());
        // Cast: a code longer than the column matches nothing instead of raising a truncation error.
        query.SetSQL(
            "Select Filiais.Nomeempresa From Filiais"
            " Where Filiais.Codempresa = Cast(:Codempresa As VarChar(32765))");
        query.SetParamString("Codempresa", codEmpresa);
        query.Open();
        return query.IsEmpty() ? std::string() : query.FieldByName("Nomeempresa").AsString();
    } catch (Exception& erro) {
        AcrescentarContexto(erro);
        throw;
    }
}

void TFuncoesQuelta::ProgressoInicio(const std::string& texto) {
    Contexto.Cancelamento.Verificar();
    if (Contexto.Progresso == nullptr) return;
    Contexto.Progresso->MostrarTexto(texto);
    Contexto.Progresso->Processar();
}

void TFuncoesQuelta::ProgressoDados(int total, const std::string& texto) {
    if (Contexto.Progresso == nullptr) return;
    Contexto.Progresso->DefinirMaximo(total);
    Contexto.Progresso->MostrarTexto(texto);
    Contexto.Progresso->Processar();
}

void TFuncoesQuelta::ProgressoLinha() {
    Contexto.Cancelamento.Verificar();
    if (Contexto.Progresso == nullptr) return;
    Contexto.Progresso->Avancar();
    Contexto.Progresso->Processar();
}

void TFuncoesQuelta::ProgressoFim() {
    if (Contexto.Progresso == nullptr) return;
    Contexto.Progresso->DefinirMaximo(0);
    Contexto.Progresso->MostrarTexto("");
    Contexto.Progresso->Processar();
}
