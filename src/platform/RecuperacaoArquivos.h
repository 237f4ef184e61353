// What runs of TConjuntoArquivos (ConjuntoArquivos.h) leave in a folder when they fail or are killed, and
// how a later run clears it: the publication list a set writes before its renames, read back here to finish
// them, and the sweep of the temporaries that no run will put in place. Every file operation goes through
// ISistemaArquivos.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SistemaArquivos.h"

// The name of a new temporary for `destino`, beside it: "." + its name + "." + the process id + "-" + a number
// unique in the process + ".tmp" (hidden, and taken by the sweep once its process is gone).
std::string NomeTemporario(const std::string& destino);
// The name of a new publication list for a set whose targets are in the folder of `destino`, in that folder:
// "." + `prefixo` + "PUBLICACAO." + the process id + "-" + a number unique in the process + ".lst".
std::string NomeListaPublicacao(const std::string& destino, std::string_view prefixo);
// The content of a publication list: each temporary and its target, in the order they are put in place, then
// an end mark, each item ended by a zero byte. A pair with an empty temporary removes its target. A list
// without its end mark was cut short.
std::string ConteudoListaPublicacao(const std::vector<std::pair<std::string, std::string>>& pares);
// Removes the file `destino` as a step of a set: renamed to a new temporary beside it (NomeTemporario), which
// is then removed; a temporary that cannot be removed is left to the sweep. Raises the rename's EInOutError
// (the system's reason; on Windows after waiting a few seconds for a reader holding the file, as a set's
// renames do), and the file then stays.
void RetirarArquivo(ISistemaArquivos& sistema, const std::string& destino);

// First finishes in `pasta` the publications that a failure or a kill interrupted (a publication list named
// with `prefixo`, of a process that is gone or of this one: every temporary it names that still exists is
// renamed over its target and every target it removes that is still there is removed (RetirarArquivo), the
// folder flushed, the list removed; a list cut short is only removed). Then
// removes the temporaries of targets whose names start with `prefixo` of runs that ended without putting them
// in place: those whose process is gone (its id is in the name) and those older than a day, except those that
// a publication list still on the disk names (it could not be read, a rename or the flush failed, or its
// process is alive; a list that cannot be read keeps every temporary of its process): they wait for a later
// run to put them in place. Returns how many were removed; a folder that cannot be listed removes nothing.
int RemoverTemporariosAbandonados(const std::filesystem::path& pasta, std::string_view prefixo,
                                  ISistemaArquivos& sistema = SistemaArquivosReal());
