// The text of the service's systemd unit and of the drop-in that holds the export folder (Linux), built from
// what one installation says; writing them and telling systemd is UnidadeSystemd.h's.
#pragma once

#include <filesystem>
#include <string>

// What the unit says about one installation.
struct TDescricaoUnidade {
    std::filesystem::path programa;  // absolute path of the service program; it runs from its folder
    std::string usuario;             // the account the service runs as
    // The folder of the settings and the connection files; empty or the program's folder: the program's
    // folder. Another one is handed to the program in QUELTA_PASTA.
    std::filesystem::path pastaConfiguracao;
    // The database file when the embedded engine opens it (a location without a server); empty otherwise.
    std::filesystem::path bancoLocal;
};

// The unit: started after the network is up, with the system; Type=notify with a watchdog; restarted when it
// fails; run as `usuario` with no capabilities, in a read-only view of the system where only the settings
// folder (and a local database file) can be written; the export folder comes from the drop-in. Raises
// Exception for a path or user name holding a line break, which no unit can express.
std::string TextoUnidade(const TDescricaoUnidade& descricao);

// The drop-in that makes `pastaArquivos` (CAMINHOARQUIVOS, with or without its final "/") writable for the
// service, and readable when it lies under a home folder; no folder when empty. Raises Exception for a path
// that is not absolute or holds a line break.
std::string TextoPastaArquivos(const std::string& pastaArquivos);

// The path without the final "/" that CAMINHOARQUIVOS carries ("/" stays), as the unit and the drop-in name
// a folder.
std::string SemBarraFinal(std::string caminho);
