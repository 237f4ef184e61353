// Creates an ERP database and fills it with the generated data of one scale; what the settings file must
// name.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Carga.h"
#include "Escala.h"
#include "platform/DataHora.h"

struct TPedidoGeracao {
    std::string banco;  // file to create
    TEscala escala;
    uint32_t semente;
    TDateTime hoje;  // date without time of day
};

// The values of the settings file that fit the generated data.
struct TConfiguracaoGerada {
    std::string codEmpresa, cnpjFilial;
    std::string codEmpresaCompra, cnpjFilialCompra;
    std::string codFornecedor, cnpjFornecedor;  // comma lists, same order
    std::string filiaisDeVenda;
    std::string codGrupos;
};

struct TResultadoGeracao {
    std::vector<TCarga::Contagem> contagens;  // rows per table, in the order they were filled
    int64_t totalLinhas = 0;
    TConfiguracaoGerada configuracao;
};

// Creates the database file (EDatabaseError when it exists or cannot be created), applies the ERP schema and
// loads the data, committing every 20,000 rows; prints one line per phase to `progresso`. Any later failure
// removes the file it created and is raised again (EDatabaseError naming the table, for a refused row).
TResultadoGeracao GerarBanco(const TPedidoGeracao& pedido, std::ostream& progresso);
