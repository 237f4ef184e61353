// The six file builders as they were when they read the database row by row (one statement per product,
// branch and grade, per customer, ...), kept only as the oracle of the differential test: the set-based
// builders of the engine must give the same lines.
#pragma once

#include <string>

#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"

TLinhas OraculoProdutos(TFuncoesQuelta& m);
TLinhas OraculoFiliais(TFuncoesQuelta& m);
TLinhas OraculoPosicaoEstoque(TFuncoesQuelta& m, const std::string& filiais, const std::string& codFornecedor,
                              const std::string& codGrupos, TDateTime dataIni, TDateTime dataFim);
TLinhas OraculoVendas(TFuncoesQuelta& m, TDateTime dataIni, TDateTime dataFim);
TLinhas OraculoClientes(TFuncoesQuelta& m, const std::string& codFornecedor, const std::string& codGrupos);
TLinhas OraculoNotasRecebidas(TFuncoesQuelta& m, TDateTime dataIni, TDateTime dataFim);
