// TConjuntoDados: a select statement of a window or frame and the rows it returned, held in memory. It stands
// for the query, provider and client dataset trio of a list: the statement runs once per Abrir and the window
// then walks, sorts, locates and marks the kept rows.
#pragma once

#include <QObject>
#include <map>
#include <string>

#include "desktop/UTabelaMemoria.h"
#include "platform/Firebird.h"

// Owned by the form or frame it belongs to (its QObject parent), so that AtribuirConexao finds it. The
// connection is not owned.
class TConjuntoDados : public QObject {
    Q_OBJECT

public:
    TConjuntoDados(const QString& nome, QObject* dono);

    void DefinirConexao(fb::TSQLConnection* conexao) { conexao_ = conexao; }
    fb::TSQLConnection* Conexao() const { return conexao_; }

    void DefinirSQL(std::string sql) { sql_ = std::move(sql); }
    const std::string& SQL() const { return sql_; }

    // A persistent field's size: longer values of that field are cut to `tamanho` bytes when read.
    void DefinirTamanho(const std::string& campo, std::size_t tamanho);
    // The field the rows are kept sorted on ("" keeps the statement's order); applied at once when open.
    void DefinirOrdenacao(std::string campo);
    const std::string& Ordenacao() const { return ordenacao_; }

    // Runs the statement and keeps every row (a Null reads as empty text). Without a connection, on a
    // database error, or with a sort field the result lacks, raises EDatabaseError and stays closed.
    void Abrir();
    void Fechar();
    bool Ativo() const { return ativo_; }

    TTabelaMemoria& Tabela() { return tabela_; }
    const TTabelaMemoria& Tabela() const { return tabela_; }

private:
    fb::TSQLConnection* conexao_ = nullptr;
    std::string sql_;
    std::string ordenacao_;
    std::map<std::string, std::size_t> tamanhos_;  // upper-case field name -> size
    TTabelaMemoria tabela_;
    bool ativo_ = false;
};
