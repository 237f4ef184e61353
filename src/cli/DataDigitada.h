// Dates typed on the command line, taken as the window's date fields take them: the text lands in the field's
// mask "  /  /    " as typing it there would place it, then the window's completion fills in what is missing
// ("1/12/2026", "1/2/26", "5/3").
#pragma once

#include <optional>
#include <string>

#include "platform/DataHora.h"

// The mask text that typing `digitado` into a date field gives: a digit fills the next position, a blank or
// "_" leaves it blank, a "/" moves past the next separator (leaving the positions before it blank). Nothing
// for any other character or for text left over once the field is full.
std::optional<std::string> TextoNoCampoData(const std::string& digitado);

// The date `digitado` names, completed as the window completes it. Raises Exception "<rotulo> não pode ficar
// em branco (use dd/mm/aaaa)." for a blank field and "<rotulo> inválida: '<digitado>' (use dd/mm/aaaa)." for
// anything that is not a date; `rotulo` starts with a capital ("Data inicial").
TDateTime LerDataDigitada(const std::string& digitado, const std::string& rotulo);
