#!/usr/bin/env bash
# Builds what the demo needs, creates build/demo/ with a small demo ERP database (once), its settings and
# connection file, runs the command-line program for the last 30 days, lists the files with their detail lines
# ("V;", the count the command line prints) and ends with the command that opens the window on the demo.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --no-desktop
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target GeradorArquivosQuelta_Cli GeradorBancoDemo

demo="$PWD/build/demo"
mkdir -p "$demo"
if [[ ! -f "$demo/erp_demo.fdb" ]]; then
  echo "Criando o banco de demonstração do ERP em $demo ..."
  ./build/bin/GeradorBancoDemo --banco "$demo/erp_demo.fdb" --escala pequena --pasta-config "$demo"
fi
mkdir -p "$demo/saida"

hoje=$(date +%d/%m/%Y)
inicio=$(date -d '-30 days' +%d/%m/%Y)
echo
echo "Exportando de $inicio a $hoje ..."
./build/bin/GeradorArquivosQuelta_Cli --pasta "$demo" --inicio "$inicio" --fim "$hoje"
echo
echo "Arquivos em $demo/saida (linhas de detalhe \"V;\"):"
for f in "$demo"/saida/QLT_*.txt; do
  [[ -e "$f" ]] || continue
  linhas=$(grep -c '^V;' "$f" || true)
  printf '  %-32s %8d %s\n' "$(basename "$f")" "$linhas" "$([[ $linhas == 1 ]] && echo linha || echo linhas)"
done

echo
echo "Para abrir a janela com o banco de demonstração (configurações e Caminho.Dir de $demo):"
if [[ ! -x build/bin/GeradorArquivosQuelta_Desktop ]]; then
  echo "  bash scripts/install-deps.sh && cmake --build build -j $(nproc) --target GeradorArquivosQuelta_Desktop"
fi
echo "  $PWD/build/bin/GeradorArquivosQuelta_Desktop --pasta $demo"
