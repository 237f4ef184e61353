#include "common/UConexao.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "common/UCriptografiaUtil.h"
#include "platform/Excecoes.h"
#include "platform/PastaPrograma.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

const std::string kUsuarioPadrao = "SYSDBA";
const std::string kSenhaPadrao = "plumbdoor";
const std::string kAlias = "CORVANE";

std::string Ambiente(const char* nome) { return Trim(VariavelAmbiente(nome).value_or("")); }

// The file `nome` in `pasta`: the exact name when it exists, else the first name (in order) equal to it
// without regard to letter case, as files copied from Windows keep any case. Nothing when there is none.
std::optional<std::filesystem::path> Localizar(const std::filesystem::path& pasta, const std::string& nome) {
    std::error_code erro;
    const auto exato = pasta / nome;
    if (std::filesystem::exists(exato, erro)) return exato;
    std::vector<std::filesystem::path> candidatos;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        if (SameText(TextoDeCaminho(it->path().filename()), nome)) candidatos.push_back(it->path());
    }
    if (candidatos.empty()) return std::nullopt;
    return *std::min_element(candidatos.begin(), candidatos.end());
}

// Raises EInOutError unless `arquivo` is a regular file that can be opened for reading.
void ExigirLegivel(const std::filesystem::path& arquivo) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro) || !std::ifstream(arquivo, std::ios::binary))
        throw EInOutError("Não foi possível ler o arquivo " + TextoDeCaminho(arquivo) + ".");
}

// The profile file found in the program folder; raises EInOutError when it cannot be read.
TIniFile AbrirIni(const std::filesystem::path& arquivo) {
    ExigirLegivel(arquivo);
    return TIniFile(TextoDeCaminho(arquivo));
}

// The first line of a connection file (read as settings files are: see TextoSistema.h), without its line end
// ("" for an empty file).
std::string PrimeiraLinha(const std::filesystem::path& arquivo) {
    ExigirLegivel(arquivo);
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string linha;
    std::getline(entrada, linha);
    if (entrada.bad()) throw EInOutError("Não foi possível ler o arquivo " + TextoDeCaminho(arquivo) + ".");
    linha = TextoDeArquivoConfiguracao(linha);
    const auto fim = linha.find_first_of("\r\n");
    if (fim != std::string::npos) linha.erase(fim);
    return linha;
}

std::string SemComentario(const std::string& linha) {
    bool entreAspas = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        if (linha[i] == '"')
            entreAspas = !entreAspas;
        else if (linha[i] == '#' && !entreAspas)
            return linha.substr(0, i);
    }
    return linha;
}

// The path of `alias` in Firebird's alias registry: lines "alias = path", "#" comments, and "{ ... }" blocks
// of per-database settings, which are skipped. Alias names are compared without regard to letter case.
std::string CaminhoDoAlias(const std::filesystem::path& registro, const std::string& alias) {
    std::error_code erro;
    if (!std::filesystem::exists(registro, erro))
        throw EInOutError("Arquivo de aliases " + TextoDeCaminho(registro) + " não encontrado.");
    ExigirLegivel(registro);
    std::ifstream entrada(registro, std::ios::binary);
    int profundidade = 0;
    std::string linha;
    while (std::getline(entrada, linha)) {
        const std::string conteudo = Trim(SemComentario(linha));
        if (conteudo.starts_with('{')) ++profundidade;
        if (conteudo.ends_with('}') && profundidade > 0) --profundidade;
        if (profundidade > 0 || conteudo.starts_with('}')) continue;
        const auto igual = conteudo.find('=');
        if (igual == std::string::npos || !SameText(Trim(conteudo.substr(0, igual)), alias)) continue;
        std::string caminho = Trim(conteudo.substr(igual + 1));
        if (caminho.size() >= 2 && caminho.front() == '"' && caminho.back() == '"')
            caminho = caminho.substr(1, caminho.size() - 2);
        return caminho;
    }
    if (entrada.bad()) throw EInOutError("Não foi possível ler o arquivo " + TextoDeCaminho(registro) + ".");
    throw Exception("Alias " + alias + " não encontrado em " + TextoDeCaminho(registro) + ".");
}

std::filesystem::path RegistroDeAliasesPadrao() {
#ifdef _WIN32
    if (const auto raiz = VariavelAmbiente("FIREBIRD"); raiz && !raiz->empty())
        return CaminhoDeTexto(*raiz) / "databases.conf";
    return std::filesystem::path("C:\\Program Files\\Firebird\\Firebird_3_0\\databases.conf");
#else
    return std::filesystem::path("/etc/firebird/3.0/databases.conf");
#endif
}

}  // namespace

std::string TTesteConexao::Descricao() const {
    const auto comOrigem = [](const std::string& valor, const std::string& fonte) {
        std::string texto = valor.empty() ? "(não encontrado)" : valor;
        if (!fonte.empty()) texto += " (origem: " + fonte + ")";
        return texto;
    };
    std::string texto = "Banco de dados: " + comOrigem(Caminho, FonteCaminho) + "\n";
    texto += "Usuário: " + comOrigem(Usuario, FonteUsuario) + "\n";
    if (!Procurados.empty()) {
        texto += "Procurado em:\n";
        for (const std::string& lugar : Procurados) texto += "  " + lugar + "\n";
    }
    if (Conectou)
        texto += "Conexão estabelecida. Servidor: " + VersaoServidor + "\n";
    else
        texto += "Falha na conexão: " + Erro + "\n";
    return texto;
}

TConexao::TConexao() = default;

TConexao& TConexao::getInstancia() {
    // Kept in a union whose destructor does nothing: the instance and its connection live until the process
    // ends, and are not torn down while the database client library is being unloaded.
    union Permanente {
        TConexao instancia;
        Permanente() : instancia() {}
        ~Permanente() {}
    };
    static Permanente permanente;
    return permanente.instancia;
}

void TConexao::DefinirPastaPrograma(std::filesystem::path pasta) { pastaPrograma_ = std::move(pasta); }

void TConexao::DefinirArquivoAliases(std::filesystem::path arquivo) { arquivoAliases_ = std::move(arquivo); }

std::filesystem::path TConexao::PastaPrograma() const {
    return pastaPrograma_.empty() ? PastaDoExecutavel() : pastaPrograma_;
}

std::filesystem::path TConexao::ArquivoAliases() const {
    return arquivoAliases_.empty() ? RegistroDeAliasesPadrao() : arquivoAliases_;
}

std::function<std::unique_ptr<fb::TSQLConnection>()> TConexao::Fabrica() const {
    return [pasta = pastaPrograma_, aliases = arquivoAliases_] {
        TConexao busca;
        busca.DefinirPastaPrograma(pasta);
        busca.DefinirArquivoAliases(aliases);
        return busca.CriarConexao();
    };
}

fb::TSQLConnection& TConexao::getConexao() {
    if (!conexao_) {
        conexao_ = CriarConexao();
    } else if (!conexao_->Connected()) {
        conexao_->Open();
    }
    return *conexao_;
}

std::unique_ptr<fb::TSQLConnection> TConexao::CriarConexao() {
    auto conexao = std::make_unique<fb::TSQLConnection>();
    LerParametros();
    conexao->Params.Definir("Database", Caminho);
    conexao->Params.Definir("User_Name", Usuario);
    conexao->Params.Definir("Password", Senha);
    conexao->Params.Definir("ServerCharSet", "WIN1252");
    conexao->Params.Definir("WaitOnLocks", "True");
    // A server that does not answer the attach fails it after this many seconds.
    conexao->Params.Definir("ConnectTimeout", "30");
    try {
        conexao->Open();
    } catch (const Exception& e) {
        throw Exception("Ocorreu um erro ao ao tentar comunicar com o banco de dados.\rMotivo: " +
                        e.Message());
    } catch (const std::exception& e) {
        throw Exception("Ocorreu um erro ao ao tentar comunicar com o banco de dados.\rMotivo: " +
                        std::string(e.what()));
    }
    return conexao;
}

void TConexao::LerParametros() {
    Caminho.clear();
    Usuario.clear();
    Senha.clear();
    const TCriptografia criptografia;
    try {
        const std::string caminhoAmbiente = Ambiente("CAMINHOBANCOCORVANE");
        const std::string usuarioAmbiente = Ambiente("USUARIOBANCOCORVANE");
        const std::string senhaAmbiente = Ambiente("SENHABANCOCORVANE");
        if (!caminhoAmbiente.empty() && !usuarioAmbiente.empty() && !senhaAmbiente.empty()) {
            Caminho = caminhoAmbiente;
            Usuario = usuarioAmbiente;
            Senha = senhaAmbiente;
        }

        const std::filesystem::path pasta = PastaPrograma();

        if (const auto caminhoIni = Localizar(pasta, "Caminho.ini")) {
            const TIniFile ini = AbrirIni(*caminhoIni);
            Caminho = ini.ReadString("DATABASENF", "Caminho", "");
            Usuario = ini.ReadString("DATABASENF", "Usuario", "");
            Senha = ini.ReadString("DATABASENF", "Senha", "");
            if (Caminho.empty() && Usuario.empty() && Senha.empty()) {
                Caminho = ini.ReadString("DATABASEESTOQUE", "Caminho", "");
                Usuario = ini.ReadString("DATABASEESTOQUE", "Usuario", "");
                Senha = ini.ReadString("DATABASEESTOQUE", "Senha", "");
            }
            if (!Trim(Usuario).empty()) Usuario = criptografia.Decodificar(Usuario);
            if (!Trim(Senha).empty()) Senha = criptografia.Decodificar(Senha);
        } else if (const auto caminhoDir = Localizar(pasta, "Caminho.Dir")) {
            Caminho = PrimeiraLinha(*caminhoDir);
            Usuario = kUsuarioPadrao;
            Senha = kSenhaPadrao;
        } else if (Caminho.empty() && Usuario.empty() && Senha.empty()) {
            Caminho = CaminhoDoAlias(ArquivoAliases(), kAlias);
            Usuario = kUsuarioPadrao;
            Senha = kSenhaPadrao;
        }

        if (const auto corvaneIni = Localizar(pasta, "Corvane.ini")) {
            const TIniFile ini = AbrirIni(*corvaneIni);
            const std::string usuario = ini.ReadString("Conexao", "Usuario", "");
            const std::string senha = ini.ReadString("Conexao", "Senha", "");
            Usuario = Trim(usuario).empty() ? kUsuarioPadrao : criptografia.Decodificar(usuario);
            Senha = Trim(senha).empty() ? kSenhaPadrao : criptografia.Decodificar(senha);
        }

        if (const auto checkoutIni = Localizar(pasta, "CorvaneCheckout.ini")) {
            const TIniFile ini = AbrirIni(*checkoutIni);
            Caminho = ini.ReadString("CONEXAO", "Caminho", "");
            const std::string usuario = ini.ReadString("CONEXAO", "Usuario", "");
            const std::string senha = ini.ReadString("CONEXAO", "Senha", "");
            Usuario = Trim(usuario).empty() ? kUsuarioPadrao : usuario;
            Senha = Trim(senha).empty()
                        ? kSenhaPadrao
                        : criptografia.DecodificarCodigos(senha, static_cast<uint16_t>(senha.size() / 3));
        }
    } catch (const Exception& e) {
        throw Exception("Não foi possível conectar ao banco de dados. \r" + e.Message());
    } catch (const std::exception& e) {
        throw Exception("Não foi possível conectar ao banco de dados. \r" + std::string(e.what()));
    }
}
