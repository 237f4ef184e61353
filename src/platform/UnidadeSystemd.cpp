// Linux only: Windows registers its service with the service control manager.
#ifndef _WIN32

#include "platform/UnidadeSystemd.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/ArquivoAtomico.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

extern char** environ;

namespace {

// A path as a unit-file value: "%" starts a specifier in every value, so it is doubled.
std::string ValorUnidade(const std::string& valor) { return StringReplaceAll(valor, "%", "%%"); }

// A path as the program of ExecStart: quoted when it holds anything systemd's command-line parsing would
// split on or interpret; "$" would start a variable.
std::string ProgramaUnidade(const std::string& caminho) {
    std::string valor = ValorUnidade(caminho);
    if (valor.find_first_of(" \t\"'\\$;") == std::string::npos) return valor;
    valor = StringReplaceAll(valor, "\\", "\\\\");
    valor = StringReplaceAll(valor, "\"", "\\\"");
    valor = StringReplaceAll(valor, "$", "$$");
    return "\"" + valor + "\"";
}

void Systemctl(const TConfiguracaoSystemd& configuracao, const std::vector<std::string>& argumentos) {
    std::vector<std::string> comando{configuracao.systemctl};
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    std::string texto;
    for (const std::string& parte : comando) texto += (texto.empty() ? "" : " ") + parte;

    std::vector<char*> argv;
    for (std::string& parte : comando) argv.push_back(parte.data());
    argv.push_back(nullptr);

    pid_t processo = 0;
    const int erro = posix_spawnp(&processo, argv[0], nullptr, nullptr, argv.data(), environ);
    if (erro != 0) throw Exception("Não foi possível executar \"" + texto + "\": " + std::strerror(erro));
    int estado = 0;
    while (waitpid(processo, &estado, 0) < 0) {
        if (errno != EINTR)
            throw Exception("Não foi possível executar \"" + texto + "\": " + std::strerror(errno));
    }
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
        const std::string codigo = WIFEXITED(estado) ? "código " + IntToStr(WEXITSTATUS(estado))
                                                     : "sinal " + IntToStr(WTERMSIG(estado));
        throw Exception("Falha ao executar \"" + texto + "\" (" + codigo + ").");
    }
}

}  // namespace

TConfiguracaoSystemd TConfiguracaoSystemd::DoAmbiente() {
    TConfiguracaoSystemd configuracao;
    if (const char* pasta = std::getenv("QUELTA_PASTA_SYSTEMD"); pasta != nullptr && *pasta != '\0')
        configuracao.pastaUnidades = pasta;
    if (const char* comando = std::getenv("QUELTA_SYSTEMCTL"); comando != nullptr && *comando != '\0')
        configuracao.systemctl = comando;
    return configuracao;
}

std::string TextoUnidade(const std::filesystem::path& programa) {
    const std::string caminho = programa.string();
    if (caminho.find_first_of("\r\n") != std::string::npos)
        throw Exception("O caminho do programa não pode conter quebra de linha: " + caminho);
    return "[Unit]\n"
           "Description=Gerador Arquivos Quelta\n"
           "\n"
           "[Service]\n"
           "Type=simple\n"
           "ExecStart=" +
           ProgramaUnidade(caminho) +
           "\n"
           "WorkingDirectory=" +
           ValorUnidade(programa.parent_path().string()) +
           "\n"
           "Restart=on-failure\n"
           "\n"
           "[Install]\n"
           "WantedBy=multi-user.target\n";
}

void InstalarServico(const TConfiguracaoSystemd& configuracao, const std::filesystem::path& programa) {
    GravarArquivoAtomico((configuracao.pastaUnidades / kNomeUnidade).string(), TextoUnidade(programa));
    Systemctl(configuracao, {"daemon-reload"});
    Systemctl(configuracao, {"enable", kNomeUnidade});
}

void DesinstalarServico(const TConfiguracaoSystemd& configuracao) {
    const std::filesystem::path unidade = configuracao.pastaUnidades / kNomeUnidade;
    std::error_code erro;
    if (!std::filesystem::exists(unidade, erro))
        throw Exception("O serviço GeradorArquivosQueltaServico não está instalado.");
    Systemctl(configuracao, {"disable", kNomeUnidade});
    if (!std::filesystem::remove(unidade, erro) && erro)
        throw EInOutError("Cannot remove file '" + unidade.string() + "': " + erro.message());
    Systemctl(configuracao, {"daemon-reload"});
}

#endif
