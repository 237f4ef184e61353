/*
 * Implements generic listing of a table into entity objects, parameter filling from an object's
 * properties, and LerColunas, which reads one row into an object through its property table;
 * Listar builds each object with MontarObjeto, which assigns columns by name.
 */
#include "dataaccess/UGenericDAO.h"

#include <algorithm>

#include "common/funcoes.h"
#include "platform/Excecoes.h"
#include "platform/Texto.h"

void AcrescentarCondicao(fb::TSQLQuery& query, const std::string& condicao) {
    if (condicao.empty()) return;
    // A substring test: "where codigo = 1" is added as is, while "CODIGO = 1" becomes " WHERE
    // CODIGO = 1".
    if (UpperCase(condicao).find("WHERE") != std::string::npos)
        query.AddSQL(condicao);
    else
        query.AddSQL(" WHERE " + condicao);
}

std::unique_ptr<TListaObjetos> TGenericDAO::Listar(const std::string& condicao) {
    // Checked outside the try, so this message is not wrapped by ErroListagem.
    if (Entidade.empty()) throw Exception("Entidade não definida.");
    try {
        fb::TSQLQuery query(Conexao);
        query.SetSQL("SELECT * FROM " + Entidade);
        AcrescentarCondicao(query, condicao);
        query.Open();
        if (query.IsEmpty()) return nullptr;
        auto lista = std::make_unique<TListaObjetos>();
        for (; !query.Eof(); query.Next()) lista->push_back(MontarObjeto(query));
        return lista;
    } catch (const ECancelado&) {
        throw;
    } catch (const Exception& e) {
        throw ErroListagem(Entidade, e);
    }
}

Exception TGenericDAO::ErroListagem(const std::string& entidade, const Exception& causa) {
    return Exception("Não foi possível retornar os registros da tabela " + entidade + ". " + causa.Message());
}

std::unique_ptr<TPersistent> TGenericDAO::MontarObjeto(const fb::TSQLQuery& dados) {
    // A fresh raw instance per row from Classe, so no value carries over between rows.
    std::unique_ptr<TPersistent> objeto = Classe();
    for (const fb::TField& campo : dados.Fields()) {
        Variant valor = campo.AsVariant();
        if (!valor.IsNull()) TFuncoes::SetPropriedade(objeto.get(), campo.FieldName(), valor);
    }
    return objeto;
}

void TGenericDAO::PreencherParametros(fb::TSQLQuery& query, const TPersistent& objeto) {
    // Compared in upper case, so any letter case of the table name matches; worked out once for
    // all parameters.
    const bool pedido = UpperCase(Entidade) == "PEDIDOC";
    for (const std::string& nome : query.ParamNames()) {
        const Variant v = TFuncoes::GetPropriedade(&objeto, nome);
        // Checked before the type switch, so OBSERVACAO goes as text whatever kind the property
        // holds.
        if (pedido && UpperCase(nome) == "OBSERVACAO") {
            query.SetParamString(nome, v.AsString());
            continue;
        }
        switch (v.Tipo()) {
            case TipoVariant::DateTime:
                if (v.AsDateTime() == TDateTime())
                    query.SetParamNull(nome);
                else
                    query.SetParamDateTime(nome, v.AsDateTime());
                break;
            case TipoVariant::Int64:
                query.SetParamInteger(nome, v.AsInteger());
                break;
            case TipoVariant::Boolean:
                query.SetParamInteger(nome, v.AsBoolean() ? 1 : 0);
                break;
            case TipoVariant::Integer:
                query.SetParamInteger(nome, v.AsInteger());
                break;
            case TipoVariant::Double:
                query.SetParamFloat(nome, v.AsDouble());
                break;
            case TipoVariant::String:
                query.SetParamString(nome, v.AsString());
                break;
            case TipoVariant::Null:
                query.SetParamNull(nome);
                break;
        }
    }
}

namespace {

// True when any name equals `nome` ignoring letter case, so "codvertical" matches "CodVertical".
bool Contem(std::initializer_list<std::string_view> nomes, std::string_view nome) {
    return std::any_of(nomes.begin(), nomes.end(), [&](std::string_view n) { return SameText(n, nome); });
}

Variant LerComo(const fb::TField& campo, TipoPropriedade tipo) {
    switch (tipo) {
        case TipoPropriedade::String:
            return campo.AsString();
        case TipoPropriedade::Integer:
            return campo.AsInteger();
        case TipoPropriedade::Int64:
            return campo.AsLargeInt();
        case TipoPropriedade::Double:
            return campo.AsFloat();
        case TipoPropriedade::DateTime:
            return campo.AsDateTime();
        case TipoPropriedade::Boolean:
            // A Boolean property reads the column as an integer: 0 gives false, any other value
            // true.
            return campo.AsInteger() != 0;
    }
    return Variant();
}

}  // namespace

void LerColunas(TPersistent& objeto, const fb::TSQLQuery& dados,
                std::initializer_list<std::string_view> opcionais,
                std::initializer_list<std::string_view> ignoradas) {
    for (const Propriedade& propriedade : objeto.Propriedades().Todas()) {
        // Ignored names are skipped before any lookup, so their columns need not exist.
        if (Contem(ignoradas, propriedade.Nome())) continue;
        // An optional column is looked up and may be absent; a required one goes through
        // FieldByName, which raises when missing.
        const fb::TField* campo = Contem(opcionais, propriedade.Nome())
                                      ? dados.FindField(propriedade.Nome())
                                      : &dados.FieldByName(propriedade.Nome());
        // A null campo means an optional column is absent, so the property keeps its current
        // value.
        if (campo) propriedade.Escrever(objeto, LerComo(*campo, propriedade.Tipo()));
    }
}
