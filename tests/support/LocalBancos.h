// Where the test databases live. By default they are files that the embedded engine opens, in the system's
// temporary folder. With QUELTA_TESTE_SERVIDOR="HOST/PORTA:PASTA" they are created on that Firebird server, in
// PASTA, and opened as "HOST/PORTA:PASTA/...", as real installations reach their database. PASTA is a folder of
// the server's machine that this process must see too: on Linux as it is, under wine as drive Z: (Linux's /).
// The Windows tests run this way (there is no embedded engine for Windows); Linux can too.
#pragma once

#include <filesystem>
#include <string>

// SYSDBA's password for the test databases: the embedded engine ignores it; a test server must have it. It is the
// programs' default, so that a connection file naming only the location (Caminho.Dir) reaches the server too.
inline constexpr const char* kSenhaBancos = "plumbdoor";

// The folder in which a test creates its database files, as this process sees it.
std::filesystem::path PastaDosBancos();

// The location to open for the database file `arquivo` (inside PastaDosBancos()): the file's own path, or with a
// server its path on the server behind "HOST/PORTA:".
std::string LocalDoBanco(const std::filesystem::path& arquivo);

// Whether the databases are reached through a server (QUELTA_TESTE_SERVIDOR is set).
bool BancosNoServidor();
