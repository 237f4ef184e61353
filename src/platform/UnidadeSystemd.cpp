// Linux only: Windows registers its service with the service control manager.
#ifndef _WIN32

#include "platform/UnidadeSystemd.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/ArquivoAtomico.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/ProcessoExterno.h"
#include "platform/Texto.h"

namespace {

const std::string kNaoInstalado = "O serviço GeradorArquivosQueltaServico não está instalado.";

void SemQuebraDeLinha(const std::string& valor, const std::string& oQue) {
    if (valor.find_first_of("\r\n") != std::string::npos)
        throw Exception(oQue + " não pode conter quebra de linha: " + valor);
}

// "%" starts a specifier in every value, so it is doubled.
std::string ValorUnidade(const std::string& valor) { return StringReplaceAll(valor, "%", "%%"); }

// Inside double quotes a backslash takes the next character as it is.
std::string EntreAspas(const std::string& valor) {
    return "\"" + StringReplaceAll(StringReplaceAll(valor, "\\", "\\\\"), "\"", "\\\"") + "\"";
}

// A path as the program of ExecStart: quoted when it holds anything systemd's command-line parsing would
// split on or interpret; "$" would start a variable.
std::string ProgramaUnidade(const std::string& caminho) {
    const std::string valor = ValorUnidade(caminho);
    if (valor.find_first_of(" \t\"'\\$;") == std::string::npos) return valor;
    return EntreAspas(StringReplaceAll(valor, "$", "$$"));
}

// A path as one entry of a space-separated path list (ReadWritePaths=), after its prefix ("-": ignored when
// missing); quoted when it holds a blank, a quote or a backslash.
std::string EntradaDeLista(const std::string& prefixo, const std::string& caminho) {
    const std::string valor = prefixo + ValorUnidade(caminho);
    if (valor.find_first_of(" \t\"'\\") == std::string::npos) return valor;
    return EntreAspas(valor);
}

// The path without the final "/" that CAMINHOARQUIVOS carries ("/" stays).
std::string SemBarraFinal(std::string caminho) {
    while (caminho.size() > 1 && caminho.back() == '/') caminho.pop_back();
    return caminho;
}

// Home folders are hidden from the service unless one of its writable paths lies in them; then they are
// read-only instead (a writable path inside a hidden folder cannot be reached).
bool EmPastaPessoal(const std::string& caminho) {
    for (const std::string raiz : {"/home", "/root", "/run/user"})
        if (caminho == raiz || caminho.rfind(raiz + "/", 0) == 0) return true;
    return false;
}

std::string Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

void Systemctl(const TConfiguracaoSystemd& configuracao, const std::vector<std::string>& argumentos) {
    std::vector<std::string> comando{configuracao.systemctl};
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    const int codigo = ExecutarProcesso(comando);
    if (codigo != 0)
        throw Exception("Falha ao executar \"" + LinhaDeComando(comando) + "\" (código " + IntToStr(codigo) +
                        ").");
}

// The value of "<chave>=" in a unit text we wrote ("" when it has none).
std::string ValorNaUnidade(const std::string& texto, const std::string& chave) {
    std::istringstream linhas(texto);
    for (std::string linha; std::getline(linhas, linha);)
        if (linha.rfind(chave + "=", 0) == 0) return linha.substr(chave.size() + 1);
    return {};
}

// Creates `pasta` with its missing parents, handing each folder it creates to `usuario` and its group.
void CriarPastaDoUsuario(const std::filesystem::path& pasta, const std::string& usuario) {
    std::error_code erro;
    if (std::filesystem::is_directory(pasta, erro)) return;
    const passwd* conta = getpwnam(usuario.c_str());
    if (conta == nullptr) throw Exception("O usuário \"" + usuario + "\" do serviço não existe.");
    const uid_t uid = conta->pw_uid;
    const gid_t gid = conta->pw_gid;
    std::filesystem::path parcial;
    for (const auto& parte : pasta) {
        parcial /= parte;
        if (std::filesystem::is_directory(parcial, erro)) continue;
        if (!std::filesystem::create_directory(parcial, erro) && erro)
            throw EInOutError("Não foi possível criar a pasta '" + parcial.string() + "': " + erro.message());
        if (chown(parcial.c_str(), uid, gid) != 0)
            throw EInOutError("Não foi possível passar a pasta '" + parcial.string() + "' para o usuário " +
                              usuario + ": " + std::strerror(errno));
    }
}

// Prepares the export folder and writes the drop-in; true when its text changed.
bool GravarPastaArquivos(const TConfiguracaoSystemd& configuracao, const std::string& usuario,
                         const std::string& pastaArquivos) {
    const std::string texto = TextoPastaArquivos(pastaArquivos);
    if (!Trim(pastaArquivos).empty()) CriarPastaDoUsuario(SemBarraFinal(pastaArquivos), usuario);
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    std::error_code erro;
    if (std::filesystem::exists(complemento, erro) && Ler(complemento) == texto) return false;
    std::filesystem::create_directory(complemento.parent_path(), erro);
    GravarArquivoAtomico(complemento.string(), texto);
    return true;
}

}  // namespace

TConfiguracaoSystemd TConfiguracaoSystemd::DoAmbiente() {
    TConfiguracaoSystemd configuracao;
    if (const char* pasta = std::getenv("QUELTA_PASTA_SYSTEMD"); pasta != nullptr && *pasta != '\0')
        configuracao.pastaUnidades = pasta;
    if (const char* comando = std::getenv("QUELTA_SYSTEMCTL"); comando != nullptr && *comando != '\0')
        configuracao.systemctl = comando;
    if (const char* comando = std::getenv("QUELTA_SYSTEMD_ANALYZE"); comando != nullptr && *comando != '\0')
        configuracao.systemdAnalyze = comando;
    return configuracao;
}

std::filesystem::path TConfiguracaoSystemd::Unidade() const { return pastaUnidades / kNomeUnidade; }

std::filesystem::path TConfiguracaoSystemd::ComplementoPastaArquivos() const {
    return pastaUnidades / (std::string(kNomeUnidade) + ".d") / "pasta-arquivos.conf";
}

std::string TextoUnidade(const TDescricaoUnidade& descricao) {
    const std::string programa = descricao.programa.string();
    const std::string pastaPrograma = descricao.programa.parent_path().string();
    const std::string configuracao =
        descricao.pastaConfiguracao.empty() ? pastaPrograma : SemBarraFinal(descricao.pastaConfiguracao);
    const std::string banco = descricao.bancoLocal.string();
    SemQuebraDeLinha(programa, "O caminho do programa");
    SemQuebraDeLinha(configuracao, "A pasta das configurações");
    SemQuebraDeLinha(banco, "O caminho do banco de dados");
    SemQuebraDeLinha(descricao.usuario, "O nome do usuário");

    std::string gravaveis = "ReadWritePaths=" + EntradaDeLista("", configuracao) + "\n";
    if (!banco.empty()) gravaveis += "ReadWritePaths=" + EntradaDeLista("-", banco) + "\n";
    const bool pessoal = EmPastaPessoal(pastaPrograma) || EmPastaPessoal(configuracao) || EmPastaPessoal(banco);

    std::string texto =
        "[Unit]\n"
        "Description=Gerador Arquivos Quelta\n"
        "Wants=network-online.target\n"
        "After=network-online.target\n"
        "\n"
        "[Service]\n"
        "Type=notify\n"
        "ExecStart=" + ProgramaUnidade(programa) + "\n"
        "WorkingDirectory=" + ValorUnidade(pastaPrograma) + "\n";
    if (configuracao != pastaPrograma)
        texto += "Environment=" + EntreAspas(ValorUnidade("QUELTA_PASTA=" + configuracao)) + "\n";
    texto +=
        "User=" + descricao.usuario + "\n"
        "Restart=on-failure\n"
        // Pinged by the timer loop, by every step of an export run and while a run waits for another's run
        // lock. A single statement may go without a row for as long as the database time limit allows
        // (TEMPOLIMITEBANCO, 600 s by default) before the run itself gives up, so the watchdog must be
        // well above that, or systemd would kill a slow run that was about to end on its own.
        "WatchdogSec=20min\n"
        // The receiving side's collector reads the files through the group.
        "UMask=0027\n"
        // Writable: the settings folder (settings, run lock, history), a local database file for the
        // embedded engine (its lock files go to the private /tmp), and the export folder of the drop-in.
        "ProtectSystem=strict\n" +
        gravaveis +
        "ProtectHome=" + (pessoal ? "read-only" : "yes") + "\n"
        "PrivateTmp=yes\n"
        "PrivateDevices=yes\n"
        "PrivateMounts=yes\n"
        "NoNewPrivileges=yes\n"
        "CapabilityBoundingSet=\n"
        "AmbientCapabilities=\n"
        "ProtectKernelTunables=yes\n"
        "ProtectKernelModules=yes\n"
        "ProtectKernelLogs=yes\n"
        "ProtectControlGroups=yes\n"
        "ProtectClock=yes\n"
        "ProtectHostname=yes\n"
        "ProtectProc=invisible\n"
        "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX\n"
        "RestrictNamespaces=yes\n"
        "RestrictRealtime=yes\n"
        "RestrictSUIDSGID=yes\n"
        "LockPersonality=yes\n"
        "MemoryDenyWriteExecute=yes\n"
        "RemoveIPC=yes\n"
        "SystemCallArchitectures=native\n"
        "SystemCallFilter=@system-service\n"
        "SystemCallFilter=~@privileged @resources\n"
        "SystemCallErrorNumber=EPERM\n"
        "\n"
        "[Install]\n"
        "WantedBy=multi-user.target\n";
    return texto;
}

std::string TextoPastaArquivos(const std::string& pastaArquivos) {
    std::string texto =
        "# The export folder of ConfigQuelta.ini (CAMINHOARQUIVOS), rewritten when the settings change it.\n"
        "[Service]\n";
    if (Trim(pastaArquivos).empty()) return texto;
    const std::string pasta = SemBarraFinal(pastaArquivos);
    SemQuebraDeLinha(pasta, "A pasta dos arquivos");
    if (pasta.front() != '/')
        throw Exception("A pasta dos arquivos precisa ser um caminho absoluto para o serviço: " + pasta);
    texto += "ReadWritePaths=" + EntradaDeLista("-", pasta) + "\n";
    if (EmPastaPessoal(pasta)) texto += "ProtectHome=read-only\n";
    return texto;
}

namespace {

// What a file was before an installation touched it: its content, or nothing when it did not exist.
std::optional<std::string> ConteudoAnterior(const std::filesystem::path& arquivo) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro)) return std::nullopt;
    return Ler(arquivo);
}

// Puts `arquivo` back as it was (removed when it did not exist); true when that worked.
bool Restaurar(const std::filesystem::path& arquivo, const std::optional<std::string>& anterior) noexcept {
    try {
        std::error_code erro;
        if (anterior) {
            GravarArquivoAtomico(arquivo.string(), *anterior);
            return true;
        }
        return std::filesystem::remove(arquivo, erro) || !erro;
    } catch (...) {
        return false;
    }
}

}  // namespace

void InstalarServico(const TConfiguracaoSystemd& configuracao, const TDescricaoUnidade& descricao,
                     const std::string& pastaArquivos) {
    const std::string texto = TextoUnidade(descricao);
    TextoPastaArquivos(pastaArquivos);  // a folder the drop-in cannot name fails before anything is written
    const std::filesystem::path unidade = configuracao.Unidade();
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    const std::optional<std::string> unidadeAnterior = ConteudoAnterior(unidade);
    const std::optional<std::string> complementoAnterior = ConteudoAnterior(complemento);
    bool recarregado = false;
    try {
        GravarArquivoAtomico(unidade.string(), texto);
        GravarPastaArquivos(configuracao, descricao.usuario, pastaArquivos);
        Systemctl(configuracao, {"daemon-reload"});
        recarregado = true;
        Systemctl(configuracao, {"enable", kNomeUnidade});
    } catch (Exception& erro) {
        // Undone, so that no half-installed unit is left for systemd to start: the files go back to what
        // they were (none, on a first installation) and systemd forgets the unit it had loaded.
        const bool complementoRestaurado = Restaurar(complemento, complementoAnterior);
        const bool restaurados = Restaurar(unidade, unidadeAnterior) && complementoRestaurado;
        std::error_code semErro;
        if (!complementoAnterior)
            std::filesystem::remove(complemento.parent_path(), semErro);  // only when empty
        if (recarregado) {
            try {
                Systemctl(configuracao, {"daemon-reload"});
            } catch (const std::exception&) {
                // The files are what counts; systemd reads them again at its next reload.
            }
        }
        std::string desfeito;
        if (!restaurados)
            desfeito = "Não foi possível desfazer a instalação: confira " + unidade.string() + " e " +
                       complemento.string() + ".";
        else if (unidadeAnterior)
            desfeito = "A instalação foi desfeita: a unidade anterior foi mantida.";
        else
            desfeito = "A instalação foi desfeita: " + unidade.string() + " foi removido.";
        erro.SetMessage(erro.Message() + " " + desfeito);
        throw;
    }
}

void DesinstalarServico(const TConfiguracaoSystemd& configuracao) {
    const std::filesystem::path unidade = configuracao.Unidade();
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    std::error_code erro;
    if (!std::filesystem::exists(unidade, erro)) throw Exception(kNaoInstalado);
    Systemctl(configuracao, {"disable", kNomeUnidade});
    for (const std::filesystem::path& arquivo : {unidade, complemento})
        if (!std::filesystem::remove(arquivo, erro) && erro)
            throw EInOutError("Não foi possível remover o arquivo '" + arquivo.string() +
                              "': " + erro.message());
    // Only when empty: an administrator's own drop-ins stay, and so does their folder.
    std::filesystem::remove(complemento.parent_path(), erro);
    Systemctl(configuracao, {"daemon-reload"});
}

bool AtualizarPastaArquivos(const TConfiguracaoSystemd& configuracao, const std::string& pastaArquivos) {
    const std::filesystem::path unidade = configuracao.Unidade();
    std::error_code erro;
    if (!std::filesystem::exists(unidade, erro)) throw Exception(kNaoInstalado);
    std::string usuario = ValorNaUnidade(Ler(unidade), "User");
    if (usuario.empty()) usuario = "root";  // a unit without User= runs the service as root
    if (!GravarPastaArquivos(configuracao, usuario, pastaArquivos)) return false;
    Systemctl(configuracao, {"daemon-reload"});
    return true;
}

std::optional<TExposicao> MedirExposicao(const TConfiguracaoSystemd& configuracao) {
    std::string relatorio;
    try {
        if (ExecutarProcesso({configuracao.systemdAnalyze, "security", "--offline=true",
                              configuracao.Unidade().string()},
                             &relatorio) != 0)
            return std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
    // "→ Overall exposure level for <unit>: 1.2 OK 🙂"
    const std::string marca = "Overall exposure level for ";
    const std::size_t linha = relatorio.rfind(marca);
    if (linha == std::string::npos) return std::nullopt;
    const std::size_t inicio = relatorio.find(": ", linha);
    if (inicio == std::string::npos) return std::nullopt;
    const char* numero = relatorio.data() + inicio + 2;
    TExposicao exposicao;
    const auto lido = std::from_chars(numero, relatorio.data() + relatorio.size(), exposicao.nota);
    if (lido.ec != std::errc() || lido.ptr == numero) return std::nullopt;
    std::size_t fim = relatorio.find_first_of(" \n", lido.ptr - relatorio.data() + 1);
    if (fim == std::string::npos) fim = relatorio.size();
    exposicao.texto = relatorio.substr(inicio + 2, fim - inicio - 2);
    return exposicao;
}

#endif
