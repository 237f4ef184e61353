// The folder of the running executable, where the programs look for their settings and connection files.
#pragma once

#include <filesystem>

// Raises EInOutError when the system cannot tell the executable's path.
std::filesystem::path PastaDoExecutavel();
