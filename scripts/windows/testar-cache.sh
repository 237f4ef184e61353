#!/usr/bin/env bash
# Checks the cache of comum.sh (em_cache) with a stand-in build that takes no compiler: a first run builds and
# prints the file's path last, a second finds it without building, a changed recipe builds again, two runs at
# once build once, a killed build leaves nothing that looks finished (and the next run clears its remains), and a
# failed build leaves its log and no folder. Runs in a scratch cache; prints "N passed, N failed".
set -uo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
export QUELTA_CACHE=$raiz/cache CONTAGEM=$raiz/contagem RECEITA=$raiz/receita AQUI=$aqui
cache=$QUELTA_CACHE/windows
pasta=$cache/falso-1_2.0-1  # the version's epoch colon becomes '_'
echo "passo 1" >"$RECEITA"

cat >"$raiz/falso.sh" <<'EOF'
set -euo pipefail
source "$AQUI/comum.sh"
construir() {
  echo x >>"$CONTAGEM"
  if [[ -n ${FALHAR:-} ]]; then registrar sh -c 'echo "the step failed"; exit 3'; fi
  sleep "${DEMORA:-0}"
  echo dll >"$resultado/falso.dll"
}
em_cache falso 1:2.0-1 falso.dll "$(receita "falso 1:2.0-1" -- "$RECEITA")" construir
EOF

passou=0
falhou=0
verificar() {  # NAME CONDITION...
  local nome=$1
  shift
  if "$@"; then passou=$((passou + 1)); else falhou=$((falhou + 1)); echo "FALHA: $nome: $*" >&2; fi
}
construcoes() { [[ -f $CONTAGEM ]] && wc -l <"$CONTAGEM" || echo 0; }
nao() { ! "$@"; }
restos() { compgen -G "$cache/.falso-*" >/dev/null; }
rodar() { bash "$raiz/falso.sh" 2>>"$raiz/erros"; }

saida=$(rodar)
verificar "first run builds" test "$(construcoes)" = 1
verificar "first run prints the path last" test "$(tail -n1 <<<"$saida")" = "$pasta/falso.dll"
verificar "first run leaves the file and its record" test -f "$pasta/falso.dll" -a -f "$pasta/receita.txt"
verificar "first run leaves no temporary folder" nao restos

saida=$(rodar)
verificar "second run finds it" test "$(construcoes)" = 1 -a "$saida" = "$pasta/falso.dll"

echo "passo 2" >"$RECEITA"
saida=$(rodar)
verificar "a changed recipe builds again" test "$(construcoes)" = 2 -a "$saida" = "$pasta/falso.dll"
verificar "the record names the new recipe" grep -q "$(sha256sum <"$RECEITA" | cut -c1-16)" "$pasta/receita.txt"

rm -rf "$pasta"
DEMORA=2 bash "$raiz/falso.sh" >"$raiz/a" 2>"$raiz/a.err" &
a=$!
sleep 0.5
DEMORA=2 bash "$raiz/falso.sh" >"$raiz/b" 2>"$raiz/b.err" &
b=$!
wait $a
status_a=$?
wait $b
status_b=$?
verificar "two runs at once both succeed" test $status_a = 0 -a $status_b = 0
verificar "two runs at once build once" test "$(construcoes)" = 3
verificar "two runs at once print the same path" test "$(<"$raiz/a")" = "$pasta/falso.dll" -a "$(<"$raiz/b")" = "$pasta/falso.dll"
verificar "the second run says it waits" grep -q "waiting" "$raiz/b.err"

rm -rf "$pasta"
DEMORA=60 setsid bash "$raiz/falso.sh" >/dev/null 2>&1 &
morto=$!
for _ in $(seq 100); do [[ $(construcoes) == 4 ]] && break; sleep 0.1; done
kill -9 -- -"$morto"
wait "$morto" 2>/dev/null
verificar "a killed build leaves no folder" test ! -e "$pasta"
verificar "a killed build leaves its temporary folder" restos
saida=$(rodar)
verificar "after a killed build the next run builds" test "$(construcoes)" = 5 -a "$saida" = "$pasta/falso.dll"
verificar "the next run clears a killed build's remains" nao restos

rm -rf "$pasta"
FALHAR=1 bash "$raiz/falso.sh" >/dev/null 2>&1
verificar "a failed build fails" test $? != 0
verificar "a failed build leaves no folder" test ! -e "$pasta"
verificar "a failed build keeps its log" grep -q "the step failed" "$cache/falso-falha.log"
verificar "a failed build leaves no temporary folder" nao restos

echo "$passou passed, $falhou failed"
((falhou == 0))
