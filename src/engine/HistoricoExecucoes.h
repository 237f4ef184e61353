// THistoricoExecucoes: the record of every export run, kept in "HistoricoQuelta.db" beside ConfigQuelta.ini.
// All three programs write it (one record per run: opened when the run starts, completed when it ends) and
// show it. The database is SQLite in WAL mode, so several programs can write at once and a killed run leaves
// it readable (its record stays without an end). Records older than two years are dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataHora.h"

// What a run did with one selected kind.
struct TArquivoHistorico {
    enum class TSituacao { Gerado, SemDados, Erro };

    std::string Tipo;     // TTipoArquivo::Nome: "produtos", "filiais", ...
    std::string Arquivo;  // the full file name (also for a kind without data or that failed)
    TSituacao Situacao = TSituacao::SemDados;
    int Linhas = 0;          // detail lines (Gerado)
    std::int64_t Bytes = 0;  // size of the file written (Gerado)
    std::string Sha256;      // of the file written, 64 lowercase hex digits (Gerado)
    std::string Erro;        // the error that ended the run while this kind was being built (Erro)
    int Ajustados = 0;       // values the writer changed (";", CR, LF or TAB; see TEscritaLinhas) (Gerado)
    bool AnteriorRemovido = false;  // the file of an earlier run was removed (SemDados)
};

// One export run.
struct TExecucaoHistorico {
    enum class TResultado {
        EmAndamento,  // no end recorded: still running, or the process died
        Sucesso,
        Falha,
        Cancelada
    };

    std::int64_t Id = 0;  // the record's number, named in the service's log lines
    TDateTime Inicio;
    TDateTime Fim;         // zero while no end is recorded
    std::string Programa;  // TContextoExecucao::Programa of the run
    bool Manual = true;
    TDateTime PeriodoInicio;  // the period read (dates only)
    TDateTime PeriodoFim;
    std::string DataArquivos;  // the day that names the files, dd/mm/yyyy
    TResultado Resultado = TResultado::EmAndamento;
    std::string Erro;   // the run's error message (Falha), as the program showed it
    std::string Causa;  // what went wrong, without the layers' context (Exception::Causa); "" in older records
    std::vector<TArquivoHistorico> Arquivos;  // in the run's order
};

// The program of a run (TExecucaoHistorico::Programa) as the operator knows it: "janela", "serviço",
// "linha de comando"; an unknown name as it is.
std::string DescricaoDoPrograma(const std::string& programa);

class THistoricoExecucoes {
public:
    static constexpr const char* kNomeArquivo = "HistoricoQuelta.db";

    // The history in `pasta` (the folder of ConfigQuelta.ini), created there when missing. Raises EInOutError
    // with a message that names the file when it cannot be opened or created.
    explicit THistoricoExecucoes(const std::filesystem::path& pasta);
    ~THistoricoExecucoes();
    THistoricoExecucoes(const THistoricoExecucoes&) = delete;
    THistoricoExecucoes& operator=(const THistoricoExecucoes&) = delete;

    // Records the start of a run (its files and end come later) and returns its Id.
    std::int64_t Iniciar(const TExecucaoHistorico& execucao);
    // Completes the record execucao.Id: end, result, error and files.
    void Concluir(const TExecucaoHistorico& execucao);
    // The latest `quantidade` runs, newest first, with their files.
    std::vector<TExecucaoHistorico> Ultimas(int quantidade);
    // Ultimas of the history in `pasta` for a reader: without the file there are no runs, and the file is not
    // created. A file that is there and cannot be read raises as the constructor does.
    static std::vector<TExecucaoHistorico> LerUltimas(const std::filesystem::path& pasta, int quantidade);
    // Drops the runs that started more than two years before `agora`.
    void RemoverAntigas(TDateTime agora);

private:
    struct Banco;
    std::unique_ptr<Banco> banco_;
};
