#!/usr/bin/env bash
# Measures the export on a large generated ERP database: for each of the six files, the time our program takes
# to build and write it alone, its peak memory and the statements it sent, against the floor of isql-fb running
# the same statements with the output thrown away; then whole 30-day runs, manual and automatic.
# The database is generated once into build/bench/ and kept. Prints a table; figures are never asserted.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --bench
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target GeradorArquivosQuelta_Cli GeradorBancoDemo

dir="$PWD/build/bench"
banco="$dir/erp_grande.fdb"
mkdir -p "$dir"
if [[ ! -f "$banco" ]]; then
  echo "Generating the large database (once) ..."
  inicio=$(date +%s)
  ./build/bin/GeradorBancoDemo --banco "$banco" --escala grande --pasta-config "$dir"
  echo "Generation took $(( $(date +%s) - inicio )) s"
fi
mkdir -p "$dir/saida"

cli="$PWD/build/bin/GeradorArquivosQuelta_Cli"
hoje=$(date +%d/%m/%Y)
inicio30=$(date -d '-30 days' +%d/%m/%Y)

# Runs the program once; sets SEGUNDOS, PICO_MB and COMANDOS; the statements it sent go to $dir/$1.sql.
medir() {
  local nome=$1; shift
  local log="$dir/$nome.sql" medidas="$dir/$nome.time"
  rm -f "$log"
  QUELTA_REGISTRO_SQL="$log" /usr/bin/time -f '%e %M' -o "$medidas" "$cli" --pasta "$dir" "$@" >/dev/null
  read -r SEGUNDOS kb < "$medidas"
  PICO_MB=$(( kb / 1024 ))
  COMANDOS=$(grep -c ';$' "$log" || true)
}

# isql-fb running the statements in $dir/$1.sql against the database, output discarded; sets PISO.
piso() {
  local script="$dir/$1.isql"
  { echo "SET SQL DIALECT 1;"; echo "SET NAMES WIN1252;"; echo "CONNECT '$banco' USER 'SYSDBA' PASSWORD 'masterkey';";
    echo "SET HEADING OFF;"; cat "$dir/$1.sql"; } > "$script"
  local t0 t1
  t0=$(date +%s.%N)
  isql-fb -q -i "$script" > /dev/null 2>&1
  t1=$(date +%s.%N)
  PISO=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
}

printf '\n%-22s %10s %10s %11s %10s %8s\n' "file (30 days)" "ours (s)" "peak (MB)" "statements" "floor (s)" "ours/floor"
for tipo in produtos filiais estoque vendas clientes notas; do
  medir "$tipo" --inicio "$inicio30" --fim "$hoje" --arquivos "$tipo"
  piso "$tipo"
  razao=$(awk -v a="$SEGUNDOS" -v b="$PISO" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.01) }')
  printf '%-22s %10s %10s %11s %10s %8s\n' "$tipo" "$SEGUNDOS" "$PICO_MB" "$COMANDOS" "$PISO" "$razao"
done

medir todos-manual --inicio "$inicio30" --fim "$hoje"
printf '%-22s %10s %10s %11s\n' "all six, manual" "$SEGUNDOS" "$PICO_MB" "$COMANDOS"
cp "$dir/ConfigQuelta.ini" "$dir/ConfigQuelta.ini.orig"
medir todos-automatico --automatico
mv "$dir/ConfigQuelta.ini.orig" "$dir/ConfigQuelta.ini"
printf '%-22s %10s %10s %11s\n' "all six, automatic" "$SEGUNDOS" "$PICO_MB" "$COMANDOS"
echo
echo "Machine: $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB; $(date -u '+%Y-%m-%d %H:%M UTC')"
