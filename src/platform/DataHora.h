// A date-time value counting days since 30/12/1899 (the zero date), with the fraction as the time of day,
// and its conversions to and from the system's texts "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TDateTime {
    double valor = 0.0;  // days since 30/12/1899; fraction = time of day

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double dias) : valor(dias) {}

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.valor == b.valor; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.valor <=> b.valor; }
    friend constexpr TDateTime operator+(TDateTime a, double dias) { return TDateTime(a.valor + dias); }
    friend constexpr TDateTime operator-(TDateTime a, double dias) { return TDateTime(a.valor - dias); }
};

// Raise EConvertError for a day, month, year or time of day outside its range.
TDateTime EncodeDate(int ano, int mes, int dia);
TDateTime EncodeDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo = 0);

struct PartesData {
    int ano, mes, dia, hora, minuto, segundo, milissegundo;
};
// The parts of a value, the time rounded to the millisecond (a time that rounds to 24:00 is midnight of the
// next day). For values before the zero date the integer part is the day and the fraction's magnitude the
// time, so -1.25 is 29/12/1899 06:00. A value outside 01/01/0001..31/12/9999 (or not finite) raises
// EConvertError; so do the formatting routines below, which decode first.
PartesData DecodeDateTime(TDateTime data);

// The date without its time of day (also for dates before the zero date).
TDateTime DateOf(TDateTime data);
bool IsLeapYear(int ano);

// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss" (the time left out when it is midnight, as the ERP platform did).
std::string DateToStr(TDateTime data);
std::string DateTimeToStr(TDateTime data);
// "hh:nn" of the time of day.
std::string TimeToStrHHNN(TDateTime data);
// Formats with a picture of dd, mm, yyyy, yy, hh, nn, ss, zzz (any letter case) and literal characters, e.g.
// "dd.mm.yyyy hh:nn:ss"; text in double or single quotes is copied as it is.
std::string FormatDateTime(std::string_view formato, TDateTime data);

// Reads "d/m/yyyy": one or two digits for day and month, one to four for the year; a year of one or two
// digits takes the century that puts it within 50 years of the current year of RelogioAtual() (e.g. 24 ->
// 2024); day and month alone ("d/m") take the current year. Blanks (and control characters) are allowed
// before and after every number and "/". A text that is not such a date, or names a day that does not exist,
// raises EConvertError "'<texto>' is not a valid date".
TDateTime StrToDate(std::string_view texto);
// As StrToDate, optionally followed by a blank and a time "h:n[:s]" (one or two digits each); failures raise
// EConvertError "'<texto>' is not a valid date and time".
TDateTime StrToDateTime(std::string_view texto);
// As StrToDate, but returns false instead of raising.
bool TryStrToDate(std::string_view texto, TDateTime& data);

// The database's DATE (days since 17/11/1858) and TIMESTAMP time (1/10000 s since midnight). ParaDataBanco
// rounds the time to 1/10000 s and raises EConvertError as DecodeDateTime does.
TDateTime DeDataBanco(int32_t diasDesde1858, uint32_t fracoesDoDia = 0);
void ParaDataBanco(TDateTime data, int32_t& diasDesde1858, uint32_t& fracoesDoDia);
