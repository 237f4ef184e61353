#!/usr/bin/env bash
# Compiles the core, the command line and the Windows service shell for Windows with MinGW, syntax only
# (nothing is linked: the Firebird client is loaded at run time there too). A developer check, not part of
# `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --windows
compilador=x86_64-w64-mingw32-g++-posix

# Only the Firebird headers, not the rest of /usr/include (those are Linux's).
inc=$(mktemp -d)
trap 'rm -rf "$inc"' EXIT
ln -s /usr/include/firebird "$inc/firebird"
for h in ibase.h iberror.h ib_util.h; do [[ -e /usr/include/$h ]] && ln -s "/usr/include/$h" "$inc/$h"; done

falhas=0
for f in src/platform/*.cpp src/common/*.cpp src/dataaccess/*.cpp src/engine/*.cpp src/cli/*.cpp \
         src/service/svcQuelta.cpp src/service/MotorExportacao.cpp src/service/ComandoServico.cpp \
         src/service/ServicoWindows.cpp; do
  if ! "$compilador" -std=c++20 -fsyntax-only -Wall -Wextra -Isrc -isystem "$inc" "$f"; then
    echo "FAILED: $f"; falhas=$((falhas + 1))
  fi
done
echo "$falhas file(s) failed"
exit $((falhas > 0))
