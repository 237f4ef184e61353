#!/usr/bin/env bash
# Measures the export on a large generated ERP database, both through the embedded engine and through a private
# Firebird server on 127.0.0.1 (scripts/servidor-firebird.sh, under build/bench/servidor):
# - each of the six files alone: our time, against the floor of isql-fb running the same statements with the
#   output thrown away, embedded and over TCP; the statements sent and our peak memory;
# - whole 30-day runs: embedded (manual and automatic), over TCP, and over TCP through bench/RetardoTcp, a relay
#   that adds a fixed delay each way (with none, then 0.5 ms each way: a 1 ms round trip);
# - the statements of a whole run on a small demo database;
# - with QUELTA_BENCH_ANTIGO=/path/to/bin (a folder holding an older build's GeradorArquivosQuelta_Cli), the
#   same whole run with that program, embedded and over TCP, and the products file alone through the relay.
# The databases are generated once into build/bench/ and kept; the server and the relay are stopped at the end,
# also on error. QUELTA_BENCH_PORTA (default 3055) and the next port are used. Prints tables; figures are never
# asserted.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --bench
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target GeradorArquivosQuelta_Cli GeradorBancoDemo RetardoTcp

dir="$PWD/build/bench"
banco="$dir/erp_grande.fdb"
porta=${QUELTA_BENCH_PORTA:-3055}
porta_retardo=$((porta + 1))
senha=plumbdoor  # SYSDBA's password on the private server (the programs' default)
antigo=${QUELTA_BENCH_ANTIGO:-}
if [[ -n "$antigo" && ! -x "$antigo/GeradorArquivosQuelta_Cli" ]]; then
  echo "QUELTA_BENCH_ANTIGO=$antigo: no GeradorArquivosQuelta_Cli there" >&2
  exit 1
fi
mkdir -p "$dir"
if [[ ! -f "$banco" ]]; then
  echo "Generating the large database (once) ..."
  inicio=$(date +%s)
  ./build/bin/GeradorBancoDemo --banco "$banco" --escala grande --pasta-config "$dir"
  echo "Generation took $(( $(date +%s) - inicio )) s"
fi
demo="$dir/demo"
if [[ ! -f "$demo/erp_demo.fdb" ]]; then
  mkdir -p "$demo"
  ./build/bin/GeradorBancoDemo --banco "$demo/erp_demo.fdb" --escala pequena --pasta-config "$demo" >/dev/null
fi
mkdir -p "$dir/saida" "$demo/saida"

# The server, and the relay in front of it; both go when this script ends, however it ends.
servidor="$dir/servidor"
retardo_pid=""
encerrar() {
  if [[ -n "$retardo_pid" ]]; then kill "$retardo_pid" 2>/dev/null || true; fi
  bash scripts/servidor-firebird.sh parar "$servidor" >/dev/null 2>&1 || true
}
trap encerrar EXIT
bash scripts/servidor-firebird.sh iniciar "$servidor" "$porta" $$

# Starts the relay with `atraso` microseconds each way (replacing one already running).
iniciar_retardo() {
  if [[ -n "$retardo_pid" ]]; then kill "$retardo_pid" 2>/dev/null || true; wait "$retardo_pid" 2>/dev/null || true; fi
  ./build/bin/RetardoTcp "$porta_retardo" "$porta" "$1" > "$dir/retardo.out" 2>&1 &
  retardo_pid=$!
  for _ in $(seq 50); do
    grep -q pronto "$dir/retardo.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the relay did not start: $(cat "$dir/retardo.out")" >&2
  exit 1
}

# A settings folder `$1` like the generated one, whose connection file names database location `$2`.
pasta_conexao() {
  mkdir -p "$1"
  cp "$dir/ConfigQuelta.ini" "$1/ConfigQuelta.ini"
  printf '%s\r\n' "$2" > "$1/Caminho.Dir"
}
tcp="$dir/tcp"
pasta_conexao "$tcp" "127.0.0.1/$porta:$banco"
retardo="$dir/retardo"
pasta_conexao "$retardo" "127.0.0.1/$porta_retardo:$banco"

cli="$PWD/build/bin/GeradorArquivosQuelta_Cli"
hoje=$(date +%d/%m/%Y)
inicio30=$(date -d '-30 days' +%d/%m/%Y)

# Runs program `$3` once with settings folder `$2`; sets SEGUNDOS, PICO_MB and COMANDOS; the statements it
# sent go to $dir/$1.sql.
medir() {
  local nome=$1 pasta=$2 programa=$3; shift 3
  local log="$dir/$nome.sql" medidas="$dir/$nome.time"
  rm -f "$log"
  QUELTA_REGISTRO_SQL="$log" /usr/bin/time -f '%e %M' -o "$medidas" "$programa" --pasta "$pasta" "$@" >/dev/null
  read -r SEGUNDOS kb < "$medidas"
  PICO_MB=$(( kb / 1024 ))
  COMANDOS=$(grep -c ';$' "$log" 2>/dev/null || echo "?")
}

# isql-fb running the statements in $dir/$1.sql against database location `$2`, output discarded; sets PISO.
piso() {
  local script="$dir/$1.isql"
  { echo "SET SQL DIALECT 1;"; echo "SET NAMES WIN1252;"; echo "CONNECT '$2' USER 'SYSDBA' PASSWORD '$senha';";
    echo "SET HEADING OFF;"; cat "$dir/$1.sql"; } > "$script"
  local t0 t1
  t0=$(date +%s.%N)
  isql-fb -q -bail -i "$script" > /dev/null 2> "$dir/$1.isql.err" ||
    { echo "isql-fb failed on $script: $(head -5 "$dir/$1.isql.err")" >&2; exit 1; }
  t1=$(date +%s.%N)
  PISO=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
}

razao() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 <= 0) print "-"; else printf "%.2f", a / b }'; }

printf '\nEach file alone, last 30 days (embedded engine, then TCP to 127.0.0.1:%s)\n' "$porta"
printf '%-10s %9s %9s %7s | %9s %9s %7s | %9s %10s\n' "file" "emb (s)" "floor" "ratio" "tcp (s)" "floor" "ratio" \
  "peak (MB)" "statements"
soma_piso_tcp=0
for tipo in produtos filiais estoque vendas clientes notas; do
  medir "$tipo" "$dir" "$cli" --inicio "$inicio30" --fim "$hoje" --arquivos "$tipo"
  emb=$SEGUNDOS
  piso "$tipo" "$banco"
  piso_emb=$PISO
  medir "$tipo-tcp" "$tcp" "$cli" --inicio "$inicio30" --fim "$hoje" --arquivos "$tipo"
  piso "$tipo-tcp" "127.0.0.1/$porta:$banco"
  soma_piso_tcp=$(awk -v a="$soma_piso_tcp" -v b="$PISO" 'BEGIN { printf "%.2f", a + b }')
  printf '%-10s %9s %9s %7s | %9s %9s %7s | %9s %10s\n' "$tipo" "$emb" "$piso_emb" "$(razao "$emb" "$piso_emb")" \
    "$SEGUNDOS" "$PISO" "$(razao "$SEGUNDOS" "$PISO")" "$PICO_MB" "$COMANDOS"
done

printf '\nAll six, last 30 days\n'
printf '%-34s %9s %10s %11s\n' "run" "time (s)" "peak (MB)" "statements"
linha() { printf '%-34s %9s %10s %11s\n' "$1" "$SEGUNDOS" "$PICO_MB" "$COMANDOS"; }
medir todos-manual "$dir" "$cli" --inicio "$inicio30" --fim "$hoje"
linha "manual, embedded"
cp "$dir/ConfigQuelta.ini" "$dir/ConfigQuelta.ini.orig"
medir todos-automatico "$dir" "$cli" --automatico
mv "$dir/ConfigQuelta.ini.orig" "$dir/ConfigQuelta.ini"
linha "automatic, embedded"
somas() { (cd "$dir/saida" && sha256sum QLT_*.txt); }
somas > "$dir/todos-manual.sha256"
medir todos-tcp "$tcp" "$cli" --inicio "$inicio30" --fim "$hoje"
tcp_s=$SEGUNDOS
linha "manual, TCP"
somas | cmp -s - "$dir/todos-manual.sha256" || echo "  (the files written over TCP DIFFER from the embedded run's)"
# The client's messages the relay passed on (about the round trips of the run).
mensagens() { sleep 0.5; awk '/^ligação:/ { s += $2 } END { print s + 0 }' "$dir/retardo.out"; }
iniciar_retardo 0
medir todos-retardo0 "$retardo" "$cli" --inicio "$inicio30" --fim "$hoje"
retardo0_s=$SEGUNDOS
linha "manual, TCP via relay, +0 ms"
iniciar_retardo 500
medir todos-retardo1 "$retardo" "$cli" --inicio "$inicio30" --fim "$hoje"
retardo1_s=$SEGUNDOS
linha "manual, TCP via relay, +1 ms/trip"
idas=$(mensagens)
medir demo-manual "$demo" "$cli" --inicio "$inicio30" --fim "$hoje"
linha "manual, embedded, demo database"
if [[ -n "$antigo" ]]; then
  medir antigo-manual "$dir" "$antigo/GeradorArquivosQuelta_Cli" --inicio "$inicio30" --fim "$hoje"
  antigo_emb=$SEGUNDOS
  linha "old program: manual, embedded"
  medir antigo-tcp "$tcp" "$antigo/GeradorArquivosQuelta_Cli" --inicio "$inicio30" --fim "$hoje"
  antigo_tcp=$SEGUNDOS
  linha "old program: manual, TCP"
  # The whole old run through the relay would take many minutes (one round trip per statement): one file.
  medir produtos-retardo1 "$retardo" "$cli" --inicio "$inicio30" --fim "$hoje" --arquivos produtos
  linha "produtos alone, TCP +1 ms/trip"
  novo_produtos1=$SEGUNDOS
  medir antigo-produtos-retardo1 "$retardo" "$antigo/GeradorArquivosQuelta_Cli" --inicio "$inicio30" \
    --fim "$hoje" --arquivos produtos
  linha "old program: produtos, TCP +1 ms"
  antigo_produtos1=$SEGUNDOS
fi

printf '\nWhole run over TCP / sum of the per-file TCP floors (%s s): %s\n' "$soma_piso_tcp" \
  "$(razao "$tcp_s" "$soma_piso_tcp")"
printf 'Through the relay: +1 ms round trip / +0 ms: %s (direct TCP / relay +0 ms: %s); the run sent %s messages\n' \
  "$(razao "$retardo1_s" "$retardo0_s")" "$(razao "$tcp_s" "$retardo0_s")" "$idas"
if [[ -n "$antigo" ]]; then
  printf 'Old / new, whole manual run: embedded %s, TCP %s; produtos alone at +1 ms per round trip: %s\n' \
    "$(razao "$antigo_emb" "$(awk '{print $1}' "$dir/todos-manual.time")")" "$(razao "$antigo_tcp" "$tcp_s")" \
    "$(razao "$antigo_produtos1" "$novo_produtos1")"
fi
echo
echo "Machine: $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB, load $(cut -d' ' -f1-3 /proc/loadavg);" \
  "$(date -u '+%Y-%m-%d %H:%M UTC')"
