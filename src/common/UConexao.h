// TConexao: a program's connection to the ERP database, opened with the location and credentials that the
// search of BuscaParametros.h finds in the program's folder. Each program keeps its own object for as long as
// it runs (the window's lists use its open connection; each run gets a connection of its own from Fabrica).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/BuscaParametros.h"
#include "platform/Firebird.h"

class TConexao {
  public:
    // Empty fields and no connection; the connection files are searched in `pastaPrograma` (empty: the
    // executable's folder). Reads nothing.
    explicit TConexao(std::filesystem::path pastaPrograma = {});

    // The open connection. The first call (and every call after a failed one) searches the parameters and
    // opens a new connection: a failed search raises "Não foi possível conectar ao banco de dados.
    // \r<cause>", a failed open "Ocorreu um erro ao ao tentar comunicar com o banco de dados.\rMotivo:
    // <cause>", and nothing is kept. A kept connection found closed is opened again with the same parameters;
    // that error reaches the caller as the driver raised it.
    fb::TSQLConnection& getConexao();

    // Makes a new connection, opened, each time it is called: the parameters are searched as getConexao
    // searches them, in this instance's folders as they are now, with the same errors. Nothing is kept: a run
    // owns the connection it gets, and can call it from any thread.
    std::function<std::unique_ptr<fb::TSQLConnection>()> Fabrica() const;

    // Empties Caminho, Usuario and Senha and fills them as BuscarParametros finds them in the program folder,
    // with the alias registry set by DefinirArquivoAliases or else the installation's
    // (RegistrosDeAliasesPadrao, each one passed over noted by ProcurarParametros). Any failure raises
    // Exception "Não foi possível conectar ao banco de dados. \r<cause>".
    void LerParametros();

    // Searches the parameters as LerParametros does, noting every source it looks at, and connects to
    // nothing. Raises nothing: a failed search is in Erro.
    TTesteConexao ProcurarParametros() const;

    // ProcurarParametros, then, when the search found the parameters, a connection of its own to ask the
    // server's version. Raises nothing: a failure is in Erro.
    TTesteConexao TestarConexao() const;

    const std::string& getCaminho() const { return Caminho; }
    const std::string& getUsuario() const { return Usuario; }
    const std::string& getSenha() const { return Senha; }

    // The folder searched for the connection files; the executable's folder unless set.
    void DefinirPastaPrograma(std::filesystem::path pasta);
    // Firebird's alias registry (databases.conf) consulted for the alias, the only one; unless set, the
    // installation's (see LerParametros).
    void DefinirArquivoAliases(std::filesystem::path arquivo);

  private:
    // ProcurarParametros, handing out the password found too.
    TTesteConexao ProcurarParametros(std::string& senha) const;
    // Runs LerParametros, sets the connection parameters and opens; see getConexao for the failures.
    std::unique_ptr<fb::TSQLConnection> CriarConexao();
    std::filesystem::path PastaPrograma() const;
    // The alias registries the search may consult, in order (see LerParametros).
    std::vector<std::filesystem::path> ArquivosAliases() const;

    std::unique_ptr<fb::TSQLConnection> conexao_;
    std::string Caminho;
    std::string Usuario;
    std::string Senha;
    std::filesystem::path pastaPrograma_;
    std::filesystem::path arquivoAliases_;
};
