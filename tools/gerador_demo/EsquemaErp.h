// The ERP schema (tests/fixtures/erp_schema.sql) as built into the program: CREATE TABLE and CREATE INDEX
// statements separated by ";", for TBancoEscrita::ExecutarScript.
#pragma once

#include <string_view>

std::string_view EsquemaErp();
