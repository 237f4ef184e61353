/*
 * Converts between calendar dates and TDateTime, and between TDateTime and the database's form.
 * TDateTime is a double counting days since 30/12/1899, with the time of day as its fraction. The
 * database form is days since 17/11/1858 plus ten-thousandths of a second. DiasDaData and
 * DataDosDias do integer day arithmetic on the 400-year Gregorian cycle. Juntar and Separar join
 * or split a day number and a time fraction. Every decoding path goes through Separar, which
 * rejects values outside years 1 to 9999. LeitorData parses dd/mm[/yy[yy]] [hh:nn[:ss]] as people
 * type it, and FormatDateTime writes dates with a small case-insensitive format language.
 */
#include "platform/DataHora.h"

#include <cctype>
#include <cmath>

#include "platform/Excecoes.h"
#include "platform/Relogio.h"

namespace {

// 24 * 60 * 60 * 1000.
constexpr int64_t kMsPorDia = 86'400'000;
// 86400 seconds times 10000 fractions per second.
constexpr int64_t kFracoesBancoPorDia = 864'000'000;  // 1/10000 s
// Days from 17/11/1858 (the database's day 0) to 30/12/1899 (our day 0).
constexpr int32_t kDias1858Ate1899 = 15018;
// 01/01/0001 and 31/12/9999 as day numbers.
constexpr int64_t kPrimeiroDia = -693593;
constexpr int64_t kUltimoDia = 2958465;

// Day number (days since 30/12/1899) of a proleptic Gregorian date.
int64_t DiasDaData(int64_t ano, int mes, int dia) {
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the end of that shifted year. Example: 01/01/1970 gives ano 1969, era 4, anoDaEra 369,
    // diaDoAno 306, diaDaEra 135080; 584388 + 135080 - 719468 + 25569 = 25569.
    ano -= mes <= 2;
    const int64_t era = (ano >= 0 ? ano : ano - 399) / 400;
    const int64_t anoDaEra = ano - era * 400;
    const int64_t diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int64_t diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return era * 146097 + diaDaEra - 719468 + 25569;  // 25569: 30/12/1899 -> 01/01/1970
}

void DataDosDias(int64_t dias, int& ano, int& mes, int& dia) {
    // z counts days from 01/03/0000, the start of a shifted year. The steps below undo DiasDaData.
    // Example: day 25569 gives z 719468, era 4, diaDaEra 135080, anoDaEra 369, diaDoAno 306, mp
    // 10, and so 01/01/1970.
    const int64_t z = dias - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t diaDaEra = z - era * 146097;
    // The subtractions and addition remove the leap days of each 4, 100 and 400 years, so integer
    // division by 365 gives the year within the era.
    const int64_t anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const int64_t diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const int64_t mp = (5 * diaDoAno + 2) / 153;
    dia = static_cast<int>(diaDoAno - (153 * mp + 2) / 5 + 1);
    mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // mes <= 2 adds back the year taken off for January and February.
    ano = static_cast<int>(anoDaEra + era * 400 + (mes <= 2));
}

int DiasNoMes(int ano, int mes) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && IsLeapYear(ano) ? 29 : dias[mes - 1];
}

bool DataValida(int ano, int mes, int dia) {
    return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= DiasNoMes(ano, mes);
}

bool HoraValida(int hora, int minuto, int segundo, int milissegundo) {
    return hora >= 0 && hora < 24 && minuto >= 0 && minuto < 60 && segundo >= 0 && segundo < 60 &&
           milissegundo >= 0 && milissegundo < 1000;
}

// A day number and a time of day joined the platform's way: for days before the zero date the time is
// subtracted, so that the integer part stays the day and the fraction's magnitude the time.
TDateTime Juntar(int64_t dia, double fracao) {
    // Example: day -1 with 0.25 (06:00) gives -1.25, 06:00 on 29/12/1899. Adding would give -0.75,
    // which truncates to day 0.
    return TDateTime(dia >= 0 ? static_cast<double>(dia) + fracao : static_cast<double>(dia) - fracao);
}

// Splits into the day number and the time of day in `unidadesPorDia` units, rounded; a time that rounds up to
// a whole day moves to the start of the next calendar day.
void Separar(TDateTime data, int64_t unidadesPorDia, int64_t& dia, int64_t& unidades) {
    // trunc goes toward zero, so -1.25 splits into day -1 and a time of 0.25.
    const double inteiro = std::trunc(data.valor);
    if (!std::isfinite(data.valor) || inteiro < kPrimeiroDia || inteiro > kUltimoDia) {
        throw EConvertError("Invalid argument to date decode");
    }
    dia = static_cast<int64_t>(inteiro);
    // Example: a fraction of 0.99999999999 at milliseconds rounds to 86400000. The check below
    // turns that into 0 on the next day; for a negative day, ++ also moves to the following
    // calendar day.
    unidades = std::llround(std::fabs(data.valor - inteiro) * static_cast<double>(unidadesPorDia));
    if (unidades >= unidadesPorDia) {
        unidades -= unidadesPorDia;
        ++dia;
    }
}

void Dois(std::string& saida, int valor) {
    // Only the last two digits are written: 2024 gives "24".
    saida += static_cast<char>('0' + valor / 10 % 10);
    saida += static_cast<char>('0' + valor % 10);
}

void Quatro(std::string& saida, int valor) {
    // Writes four digits, enough for years 1 to 9999: 2024 gives "20" then "24".
    Dois(saida, valor / 100);
    Dois(saida, valor % 100);
}

// Reader of the date and time texts typed by people: blanks may stand before every number and separator.
class LeitorData {
  public:
    explicit LeitorData(std::string_view texto) : texto_(texto) {}

    bool Numero(int maxDigitos, int& valor, int& digitos) {
        PularBrancos();
        valor = 0;
        digitos = 0;
        while (pos_ < texto_.size() && std::isdigit(static_cast<unsigned char>(texto_[pos_]))) {
            // More digits than allowed fails the whole number, so a day written "123" is rejected,
            // not read as 12. digitos tells the caller how many were read.
            if (++digitos > maxDigitos) return false;
            valor = valor * 10 + (texto_[pos_++] - '0');
        }
        return digitos > 0;
    }
    bool Caractere(char c) {
        PularBrancos();
        if (pos_ < texto_.size() && texto_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Skips blanks; true when something was skipped.
    bool PularBrancos() {
        const size_t inicio = pos_;
        while (pos_ < texto_.size() && static_cast<unsigned char>(texto_[pos_]) <= ' ') ++pos_;
        return pos_ > inicio;
    }
    bool Fim() {
        PularBrancos();
        return pos_ == texto_.size();
    }

  private:
    std::string_view texto_;
    size_t pos_ = 0;
};

bool LerData(LeitorData& leitor, int64_t& dia) {
    int d, m, a, digitos;
    // Day and month are required. The year is optional and defaults to the current year.
    if (!leitor.Numero(2, d, digitos) || !leitor.Caractere('/') || !leitor.Numero(2, m, digitos))
        return false;
    if (leitor.Caractere('/')) {
        if (!leitor.Numero(4, a, digitos)) return false;
        if (digitos <= 2) {
            // The century that puts the year within 50 years of the current one.
            const int pivo = DecodeDateTime(Date()).ano - 50;
            a += pivo / 100 * 100;
            if (a < pivo) a += 100;
        }
    } else {
        a = DecodeDateTime(Date()).ano;
    }
    // Rejects impossible days such as 31/04 or 29/02 in a common year.
    if (!DataValida(a, m, d)) return false;
    dia = DiasDaData(a, m, d);
    return true;
}

bool LerDataHora(std::string_view texto, bool comHora, TDateTime& data) {
    LeitorData leitor(texto);
    int64_t dia;
    if (!LerData(leitor, dia)) return false;
    // A date alone is midnight. Without comHora, anything after the date fails.
    if (leitor.Fim()) {
        data = TDateTime(static_cast<double>(dia));
        return true;
    }
    if (!comHora) return false;
    int h, n, s = 0, digitos;
    if (!leitor.Numero(2, h, digitos) || !leitor.Caractere(':') || !leitor.Numero(2, n, digitos))
        return false;
    // Seconds are optional and default to 0, but a second ':' must be followed by them.
    if (leitor.Caractere(':') && !leitor.Numero(2, s, digitos)) return false;
    if (!leitor.Fim() || !HoraValida(h, n, s, 0)) return false;
    // Example: 12:00 gives 43200000 / 86400000 = 0.5.
    data = Juntar(dia, static_cast<double>((h * 3600 + n * 60 + s) * 1000) / kMsPorDia);
    return true;
}

}  // namespace

bool IsLeapYear(int ano) { return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0); }

TDateTime EncodeDate(int ano, int mes, int dia) {
    if (!DataValida(ano, mes, dia)) throw EConvertError("Invalid argument to date encode");
    return TDateTime(static_cast<double>(DiasDaData(ano, mes, dia)));
}

TDateTime EncodeDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo) {
    if (!DataValida(ano, mes, dia)) throw EConvertError("Invalid argument to date encode");
    if (!HoraValida(hora, minuto, segundo, milissegundo))
        throw EConvertError("Invalid argument to time encode");
    // 60LL makes the arithmetic 64-bit.
    const int64_t ms = ((hora * 60LL + minuto) * 60 + segundo) * 1000 + milissegundo;
    return Juntar(DiasDaData(ano, mes, dia), static_cast<double>(ms) / kMsPorDia);
}

PartesData DecodeDateTime(TDateTime data) {
    int64_t dia, ms;
    Separar(data, kMsPorDia, dia, ms);
    PartesData partes{};
    DataDosDias(dia, partes.ano, partes.mes, partes.dia);
    partes.milissegundo = static_cast<int>(ms % 1000);
    partes.segundo = static_cast<int>(ms / 1000 % 60);
    partes.minuto = static_cast<int>(ms / 60000 % 60);
    // Separar has already limited ms to below a day, so the hour is 0 to 23.
    partes.hora = static_cast<int>(ms / 3600000);
    return partes;
}

// Adding 0.0 turns the -0.0 that trunc gives for values between -1 and 0 into +0.0.
TDateTime DateOf(TDateTime data) { return TDateTime(std::trunc(data.valor) + 0.0); }

std::string DateToStr(TDateTime data) { return FormatDateTime("dd/mm/yyyy", data); }

std::string DateTimeToStr(TDateTime data) {
    const PartesData p = DecodeDateTime(data);
    // A time of exactly midnight prints the date alone.
    const bool meiaNoite = p.hora == 0 && p.minuto == 0 && p.segundo == 0 && p.milissegundo == 0;
    return FormatDateTime(meiaNoite ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss", data);
}

std::string TimeToStrHHNN(TDateTime data) { return FormatDateTime("hh:nn", data); }

std::string FormatDateTime(std::string_view formato, TDateTime data) {
    const PartesData p = DecodeDateTime(data);
    std::string saida;
    size_t i = 0;
    // Matches a token case-insensitively at position i and moves past it. The tokens are
    // lowercase, so "YYYY" and "yyyy" both match.
    auto comeca = [&](std::string_view marca) {
        if (formato.size() - i < marca.size()) return false;
        for (size_t k = 0; k < marca.size(); ++k) {
            if (std::tolower(static_cast<unsigned char>(formato[i + k])) != marca[k]) return false;
        }
        i += marca.size();
        return true;
    };
    while (i < formato.size()) {
        // Longer tokens are tried first, so "yyyy" is not read as two "yy". "mm" is always the
        // month and "nn" the minute.
        if (comeca("yyyy")) {
            Quatro(saida, p.ano);
        } else if (comeca("yy")) {
            Dois(saida, p.ano % 100);
        } else if (comeca("dd")) {
            Dois(saida, p.dia);
        } else if (comeca("mm")) {
            Dois(saida, p.mes);
        } else if (comeca("hh")) {
            Dois(saida, p.hora);
        } else if (comeca("nn")) {
            Dois(saida, p.minuto);
        } else if (comeca("ss")) {
            Dois(saida, p.segundo);
        } else if (comeca("zzz")) {
            // The hundreds digit, then two more: 7 ms gives "007".
            saida += static_cast<char>('0' + p.milissegundo / 100);
            Dois(saida, p.milissegundo % 100);
        } else if (formato[i] == '"' || formato[i] == '\'') {
            // Text in single or double quotes is copied without the quotes. An unclosed quote runs
            // to the end of the format.
            const size_t fim = formato.find(formato[i], i + 1);
            const size_t ate = fim == std::string_view::npos ? formato.size() : fim;
            saida.append(formato.substr(i + 1, ate - i - 1));
            i = fim == std::string_view::npos ? formato.size() : fim + 1;
        } else {
            saida += formato[i++];
        }
    }
    return saida;
}

bool TryStrToDate(std::string_view texto, TDateTime& data) { return LerDataHora(texto, false, data); }

TDateTime StrToDate(std::string_view texto) {
    TDateTime data;
    if (!LerDataHora(texto, false, data)) {
        throw EConvertError("'" + std::string(texto) + "' is not a valid date");
    }
    return data;
}

TDateTime StrToDateTime(std::string_view texto) {
    TDateTime data;
    if (!LerDataHora(texto, true, data)) {
        throw EConvertError("'" + std::string(texto) + "' is not a valid date and time");
    }
    return data;
}

TDateTime DeDataBanco(int32_t diasDesde1858, uint32_t fracoesDoDia) {
    const int64_t dia = static_cast<int64_t>(diasDesde1858) - kDias1858Ate1899;
    // Fractions of a whole day or more are wrapped by the modulo. Example: day 15018 is day 0
    // here, and 432000000 fractions give 0.5, noon on 30/12/1899.
    return Juntar(dia, static_cast<double>(fracoesDoDia % kFracoesBancoPorDia) / kFracoesBancoPorDia);
}

void ParaDataBanco(TDateTime data, int32_t& diasDesde1858, uint32_t& fracoesDoDia) {
    int64_t dia, fracoes;
    // Rounds to the nearest ten-thousandth of a second and raises EConvertError for dates outside
    // years 1 to 9999.
    Separar(data, kFracoesBancoPorDia, dia, fracoes);
    diasDesde1858 = static_cast<int32_t>(dia + kDias1858Ate1899);
    fracoesDoDia = static_cast<uint32_t>(fracoes);
}
