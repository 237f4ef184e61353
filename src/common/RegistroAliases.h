// Firebird's alias registry (databases.conf): where the alias of a database names its location.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The path of `alias` in the registry `registro`: lines "alias = path", "#" comments, and "{ ... }" blocks of
// per-database settings, which are skipped. Alias names are compared without regard to letter case. Raises
// EInOutError when the file is missing or cannot be read, Exception "Alias <alias> não encontrado em
// <registro>." when it names no such alias.
std::string CaminhoDoAlias(const std::filesystem::path& registro, const std::string& alias);

// The installation's alias registries to consult, in order; a search takes the first that exists (the last
// one when none does, so that its absence is the error). On Windows: the folder of the FIREBIRD variable
// first, because an operator sets it on purpose (to pick one of several installations) and Firebird's own
// tools honour it before the registry; then the installation the registry names; then Firebird 3's default
// folder. On Linux: the Debian package's.
std::vector<std::filesystem::path> RegistrosDeAliasesPadrao();
