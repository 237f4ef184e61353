// TContextoExecucao: everything one export run works with, owned by the run from its start to its end: the
// settings it runs with, its database connection, its lookup tables and session, its clock, its progress
// display, its statement log and the token that cancels it. Two runs with two contexts share nothing, so a
// window can run an export on a worker thread while its lists use a connection of their own, and a service
// stop, Ctrl-C or the operator can cancel a run from another thread through Cancelamento.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataaccess/USessao.h"
#include "engine/Progresso.h"
#include "engine/UConfig.h"
#include "engine/UdmQuelta.h"
#include "platform/Cancelamento.h"
#include "platform/Firebird.h"
#include "platform/Relogio.h"
#include "platform/SistemaArquivos.h"

// What a run did with one selected kind: the file it wrote with its number of detail lines and of values the
// writer changed (see TEscritaLinhas), or that the kind had no data: no file written, and the file of the same
// name that an earlier run left, if any, removed with the run's set (AnteriorRemovido), so that the folder
// never holds another run's file beside this run's.
struct TArquivoExportado {
    std::string Prefixo;  // "QLT_CADPROD_" ...
    std::string Arquivo;  // the full file name, also for a kind without data
    bool Gerado = false;
    int LinhasDetalhe = 0;
    int ValoresAjustados = 0;
    bool AnteriorRemovido = false;  // no data, and an earlier file named Arquivo was removed
};

// What the summaries and the history say of a kind without data whose earlier file the run removed.
inline constexpr const char* kTextoAnteriorRemovido = "sem dados: arquivo anterior do dia removido";

class TContextoExecucao {
public:
    // Opens a new connection to the database (the run's own); raises the connection's error.
    using FabricaConexao = std::function<std::unique_ptr<fb::TSQLConnection>()>;

    // A run that opens its own connection with `fabrica` when it starts and closes it when it ends.
    TContextoExecucao(TConfig config, FabricaConexao fabrica);
    // A run on a connection its caller keeps open (it stays open, with no token set, after the run).
    TContextoExecucao(TConfig config, fb::TSQLConnection& conexao);
    ~TContextoExecucao();
    TContextoExecucao(const TContextoExecucao&) = delete;
    TContextoExecucao& operator=(const TContextoExecucao&) = delete;

    // The connection of the run, opened on the first call (own connections) and tied to the token and the
    // statement log.
    fb::TSQLConnection& Conexao();
    // Closes an own connection (nothing for a borrowed one, which only loses the token and the log).
    void FecharConexao() noexcept;

    TConfig Config;
    // Folder of ConfigQuelta.ini, where an automatic run records its day, the lock and the history lie; "" =
    // the executable's folder.
    std::string PastaConfiguracao;
    const IRelogio* Relogio;          // the clock in force when the context was made, unless replaced
    // The decimal separator of the numbers the files carry: the program's regional one when the context was
    // made, unless replaced.
    char SeparadorDecimal;
    IProgresso* Progresso = nullptr;  // the caller's display, or none
    TCancelamento Cancelamento;
    TDmQuelta Consultas;  // the run's lookup tables
    TSessao Sessao;       // the run's reference date (special prices in force)
    ISistemaArquivos* SistemaArquivos = &SistemaArquivosReal();  // under the file writing (tests fail it)
    // One run at a time per settings folder: the run holds the lock beside ConfigQuelta.ini from its start to
    // the end of its write-back. A run that finds it taken waits up to EsperaTrava (negative: as long as it
    // takes, or until cancelled), then fails naming the holder; Programa names this run to the others.
    std::chrono::milliseconds EsperaTrava{5000};
    std::string Programa = "GeradorArquivosQuelta";
    // Filled by a successful run: one entry per selected kind, in the run's order.
    std::vector<TArquivoExportado> Arquivos;

    // The run's record in the history of runs (HistoricoQuelta.db, see engine/HistoricoExecucoes.h): in the
    // folder of ConfigQuelta.ini unless PastaHistorico names another; none when RegistrarHistorico is false.
    // The record is secondary: when the history cannot be opened or written the run still exports, and
    // AvisoHistorico says why, for the program to show. IdHistorico is the record's number during and after the
    // run (0: none).
    bool RegistrarHistorico = true;
    std::string PastaHistorico;
    std::int64_t IdHistorico = 0;
    std::string AvisoHistorico;
    // A simulation builds every selected kind in the snapshot as a run does and writes nothing: no export file,
    // no temporary, no sweep of old temporaries, no date in the settings, no record, and it takes no lock.
    // Arquivos then tells what a run would write (Gerado: a file would be written).
    bool Simular = false;

private:
    void Preparar(fb::TSQLConnection& conexao);

    FabricaConexao fabrica_;
    std::unique_ptr<fb::TSQLConnection> propria_;
    fb::TSQLConnection* emprestada_ = nullptr;
    // QUELTA_REGISTRO_SQL names a file that receives every statement of the run (for measurements); it is
    // opened once per run.
    std::unique_ptr<std::ofstream> registroSql_;
};
