// The queries of a connection (see Firebird.h): SQL text with :Name parameters, prepared once, executed in a
// read-only transaction, read row by row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataHora.h"
#include "platform/FirebirdCampo.h"

namespace fb {

class TSQLConnection;
struct EstadoQuery;

// A query on a connection. The SQL text is set (or added line by line) and prepared at the first Open; it is
// prepared once and can be closed and opened again with new parameter values. :Name parameters become
// positional ones; a ":" inside a quoted constant stays text. Every parameter must be given a value before Open
// (ParamByName raises EDatabaseError for a name the SQL does not hold).
class TSQLQuery {
public:
    explicit TSQLQuery(TSQLConnection& conexao);
    ~TSQLQuery();
    TSQLQuery(const TSQLQuery&) = delete;
    TSQLQuery& operator=(const TSQLQuery&) = delete;

    // Replaces the SQL text (and forgets the prepared statement and the parameter values).
    void SetSQL(std::string_view texto);
    // Adds a line to the SQL text (lines are joined with a line feed).
    void AddSQL(std::string_view linha);
    void ClearSQL();
    const std::string& SQL() const;

    // Parameter values, kept between Open calls until changed.
    void SetParamString(std::string_view nome, std::string valor);
    void SetParamDate(std::string_view nome, TDateTime valor);  // the date without its time of day
    void SetParamDateTime(std::string_view nome, TDateTime valor);
    void SetParamInteger(std::string_view nome, int64_t valor);
    void SetParamFloat(std::string_view nome, double valor);
    void SetParamNull(std::string_view nome);
    std::vector<std::string> ParamNames() const;  // in order of first appearance

    // Prepares when needed, executes and positions on the first row. A statement that returns no rows is
    // executed all the same (read-only: a write is refused by the server) and then raises EDatabaseError.
    void Open();
    void Close();
    bool Active() const;

    // Back to the first row (executes the statement again when the cursor has moved past it).
    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty() const;

    // Fields of the result, in order, named as the database names the columns (upper case unless quoted).
    const std::vector<TField>& Fields() const;
    // Case-insensitive. FieldByName raises EDatabaseError "Field '<name>' not found" for a missing column;
    // FindField returns nullptr.
    const TField& FieldByName(std::string_view nome) const;
    const TField* FindField(std::string_view nome) const;

private:
    friend class TField;
    std::unique_ptr<EstadoQuery> estado_;
};

}  // namespace fb
