#include "common/UConexao.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "common/UCriptografiaUtil.h"
#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"
#include "platform/IniFile.h"
#include "platform/InstalacaoFirebird.h"
#include "platform/PastaPrograma.h"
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

[[noreturn]] void FalharLeitura(const std::filesystem::path& arquivo, int erro) {
    throw EInOutError("Não foi possível ler o arquivo '" + TextoDeCaminho(arquivo) +
                      "': " + std::generic_category().message(erro));
}

// Raises EInOutError naming the file and the system's reason unless `arquivo` can be opened for reading.
void ExigirLegivel(const std::filesystem::path& arquivo) {
    std::error_code erro;
    if (std::filesystem::is_directory(arquivo, erro)) FalharLeitura(arquivo, EISDIR);
    errno = 0;
    if (!std::ifstream(arquivo, std::ios::binary)) FalharLeitura(arquivo, errno != 0 ? errno : EIO);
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
    if (entrada.bad()) FalharLeitura(arquivo, EIO);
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
    if (entrada.bad()) FalharLeitura(registro, EIO);
    throw Exception("Alias " + alias + " não encontrado em " + TextoDeCaminho(registro) + ".");
}

// The alias registries to consult, in order; the search takes the first that exists (the last one when none
// does, so that its absence is the error). On Windows: the folder of the FIREBIRD variable first, because an
// operator sets it on purpose (to pick one of several installations) and Firebird's own tools honour it
// before the registry; then the installation the registry names; then Firebird 3's default folder.
std::vector<std::filesystem::path> RegistrosDeAliasesPadrao() {
#ifdef _WIN32
    std::vector<std::filesystem::path> registros;
    if (const auto raiz = VariavelAmbiente("FIREBIRD"); raiz && !raiz->empty())
        registros.push_back(CaminhoDeTexto(*raiz) / "databases.conf");
    if (const auto instalada = PastaFirebirdInstalada()) registros.push_back(*instalada / "databases.conf");
    registros.push_back(std::filesystem::path("C:\\Program Files\\Firebird\\Firebird_3_0\\databases.conf"));
    return registros;
#else
    return {std::filesystem::path("/etc/firebird/3.0/databases.conf")};
#endif
}

// Where the search looked and what each value came from, for TestarConexao; LerParametros searches without
// notes. Never holds a password.
class Notas {
public:
    explicit Notas(TTesteConexao* teste) : teste_(teste) {}
    void Procurado(const std::string& lugar) const {
        if (teste_ != nullptr) teste_->Procurados.push_back(lugar);
    }
    void Caminho(const std::string& fonte) const {
        if (teste_ != nullptr) teste_->FonteCaminho = fonte;
    }
    void Usuario(const std::string& fonte) const {
        if (teste_ != nullptr) teste_->FonteUsuario = fonte;
    }

private:
    TTesteConexao* teste_;
};

std::string ComSecao(const std::filesystem::path& arquivo, const std::string& secao) {
    return TextoDeCaminho(arquivo) + " (seção " + secao + ")";
}

std::string Padrao(const std::string& fonte) { return "padrão (com " + fonte + ")"; }

// The connection file `nome` of `pasta`, noting it as looked for (and not found when it is not there).
std::optional<std::filesystem::path> Procurar(const std::filesystem::path& pasta, const std::string& nome,
                                              const Notas& notas) {
    auto arquivo = Localizar(pasta, nome);
    if (!arquivo) notas.Procurado(TextoDeCaminho(pasta / nome) + ": não encontrado");
    return arquivo;
}

// The first of the alias registries that exists, noting each one passed over; the last when none exists.
std::filesystem::path RegistroDeAliases(const std::vector<std::filesystem::path>& registros,
                                        const Notas& notas) {
    for (std::size_t i = 0; i + 1 < registros.size(); ++i) {
        std::error_code erro;
        if (std::filesystem::exists(registros[i], erro)) return registros[i];
        notas.Procurado("alias " + kAlias + " em " + TextoDeCaminho(registros[i]) + ": não encontrado");
    }
    return registros.back();
}

// The search of LerParametros (see there), filling the three values as it goes; raises the cause of a
// failure unwrapped.
void Buscar(const std::filesystem::path& pasta, const std::vector<std::filesystem::path>& registros,
            std::string& caminho, std::string& usuario, std::string& senha, const Notas& notas) {
    const TCriptografia criptografia;
    const std::string caminhoAmbiente = Ambiente("CAMINHOBANCOCORVANE");
    const std::string usuarioAmbiente = Ambiente("USUARIOBANCOCORVANE");
    const std::string senhaAmbiente = Ambiente("SENHABANCOCORVANE");
    const std::string variaveis =
        "variáveis de ambiente CAMINHOBANCOCORVANE, USUARIOBANCOCORVANE, SENHABANCOCORVANE";
    if (!caminhoAmbiente.empty() && !usuarioAmbiente.empty() && !senhaAmbiente.empty()) {
        caminho = caminhoAmbiente;
        usuario = usuarioAmbiente;
        senha = senhaAmbiente;
        notas.Procurado(variaveis + ": definidas");
        notas.Caminho("variáveis de ambiente");
        notas.Usuario("variáveis de ambiente");
    } else if (caminhoAmbiente.empty() && usuarioAmbiente.empty() && senhaAmbiente.empty()) {
        notas.Procurado(variaveis + ": não definidas");
    } else {
        notas.Procurado(variaveis + ": incompletas, não usadas");
    }

    if (const auto caminhoIni = Procurar(pasta, "Caminho.ini", notas)) {
        std::string secao = "DATABASENF";
        notas.Procurado(ComSecao(*caminhoIni, secao));
        const TIniFile ini = AbrirIni(*caminhoIni);
        caminho = ini.ReadString(secao, "Caminho", "");
        usuario = ini.ReadString(secao, "Usuario", "");
        senha = ini.ReadString(secao, "Senha", "");
        if (caminho.empty() && usuario.empty() && senha.empty()) {
            secao = "DATABASEESTOQUE";
            notas.Procurado(ComSecao(*caminhoIni, secao));
            caminho = ini.ReadString(secao, "Caminho", "");
            usuario = ini.ReadString(secao, "Usuario", "");
            senha = ini.ReadString(secao, "Senha", "");
        }
        if (!Trim(usuario).empty()) usuario = criptografia.Decodificar(usuario);
        if (!Trim(senha).empty()) senha = criptografia.Decodificar(senha);
        notas.Caminho(ComSecao(*caminhoIni, secao));
        notas.Usuario(ComSecao(*caminhoIni, secao));
    } else if (const auto caminhoDir = Procurar(pasta, "Caminho.Dir", notas)) {
        notas.Procurado(TextoDeCaminho(*caminhoDir));
        caminho = PrimeiraLinha(*caminhoDir);
        usuario = kUsuarioPadrao;
        senha = kSenhaPadrao;
        notas.Caminho(TextoDeCaminho(*caminhoDir));
        notas.Usuario(Padrao(TextoDeCaminho(*caminhoDir)));
    } else if (caminho.empty() && usuario.empty() && senha.empty()) {
        const std::filesystem::path aliases = RegistroDeAliases(registros, notas);
        const std::string fonte = "alias " + kAlias + " em " + TextoDeCaminho(aliases);
        notas.Procurado(fonte);
        caminho = CaminhoDoAlias(aliases, kAlias);
        usuario = kUsuarioPadrao;
        senha = kSenhaPadrao;
        notas.Caminho(fonte);
        notas.Usuario(Padrao(fonte));
    }

    if (const auto corvaneIni = Procurar(pasta, "Corvane.ini", notas)) {
        const std::string fonte = ComSecao(*corvaneIni, "Conexao");
        notas.Procurado(fonte);
        const TIniFile ini = AbrirIni(*corvaneIni);
        const std::string usuarioLido = ini.ReadString("Conexao", "Usuario", "");
        const std::string senhaLida = ini.ReadString("Conexao", "Senha", "");
        usuario = Trim(usuarioLido).empty() ? kUsuarioPadrao : criptografia.Decodificar(usuarioLido);
        senha = Trim(senhaLida).empty() ? kSenhaPadrao : criptografia.Decodificar(senhaLida);
        notas.Usuario(Trim(usuarioLido).empty() ? Padrao(fonte) : fonte);
    }

    if (const auto checkoutIni = Procurar(pasta, "CorvaneCheckout.ini", notas)) {
        const std::string fonte = ComSecao(*checkoutIni, "CONEXAO");
        notas.Procurado(fonte);
        const TIniFile ini = AbrirIni(*checkoutIni);
        caminho = ini.ReadString("CONEXAO", "Caminho", "");
        const std::string usuarioLido = ini.ReadString("CONEXAO", "Usuario", "");
        const std::string senhaLida = ini.ReadString("CONEXAO", "Senha", "");
        usuario = Trim(usuarioLido).empty() ? kUsuarioPadrao : usuarioLido;
        senha = Trim(senhaLida).empty()
                    ? kSenhaPadrao
                    : criptografia.DecodificarCodigos(senhaLida, static_cast<uint16_t>(senhaLida.size() / 3));
        notas.Caminho(fonte);
        notas.Usuario(Trim(usuarioLido).empty() ? Padrao(fonte) : fonte);
    }
}

// A new connection to `caminho`, opened; a failed open raises "Ocorreu um erro ao ao tentar comunicar com o
// banco de dados.\rMotivo: <cause>".
std::unique_ptr<fb::TSQLConnection> Conectar(const std::string& caminho, const std::string& usuario,
                                             const std::string& senha) {
    auto conexao = std::make_unique<fb::TSQLConnection>();
    conexao->Params.Definir("Database", caminho);
    conexao->Params.Definir("User_Name", usuario);
    conexao->Params.Definir("Password", senha);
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

const std::string kFalhaBusca = "Não foi possível conectar ao banco de dados. \r";

// A message for one item of the test's description: its CRs as line feeds.
std::string ComQuebras(const std::string& mensagem) {
    return StringReplaceAll(StringReplaceAll(mensagem, "\r\n", "\n"), "\r", "\n");
}

// Buscar with its failure raised as "Não foi possível conectar ao banco de dados. \r<cause>".
void BuscarOuFalhar(const std::filesystem::path& pasta, const std::vector<std::filesystem::path>& registros,
                    std::string& caminho, std::string& usuario, std::string& senha, const Notas& notas) {
    try {
        Buscar(pasta, registros, caminho, usuario, senha, notas);
    } catch (const Exception& e) {
        throw Exception(kFalhaBusca + e.Message());
    } catch (const std::exception& e) {
        throw Exception(kFalhaBusca + std::string(e.what()));
    }
}
}  // namespace

std::string TTesteConexao::DescricaoDaBusca() const {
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
    return texto;
}

std::string TTesteConexao::Descricao() const {
    std::string texto = DescricaoDaBusca();
    if (!BibliotecaCliente.empty()) texto += "Biblioteca cliente: " + BibliotecaCliente + "\n";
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

std::vector<std::filesystem::path> TConexao::ArquivosAliases() const {
    if (arquivoAliases_.empty()) return RegistrosDeAliasesPadrao();
    return {arquivoAliases_};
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
    LerParametros();
    return Conectar(Caminho, Usuario, Senha);
}

void TConexao::LerParametros() {
    Caminho.clear();
    Usuario.clear();
    Senha.clear();
    BuscarOuFalhar(PastaPrograma(), ArquivosAliases(), Caminho, Usuario, Senha, Notas(nullptr));
}

TTesteConexao TConexao::ProcurarParametros() const {
    std::string senha;
    return ProcurarParametros(senha);
}

TTesteConexao TConexao::ProcurarParametros(std::string& senha) const {
    TTesteConexao teste;
    try {
        BuscarOuFalhar(PastaPrograma(), ArquivosAliases(), teste.Caminho, teste.Usuario, senha,
                       Notas(&teste));
    } catch (const std::exception& e) {
        teste.Erro = ComQuebras(e.what());
    }
    return teste;
}

TTesteConexao TConexao::TestarConexao() const {
    std::string senha;
    TTesteConexao teste = ProcurarParametros(senha);
    if (!teste.Erro.empty()) return teste;
    try {
        // A connection of its own: the process's shared one is neither used nor opened.
        const auto conexao = Conectar(teste.Caminho, teste.Usuario, senha);
        {
            fb::TSQLQuery versao(*conexao);
            versao.SetSQL("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE");
            versao.Open();
            teste.VersaoServidor = "Firebird " + Trim(versao.Fields().at(0).AsString());
            versao.Close();
        }
        conexao->Close();
        teste.Conectou = true;
    } catch (const std::exception& e) {
        teste.Conectou = false;
        teste.VersaoServidor.clear();
        teste.Erro = ComQuebras(e.what());
    }
    try {
        teste.BibliotecaCliente = fb::DescricaoCliente();
    } catch (const std::exception&) {
        // No client loaded: the error above says why.
    }
    return teste;
}
