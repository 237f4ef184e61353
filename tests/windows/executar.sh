#!/usr/bin/env bash
# The Windows tests (make test-windows): the test programs of WIN_DIR under wine, their databases on the private
# Firebird server (127.0.0.1 only, a port found free, SYSDBA with the programs' default password, which the
# tests use), then the zip and the whole-export check against the Linux build in LINUX_DIR. The server and wine
# are stopped however it ends.
#
#   tests/windows/executar.sh WIN_DIR LINUX_DIR
#
# A failed test program is run once more (its first failure stays in the log): once, a test program ended at
# once under wine without printing anything, which no rerun showed again.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
win_dir=$(cd "$1" && pwd)
linux_dir=$(cd "$2" && pwd)
export WINEPREFIX=${WINEPREFIX:-$win_dir/wine}

porta_responde() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
porta=3061
while porta_responde "$porta"; do porta=$((porta + 1)); done

servidor_dir="$win_dir/servidor-testes"
bancos="$win_dir/bancos-teste"
rm -rf "$bancos" && mkdir -p "$bancos"
parar() {
  bash "$raiz/scripts/servidor-firebird.sh" parar "$servidor_dir" > /dev/null || true
  wineserver -k 2> /dev/null || true
}
trap parar EXIT
bash "$raiz/scripts/servidor-firebird.sh" parar "$servidor_dir" > /dev/null
rm -rf "$servidor_dir"  # its security database is made anew, with the default password
bash "$raiz/scripts/servidor-firebird.sh" iniciar "$servidor_dir" "$porta" $$

export QUELTA_TESTE_SERVIDOR="127.0.0.1/$porta:$bancos"
resultado=0
(cd "$win_dir" && ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2) || resultado=1
(cd "$win_dir" && cpack -G ZIP > cpack.log 2>&1) || { cat "$win_dir/cpack.log"; resultado=1; }
bash "$raiz/tests/windows/exportacao-demo.sh" "$win_dir" "$linux_dir" "127.0.0.1/$porta" \
  "$win_dir/bancos-demo" || resultado=1
exit $resultado
