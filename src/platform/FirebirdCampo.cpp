/*
 * Decodes one column of a query's current row from the client's raw row buffer. A TField keeps
 * only its query and column index; the offset, null offset, SQL type, scale and length come from
 * the query's shared state, so every read reflects whatever row the query is on now. AsVariant
 * does the decoding by SQL type, and the typed accessors convert its result. They map Null to 0,
 * empty text or the zero date, and turn a failed conversion into an EConvertError that names the
 * field.
 */
#include "platform/FirebirdCampo.h"

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/FirebirdEstado.h"

namespace fb {

namespace {

// Message names the field and the kind wanted, e.g. "Campo 'VALOR': valor não pode ser lido como
// número.".
[[noreturn]] void FalhaCampo(std::string_view nome, std::string_view tipo) {
    throw EConvertError("Campo '" + std::string(nome) + "': valor não pode ser lido como " + std::string(tipo) + ".");
}

const Coluna& ColunaDe(const EstadoQuery& q, unsigned indice) { return q.colunas[indice]; }

// Applies the column's decimal scale, zero or negative for NUMERIC and DECIMAL columns. For
// example, 12345 with scale -2 gives 12345 * 10^-2 = 123.45 as a double.
double Escalar(int64_t valor, int escala) { return escala == 0 ? static_cast<double>(valor) : valor * std::pow(10.0, escala); }

// The column holds only the blob id. The text is read through the query's transaction in
// 32768-byte segments and appended until getSegment reports neither a whole nor a partial segment.
// It runs through ChamarCancelavel, so a cancel can stop a long read.
std::string LerBlob(EstadoQuery& q, const Coluna& c) {
    ISC_QUAD id;
    std::memcpy(&id, q.linha.data() + c.deslocamento, sizeof id);
    std::string texto;
    ChamarCancelavel(*q.conexao, [&](Firebird::ThrowStatusWrapper& status) {
        Ref<Firebird::IBlob> blob(q.conexao->anexo->openBlob(&status, q.transacao, &id, 0, nullptr));
        char pedaco[32768];
        unsigned lido = 0;
        for (;;) {
            const int r = blob->getSegment(&status, sizeof pedaco, pedaco, &lido);
            if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT)
                texto.append(pedaco, lido);
            else
                break;
        }
        blob->close(&status);
        blob.Esquecer();
    });
    return texto;
}

}  // namespace

// A closed query, or one past its last row, reads as Null, so every accessor then returns its
// empty value. The indicator is a short at the column's null offset; nonzero means Null.
bool TField::IsNull() const {
    const EstadoQuery& q = *query_->estado_;
    if (!q.ativo || q.fim) return true;
    short nulo = 0;
    std::memcpy(&nulo, q.linha.data() + ColunaDe(q, indice_).deslocamentoNulo, sizeof nulo);
    return nulo != 0;
}

// Each value is copied out with memcpy, so no alignment of its offset in the row buffer is
// assumed.
Variant TField::AsVariant() const {
    if (IsNull()) return Variant();
    EstadoQuery& q = *query_->estado_;
    const Coluna& c = ColunaDe(q, indice_);
    const unsigned char* dado = q.linha.data() + c.deslocamento;
    switch (c.tipoSql) {
        // CHAR has a fixed length, so the text keeps its trailing blanks.
        case SQL_TEXT:
            return Variant(std::string(reinterpret_cast<const char*>(dado), c.tamanho));
        // VARCHAR starts with a 2-byte length, followed by that many bytes.
        case SQL_VARYING: {
            unsigned short tamanho = 0;
            std::memcpy(&tamanho, dado, sizeof tamanho);
            return Variant(std::string(reinterpret_cast<const char*>(dado) + sizeof tamanho, tamanho));
        }
        // A scale of 0 keeps an integer Variant; any other scale becomes a double through Escalar.
        // For example, NUMERIC(4,2) stored as 1234 reads as 12.34.
        case SQL_SHORT: {
            int16_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(static_cast<int32_t>(v)) : Variant(Escalar(v, c.escala));
        }
        case SQL_LONG: {
            int32_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(v) : Variant(Escalar(v, c.escala));
        }
        case SQL_INT64: {
            int64_t v;
            std::memcpy(&v, dado, sizeof v);
            return c.escala == 0 ? Variant(v) : Variant(Escalar(v, c.escala));
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(static_cast<double>(v));
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(v);
        }
        // DATE counts days since 17/11/1858; DeDataBanco moves it onto the zero date of TDateTime.
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(DeDataBanco(v));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(DeDataBanco(v.timestamp_date, v.timestamp_time));
        }
        // TIME counts 1/10000 s since midnight, which is 864,000,000 per day; 432,000,000 gives
        // 0.5, that is noon.
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, dado, sizeof v);
            return Variant(TDateTime(v / (86400.0 * 10000.0)));
        }
        // Any nonzero byte reads as true.
        case SQL_BOOLEAN:
            return Variant(*dado != 0);
        case SQL_BLOB:
            return Variant(LerBlob(q, c));
        // Any other SQL type, such as an array, raises EDatabaseError instead of guessing a
        // layout.
        default:
            throw EDatabaseError("Campo '" + nome_ + "' de tipo não suportado.");
    }
}

// A date prints without its time when the column is a DATE or the value falls exactly at 00:00, so
// such a timestamp reads as dd/mm/yyyy only.
std::string TField::AsString() const {
    const Variant v = AsVariant();
    if (v.Tipo() == TipoVariant::DateTime) {
        const TDateTime d = v.AsDateTime();
        return (tipo_ == TipoCampo::Data || d == DateOf(d)) ? DateToStr(d) : DateTimeToStr(d);
    }
    return v.AsString();
}

// A date-time gives its day count, so noon of day 1 reads as 1.5. Other kinds are converted by
// Variant, and its failure becomes the field's own message.
double TField::AsFloat() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    if (v.Tipo() == TipoVariant::DateTime) return v.AsDateTime().valor;
    try {
        return v.AsDouble();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "número");
    }
}

// Conversion is left to Variant::AsInteger; a failure is reported as the field not being readable
// as an integer.
int32_t TField::AsInteger() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    try {
        return v.AsInteger();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "inteiro");
    }
}

// The same as AsInteger, for 64-bit values.
int64_t TField::AsLargeInt() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return 0;
    try {
        return v.AsInt64();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "inteiro");
    }
}

// Null gives TDateTime(), the zero date 30/12/1899; other values are converted by Variant.
TDateTime TField::AsDateTime() const {
    const Variant v = AsVariant();
    if (v.IsNull()) return TDateTime();
    try {
        return v.AsDateTime();
    } catch (const EConvertError&) {
        FalhaCampo(nome_, "data");
    }
}

}  // namespace fb
