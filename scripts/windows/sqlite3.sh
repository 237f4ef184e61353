#!/usr/bin/env bash
# Builds sqlite3.dll for 64-bit Windows from Debian's source package sqlite3 (with Debian's patches), with the
# MinGW-w64 cross compiler, and prints the DLL's path on its last line. A DLL already in the cache for the same
# source version (and this same script) is reused at once; see comum.sh for the cache.
#
# The source package holds SQLite's separate sources: its own configure and make (host cc and tclsh) join them into
# the single-file sqlite3.c, which is compiled into the DLL. The run history loads the DLL from beside the program
# (src/platform/Sqlite.cpp). The C runtime's helpers are linked statically, so that the DLL imports only Windows'
# own DLLs.
#
# Needs what `bash scripts/install-deps.sh --windows` installs (and its deb-src list). JOBS sets make's -j.
set -euo pipefail
source "$(dirname "$0")/comum.sh"

versao=$(versao_fonte sqlite3)
registro=$(receita "sqlite3 $versao" -- "$aqui/sqlite3.sh")

construir() {
  registrar env -C "$trabalho" apt-get source -q "sqlite3=$versao"
  local fonte
  fonte=$(find "$trabalho" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*')
  [[ -f $fonte/configure && -f $fonte/src/sqlite.h.in ]] || falhar "unexpected source layout in $trabalho"

  mkdir -p "$trabalho/amalgamacao"
  registrar env -C "$trabalho/amalgamacao" "$fonte/configure" --disable-tcl --disable-readline
  registrar make -C "$trabalho/amalgamacao" -j"${JOBS:-$(nproc)}" sqlite3.c sqlite3.h

  # Serialized mode (SQLITE_THREADSAFE=1: a connection may be used from any thread), and the public functions
  # exported by name. No time stamp and a fixed base address, so that the same source gives the same DLL.
  registrar x86_64-w64-mingw32-gcc-posix -O2 -shared -static -static-libgcc -s -DSQLITE_THREADSAFE=1 \
    '-DSQLITE_API=__declspec(dllexport)' -Wl,--no-insert-timestamp -Wl,--disable-auto-image-base \
    -o "$resultado/sqlite3.dll" "$trabalho/amalgamacao/sqlite3.c"

  x86_64-w64-mingw32-objdump -p "$resultado/sqlite3.dll" | grep '\] sqlite3_open_v2$' >/dev/null ||
    falhar "sqlite3.dll does not export sqlite3_open_v2"
  registrar bash "$aqui/dlls-do-sistema.sh" "$resultado/sqlite3.dll"
}

em_cache sqlite3 "$versao" sqlite3.dll "$registro" construir
