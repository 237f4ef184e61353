// Batched loading of generated rows: one prepared INSERT per table, a commit every so many rows, row counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "escrita/FirebirdEscrita.h"

class TInsercao;

// Owns the open write transaction of the load: every TInsercao made from it counts its rows here, and the
// transaction is committed each time `linhasPorLote` rows have gone in since the last commit (and at
// Concluir). A failed insert raises EDatabaseError naming the table; what was not committed is then lost.
class TCarga {
public:
    TCarga(fb::TBancoEscrita& banco, int64_t linhasPorLote);
    ~TCarga();

    // A prepared insert into `tabela` with these columns, in this order. The TInsercao lives as long as the
    // TCarga; its rows are counted under the table's name (several inserts into one table add up).
    TInsercao& Tabela(std::string tabela, const std::vector<std::string_view>& colunas);
    // Commits what is pending.
    void Concluir();

    struct Contagem {
        std::string tabela;
        int64_t linhas = 0;
    };
    // Rows per table, in the order the tables were first opened.
    const std::vector<Contagem>& Contagens() const { return contagens_; }
    int64_t TotalLinhas() const;

private:
    friend class TInsercao;
    void LinhaGravada(std::size_t contagem);

    fb::TBancoEscrita& banco_;
    int64_t linhasPorLote_;
    int64_t pendentes_ = 0;
    std::vector<Contagem> contagens_;
    std::vector<std::unique_ptr<TInsercao>> insercoes_;
};

// One row at a time: the values are given column by column in the declared order, then Gravar() inserts them.
// Gravar() raises std::logic_error when the number of values given differs from the number of columns.
class TInsercao {
public:
    TInsercao& Texto(std::string_view valor);
    TInsercao& Inteiro(int64_t valor);
    TInsercao& Real(double valor);
    TInsercao& Data(TDateTime valor);
    TInsercao& Nulo();
    void Gravar();

private:
    friend class TCarga;
    TInsercao(TCarga& carga, std::string tabela, std::size_t colunas,
              std::unique_ptr<fb::TBancoEscrita::Comando> comando, std::size_t contagem);
    unsigned Proxima();

    TCarga& carga_;
    std::string tabela_;
    std::size_t colunas_;
    std::unique_ptr<fb::TBancoEscrita::Comando> comando_;
    std::size_t contagem_;
    unsigned proxima_ = 0;
};
