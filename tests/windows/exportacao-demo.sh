#!/usr/bin/env bash
# The whole export on Windows: the Windows command line, run under wine from a folder of its own whose name has
# accents and spaces (the program with the fbclient.dll and sqlite3.dll the build ships, nothing else), exports
# the demo database through the private Firebird server; its six files must be byte-identical to the Linux
# command line's on the same database and dates, and the Windows `--validar` must accept them.
#
#   tests/windows/exportacao-demo.sh WIN_DIR LINUX_DIR SERVIDOR PASTA_BANCOS
#
# SERVIDOR is "127.0.0.1/PORTA" of a running server whose SYSDBA password is SENHA_SERVIDOR (default
# masterkey); PASTA_BANCOS a folder the server and wine (as drive Z:) both see. The demo database is made there
# once by LINUX_DIR's generator. Prints one line per check and "N passed, M failed"; exit 0 when all pass.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
win_dir=$(cd "$1" && pwd)
linux_dir=$(cd "$2" && pwd)
servidor=$3
bancos=$(mkdir -p "$4" && cd "$4" && pwd)
senha=${SENHA_SERVIDOR:-masterkey}

passaram=0
falharam=0
verificar() {  # NAME COMMAND...
  local nome=$1; shift
  if "$@"; then echo "ok: $nome"; passaram=$((passaram + 1)); else echo "FALHOU: $nome"; falharam=$((falharam + 1)); fi
}
# A Linux path as wine sees it.
windows() { printf 'Z:%s' "${1//\//\\}"; }

trabalho="$win_dir/exportacao-demo"
rm -rf "$trabalho" && mkdir -p "$trabalho"
# The demo database and its settings, made once in the server's folder by the Linux generator.
demo="$bancos/demo"
if [[ ! -f "$demo/erp_demo.fdb" ]]; then
  rm -rf "$demo.novo" && mkdir -p "$demo.novo"
  "$linux_dir/bin/GeradorBancoDemo" --banco "$demo.novo/erp_demo.fdb" --escala pequena --pasta-config "$demo.novo" \
    > "$trabalho/gerador.log" 2>&1 || { cat "$trabalho/gerador.log"; exit 1; }
  mv "$demo.novo" "$demo"
fi
banco="$demo/erp_demo.fdb"
configuracao=$(grep -v '^CAMINHOARQUIVOS=' "$demo/ConfigQuelta.ini" | tr -d '\r')

programas="$trabalho/Distribuição São João/Gerador"
mkdir -p "$programas" "$trabalho/linux/saida" "$trabalho/linux-config"
cp "$win_dir/bin/GeradorArquivosQuelta_Cli.exe" "$win_dir/bin/fbclient.dll" "$win_dir/bin/sqlite3.dll" "$programas/"
mkdir -p "$programas/saida"
printf '%s\nCAMINHOARQUIVOS=%s/\n' "$configuracao" "$trabalho/linux/saida" > "$trabalho/linux-config/ConfigQuelta.ini"
printf '%s\nCAMINHOARQUIVOS=%s\\saida\\\n' "$configuracao" "$(windows "$programas")" | sed 's/$/\r/' \
  > "$programas/ConfigQuelta.ini"
antes=$(cd "$programas" && ls -A | sort)

export CAMINHOBANCOCORVANE="$servidor:$banco" USUARIOBANCOCORVANE=SYSDBA SENHABANCOCORVANE="$senha"
fim=$(date +%d/%m/%Y)
inicio=$(date -d '-30 days' +%d/%m/%Y)
datas=(--inicio "$inicio" --fim "$fim" --data "$fim")

"$linux_dir/bin/GeradorArquivosQuelta_Cli" --pasta "$trabalho/linux-config" "${datas[@]}" > "$trabalho/linux.log" 2>&1
verificar "a linha de comando do Linux exporta pelo servidor" test $? -eq 0 -a "$(ls "$trabalho/linux/saida" | wc -l)" -eq 6

wine_cli() { LANG=C.UTF-8 "$raiz/scripts/wine.sh" "$programas/GeradorArquivosQuelta_Cli.exe" "$@"; }
(cd "$programas" && wine_cli "${datas[@]}") > "$trabalho/windows.log" 2>&1
verificar "a linha de comando do Windows exporta pelo servidor" test $? -eq 0

for arquivo in "$trabalho"/linux/saida/QLT_*.txt; do
  nome=$(basename "$arquivo")
  verificar "$nome idêntico nos dois sistemas" cmp -s "$arquivo" "$programas/saida/$nome"
done

(cd "$programas" && wine_cli --validar saida/QLT_*.txt) > "$trabalho/validar.log" 2>&1
verificar "--validar do Windows aceita os seis arquivos" test $? -eq 0

(cd "$programas" && wine_cli --testar-conexao) > "$trabalho/testar.log" 2>&1
verificar "--testar-conexao conecta e nomeia o cliente que acompanha o programa" \
  grep -q "Biblioteca cliente: $(windows "$programas" | sed 's/[\\.]/\\&/g')\\\\fbclient\.dll (WI-V3\.0" \
  "$trabalho/testar.log"

depois=$(cd "$programas" && ls -A | sort)
# The run adds its export folder's files, its history and its lock; no other file is needed beside the program.
extras=$(comm -13 <(echo "$antes") <(echo "$depois") | grep -v -x -e HistoricoQuelta.db -e 'HistoricoQuelta.db-.*' \
         -e GeradorArquivosQuelta.lock || true)
verificar "nada além do programa, das duas bibliotecas e das configurações na pasta" test -z "$extras"

if ((falharam > 0)); then
  for log in linux windows validar testar; do echo "--- $log.log"; cat "$trabalho/$log.log"; done
fi
echo "exportação pelo Windows: $passaram passed, $falharam failed"
((falharam == 0))
