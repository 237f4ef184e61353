// A fresh ERP database for one test, built from tests/fixtures/erp_schema.sql, and a read-only connection to it
// like the one the programs use. The file lies in the test's own folder; the embedded engine opens it, or a
// server when QUELTA_TESTE_SERVIDOR names one (support/LocalBancos.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Firebird.h"
#include "support/LocalBancos.h"
#include "support/PastaTemporaria.h"

// A statement that runs for many minutes on any database (a product of the system tables), for tests that
// cancel a statement in progress.
inline constexpr const char* kSelectDemorado =
    "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D";

// Turns the product groups, which every export run reads first, into a view over that product: a run on the
// database then stays inside one statement for many minutes (tests that cancel or time out a run).
inline constexpr const char* kGruposDemorados =
    "DROP TABLE Gruprod;"
    "CREATE VIEW Gruprod (Codgrupo, Descricao) AS SELECT CAST('01' AS VARCHAR(3)), B.RDB$FIELD_NAME"
    " FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D;";

class BancoTeste {
public:
    // Copies a template database, made once per test program from the schema, into a new temporary folder.
    BancoTeste();
    ~BancoTeste();

    // The location to open: the file's path, or "HOST/PORTA:path" on a server.
    const std::string& Caminho() const { return caminho_; }
    const PastaTemporaria& Pasta() const { return pasta_; }

    // Runs statements (";"-separated, each committed) with a writing attachment: test data, ALTER TABLE ...
    // Text constants in single quotes; WIN1252 bytes are written as given. Change the schema before the first
    // Conexao() call.
    void Executar(std::string_view script);

    // The read-only connection (WIN1252, dialect 1), opened on first use.
    fb::TSQLConnection& Conexao();
    // Another such connection, opened, owned by the caller (a run's own connection).
    std::unique_ptr<fb::TSQLConnection> NovaConexao() const;

private:
    PastaTemporaria pasta_;
    std::string caminho_;
    std::unique_ptr<fb::TSQLConnection> conexao_;
};
