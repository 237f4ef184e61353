#!/usr/bin/env bash
# Builds what the demo needs, creates build/demo/ with a small demo ERP database (once), its settings and
# connection file, and runs the command-line program for the last 30 days.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --no-desktop
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target GeradorArquivosQuelta_Cli GeradorBancoDemo

demo="$PWD/build/demo"
mkdir -p "$demo"
if [[ ! -f "$demo/erp_demo.fdb" ]]; then
  echo "Creating the demo ERP database in $demo ..."
  ./build/bin/GeradorBancoDemo --banco "$demo/erp_demo.fdb" --escala pequena --pasta-config "$demo"
fi
mkdir -p "$demo/saida"

hoje=$(date +%d/%m/%Y)
inicio=$(date -d '-30 days' +%d/%m/%Y)
echo
echo "Exporting $inicio to $hoje ..."
./build/bin/GeradorArquivosQuelta_Cli --pasta "$demo" --inicio "$inicio" --fim "$hoje"
echo
echo "Files in $demo/saida (lines counted with the header and the final E):"
for f in "$demo"/saida/QLT_*.txt; do
  [[ -e "$f" ]] || continue
  printf '  %-32s %8d lines\n' "$(basename "$f")" "$(( $(wc -l < "$f") + 1 ))"
done
