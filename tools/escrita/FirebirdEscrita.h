// Creating and filling a database, for test fixtures and the demo data generator only. This unit is a library
// of its own (quelta_escrita) that only tests/ and tools/ link: the programs that export do not contain it, so
// they have no way to write to the ERP's database.
#pragma once

#include <string>
#include <string_view>
#include <memory>

#include "platform/DataHora.h"

namespace fb {

struct EstadoEscrita;

// A writing attachment to a database file (embedded engine) or host:path (server).
class TBancoEscrita {
public:
    // Creates a new database (SQL dialect 1, default character set WIN1252, page size 8192) and attaches to it.
    // Raises EDatabaseError when the file exists or cannot be created.
    static std::unique_ptr<TBancoEscrita> Criar(const std::string& caminho, const std::string& usuario = "SYSDBA",
                                                const std::string& senha = "masterkey");
    // Attaches to an existing database.
    static std::unique_ptr<TBancoEscrita> Abrir(const std::string& caminho, const std::string& usuario = "SYSDBA",
                                                const std::string& senha = "masterkey");
    ~TBancoEscrita();

    // Runs statements separated by ";" (outside quotes; "--" comments skipped), each committed on its own,
    // so a table created by one statement can be filled by the next.
    void ExecutarScript(std::string_view script);
    // Runs one statement inside the open write transaction (started when needed); Commit() ends it.
    void Executar(std::string_view sql);
    void Commit();

    // A prepared statement with "?" parameters, executed inside the open write transaction.
    class Comando {
    public:
        ~Comando();
        Comando& Texto(unsigned indice, std::string_view valor);
        Comando& Inteiro(unsigned indice, int64_t valor);
        Comando& Real(unsigned indice, double valor);
        Comando& Data(unsigned indice, TDateTime valor);
        Comando& Nulo(unsigned indice);
        // Executes with the values set, then clears them to Null for the next row.
        void Executar();

    private:
        friend class TBancoEscrita;
        struct Estado;
        explicit Comando(std::unique_ptr<Estado> estado);
        std::unique_ptr<Estado> estado_;
    };
    std::unique_ptr<Comando> Preparar(std::string_view sql);

private:
    explicit TBancoEscrita(std::unique_ptr<EstadoEscrita> estado);
    std::unique_ptr<EstadoEscrita> estado_;
};

}  // namespace fb
