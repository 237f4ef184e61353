#!/usr/bin/env bash
# The whole export on Windows, from the zip as an administrator gets it: unpacked under wine into a folder whose
# name has accents and spaces, with nothing added but the settings, the Windows command line exports the demo
# database through the private Firebird server with the fbclient.dll and sqlite3.dll the zip carries; its six
# files must be byte-identical to the Linux command line's on the same database and dates, the Windows
# `--validar` must accept them, and `--testar-conexao` must name the zip's own client.
#
#   tests/windows/exportacao-demo.sh WIN_DIR LINUX_DIR SERVIDOR PASTA_BANCOS
#
# WIN_DIR holds the zip (cpack). SERVIDOR is "127.0.0.1/PORTA" of a running server whose SYSDBA password is
# SENHA_SERVIDOR (default: the programs' own); PASTA_BANCOS a folder the server and wine (as drive Z:) both see.
# The demo database is made there once by LINUX_DIR's generator. Prints one line per check and
# "N passed, M failed"; exit 0 when all pass.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
win_dir=$(cd "$1" && pwd)
linux_dir=$(cd "$2" && pwd)
servidor=$3
bancos=$(mkdir -p "$4" && cd "$4" && pwd)
senha=${SENHA_SERVIDOR:-plumbdoor}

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

zip=$(ls "$win_dir"/GeradorArquivosQuelta-*-windows-x64.zip 2>/dev/null | head -1)
[[ -n "$zip" ]] || { echo "nenhum zip em $win_dir (cpack -G ZIP)"; exit 1; }
instalacao="$trabalho/Distribuição São João"
mkdir -p "$instalacao" "$trabalho/linux/saida" "$trabalho/linux-config"
unzip -q "$zip" -d "$instalacao"
programas=$(ls -d "$instalacao"/GeradorArquivosQuelta-*)
printf '%s\nCAMINHOARQUIVOS=%s/\n' "$configuracao" "$trabalho/linux/saida" > "$trabalho/linux-config/ConfigQuelta.ini"
printf '%s\nCAMINHOARQUIVOS=%s\\saida\\\n' "$configuracao" "$(windows "$programas")" | sed 's/$/\r/' \
  > "$programas/ConfigQuelta.ini"
mkdir -p "$programas/saida"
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
  grep -qF "Biblioteca cliente: $(windows "$programas")\\fbclient.dll (WI-V" "$trabalho/testar.log"

depois=$(cd "$programas" && ls -A | sort)
# The runs add their export folder, the history and the lock; nothing else was needed beside the programs.
extras=$(comm -13 <(echo "$antes") <(echo "$depois") | grep -v -x -e HistoricoQuelta.db \
         -e 'HistoricoQuelta.db-.*' -e GeradorArquivosQuelta.lock || true)
verificar "nada foi acrescentado à pasta do zip além das configurações" test -z "$extras"

if ((falharam > 0)); then
  for log in linux windows validar testar; do echo "--- $log.log"; cat "$trabalho/$log.log"; done
fi
echo "exportação pelo Windows: $passaram passed, $falharam failed"
((falharam == 0))
