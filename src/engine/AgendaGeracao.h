// The schedule of the automatic generation: the hour kept in HoraGeracao read as a time of day, and the
// moment of the next automatic generation it gives. Pure functions: the service's timer runs by them and the
// window shows the next moment.
#pragma once

#include <optional>
#include <string>

#include "platform/DataHora.h"

// A time of day "h:n" or "h:n:s" (one or two digits each, blanks allowed around them) as a fraction of a day.
// Anything else, or a value out of range, raises EConvertError "'<texto>' is not a valid time".
TDateTime HoraDoDia(const std::string& texto);

// The next start of the minute `horaGeracao` after `agora`: today at that hour while the minute has not
// begun, else tomorrow at it. Nothing when `horaGeracao` is not a time.
std::optional<TDateTime> ProximaGeracaoAutomatica(const std::string& horaGeracao, TDateTime agora);
