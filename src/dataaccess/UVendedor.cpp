/*
 * Holds the constructors and column tables of the two seller records. Each default constructor
 * delegates to its Vazio constructor, which zeroes the numeric fields. The header declares those
 * fields without initialisers. Texts and TDateTime fields rely on their own default constructors.
 * Propriedades pairs each column name with the member of the same name. The table is built once in
 * a function-local static and shared by every instance of the class.
 */
#include "dataaccess/UVendedor.h"

TVendedor::TVendedor() : TVendedor(Vazio{}) {}

// Comissao, Precovendedor and Valordescontomanga are the only numeric fields; left out here they
// would hold indeterminate values in both constructors.
TVendedor::TVendedor(Vazio) : Comissao(0), Precovendedor(0), Valordescontomanga(0) {}

std::unique_ptr<TVendedor> TVendedor::CriarVazio() { return std::make_unique<TVendedor>(Vazio{}); }

const TabelaPropriedades& TVendedor::Propriedades() const {
    // Built on the first call only (C++ makes this initialisation thread-safe) and then returned
    // by reference to every TVendedor, so the table must not depend on the instance.
    static const TabelaPropriedades tabela({
        {"Codvendedor", &TVendedor::Codvendedor},
        {"Nome", &TVendedor::Nome},
        {"Endereco", &TVendedor::Endereco},
        {"Bairro", &TVendedor::Bairro},
        {"Codcidade", &TVendedor::Codcidade},
        {"Estado", &TVendedor::Estado},
        {"Cep", &TVendedor::Cep},
        {"Telefone", &TVendedor::Telefone},
        {"Comissao", &TVendedor::Comissao},
        {"Email", &TVendedor::Email},
        {"Codpraca", &TVendedor::Codpraca},
        {"Ativo", &TVendedor::Ativo},
        {"Codrota", &TVendedor::Codrota},
        {"Codrota2", &TVendedor::Codrota2},
        {"Codrota3", &TVendedor::Codrota3},
        {"Codrota4", &TVendedor::Codrota4},
        {"Codrota5", &TVendedor::Codrota5},
        {"Codrota6", &TVendedor::Codrota6},
        {"Codrota7", &TVendedor::Codrota7},
        {"Codrota8", &TVendedor::Codrota8},
        {"Codrota9", &TVendedor::Codrota9},
        {"Codrota10", &TVendedor::Codrota10},
        {"Tipovendedor", &TVendedor::Tipovendedor},
        {"Dataultimavisita", &TVendedor::Dataultimavisita},
        {"Horaini", &TVendedor::Horaini},
        {"Horafim", &TVendedor::Horafim},
        {"Cgccpf", &TVendedor::Cgccpf},
        {"Inscest", &TVendedor::Inscest},
        {"Rg", &TVendedor::Rg},
        {"Mudaprecopdv", &TVendedor::Mudaprecopdv},
        {"Ultimavisitamarcada", &TVendedor::Ultimavisitamarcada},
        {"Senhatransf", &TVendedor::Senhatransf},
        {"Codsupervisor", &TVendedor::Codsupervisor},
        {"CodEmpresa", &TVendedor::CodEmpresa},
        {"Codfornec", &TVendedor::Codfornec},
        {"Precovendedor", &TVendedor::Precovendedor},
        {"Codbarrasvend", &TVendedor::Codbarrasvend},
        {"Senhafarmpop", &TVendedor::Senhafarmpop},
        {"Version", &TVendedor::Version},
        {"Cod_vendedor_java", &TVendedor::Cod_vendedor_java},
        {"Codfid", &TVendedor::Codfid},
        {"Valordescontomanga", &TVendedor::Valordescontomanga},
    });
    return tabela;
}

TVendedorSimples::TVendedorSimples() : TVendedorSimples(Vazio{}) {}

// Comissao and Valordescontomanga are this class's only numeric fields, so zeroing them covers
// every field without a default constructor.
TVendedorSimples::TVendedorSimples(Vazio) : Comissao(0), Valordescontomanga(0) {}

std::unique_ptr<TVendedorSimples> TVendedorSimples::CriarVazio() {
    return std::make_unique<TVendedorSimples>(Vazio{});
}

const TabelaPropriedades& TVendedorSimples::Propriedades() const {
    // The six entries line up with the six columns TVendedorDaoImpl::getSQL selects: Codvendedor,
    // Nome, Codempresa, Comissao, Ativo and Valordescontomanga.
    static const TabelaPropriedades tabela({
        {"CodVendedor", &TVendedorSimples::CodVendedor},
        {"CodEmpresa", &TVendedorSimples::CodEmpresa},
        {"Nome", &TVendedorSimples::Nome},
        {"Comissao", &TVendedorSimples::Comissao},
        {"Ativo", &TVendedorSimples::Ativo},
        {"Valordescontomanga", &TVendedorSimples::Valordescontomanga},
    });
    return tabela;
}
