// TFuncoesQuelta: the export engine. GerarArquivos performs one export run in its own context: for each file
// kind the settings select it builds the file's lines from the ERP database, then writes each non-empty result
// as CaminhoArquivos + prefix + yyyymmdd + ".txt" and removes the file of that name of a kind without data.
// LerConfiguracao / GravarConfiguracao read and write the settings file ConfigQuelta.ini.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Progresso.h"
#include "engine/UConfig.h"
#include "engine/LinhaArquivo.h"
#include "engine/UContextoExecucao.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/Firebird.h"

// Where a file operation puts its lines as it builds them, in the file's order: the header first, then the
// detail items (an item may hold several lines joined by CR LF). An operation that finds no data puts
// nothing. The operation builds every line with Escrita(), the writer of the kind's layout, which counts the
// values it had to change. A run writes each item to the file's temporary as it comes.
class TSaidaLinhas {
public:
    explicit TSaidaLinhas(const TLayoutArquivo& layout) : escrita_(layout) {}
    virtual ~TSaidaLinhas() = default;
    virtual void Linha(std::string linha) = 0;
    TEscritaLinhas& Escrita() { return escrita_; }

private:
    TEscritaLinhas escrita_;
};

class TFuncoesQuelta {
public:
    // One export run with what `contexto` holds: its settings, connection, lookup tables, clock, progress
    // display and cancellation token. `dataTexto` (dd/mm/yyyy) names the files; empty means the context
    // clock's today. Returns true when every selected kind was handled, and fills contexto.Arquivos. Every
    // failure is raised with "Houve um problema ao gerar os arquivos QUELTA.\r" in front, except a cancel,
    // which raises ECancelado as it is; neither writes a file nor records a date. A successful automatic run
    // (not `manual`) records its own generation day as the last automatic generation, unless the stored day
    // is later. Everything is read inside one read-only snapshot of the context's connection, which an own
    // connection does not outlive. Each file's lines go to its temporary as they are built; the files replace
    // the old ones only when every selected kind is written, and the old file of the day of a selected kind
    // without data is removed in the same step (TArquivoExportado::AnteriorRemovido), so a failed run leaves
    // the previous files and a successful one leaves only its own of the selected kinds.
    // Every run, whatever its outcome, leaves a record in the history of runs (see TContextoExecucao::
    // IdHistorico and AvisoHistorico: a history that cannot be written never fails the run); a simulation
    // (TContextoExecucao::Simular) builds everything and writes nothing at all.
    static bool GerarArquivos(TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                              const std::string& dataTexto);
    // The context of a run that the program `programa` ("GeradorArquivosQuelta_Cli" ...; it names the run in
    // the history and to a run waiting for the lock) starts with `config`: the program's settings folder
    // `pasta` ("" = the executable's folder) and a connection of its own made by `fabrica` (the program's
    // TConexao::Fabrica).
    static std::unique_ptr<TContextoExecucao> ContextoDoPrograma(TConfig config, std::string programa,
                                                                std::string pasta,
                                                                TContextoExecucao::FabricaConexao fabrica);

    // The settings file: ConfigQuelta.ini in a program's settings folder `pasta` ("" = the executable's
    // folder); the run lock and the run history live beside it.
    // LerConfiguracao: without the file only Configurado becomes false (the other fields keep their values).
    // Otherwise every key is read into its field ("" when missing); Configurado is true when HORAGERACAO,
    // CODEMPRESA, CNPJFILIAL and CAMINHOARQUIVOS are not empty; the six selection flags become true.
    // GravarConfiguracao: the branch CNPJs are looked up on `conexao`, both before the file changes; an empty
    // purchasing code stores the main branch's code and CNPJ; an empty date keeps the stored one. The file is
    // replaced in one step keeping its other sections, keys and comments: a failure leaves the old settings
    // whole. Both raise every error again with CR + its class name after its message.
    static void LerConfiguracao(TConfig& config, const std::string& pasta);
    static bool GravarConfiguracao(fb::TSQLConnection& conexao, const std::string& caminhoArquivos,
                                   const std::string& codFornecedor, const std::string& cnpjFornecedor,
                                   const std::string& horaGeracao, const std::string& codEmpresa,
                                   const std::string& codEmpresaCompra, const std::string& dataUltimaGeracao,
                                   const std::string& filiaisDeVenda, const std::string& tiposDePedido,
                                   const std::string& codGrupos, const std::string& idTransacao,
                                   const std::string& pasta);
    static std::string ArquivoConfiguracao(const std::string& pasta);  // full path of ConfigQuelta.ini
    static std::filesystem::path PastaDaConfiguracao(const std::string& pasta);

    // The engine object of one run in `contexto`, whose facts its file operations read there (one copy of
    // each): the settings, the connection, the lookup tables and session, the display and the token. The run
    // is manual or automatic over dataIni..dataFim and names its files with dataArquivo (yyyymmdd).
    TFuncoesQuelta(TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                   std::string dataArquivo);
    TFuncoesQuelta(const TFuncoesQuelta&) = delete;
    TFuncoesQuelta& operator=(const TFuncoesQuelta&) = delete;

    TContextoExecucao& Contexto;
    const TConfig& Config;  // Contexto.Config
    const bool Manual;
    const TDateTime DataIni, DataFim;
    const std::string DataArquivo;
    fb::TSQLConnection& Banco() { return Contexto.Conexao(); }
    const TDmQuelta& TabelasConsulta() const { return Contexto.Consultas; }
    TSessao& SessaoDaExecucao() const { return Contexto.Sessao; }
    // A number as the files write it (FloatToStr), with the run's decimal separator.
    std::string Numero(double valor) const;

    // The six file operations, in the order a run builds them (see TiposArquivo()). Each puts its file's lines
    // into `saida` as it builds them and returns whether it found data (false: nothing was put, no file for
    // the kind).
    bool GerarArquivoProdutos(TSaidaLinhas& saida);
    bool GerarArquivoFiliais(TSaidaLinhas& saida);
    bool GerarArquivoPosicaoEstoque(TSaidaLinhas& saida);
    bool GerarArquivoVendas(TSaidaLinhas& saida);
    bool GerarArquivoClientes(TSaidaLinhas& saida);
    bool GerarArquivoNotasRecebidas(TSaidaLinhas& saida);

    // Helpers of the file operations.
    static std::string FormatarData(std::string_view data);  // "31/01/2024" -> "20240131"
    // The folder the export files go to, ending with the separator: CaminhoArquivos as the settings hold it
    // (the window stores it with the separator), the separator added when missing; a relative folder is
    // taken inside the folder of ConfigQuelta.ini (`pastaConfiguracao`, "" = the executable's folder),
    // the same for every program whatever its working folder.
    static std::string PastaDosArquivos(const std::string& caminhoArquivos, const std::string& pastaConfiguracao);
    // 01,02 -> "01","02"; "" for an empty or blank text; a double quote inside a code is doubled.
    static std::string MontarListaSql(std::string_view codigos);
    // `coluna` in the codes of a settings list: "coluna in (...)" as MontarListaSql writes the list; past the
    // database's limit of 1,500 members per list, several such lists joined by Or, in parentheses. An empty
    // list gives "coluna in ()", which the database refuses.
    static std::string CondicaoEmLista(std::string_view coluna, std::string_view codigos);
    // The same for a list already written as SQL constants ("01","02" or '01'), split at the commas
    // outside the constants.
    static std::string CondicaoEmListaSql(std::string_view coluna, std::string_view lista);
    // The rows of `query` (0 for none or an empty one), leaving it past its last row: the caller calls
    // First().
    int ContarRegistros(fb::TSQLQuery* query);
    // Nomeempresa of the branch `codEmpresa` on the engine's connection, "" when there is none; an error is
    // raised again with CR + its class name after its message.
    std::string BuscarNomeFilial(const std::string& codEmpresa);

    // Whether a file operation that must count its query's rows to give a total does that counting pass: only
    // for a display that wants totals.
    bool ContarParaProgresso() const {
        return Contexto.Progresso != nullptr && Contexto.Progresso->QuerTotais();
    }

    // The progress protocol every file operation follows (each does nothing without a display).
    void ProgressoInicio(const std::string& texto);            // step 1: first text
    void ProgressoDados(int total, const std::string& texto);  // step 2: maximum and second text
    void ProgressoLinha();                                     // step 3: one row written
    void ProgressoFim();                                       // step 4: gauge and text cleared

    // Runs `corpo`; an error leaves it with `texto` in front of its message and CR + its class name after it
    // (same error kind). Clears the progress display on every way out. File operations wrap their body in it.
    template <class F>
    auto ComContexto(std::string_view texto, F&& corpo) -> decltype(corpo());
};

template <class F>
auto TFuncoesQuelta::ComContexto(std::string_view texto, F&& corpo) -> decltype(corpo()) {
    struct Fim {
        TFuncoesQuelta* motor;
        ~Fim() { motor->ProgressoFim(); }
    } fim{this};
    try {
        return corpo();
    } catch (const ECancelado&) {
        throw;
    } catch (Exception& erro) {
        AcrescentarContexto(erro, texto);
        throw;
    } catch (const std::exception& erro) {
        throw ErroComContexto(erro, texto);
    }
}
