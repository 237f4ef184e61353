// Replacing a whole file at once, so that readers and a crash see either the old or the new content, never a
// mix.
#pragma once

#include <string>
#include <string_view>

// Writes `conteudo` as bytes to `caminho`: first into a new temporary file in the same folder (named "." +
// the file's name + a unique ending, so it is hidden and never taken for one of the export files), which is
// flushed to the disk and then renamed over the target. The new file keeps the permissions of the file it
// replaces (a new one gets the usual ones for the process's umask). A symbolic link at `caminho` is replaced
// by a plain file.
//
// On any failure (missing folder, no permission, full disk, the target a folder) the temporary file is
// removed, the target keeps its old content or stays missing, and EInOutError "Não foi possível gravar o
// arquivo '<caminho>': <reason>" is raised with the system's reason.
void GravarArquivoAtomico(const std::string& caminho, std::string_view conteudo);

#ifdef _WIN32
// Puts the written file `temporario` in place of `alvo` as GravarArquivoAtomico does: ReplaceFileW over an
// existing file (which keeps that file's security settings and attributes), a move when there is none, a
// reader holding the target waited for up to five seconds. Returns 0 or the system's error code.
unsigned long SubstituirArquivo(const std::wstring& temporario, const std::wstring& alvo);
#endif
