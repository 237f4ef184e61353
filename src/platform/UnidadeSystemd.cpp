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

// Raised by DesinstalarServico and AtualizarPastaArquivos when the unit file is missing.
const std::string kNaoInstalado = "O serviço GeradorArquivosQueltaServico não está instalado.";

std::string Ler(const std::filesystem::path& arquivo) {
    // A missing or unreadable file yields an empty string rather than an exception.
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

void Systemctl(const TConfiguracaoSystemd& configuracao, const std::vector<std::string>& argumentos) {
    std::vector<std::string> comando{configuracao.systemctl};
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    // The command is the configured systemctl followed by `argumentos`; a nonzero exit becomes an
    // Exception quoting the whole command line and its code.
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
    // An existing folder returns at once: its owner is not checked or changed, and no account is
    // looked up.
    if (std::filesystem::is_directory(pasta, erro)) return;
    const passwd* conta = getpwnam(usuario.c_str());
    if (conta == nullptr) throw Exception("O usuário \"" + usuario + "\" do serviço não existe.");
    const uid_t uid = conta->pw_uid;
    const gid_t gid = conta->pw_gid;
    std::filesystem::path parcial;
    // Walks the path from its root: "/srv/exp" gives "/", "/srv", "/srv/exp"; folders that exist
    // are skipped, so only those created here change owner.
    for (const auto& parte : pasta) {
        parcial /= parte;
        if (std::filesystem::is_directory(parcial, erro)) continue;
        // False with no error means the folder appeared meanwhile; it is still handed to the user.
        if (!std::filesystem::create_directory(parcial, erro) && erro)
            throw EInOutError("Não foi possível criar a pasta '" + parcial.string() + "': " + erro.message());
        // The account's primary group is given too, so that the group-readable files the service
        // writes (UMask=0027) reach the group.
        if (chown(parcial.c_str(), uid, gid) != 0)
            throw EInOutError("Não foi possível passar a pasta '" + parcial.string() + "' para o usuário " +
                              usuario + ": " + std::strerror(errno));
    }
}

// Prepares the export folder and writes the drop-in; true when its text changed.
bool GravarPastaArquivos(const TConfiguracaoSystemd& configuracao, const std::string& usuario,
                         const std::string& pastaArquivos) {
    // Built first, so a relative path or line break raises before any folder is created.
    const std::string texto = TextoPastaArquivos(pastaArquivos);
    // An empty folder setting creates nothing; the drop-in then holds only its comment and section
    // header.
    if (!Trim(pastaArquivos).empty()) CriarPastaDoUsuario(SemBarraFinal(pastaArquivos), usuario);
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    std::error_code erro;
    // An unchanged drop-in is not rewritten and needs no reload, though a missing export folder
    // has just been created above.
    if (std::filesystem::exists(complemento, erro) && Ler(complemento) == texto) return false;
    // The ".d" folder may already exist; any real failure shows up when the file is written.
    std::filesystem::create_directory(complemento.parent_path(), erro);
    GravarArquivoAtomico(complemento.string(), texto);
    return true;
}

}  // namespace

TConfiguracaoSystemd TConfiguracaoSystemd::DoAmbiente() {
    TConfiguracaoSystemd configuracao;
    // An empty variable counts as unset, leaving the default.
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
    // With the default folder:
    // /etc/systemd/system/GeradorArquivosQueltaServico.service.d/pasta-arquivos.conf.
    return pastaUnidades / (std::string(kNomeUnidade) + ".d") / "pasta-arquivos.conf";
}

namespace {

// What a file was before an installation touched it: its content, or nothing when it did not exist.
std::optional<std::string> ConteudoAnterior(const std::filesystem::path& arquivo) {
    std::error_code erro;
    // Anything that is not a regular file, a missing one included, counts as absent, so undoing
    // removes it.
    if (!std::filesystem::is_regular_file(arquivo, erro)) return std::nullopt;
    return Ler(arquivo);
}

// Puts `arquivo` back as it was (removed when it did not exist); true when that worked.
bool Restaurar(const std::filesystem::path& arquivo, const std::optional<std::string>& anterior) noexcept {
    // noexcept: a failed write is reported through false, so the rollback can go on to the other
    // file.
    try {
        std::error_code erro;
        if (anterior) {
            GravarArquivoAtomico(arquivo.string(), *anterior);
            return true;
        }
        // False with no error means the file was already absent, which counts as restored.
        return std::filesystem::remove(arquivo, erro) || !erro;
    } catch (...) {
        return false;
    }
}

}  // namespace

void InstalarServico(const TConfiguracaoSystemd& configuracao, const TDescricaoUnidade& descricao,
                     const std::string& pastaArquivos) {
    // Built before anything is written, so a bad path or user name raises with nothing to undo.
    const std::string texto = TextoUnidade(descricao);
    TextoPastaArquivos(pastaArquivos);  // a folder the drop-in cannot name fails before anything is written
    const std::filesystem::path unidade = configuracao.Unidade();
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    // Snapshots taken before the first write, which the rollback puts back.
    const std::optional<std::string> unidadeAnterior = ConteudoAnterior(unidade);
    const std::optional<std::string> complementoAnterior = ConteudoAnterior(complemento);
    // Tells the rollback whether systemd had loaded the new files and so must reload after they
    // are restored.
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
        // The drop-in was restored on its own line, so both files are put back even when one
        // restore fails, which && alone would skip.
        const bool restaurados = Restaurar(unidade, unidadeAnterior) && complementoRestaurado;
        std::error_code semErro;
        // Only when this installation created the drop-in; removing a folder only succeeds when it
        // is empty.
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
        // `erro` is a reference, so the longer message stays on the exception that `throw;`
        // rethrows, keeping its type (EInOutError or Exception).
        erro.SetMessage(erro.Message() + " " + desfeito);
        throw;
    }
}

void DesinstalarServico(const TConfiguracaoSystemd& configuracao) {
    const std::filesystem::path unidade = configuracao.Unidade();
    const std::filesystem::path complemento = configuracao.ComplementoPastaArquivos();
    std::error_code erro;
    // Checked before systemctl runs, so an uninstalled service changes nothing.
    if (!std::filesystem::exists(unidade, erro)) throw Exception(kNaoInstalado);
    // Disabled first: if that fails, it raises and the files stay.
    Systemctl(configuracao, {"disable", kNomeUnidade});
    // A drop-in that is already gone gives false with no error and is passed over.
    for (const std::filesystem::path& arquivo : {unidade, complemento})
        if (!std::filesystem::remove(arquivo, erro) && erro)
            throw EInOutError("Não foi possível remover o arquivo '" + arquivo.string() +
                              "': " + erro.message());
    // Only when empty: an administrator's own drop-ins stay, and so does their folder.
    std::filesystem::remove(complemento.parent_path(), erro);
    // Reloaded last, so systemd drops the unit only after its files are gone.
    Systemctl(configuracao, {"daemon-reload"});
}

bool AtualizarPastaArquivos(const TConfiguracaoSystemd& configuracao, const std::string& pastaArquivos) {
    const std::filesystem::path unidade = configuracao.Unidade();
    std::error_code erro;
    if (!std::filesystem::exists(unidade, erro)) throw Exception(kNaoInstalado);
    // The user is read back from the installed unit, since the drop-in folders must belong to the
    // account the service runs as.
    std::string usuario = ValorNaUnidade(Ler(unidade), "User");
    if (usuario.empty()) usuario = "root";  // a unit without User= runs the service as root
    // Nothing changed means no reload either.
    if (!GravarPastaArquivos(configuracao, usuario, pastaArquivos)) return false;
    Systemctl(configuracao, {"daemon-reload"});
    return true;
}

std::optional<TExposicao> MedirExposicao(const TConfiguracaoSystemd& configuracao) {
    std::string relatorio;
    try {
        // The report is collected into `relatorio`; a nonzero exit or a failure to start the
        // program (the Exception below) both mean no figure.
        if (ExecutarProcesso({configuracao.systemdAnalyze, "security", "--offline=true",
                              configuracao.Unidade().string()},
                             &relatorio) != 0)
            return std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
    // "→ Overall exposure level for <unit>: 1.2 OK 🙂"
    const std::string marca = "Overall exposure level for ";
    // rfind takes the last such line of the report.
    const std::size_t linha = relatorio.rfind(marca);
    if (linha == std::string::npos) return std::nullopt;
    const std::size_t inicio = relatorio.find(": ", linha);
    if (inicio == std::string::npos) return std::nullopt;
    // The figure starts right after ": ".
    const char* numero = relatorio.data() + inicio + 2;
    TExposicao exposicao;
    // from_chars reads a plain "1.2" whatever the process locale is.
    const auto lido = std::from_chars(numero, relatorio.data() + relatorio.size(), exposicao.nota);
    if (lido.ec != std::errc() || lido.ptr == numero) return std::nullopt;
    // The search starts one past the number's end, skipping the space after it: in "1.2 OK 🙂" it
    // stops at the space after "OK", giving "1.2 OK".
    std::size_t fim = relatorio.find_first_of(" \n", lido.ptr - relatorio.data() + 1);
    // With no space or line break after the label, the text runs to the end of the report.
    if (fim == std::string::npos) fim = relatorio.size();
    exposicao.texto = relatorio.substr(inicio + 2, fim - inicio - 2);
    return exposicao;
}

#endif
