/*
 * Finds the database location, user and password by layering sources in a fixed order, each later
 * source overwriting what earlier ones set. The order is the environment variables, then
 * Caminho.ini or Caminho.Dir or a Firebird alias, then Corvane.ini and CorvaneCheckout.ini. Buscar
 * does the layering and reports each place it looked through Notas, which writes into a
 * TTesteConexao only when one is given. BuscarParametros wraps any failure in one Exception with a
 * fixed prefix, and TTesteConexao turns the findings into text for the operator.
 */
#include "common/BuscaParametros.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>

#include "common/ArquivoLegivel.h"
#include "common/RegistroAliases.h"
#include "common/UCriptografiaUtil.h"
#include "platform/Excecoes.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// Fallback credentials for sources that give a location but no user or password; the notes only
// ever record Padrao(fonte), never these values.
const std::string kUsuarioPadrao = "SYSDBA";
const std::string kSenhaPadrao = "plumbdoor";
const std::string kAlias = "CORVANE";

// A variable that is unset or holds only blanks reads as empty, so it counts as not defined below.
std::string Ambiente(const char* nome) { return Trim(VariavelAmbiente(nome).value_or("")); }

// The file `nome` in `pasta`: the exact name when it exists, else the first name (in order) equal to it
// without regard to letter case, as files copied from Windows keep any case. Nothing when there is none.
std::optional<std::filesystem::path> Localizar(const std::filesystem::path& pasta, const std::string& nome) {
    std::error_code erro;
    const auto exato = pasta / nome;
    // A failing exists check counts as absent, and an error while listing ends the scan with the
    // matches gathered so far.
    if (std::filesystem::exists(exato, erro)) return exato;
    std::vector<std::filesystem::path> candidatos;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        if (SameText(TextoDeCaminho(it->path().filename()), nome)) candidatos.push_back(it->path());
    }
    if (candidatos.empty()) return std::nullopt;
    // Several matches differing only in case, e.g. "CAMINHO.INI" and "caminho.ini", resolve to the
    // one that sorts first, so the choice does not depend on listing order.
    return *std::min_element(candidatos.begin(), candidatos.end());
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
    // bad() marks a read failure; an empty file only sets eof and fail, and yields an empty line.
    if (entrada.bad()) FalharLeitura(arquivo, EIO);
    linha = TextoDeArquivoConfiguracao(linha);
    // Keeps the text up to the first CR or LF: "x.fdb\r\n..." gives "x.fdb", and a file using lone
    // CRs still yields only its first line.
    const auto fim = linha.find_first_of("\r\n");
    if (fim != std::string::npos) linha.erase(fim);
    return linha;
}

// Where the search looked and what each value came from, for TestarConexao; LerParametros searches without
// notes. Never holds a password.
class Notas {
public:
    // With a null pointer every note is a no-op, so the plain search and the connection test share
    // one search.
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
    // The last entry is returned without a check and never noted, so when it is missing too, the
    // failure comes from CaminhoDoAlias. The list must hold at least one path.
    for (std::size_t i = 0; i + 1 < registros.size(); ++i) {
        std::error_code erro;
        if (std::filesystem::exists(registros[i], erro)) return registros[i];
        notas.Procurado("alias " + kAlias + " em " + TextoDeCaminho(registros[i]) + ": não encontrado");
    }
    return registros.back();
}

// The search of BuscarParametros (see there), filling the three values as it goes; raises the cause of a
// failure unwrapped.
void Buscar(const std::filesystem::path& pasta, const std::vector<std::filesystem::path>& registros,
            std::string& caminho, std::string& usuario, std::string& senha, const Notas& notas) {
    const TCriptografia criptografia;
    const std::string caminhoAmbiente = Ambiente("CAMINHOBANCOCORVANE");
    const std::string usuarioAmbiente = Ambiente("USUARIOBANCOCORVANE");
    const std::string senhaAmbiente = Ambiente("SENHABANCOCORVANE");
    const std::string variaveis =
        "variáveis de ambiente CAMINHOBANCOCORVANE, USUARIOBANCOCORVANE, SENHABANCOCORVANE";
    // The environment is used only when all three variables are non-blank; a partial set is noted
    // and ignored entirely.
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

    // Caminho.ini wins over the environment even when its keys are empty, because all three values
    // are assigned unconditionally.
    if (const auto caminhoIni = Procurar(pasta, "Caminho.ini", notas)) {
        std::string secao = "DATABASENF";
        notas.Procurado(ComSecao(*caminhoIni, secao));
        const TIniFile ini = AbrirIni(*caminhoIni);
        caminho = ini.ReadString(secao, "Caminho", "");
        usuario = ini.ReadString(secao, "Usuario", "");
        senha = ini.ReadString(secao, "Senha", "");
        // DATABASEESTOQUE is read only when DATABASENF gives none of the three keys; one non-empty
        // key in DATABASENF keeps that section.
        if (caminho.empty() && usuario.empty() && senha.empty()) {
            secao = "DATABASEESTOQUE";
            notas.Procurado(ComSecao(*caminhoIni, secao));
            caminho = ini.ReadString(secao, "Caminho", "");
            usuario = ini.ReadString(secao, "Usuario", "");
            senha = ini.ReadString(secao, "Senha", "");
        }
        // Only the user and the password are stored encoded; blank ones stay as read, and the
        // location is used as is.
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

    // Corvane.ini replaces only the credentials and keeps the location found above; a blank key
    // gives the default instead of the earlier value.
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

    // CorvaneCheckout.ini overrides all three values, so a missing Caminho key leaves the location
    // empty. Its user is used as stored, unlike in the other files, and its password is decoded
    // with a third of its length: 12 characters pass 4.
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

// Ends with a CR before the cause; ComQuebras in UConexao.cpp turns it into a line feed for the
// test's description.
const std::string kFalhaBusca = "Não foi possível conectar ao banco de dados. \r";

}  // namespace

std::string TTesteConexao::DescricaoDaBusca() const {
    const auto comOrigem = [](const std::string& valor, const std::string& fonte) {
        // An empty value shows a placeholder, and the origin is appended only when known, so a
        // failed search still lists what it did find.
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

// Adds the client library, then either the server version or the error, to the search description;
// Conectou alone picks which.
std::string TTesteConexao::Descricao() const {
    std::string texto = DescricaoDaBusca();
    if (!BibliotecaCliente.empty()) texto += "Biblioteca cliente: " + BibliotecaCliente + "\n";
    if (Conectou)
        texto += "Conexão estabelecida. Servidor: " + VersaoServidor + "\n";
    else
        texto += "Falha na conexão: " + Erro + "\n";
    return texto;
}

void BuscarParametros(const std::filesystem::path& pasta, const std::vector<std::filesystem::path>& registros,
                      std::string& caminho, std::string& usuario, std::string& senha, TTesteConexao* notas) {
    // Both exception kinds become one Exception with the prefix, so callers catch a single type.
    // Values filled before the failure stay in the outputs.
    try {
        Buscar(pasta, registros, caminho, usuario, senha, Notas(notas));
    } catch (const Exception& e) {
        throw Exception(kFalhaBusca + e.Message());
    } catch (const std::exception& e) {
        throw Exception(kFalhaBusca + std::string(e.what()));
    }
}
