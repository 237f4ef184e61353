/*
 * Gives each table one prepared INSERT and returns a TInsercao that binds values to it by
 * position. Gravar on that TInsercao executes the row and then calls LinhaGravada. LinhaGravada
 * adds the row to its table's counter and commits once linhasPorLote_ rows are pending. Concluir
 * commits whatever is left. Each TInsercao keeps a reference back to its TCarga, so the TCarga
 * must outlive every row written through them.
 */
#include "Carga.h"

#include <stdexcept>

#include "platform/Excecoes.h"

TCarga::TCarga(fb::TBancoEscrita& banco, int64_t linhasPorLote)
    : banco_(banco), linhasPorLote_(linhasPorLote) {}

TCarga::~TCarga() = default;

// Builds the statement text with one marker per column, e.g. columns {"A", "B"} on table T give
// "INSERT INTO T (A, B) VALUES (?, ?)".
TInsercao& TCarga::Tabela(std::string tabela, const std::vector<std::string_view>& colunas) {
    std::string sql = "INSERT INTO " + tabela + " (";
    std::string marcadores;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        if (i > 0) {
            sql += ", ";
            marcadores += ", ";
        }
        sql += colunas[i];
        marcadores += "?";
    }
    sql += ") VALUES (" + marcadores + ")";

    // Linear search for an existing counter with this table name, so a second Tabela call for the
    // same table reuses its index and its rows add up.
    std::size_t contagem = contagens_.size();
    for (std::size_t i = 0; i < contagens_.size(); ++i)
        if (contagens_[i].tabela == tabela) contagem = i;
    if (contagem == contagens_.size()) contagens_.push_back({tabela, 0});

    std::unique_ptr<fb::TBancoEscrita::Comando> comando;
    try {
        // A preparation failure is rethrown as the same exception, with the table name put in
        // front of its message.
        comando = banco_.Preparar(sql);
    } catch (EDatabaseError& erro) {
        erro.SetMessage("Não foi possível preparar a inclusão em " + tabela + ": " + erro.Message());
        throw;
    }
    // Kept behind unique_ptr so the reference returned below stays valid when the vector later
    // grows.
    insercoes_.push_back(std::unique_ptr<TInsercao>(
        new TInsercao(*this, std::move(tabela), colunas.size(), std::move(comando), contagem)));
    return *insercoes_.back();
}

void TCarga::Concluir() {
    banco_.Commit();
    // Resets the pending count so the next batch starts from zero, whether Concluir was called by
    // LinhaGravada or directly.
    pendentes_ = 0;
}

int64_t TCarga::TotalLinhas() const {
    int64_t total = 0;
    for (const auto& c : contagens_) total += c.linhas;
    return total;
}

void TCarga::LinhaGravada(std::size_t contagem) {
    ++contagens_[contagem].linhas;
    // With linhasPorLote_ = 1000, the 1000th row since the last commit triggers the commit; a
    // value of 0 or less commits after every row.
    if (++pendentes_ >= linhasPorLote_) Concluir();
}

TInsercao::TInsercao(TCarga& carga, std::string tabela, std::size_t colunas,
                     std::unique_ptr<fb::TBancoEscrita::Comando> comando, std::size_t contagem)
    : carga_(carga),
      tabela_(std::move(tabela)),
      colunas_(colunas),
      comando_(std::move(comando)),
      contagem_(contagem) {}

unsigned TInsercao::Proxima() {
    if (proxima_ >= colunas_) throw std::logic_error("Valores demais para a tabela " + tabela_);
    return proxima_++;
}

TInsercao& TInsercao::Texto(std::string_view valor) {
    comando_->Texto(Proxima(), valor);
    return *this;
}

TInsercao& TInsercao::Inteiro(int64_t valor) {
    comando_->Inteiro(Proxima(), valor);
    return *this;
}

TInsercao& TInsercao::Real(double valor) {
    comando_->Real(Proxima(), valor);
    return *this;
}

TInsercao& TInsercao::Data(TDateTime valor) {
    comando_->Data(Proxima(), valor);
    return *this;
}

TInsercao& TInsercao::Nulo() {
    comando_->Nulo(Proxima());
    return *this;
}

void TInsercao::Gravar() {
    if (proxima_ != colunas_)
        throw std::logic_error("Valores de menos para a tabela " + tabela_ + ": " + std::to_string(proxima_) +
                               " de " + std::to_string(colunas_));
    // The position is reset before executing, so after a failed row the next value starts again at
    // column 0.
    proxima_ = 0;
    try {
        comando_->Executar();
    } catch (EDatabaseError& erro) {
        erro.SetMessage("Falha ao incluir linha em " + tabela_ + ": " + erro.Message());
        throw;
    }
    // Counted only after Executar succeeded, so failed rows never reach the totals or the batch
    // count.
    carga_.LinhaGravada(contagem_);
}
