#!/usr/bin/env bash
# Checks that each Windows program or DLL given imports only DLLs that every Windows has (no MinGW runtime such as
# libwinpthread-1.dll, libgcc_s_seh-1.dll or libstdc++-6.dll, no zlib1.dll, no ICU). Prints each other import as
# "FILE: NAME" and exits 1 when there is one.
set -euo pipefail
declare -A sistema
for dll in advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dbghelp.dll gdi32.dll imm32.dll \
  iphlpapi.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll \
  secur32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll \
  winspool.drv ws2_32.dll wtsapi32.dll; do
  sistema[$dll]=1
done
estranhas=0
for arquivo in "$@"; do
  importadas=$(x86_64-w64-mingw32-objdump -p "$arquivo" | sed -n 's/^\tDLL Name: //p')
  [[ -n $importadas ]] || { echo "$arquivo: no import table found"; estranhas=1; continue; }
  while read -r dll; do
    minusculo=${dll,,}
    if [[ -z ${sistema[$minusculo]:-} && $minusculo != api-ms-win-* ]]; then
      echo "$arquivo: $dll"
      estranhas=1
    fi
  done <<<"$importadas"
done
exit $estranhas
