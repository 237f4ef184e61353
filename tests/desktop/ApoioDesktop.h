// Fakes and fixtures of the desktop tests: recorded dialogs, a fake service controller and script starter, a
// gate that holds a fake export run, the shared test database behind TConexao, and the standard branches,
// suppliers, groups and settings.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/UConexao.h"
#include "desktop/UControleServico.h"
#include "desktop/UDialogos.h"
#include "desktop/UExecutorArquivo.h"
#include "platform/Cancelamento.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

// Records every message; answers the folder chooser with `pasta` (and notes where it opened).
class TDialogosTeste : public IDialogos {
public:
    std::vector<std::pair<TIcone, std::string>> mensagens;
    std::optional<std::string> pasta;
    std::vector<std::string> pastasIniciais;
    std::vector<std::string> perguntas;
    bool resposta = false;  // the answer to every question

    void Mensagem(TIcone icone, const std::string& texto) override { mensagens.emplace_back(icone, texto); }
    bool Perguntar(const std::string& texto) override {
        perguntas.push_back(texto);
        return resposta;
    }
    std::optional<std::string> EscolherPasta(const std::string& inicial) override {
        pastasIniciais.push_back(inicial);
        return pasta;
    }
};

// Records the calls as "instalado", "iniciar", "parar" (with the service name after a blank) and "pasta"
// (with the folder).
class TServicoFalso : public IControleServico {
public:
    bool instalado = true;
    bool emExecucao = true;  // what ServicoEmExecucao answers (not recorded)
    std::string falhaPasta;  // what AtualizarPastaArquivos answers
    std::vector<std::string> chamadas;

    std::string AtualizarPastaArquivos(const std::string& pasta) override {
        chamadas.push_back("pasta " + pasta);
        return falhaPasta;
    }
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override {
        chamadas.push_back("instalado " + maquina + servico);
        return instalado;
    }
    bool IniciarServico(const std::string& maquina, const std::string& servico) override {
        chamadas.push_back("iniciar " + maquina + servico);
        return true;
    }
    bool PararServico(const std::string& maquina, const std::string& servico) override {
        chamadas.push_back("parar " + maquina + servico);
        return true;
    }
    bool ServicoEmExecucao(const std::string&, const std::string&) override {
        return instalado && emExecucao;
    }
};

// Hands the calls on to a fake that outlives the window (which owns its controller).
class TServicoRepassado : public IControleServico {
public:
    explicit TServicoRepassado(IControleServico& destino) : destino_(destino) {}
    bool ServicoInstalado(const std::string& maquina, const std::string& servico) override {
        return destino_.ServicoInstalado(maquina, servico);
    }
    bool IniciarServico(const std::string& maquina, const std::string& servico) override {
        return destino_.IniciarServico(maquina, servico);
    }
    bool PararServico(const std::string& maquina, const std::string& servico) override {
        return destino_.PararServico(maquina, servico);
    }
    bool ServicoEmExecucao(const std::string& maquina, const std::string& servico) override {
        return destino_.ServicoEmExecucao(maquina, servico);
    }
    std::string AtualizarPastaArquivos(const std::string& pasta) override {
        return destino_.AtualizarPastaArquivos(pasta);
    }

private:
    IControleServico& destino_;
};

class TExecutorFalso : public IExecutorArquivo {
public:
    std::vector<std::string> arquivos;
    void Executar(const std::string& arquivo) override { arquivos.push_back(arquivo); }
};

class TExecutorRepassado : public IExecutorArquivo {
public:
    explicit TExecutorRepassado(IExecutorArquivo& destino) : destino_(destino) {}
    void Executar(const std::string& arquivo) override { destino_.Executar(arquivo); }

private:
    IExecutorArquivo& destino_;
};

// Holds a fake run until the test lets it go or the run is cancelled. After `limite` it lets the run go by
// itself, so that a fault which leaves a run held fails its test instead of hanging it.
class Liberacao {
public:
    void Liberar() {
        {
            const std::lock_guard<std::mutex> guarda(trava_);
            liberada_ = true;
        }
        sinal_.notify_all();
    }
    // Waits for Liberar, for `cancelamento` or for `limite`; raises ECancelado for `cancelamento`, as the
    // real run does.
    void Aguardar(const TCancelamento& cancelamento, std::chrono::seconds limite = std::chrono::seconds(30)) {
        const auto fim = std::chrono::steady_clock::now() + limite;
        std::unique_lock<std::mutex> guarda(trava_);
        while (!liberada_ && std::chrono::steady_clock::now() < fim) {
            if (cancelamento.Cancelado()) throw ECancelado();
            sinal_.wait_for(guarda, std::chrono::milliseconds(10));
        }
    }

private:
    std::mutex trava_;
    std::condition_variable sinal_;
    bool liberada_ = false;
};

// One test database for the whole test program, reached by the programs' own route: TConexao reads the three
// environment variables (and finds no connection file in an empty program folder, nor in the tests' settings
// folders).
class TBancoDesktop {
public:
    static TBancoDesktop& Instancia() {
        static TBancoDesktop instancia;
        return instancia;
    }
    BancoTeste& Banco() { return banco_; }
    // A connection to it found as the programs find theirs, opened, owned by the caller.
    std::unique_ptr<fb::TSQLConnection> NovaConexao() const { return TConexao(pastaPrograma_.Caminho()).Fabrica()(); }

    // The standard rows: three branches (one name in WIN1252), suppliers with codes of 6, 4, 3 and 2
    // characters plus two without CNPJ, and groups with codes of 3 and 2 characters, one description longer
    // than 40 characters and one row with an empty code.
    void DadosPadrao() {
        banco_.Executar(
            "DELETE FROM Filiais; DELETE FROM Fornece; DELETE FROM Gruprod;"
            "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('02', 'LOJA NORTE', "
            "'22.222.222/0001-02');"
            "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'LOJA CENTRO', "
            "'11.111.111/0001-01');"
            "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('03', 'DEP\xD3SITO SUL', "
            "'33.333.333/0001-03');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('000123', 'Alfa Distrib', "
            "'11.111.111/0001-11');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('12', 'Beta Ltda', '22.222.222/0001-22');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('0012', 'Caf\xE9 Gama', "
            "'33.333.333/0001-33');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('001', 'Zeta', '44.444.444/0001-44');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('999', 'Sem Documento', '');"
            "INSERT INTO Fornece (Codfornec, Nome) VALUES ('998', 'Documento Nulo');"
            "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('002', 'Doces');"
            "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('01', 'Frios');"
            "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('001', 'Bebidas');"
            "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES "
            "('003', 'Artigos de limpeza e higiene pessoal em geral');"
            "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('', 'Sem codigo');");
    }

private:
    TBancoDesktop() {
        setenv("CAMINHOBANCOCORVANE", banco_.Caminho().c_str(), 1);
        setenv("USUARIOBANCOCORVANE", "SYSDBA", 1);
        setenv("SENHABANCOCORVANE", kSenhaBancos, 1);
    }

    BancoTeste banco_;
    PastaTemporaria pastaPrograma_;
};

// Settings with every value filled, the output folder `pasta`.
inline std::string IniCompleto(const std::string& pasta) {
    return "[CONFIGURACOES]\r\n"
           "HORAGERACAO=08:00\r\n"
           "CODEMPRESA=01\r\n"
           "CNPJFILIAL=11.111.111/0001-01\r\n"
           "CODFORNECEDOR=0012,12\r\n"
           "CNPJFORNECEDOR=33.333.333/0001-33,22.222.222/0001-22\r\n"
           "CAMINHOARQUIVOS=" +
           pasta +
           "\r\n"
           "CODEMPRESACOMPRA=02\r\n"
           "CNPJFILIALCOMPRA=22.222.222/0001-02\r\n"
           "FILIAISDEVENDA=01,03\r\n"
           "TIPOSDEPEDIDO=55,56\r\n"
           "CODGRUPOS=002,01\r\n"
           "IDTRANSACAO=NOTA\r\n"
           "DATAULTMAGERACAOAUTOMATICA=07/03/2024\r\n";
}

// Settings without the main branch's CNPJ: not complete.
inline std::string IniIncompleto(const std::string& pasta) {
    return "[CONFIGURACOES]\r\nHORAGERACAO=08:00\r\nCODEMPRESA=01\r\nCAMINHOARQUIVOS=" + pasta + "\r\n";
}
