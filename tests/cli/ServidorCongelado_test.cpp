// The built program against a database on a private Firebird server (scripts/servidor-firebird.sh) whose
// process is frozen (SIGSTOP) while a run waits on it: the run must still end, as a server that stops answering
// on the network would otherwise hold it for good. Linux only; skipped, visibly, without the server program.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/Firebird.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/PastaTemporaria.h"
#include "support/ProcessoTeste.h"

namespace {

using Relogio = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The password scripts/servidor-firebird.sh gives SYSDBA: the programs' default, which a Caminho.Dir uses.
const char* const kSenhaServidor = "plumbdoor";

// A port nothing listens on now (the system's choice for a socket bound to port 0).
int PortaLivre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    close(s);
    return ntohs(endereco.sin_port);
}

OpcoesProcesso Limite(std::chrono::seconds segundos) {
    OpcoesProcesso opcoes;
    opcoes.limite = segundos;
    return opcoes;
}

// The private server of one test, started by the script in a folder of its own and always stopped: by the
// destructor, or (should the test program die) by the script's watch on this process.
class ServidorPrivado {
public:
    // Empty when it runs; otherwise why not (the script's message). `semPrograma`: no server program here.
    std::string Iniciar(bool& semPrograma) {
        porta_ = PortaLivre();
        const ResultadoProcesso r =
            ExecutarProcesso("/bin/bash", {QUELTA_SCRIPT_SERVIDOR, "iniciar", pasta_.Texto(), std::to_string(porta_),
                                           std::to_string(getpid())},
                             Limite(std::chrono::seconds(60)));
        semPrograma = r.codigo == 3;
        if (r.codigo != 0) return r.erros.empty() ? "servidor-firebird.sh: código " + std::to_string(r.codigo) : r.erros;
        pid_ = std::stoi(PastaTemporaria::Ler(pasta_ / "firebird.pid"));
        return "";
    }
    ~ServidorPrivado() {
        if (pid_ <= 0) return;
        ExecutarProcesso("/bin/bash", {QUELTA_SCRIPT_SERVIDOR, "parar", pasta_.Texto()},
                         Limite(std::chrono::seconds(30)));
        kill(pid_, SIGCONT);
        kill(pid_, SIGKILL);
    }
    pid_t Pid() const { return pid_; }
    // "127.0.0.1/PORT:path", the location of a database file on this server.
    std::string Local(const std::string& arquivo) const {
        return "127.0.0.1/" + std::to_string(porta_) + ":" + arquivo;
    }

private:
    PastaTemporaria pasta_;
    int porta_ = 0;
    pid_t pid_ = -1;
};

// Statements in progress on the server other than the asking one's (through a connection of its own).
int StatementsEmCurso(fb::TSQLConnection& monitor) {
    fb::TSQLQuery q(monitor);
    q.SetSQL("SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$STATE = 1"
             " AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    q.Open();
    return q.FieldByName("N").AsInteger();
}

const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');";

// An automatic run through the server, with TEMPOLIMITEBANCO=3, whose first statement takes minutes; the server
// is frozen as soon as that statement runs. The client's cancel then gets no answer either, so only dropping
// the link ends the call: the run must end well within 30 s of the freeze with the message and code 1,
// writing no file (nor a temporary) and recording no date.
TEST(ServidorCongeladoBanco, ExecucaoTerminaPeloLimiteSemGravarNada) {
    QUELTA_EXIGIR_BANCO();
    // The test freezes a server of its own, which must be the only one to open the database file.
    if (BancosNoServidor()) GTEST_SKIP() << "o teste usa um servidor próprio; QUELTA_TESTE_SERVIDOR está definido";
    ServidorPrivado servidor;
    bool semPrograma = false;
    const std::string motivo = servidor.Iniciar(semPrograma);
    if (semPrograma) GTEST_SKIP() << motivo;
    ASSERT_EQ(motivo, "");

    BancoTeste banco;
    banco.Executar(kFiliais);
    banco.Executar(kGruposDemorados);
    PastaTemporaria pasta, saida, capturas;
    pasta.Escrever("Caminho.Dir", servidor.Local(banco.Caminho()) + "\r\n");
    pasta.Escrever("ConfigQuelta.ini",
                   "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\nCNPJFILIAL=11.111.111/0001-11\r\n"
                   "CODEMPRESACOMPRA=01\r\nCODFORNECEDOR=001\r\nCAMINHOARQUIVOS=" +
                       saida.ComBarra() + "\r\nTEMPOLIMITEBANCO=3\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    const std::string ini = PastaTemporaria::Ler(pasta / "ConfigQuelta.ini");
    const std::string erros = (capturas / "erros").string();

    fb::TSQLConnection monitor;
    monitor.Params.Definir("Database", servidor.Local(banco.Caminho()));
    monitor.Params.Definir("User_Name", "SYSDBA");
    monitor.Params.Definir("Password", kSenhaServidor);
    monitor.Params.Definir("ConnectTimeout", "10");
    ASSERT_NO_THROW(monitor.Open());

    const auto inicio = Relogio::now();
    const pid_t filho = fork();
    ASSERT_NE(filho, -1);
    if (filho == 0) {
        const int arquivo = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(arquivo, STDERR_FILENO);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // see ExecutarProcesso
        const std::string programa = pasta.Texto();
        execl(QUELTA_CLI_PROGRAMA, QUELTA_CLI_PROGRAMA, "--pasta", programa.c_str(), "--automatico",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Kills the run however the test ends.
    struct MatarFilho {
        pid_t pid;
        ~MatarFilho() {
            if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
        }
    } matar{filho};

    // Frozen moments after the statement starts, well before the limit: the cancel at the limit then meets a
    // server that does not answer.
    int emCurso = 0;
    while ((emCurso = StatementsEmCurso(monitor)) == 0 && Relogio::now() - inicio < 20s)
        std::this_thread::sleep_for(20ms);
    monitor.Close();
    ASSERT_GT(emCurso, 0) << "the run's statement did not start within 20 s";
    ASSERT_EQ(kill(servidor.Pid(), SIGSTOP), 0);
    const auto congelado = Relogio::now();

    int estado = 0;
    pid_t fim = 0;
    while ((fim = waitpid(filho, &estado, WNOHANG)) == 0 && Relogio::now() - congelado < 30s)
        std::this_thread::sleep_for(50ms);
    const auto duracao = Relogio::now() - congelado;
    kill(servidor.Pid(), SIGCONT);
    ASSERT_EQ(fim, filho) << "the run did not end within 30 s of the server's freeze";
    matar.pid = -1;
    std::cout << "the run ended " << std::chrono::duration<double>(duracao).count() << " s after the freeze"
              << std::endl;

    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_NE(PastaTemporaria::Ler(erros).find("O servidor do banco de dados não respondeu em 3 segundos "
                                               "(TEMPOLIMITEBANCO); a geração foi interrompida."),
              std::string::npos)
        << PastaTemporaria::Ler(erros);
    EXPECT_TRUE(std::filesystem::is_empty(saida.Caminho()));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "ConfigQuelta.ini"), ini);
}

}  // namespace
