#!/usr/bin/env bash
# Runs two builds of the command-line program (for example the previous commit's and this one's) on the same
# generated demo databases, in a manual and an automatic run each, and compares the files they write byte
# for byte. Prints one line per file and exits 1 when any differs.
#   bench/comparar.sh PASTA_BIN_ANTIGA PASTA_BIN_NOVA [SEMENTES...]
# Each bin folder holds GeradorArquivosQuelta_Cli; the new one also GeradorBancoDemo.
set -euo pipefail
antigo=$(realpath "$1")
novo=$(realpath "$2")
shift 2
sementes=("${@:-1 2 3}")
read -r -a sementes <<< "${sementes[*]}"

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
hoje=15/11/2026
diferencas=0

for semente in "${sementes[@]}"; do
  d="$trabalho/$semente"
  mkdir -p "$d/antigo" "$d/novo"
  "$novo/GeradorBancoDemo" --banco "$d/erp.fdb" --escala pequena --semente "$semente" --hoje "$hoje" \
    --pasta-config "$d/novo" >/dev/null
  for lado in antigo novo; do
    cp "$d/novo/Caminho.Dir" "$d/$lado/" 2>/dev/null || true
    sed "s#^CAMINHOARQUIVOS=.*#CAMINHOARQUIVOS=$d/$lado/saida/#" "$d/novo/ConfigQuelta.ini" > "$d/$lado/ini.tmp"
    mv "$d/$lado/ini.tmp" "$d/$lado/ConfigQuelta.ini"
    mkdir -p "$d/$lado/saida"
  done
  for modo in manual automatico; do
    for lado in antigo novo; do
      bin=$antigo; [[ $lado == novo ]] && bin=$novo
      rm -f "$d/$lado/saida"/*
      if [[ $modo == manual ]]; then
        "$bin/GeradorArquivosQuelta_Cli" --pasta "$d/$lado" --inicio 16/10/2026 --fim "$hoje" --data "$hoje" >/dev/null
      else
        "$bin/GeradorArquivosQuelta_Cli" --pasta "$d/$lado" --automatico --data "$hoje" >/dev/null
      fi
    done
    for f in "$d/antigo/saida"/QLT_*.txt "$d/novo/saida"/QLT_*.txt; do
      nome=$(basename "$f")
      [[ -e "$d/antigo/saida/$nome" && -e "$d/novo/saida/$nome" ]] || { echo "semente $semente $modo: $nome só de um lado"; diferencas=1; continue; }
    done
    for f in "$d/antigo/saida"/QLT_*.txt; do
      nome=$(basename "$f")
      if cmp -s "$f" "$d/novo/saida/$nome"; then
        printf 'semente %s %-10s %-28s igual  %s\n' "$semente" "$modo" "$nome" "$(sha256sum < "$f" | cut -c1-16)"
      else
        printf 'semente %s %-10s %-28s DIFERENTE\n' "$semente" "$modo" "$nome"; diferencas=1
      fi
    done
  done
done
exit $diferencas
