// Portuguese names of the generated data (states, cities, people, shops, makers, products, streets),
// written in UTF-8 here and handed out as the WIN1252 bytes the ERP database stores.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TAleatorio;

struct TUf {
    std::string sigla;
    double aliqIcms;
    int cepMin, cepMax;  // 5-digit CEP prefixes of the state
    int ddd;             // telephone area code of its capital
};

struct TCidadeBase {
    std::string codigo;  // IBGE municipality code
    std::string nome;    // WIN1252
    std::string uf;
};

struct TUnidade {
    std::string sigla;  // Unidadesaida
    double fator;       // Fatorconversao
};

// A product category: it becomes a product group, and its lists make the product descriptions.
struct TCategoria {
    std::string nome;  // WIN1252, as every text below
    std::vector<std::string> substantivos, variantes, tamanhos;
    std::vector<TUnidade> unidades;
    bool fracionado;  // sold by weight: quantities with decimals
};

const std::vector<TUf>& Ufs();
const TUf& UfPorSigla(std::string_view sigla);
const std::vector<TCidadeBase>& CidadesBase();
const std::vector<TCategoria>& Categorias();

// Word lists, WIN1252.
const std::vector<std::string>& PrimeirosNomes();
const std::vector<std::string>& Sobrenomes();
const std::vector<std::string>& Logradouros();  // "Rua", "Avenida", ...
const std::vector<std::string>& NomesDeRua();
const std::vector<std::string>& Bairros();
const std::vector<std::string>& TiposDeComercio();  // kinds of customer business
const std::vector<std::string>& NomesDeComercio();
const std::vector<std::string>& SufixosDeEmpresa();
const std::vector<std::string>& TiposDeIndustria();  // what a supplier calls itself after its brand
const std::vector<std::string>& Marcas();
const std::vector<std::string>& LinhasDeProduto();  // family names

// A city code that the city table lacks, and one whose row has an empty name: some customers, a branch and
// the odd register point at them.
inline const std::string kCodigoCidadeInexistente = "0000000";
inline const std::string kCodigoCidadeSemNome = "9999998";

// "José Carlos de Souza", "Rua Sete de Setembro" (WIN1252).
std::string NomePessoaAleatorio(TAleatorio& aleatorio);
std::string EnderecoAleatorio(TAleatorio& aleatorio);

// The letters of a WIN1252 text in upper case, accented ones included ("ç" -> "Ç").
std::string MaiusculasWin1252(std::string_view texto);
// Shorthand for the WIN1252 bytes of a UTF-8 text of this source.
std::string W(std::string_view utf8);
