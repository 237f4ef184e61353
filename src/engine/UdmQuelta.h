// TDmQuelta: the lookup tables of the export (product groups, families, suppliers, sellers), filled from the
// database at the start of every run and searched by code while the product and customer files are built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Firebird.h"

struct TLinhaGrupo {
    std::string Codgrupo;   // at most 20 characters
    std::string Descgrupo;  // at most 60
};

struct TLinhaFamilia {
    std::string Codigo;     // at most 20 characters
    std::string Descricao;  // at most 60
};

struct TLinhaFornecedor {
    std::string Codfornece;   // at most 20 characters
    std::string Cpfcnpj;      // at most 20
    std::string Descfornece;  // at most 60
};

struct TLinhaVendedor {
    std::string Codvendedor;   // at most 20 characters
    std::string Nomevendedor;  // at most 60
};

// An in-memory table of rows kept in the order they were added, searched by its key field.
template <class TLinha, std::string TLinha::*Chave>
class TTabelaConsulta {
public:
    // The first row whose key equals `codigo` exactly (whole value, letter case counts); nullptr when none.
    const TLinha* Localizar(std::string_view codigo) const {
        for (const TLinha& linha : linhas_)
            if (linha.*Chave == codigo) return &linha;
        return nullptr;
    }
    const std::vector<TLinha>& Linhas() const { return linhas_; }
    int RecordCount() const { return static_cast<int>(linhas_.size()); }

    void Esvaziar() { linhas_.clear(); }
    void Adicionar(TLinha linha) { linhas_.push_back(std::move(linha)); }

private:
    std::vector<TLinha> linhas_;
};

class TDmQuelta {
public:
    // Field lengths: a longer value is cut to them when stored.
    static constexpr std::size_t TamanhoCodigo = 20;
    static constexpr std::size_t TamanhoDocumento = 20;
    static constexpr std::size_t TamanhoNome = 60;

    TTabelaConsulta<TLinhaGrupo, &TLinhaGrupo::Codgrupo> cdsGrupos;
    TTabelaConsulta<TLinhaFamilia, &TLinhaFamilia::Codigo> cdsFamilia;
    TTabelaConsulta<TLinhaFornecedor, &TLinhaFornecedor::Codfornece> cdsFornecedor;
    TTabelaConsulta<TLinhaVendedor, &TLinhaVendedor::Codvendedor> cdsVendedor;

    // Replaces the contents of the four tables with the database's groups and families (in code order),
    // suppliers and sellers (in the database's order); a table whose source has no row ends up empty.
    // All four lists are read before any table changes, so an error leaves the tables as they were; it is
    // raised again (same kind) with CR + its class name after its message.
    void CarregarDados(fb::TSQLConnection& conexao);
};
