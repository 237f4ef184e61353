// The Firebird installation this machine names as its own. On Windows the installer of Firebird records its
// default instance in the registry; a client search and the alias registry start from it. Linux has none to
// report here (the packages put the client on the library path and the aliases under /etc).
#pragma once

#include <filesystem>
#include <optional>

// The folder of the installed Firebird's default instance (with its trailing separator dropped); nothing when
// the registry names none or on Linux.
std::optional<std::filesystem::path> PastaFirebirdInstalada();
