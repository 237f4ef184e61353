/*
 * Opens Firebird connections from the parameters that BuscarParametros finds in the program folder
 * and the alias registries. TConexao keeps one connection, created on first use, and can hand out
 * a factory that makes independent ones. It can also run the search with notes for a connection
 * test, which opens a throwaway connection and asks the server its version.
 */
#include "common/UConexao.h"

#include <vector>

#include "common/RegistroAliases.h"
#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"
#include "platform/PastaPrograma.h"
#include "platform/Texto.h"

namespace {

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
    // Either exception kind is rewrapped with a fixed message, followed by the cause after a CR.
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

// A message for one item of the test's description: its CRs as line feeds.
std::string ComQuebras(const std::string& mensagem) {
    // CR LF pairs are replaced first, so each becomes one line feed rather than two.
    return StringReplaceAll(StringReplaceAll(mensagem, "\r\n", "\n"), "\r", "\n");
}

}  // namespace

TConexao::TConexao(std::filesystem::path pastaPrograma) : pastaPrograma_(std::move(pastaPrograma)) {}

void TConexao::DefinirPastaPrograma(std::filesystem::path pasta) { pastaPrograma_ = std::move(pasta); }

void TConexao::DefinirArquivoAliases(std::filesystem::path arquivo) { arquivoAliases_ = std::move(arquivo); }

std::filesystem::path TConexao::PastaPrograma() const {
    // With no folder set, the executable's folder is searched.
    return pastaPrograma_.empty() ? PastaDoExecutavel() : pastaPrograma_;
}

std::vector<std::filesystem::path> TConexao::ArquivosAliases() const {
    // A registry set with DefinirArquivoAliases is the only one tried; otherwise the
    // installation's list is used.
    if (arquivoAliases_.empty()) return RegistrosDeAliasesPadrao();
    return {arquivoAliases_};
}

std::function<std::unique_ptr<fb::TSQLConnection>()> TConexao::Fabrica() const {
    // Captures the folder and the registry by value, so each call runs a fresh search in a new
    // TConexao. It returns a connection that the caller owns, independent of this object's kept
    // one.
    return [pasta = pastaPrograma_, aliases = arquivoAliases_] {
        TConexao busca(pasta);
        busca.DefinirArquivoAliases(aliases);
        return busca.CriarConexao();
    };
}

fb::TSQLConnection& TConexao::getConexao() {
    // Creates the kept connection on first use and reopens it when it has been closed, without
    // searching the parameters again.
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
    // Cleared because BuscarParametros expects empty outputs; otherwise a search that failed part
    // way would leave old values mixed in.
    Caminho.clear();
    Usuario.clear();
    Senha.clear();
    BuscarParametros(PastaPrograma(), ArquivosAliases(), Caminho, Usuario, Senha, nullptr);
}

TTesteConexao TConexao::ProcurarParametros() const {
    std::string senha;
    return ProcurarParametros(senha);
}

TTesteConexao TConexao::ProcurarParametros(std::string& senha) const {
    TTesteConexao teste;
    try {
        // The password goes to the caller's string, never into the result, and an error caught
        // here lands in Erro.
        BuscarParametros(PastaPrograma(), ArquivosAliases(), teste.Caminho, teste.Usuario, senha, &teste);
    } catch (const std::exception& e) {
        teste.Erro = ComQuebras(e.what());
    }
    return teste;
}

TTesteConexao TConexao::TestarConexao() const {
    std::string senha;
    TTesteConexao teste = ProcurarParametros(senha);
    // A failed search is returned without trying to connect.
    if (!teste.Erro.empty()) return teste;
    try {
        // A connection of its own: the kept one (getConexao) is neither used nor opened.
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
        // Resets the fields that a partial success may have set, so the description reports only
        // the error.
        teste.Conectou = false;
        teste.VersaoServidor.clear();
        teste.Erro = ComQuebras(e.what());
    }
    try {
        // Tried whether or not the connection worked, so the description names the loaded library
        // even on failure.
        teste.BibliotecaCliente = fb::DescricaoCliente();
    } catch (const std::exception&) {
        // No client loaded: the error above says why.
    }
    return teste;
}
