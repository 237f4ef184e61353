// Small text routines of the platform: trimming, case, replacing, and WIN1252/UTF-8 conversion for display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Removes blanks and control characters (codes up to 32) from both ends / the start / the end.
std::string Trim(std::string_view texto);
std::string TrimLeft(std::string_view texto);
std::string TrimRight(std::string_view texto);
// texto = Trim(texto), without a copy (for large texts).
void TrimNoLugar(std::string& texto);

// Upper and lower case of the letters A to Z only; other bytes (accented WIN1252 letters) stay as they are.
std::string UpperCase(std::string_view texto);
std::string LowerCase(std::string_view texto);
// Upper case of every WIN1252 letter that has its capital in WIN1252: a to z, the accented letters à to þ
// (not ÷), š, œ, ž and ÿ (Ÿ is 0x9F). ß, µ and the other bytes stay as they are.
std::string Win1252Maiusculas(std::string_view texto);
bool SameText(std::string_view a, std::string_view b);

// Every occurrence of `de`, left to right and not overlapping, replaced by `para`; an empty `de` changes
// nothing.
std::string StringReplaceAll(std::string_view texto, std::string_view de, std::string_view para);
// The pieces between separators, empty pieces included ("a,,b" -> "a", "", "b"; "a," -> "a", ""); an empty
// text gives no piece at all.
std::vector<std::string> Dividir(std::string_view texto, char separador);
// The lines of `texto` (broken at CR LF, CR or LF) on one line, joined by `separador`; empty lines are left
// out ("a\r\n\r\nb\r\n" -> "a<separador>b").
std::string JuntarLinhas(std::string_view texto, std::string_view separador);

// A single value as an SQL text constant: in single quotes, an embedded single quote doubled.
std::string TextoSql(std::string_view valor);

// WIN1252 bytes to UTF-8 and back (for showing database text on screen, and for writing the system's own
// constants into export files). Bytes without a WIN1252 character, and UTF-8 characters that WIN1252 lacks,
// become "?".
std::string Win1252ParaUtf8(std::string_view texto);
std::string Utf8ParaWin1252(std::string_view texto);
// Whether `texto` is well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate,
// nothing past U+10FFFF. Empty and plain ASCII texts are.
bool Utf8Valido(std::string_view texto);
