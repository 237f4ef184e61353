// The search for the database's location and credentials: the environment variables, the ERP's connection
// files in the program folder and Firebird's alias registry, noting for the operator where it looked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What "Testar conexão" found: where the location and the user came from (never the password), the location,
// and the server's version or the error.
struct TTesteConexao {
    std::string FonteCaminho;  // e.g. "Caminho.ini (seção ...)", "variáveis de ambiente", "alias CORVANE"
    std::string FonteUsuario;
    std::string Caminho;
    std::string Usuario;
    std::vector<std::string> Procurados;  // every place looked at, in the order of the search
    bool Conectou = false;
    std::string BibliotecaCliente;  // the client library loaded (file and version), when one loaded
    std::string VersaoServidor;     // when it connected
    std::string Erro;            // when the search or the connection failed

    // The result for the operator, one item per line (LF): the location and its source, the user and its
    // source, the places looked at, the client library when one loaded, then the server's version or the error.
    std::string Descricao() const;
    // The same without the client library and the outcome: what the search found and where it looked.
    std::string DescricaoDaBusca() const;
};

// Fills `caminho`, `usuario` and `senha` (empty at the start) from, weakest first: the environment variables
// CAMINHOBANCOCORVANE, USUARIOBANCOCORVANE, SENHABANCOCORVANE (all three or none); "Caminho.ini", else
// "Caminho.Dir", else (when the environment gave nothing) the alias "CORVANE" in the first of the alias
// registries `registros` that exists (the last when none does; each one passed over is noted); "Corvane.ini"
// for the credentials; "CorvaneCheckout.ini" for everything. Files are looked for in `pasta` only. With
// `notas`, every place looked at goes to its Procurados, and where the location and the user came from to
// FonteCaminho and FonteUsuario (never the password). Any failure raises Exception "Não foi possível conectar
// ao banco de dados. \r<cause>".
void BuscarParametros(const std::filesystem::path& pasta, const std::vector<std::filesystem::path>& registros,
                      std::string& caminho, std::string& usuario, std::string& senha, TTesteConexao* notas);
