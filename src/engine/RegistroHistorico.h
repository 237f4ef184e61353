// TRegistroHistorico: the record of one export run in the history of runs, kept by the run as it goes: opened
// when the run starts, each kind noted as it is built, completed with the run's result. Nothing here stops a
// run: an error of the history is kept in the context's AvisoHistorico (the first one) and the record goes no
// further.
#pragma once

#include <memory>
#include <string>

#include "engine/HistoricoExecucoes.h"
#include "engine/UContextoExecucao.h"

class TRegistroHistorico {
public:
    // Opens the history of `contexto` (PastaHistorico, else the folder of ConfigQuelta.ini), drops the runs
    // older than two years, and records the start of this run with the period it reads (InicioPeriodo to
    // `dataFim`); sets contexto.IdHistorico (the run clears it and AvisoHistorico before).
    TRegistroHistorico(TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                       const std::string& dataArquivos);
    ~TRegistroHistorico();

    void DefinirDataArquivos(const std::string& dataArquivos);  // dd/mm/yyyy, once the run knows it
    // The kind `tipo` (TTipoArquivo::Nome) with the file `arquivo` is being built.
    void Construindo(const std::string& tipo, const std::string& arquivo);
    // The kind being built had no data, or was written with these detail lines, bytes, digest and values the
    // writer changed.
    void SemDados();
    void Gerado(int linhas, std::int64_t bytes, const std::string& sha256, int ajustados);
    // The kind without data whose file is `arquivo` had its earlier file removed when the set was put in place.
    void AnteriorRemovido(const std::string& arquivo);

    // The run's end. A successful automatic run's files are first compared with the earlier automatic runs
    // (AvisoArquivos): the warnings go into the record and onto the context's Arquivos. A failure is recorded with its message and cause, and noted on the kind being built, or
    // else on the kind whose file the error concerns (Exception::Arquivo: a file that could not be put in
    // place).
    void Sucesso();
    void Falha(const std::exception& erro);
    void Cancelada();

private:
    void Concluir(TExecucaoHistorico::TResultado resultado, const std::string& erro, const std::string& causa);
    void Avisar(const std::exception& erro);

    TContextoExecucao& contexto_;
    std::unique_ptr<THistoricoExecucoes> historico_;
    TExecucaoHistorico execucao_;
    bool construindo_ = false;  // the last entry of execucao_.Arquivos is being built
};
