/*
 * Keeps a profile file as its list of lines and answers every read by scanning them again, so a
 * write touches only the line it changes and every other byte survives. The constructor reads the
 * bytes, decodes them and splits them at line feeds (a missing file leaves no lines). Classificar
 * sorts each line into section heading, key or other, and PercorrerSecao walks the keys of a named
 * section for the readers and for WriteString. UpdateFile joins the lines with line feeds and
 * replaces the file atomically, encoding it back with the byte-order-mark flag recorded at load.
 */
#include "platform/IniFile.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/ArquivoAtomico.h"
#include "platform/Excecoes.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// Any byte up to the space counts as blank, CR and tab included; the unsigned cast keeps bytes
// above 0x7F (accented letters) from counting.
bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view SemBrancos(std::string_view texto) {
    while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// At least two characters, so a lone quote is not taken as an empty quoted value; mixed quotes
// such as "abc' stay as written.
bool Aspas(std::string_view valor) {
    return valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
           valor.back() == valor.front();
}

// What one line of the file is.
struct Linha {
    enum Tipo { Outra, Secao, Chave } tipo = Outra;
    std::string_view nome;   // section or key name, without blanks
    std::string_view valor;  // value of a key, without blanks and enclosing quotes
    // Offset in the untrimmed line, so a rewrite keeps the blanks that came before the key.
    size_t inicioChave = 0;  // where the key name starts in the line
};

Linha Classificar(std::string_view texto) {
    Linha linha;
    const std::string_view t = SemBrancos(texto);
    if (t.empty() || t.front() == ';' || t.front() == '#') return linha;
    // A heading without "]" takes the rest of the line as its name, and text after "]" is ignored:
    // "[ Geral ] x" names Geral.
    if (t.front() == '[') {
        const size_t fecha = t.find(']');
        linha.tipo = Linha::Secao;
        linha.nome =
            SemBrancos(t.substr(1, fecha == std::string_view::npos ? std::string_view::npos : fecha - 1));
        return linha;
    }
    const size_t igual = t.find('=');
    // A line with no "=", or with nothing before it, is treated like a comment.
    if (igual == std::string_view::npos) return linha;
    linha.nome = SemBrancos(t.substr(0, igual));
    if (linha.nome.empty()) return linha;
    linha.tipo = Linha::Chave;
    linha.valor = SemBrancos(t.substr(igual + 1));
    // Only one pair of quotes is removed: 'x' gives x, and "" gives an empty value.
    if (Aspas(linha.valor)) linha.valor = linha.valor.substr(1, linha.valor.size() - 2);
    linha.inicioChave = static_cast<size_t>(t.data() - texto.data());
    return linha;
}

// Calls `visitar(indice, linha)` for every key line of the section(s) named `secao`; stops when it returns
// true. Returns whether the section exists.
template <class F>
bool PercorrerSecao(const std::vector<std::string>& linhas, std::string_view secao, F visitar) {
    // `dentro` is decided again at each heading, so a section repeated later in the file is
    // searched too; the visitor stopping makes the first matching key win.
    bool dentro = false;
    bool existe = false;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha linha = Classificar(linhas[i]);
        if (linha.tipo == Linha::Secao) {
            // The caller's name is trimmed too, so " Geral " matches [Geral].
            dentro = SameText(linha.nome, SemBrancos(secao));
            existe = existe || dentro;
        } else if (dentro && linha.tipo == Linha::Chave && visitar(i, linha)) {
            return true;
        }
    }
    return existe;
}

[[noreturn]] void FalharLeitura(const std::string& caminho, int erro) {
    throw EInOutError("Não foi possível ler o arquivo '" + caminho +
                      "': " + std::generic_category().message(erro));
}

#ifdef _WIN32
// Reads the file's bytes into `conteudo`; false when there is no such file.
bool LerArquivo(const std::string& caminho, std::string& conteudo) {
    // The share flags allow reading while another process has the file open for writing or
    // deleting; backup semantics let a folder open so that it is reported as EISDIR below.
    const std::wstring nome = Largo(caminho);
    HANDLE arquivo = CreateFileW(nome.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND) return false;
        throw EInOutError("Não foi possível ler o arquivo '" + caminho + "': " + MensagemDoSistema(erro));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // If the information cannot be read, reading goes on.
    if (GetFileInformationByHandle(arquivo, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(arquivo);
        FalharLeitura(caminho, EISDIR);
    }
    // Read in 64 KiB chunks until ReadFile reports zero bytes, the end of the file.
    char buffer[65536];
    for (;;) {
        DWORD lidos = 0;
        if (!ReadFile(arquivo, buffer, sizeof buffer, &lidos, nullptr)) {
            const DWORD erro = GetLastError();
            CloseHandle(arquivo);
            throw EInOutError("Não foi possível ler o arquivo '" + caminho + "': " + MensagemDoSistema(erro));
        }
        if (lidos == 0) break;
        conteudo.append(buffer, lidos);
    }
    CloseHandle(arquivo);
    return true;
}
#else
// Reads the file's bytes into `conteudo`; false when there is no such file.
bool LerArquivo(const std::string& caminho, std::string& conteudo) {
    const int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT (file or parent folder missing) means no file; any other error, such as no
        // permission, raises.
        if (errno == ENOENT) return false;
        FalharLeitura(caminho, errno);
    }
    struct stat info {};
    // Opening a folder read-only succeeds here, so fstat is what turns it into an error.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        FalharLeitura(caminho, EISDIR);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t lidos = read(fd, buffer, sizeof buffer);
        if (lidos == 0) break;
        if (lidos < 0) {
            // A call interrupted by a signal is retried.
            if (errno == EINTR) continue;
            const int erro = errno;
            close(fd);
            FalharLeitura(caminho, erro);
        }
        conteudo.append(buffer, static_cast<size_t>(lidos));
    }
    close(fd);
    return true;
}
#endif

// A value written so that reading gives it back: enclosed in double quotes when its ends are blanks or when
// it is itself enclosed in quotes.
std::string ValorParaGravar(std::string_view valor) {
    // " a" is written as " a" inside double quotes, and reading strips the outer quotes after
    // trimming; 'x' becomes 'x' inside double quotes, of which reading removes only the double
    // ones.
    if (!valor.empty() && (Branco(valor.front()) || Branco(valor.back()) || Aspas(valor))) {
        return "\"" + std::string(valor) + "\"";
    }
    return std::string(valor);
}

// A CR counts too, since a lone CR would end up in the value's bytes as a line end.
bool TemQuebra(std::string_view texto) { return texto.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

TIniFile::TIniFile(std::string caminho) : caminho_(std::move(caminho)) {
    std::string bytes;
    if (!LerArquivo(caminho_, bytes)) return;
    const std::string conteudo = TextoDeArquivoConfiguracao(bytes, &comMarca_);
    // Split at every line feed; a final line feed leaves an empty last element, so joining gives the bytes
    // back.
    linhas_ = Dividir(conteudo, '\n');
    // An existing empty file still holds one (empty) line.
    if (linhas_.empty()) linhas_.emplace_back();
}

bool TIniFile::SectionExists(std::string_view secao) const {
    // The visitor never stops the walk, so the result is whether any heading matched, even one
    // with no keys.
    return PercorrerSecao(linhas_, secao, [](size_t, const Linha&) { return false; });
}

bool TIniFile::ValueExists(std::string_view secao, std::string_view chave) const {
    bool achou = false;
    PercorrerSecao(linhas_, secao, [&](size_t, const Linha& linha) {
        return achou = SameText(linha.nome, SemBrancos(chave));
    });
    return achou;
}

std::string TIniFile::ReadString(std::string_view secao, std::string_view chave,
                                 std::string_view padrao) const {
    std::string valor(padrao);
    PercorrerSecao(linhas_, secao, [&](size_t, const Linha& linha) {
        if (!SameText(linha.nome, SemBrancos(chave))) return false;
        // A key present with an empty value gives the empty string, not the default.
        valor = linha.valor;
        return true;
    });
    return valor;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view secao) const {
    std::vector<std::string> chaves;
    PercorrerSecao(linhas_, secao, [&](size_t, const Linha& linha) {
        // A repeated key is listed once, with the spelling of its first appearance.
        for (const std::string& chave : chaves) {
            if (SameText(chave, linha.nome)) return false;
        }
        chaves.emplace_back(linha.nome);
        return false;
    });
    return chaves;
}

void TIniFile::WriteString(std::string_view secao, std::string_view chave, std::string_view valor) {
    const std::string_view nomeSecao = SemBrancos(secao);
    const std::string_view nomeChave = SemBrancos(chave);
    // A name or value that would read back as something else, or split the line and so add keys of its own.
    if (nomeSecao.empty() || nomeChave.empty() || TemQuebra(secao) || TemQuebra(chave) || TemQuebra(valor) ||
        nomeSecao.find(']') != std::string_view::npos || nomeChave.find('=') != std::string_view::npos ||
        nomeChave.front() == '[' || nomeChave.front() == ';' || nomeChave.front() == '#') {
        // Raised before anything changes, so the lines in memory stay as they were.
        throw EInOutError("Não foi possível gravar a chave '" + std::string(chave) + "' da seção '" +
                          std::string(secao) + "' no arquivo '" + caminho_ +
                          "': nome inválido ou quebra de linha no valor");
    }

    // Lines added keep the file's line ends.
    bool crlf = false;
    // One line ending in CR is enough for the whole file to count as CR LF.
    for (const std::string& linha : linhas_) crlf = crlf || (!linha.empty() && linha.back() == '\r');
#ifdef _WIN32
    // Only a missing file has no lines here; an existing empty file holds one empty line and gets
    // LF.
    if (linhas_.empty()) crlf = true;
#endif
    // The CR goes before the line feed that UpdateFile puts between lines.
    const std::string fim = crlf ? "\r" : "";
    const std::string gravado = ValorParaGravar(valor);

    size_t substituir = linhas_.size();
    // `existe` says whether the heading is present even when the key is not, which picks between
    // adding a key and adding a section.
    const bool existe = PercorrerSecao(linhas_, nomeSecao, [&](size_t i, const Linha& linha) {
        if (!SameText(linha.nome, nomeChave)) return false;
        substituir = i;
        return true;
    });
    if (substituir < linhas_.size()) {
        std::string& linha = linhas_[substituir];
        const Linha antiga = Classificar(linha);
        const bool tinhaCr = !linha.empty() && linha.back() == '\r';
        // The rest of the line is rebuilt with the key's stored spelling: "  Porta = 3050\r" with
        // 3051 gives "  Porta=3051\r", keeping the leading blanks and the CR but not the blanks
        // around "=".
        linha = linha.substr(0, antiga.inicioChave) + std::string(antiga.nome) + "=" + gravado +
                (tinhaCr ? "\r" : "");
        return;
    }

    const std::string novaLinha = std::string(nomeChave) + "=" + gravado + fim;
    if (existe) {
        // After the last key of the (first) section, or right after its heading when it has none.
        size_t depois = linhas_.size();
        bool dentro = false;
        for (size_t i = 0; i < linhas_.size(); ++i) {
            const Linha linha = Classificar(linhas_[i]);
            if (linha.tipo == Linha::Secao) {
                if (dentro) break;
                dentro = SameText(linha.nome, nomeSecao);
                if (dentro) depois = i;
            } else if (dentro && linha.tipo == Linha::Chave) {
                depois = i;
            }
        }
        // When the new line goes at the very end of a CR LF file whose last line has no CR, that
        // line gets one so the line feed added between them forms a CR LF.
        if (depois + 1 == linhas_.size() && crlf && linhas_[depois].back() != '\r') linhas_[depois] += '\r';
        linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(depois + 1), novaLinha);
        return;
    }

    // A new section at the end of the file, which ends with a line end afterwards.
    if (!linhas_.empty() && linhas_.back().empty()) linhas_.pop_back();
    if (!linhas_.empty() && crlf && (linhas_.back().empty() || linhas_.back().back() != '\r')) {
        linhas_.back() += '\r';
    }
    linhas_.push_back("[" + std::string(nomeSecao) + "]" + fim);
    linhas_.push_back(novaLinha);
    linhas_.emplace_back();
}

void TIniFile::UpdateFile() const {
    std::string conteudo;
    for (size_t i = 0; i < linhas_.size(); ++i) {
        // The line feed goes only between elements, so a final empty element gives the file its
        // trailing line feed.
        if (i > 0) conteudo += '\n';
        conteudo += linhas_[i];
    }
    GravarArquivoAtomico(caminho_, BytesDeArquivoConfiguracao(conteudo, comMarca_));
}
