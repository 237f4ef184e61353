// TGenericDAO: lists a table's rows as entity objects by copying every column into the property of the same
// name.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/Firebird.h"
#include "platform/Persistente.h"

// The objects of one generic listing, in query order; the list owns them.
using TListaObjetos = std::vector<std::unique_ptr<TPersistent>>;

// Base of the data-access objects that list a whole entity generically. A subclass's constructor passes the
// connection (not owned; it must outlive the object) and sets Entidade (the table name) and Classe (makes a
// raw instance of the entity: every value cleared, no owned sub-objects). The object holds no query between
// calls.
class TGenericDAO {
public:
    virtual ~TGenericDAO() = default;

    // Every row of Entidade matching `condicao` (a condition holding the word WHERE, in any letter case, is
    // added to the statement unchanged; another non-empty one gets " WHERE " in front; an empty one lists the
    // whole table), in query order; nothing (an empty pointer) when no row matches. Raises Exception
    // "Entidade não definida." when Entidade is empty, and Exception "Não foi possível retornar os registros
    // da tabela <Entidade>. <cause>" for any failure while listing.
    std::unique_ptr<TListaObjetos> Listar(const std::string& condicao);
    // The error a failed listing of `entidade` raises: "Não foi possível retornar os registros da tabela "
    // + entidade + ". " + the cause's message, as a plain Exception.
    static Exception ErroListagem(const std::string& entidade, const Exception& causa);

    // A raw instance of Classe with every non-Null column of the current row of `dados` assigned to the
    // property of the same name (any letter case). Columns without a property are ignored, properties without
    // a column or with a Null column keep their cleared value, and a value that the property cannot take is
    // skipped.
    virtual std::unique_ptr<TPersistent> MontarObjeto(const fb::TSQLQuery& dados);

    // Sets every parameter of `query` from the property of `objeto` with the parameter's name: a zero date is
    // sent as Null, a Boolean as 1 or 0, a 64-bit integer as a 32-bit one (EConvertError when it does not
    // fit), a missing property as Null. For the table PEDIDOC the parameter OBSERVACAO always travels as
    // text.
    virtual void PreencherParametros(fb::TSQLQuery& query, const TPersistent& objeto);

protected:
    explicit TGenericDAO(fb::TSQLConnection& conexao) : Conexao(conexao) {}

    std::function<std::unique_ptr<TPersistent>()> Classe;
    std::string Entidade;
    fb::TSQLConnection& Conexao;
};

// Makes Classe for an entity class T that offers static CriarVazio() (the raw instance).
template <class T>
std::function<std::unique_ptr<TPersistent>()> ClasseDe() {
    return [] { return std::unique_ptr<TPersistent>(T::CriarVazio()); };
}

// Reads the current row of `dados` into every property of `objeto`, in declaration order, each from the
// column of the same name (any letter case) read as the property's kind: text, integer, 64-bit integer,
// floating point or date-time (a Null column gives empty text, zero or the zero date). A property named in
// `opcionais` keeps its value when the result has no such column; one named in `ignoradas` is not read. Any
// other missing column raises EDatabaseError "Field '<name>' not found", and a column that does not convert
// raises, leaving the object partly read.
void LerColunas(TPersistent& objeto, const fb::TSQLQuery& dados,
                std::initializer_list<std::string_view> opcionais = {},
                std::initializer_list<std::string_view> ignoradas = {});

// Adds a caller's condition to a listing statement: nothing when empty; unchanged when it holds the word WHERE
// in any letter case (also inside a quoted value); otherwise as " WHERE " + condition.
void AcrescentarCondicao(fb::TSQLQuery& query, const std::string& condicao);

// Closes a query that its data-access object keeps prepared for the next call, on every way out of a scope.
class FecharAoSair {
public:
    explicit FecharAoSair(fb::TSQLQuery& query) : query_(query) {}
    ~FecharAoSair() { query_.Close(); }
    FecharAoSair(const FecharAoSair&) = delete;
    FecharAoSair& operator=(const FecharAoSair&) = delete;

private:
    fb::TSQLQuery& query_;
};
