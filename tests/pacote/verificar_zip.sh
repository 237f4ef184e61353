#!/usr/bin/env bash
# Checks the Windows zip: its files, the client libraries' exports and every program's and library's imports, the
# text files' encodings and line ends, and quelta.bat under wine installing and starting the packaged service
# (which creates the sample settings' accented output folder), which the packaged program then stops and removes.
set -euo pipefail
zip=$(readlink -f "$1")
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
falhas=0
falhar() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }
wine_() { "$(dirname "$0")/../../scripts/wine.sh" "$@"; }

(cd "$raiz" && unzip -q "$zip")
pasta=$(ls -d "$raiz"/*/)
pasta=${pasta%/}
achados=$(cd "$pasta" && ls | LC_ALL=C sort | tr '\n' ' ')
[[ $achados == "ConfigQuelta.ini GeradorArquivosQuelta_Cli.exe GeradorArquivosQuelta_Servico.exe LEIA-ME.txt fbclient.dll quelta.bat sqlite3.dll " ]] ||
  falhar "arquivos do zip: $achados"
# The client libraries beside the programs: each the right one, and needing nothing that Windows lacks (a MinGW
# runtime DLL, zlib, ICU).
for dll_funcao in fbclient.dll:fb_get_master_interface sqlite3.dll:sqlite3_open_v2; do
  dll=${dll_funcao%%:*}
  if [[ -f $pasta/$dll ]]; then
    x86_64-w64-mingw32-objdump -p "$pasta/$dll" | grep "\] ${dll_funcao#*:}\$" >/dev/null ||
      falhar "$dll não exporta ${dll_funcao#*:}"
  fi
done
if ! fora=$(bash "$(dirname "$0")/../../scripts/windows/dlls-do-sistema.sh" "$pasta"/*.dll "$pasta"/*.exe); then
  falhar "importações que não são do Windows: $fora"
fi
for f in quelta.bat ConfigQuelta.ini LEIA-ME.txt; do
  [[ $(grep -c $'\r$' "$pasta/$f") == $(wc -l <"$pasta/$f") ]] || falhar "$f sem CR LF em todas as linhas"
done
grep -q $'CAMINHOARQUIVOS=C:\\\\Quelta\\\\Exporta\xe7\xe3o\\\\\r' "$pasta/ConfigQuelta.ini" ||
  falhar "ConfigQuelta.ini não está em Windows-1252"
grep -q "fbclient.dll" "$pasta/LEIA-ME.txt" || falhar "o LEIA-ME não fala do cliente do Firebird"

windows="Z:${pasta//\//\\}"
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$0")/../.." && pwd)/build-win/wine}
wine_ cmd /c "$windows\\quelta.bat" || falhar "quelta.bat terminou com erro"
wine_ sc query GeradorArquivosQueltaServico | grep -q RUNNING || falhar "o serviço não está rodando"
[[ -d "$WINEPREFIX/drive_c/Quelta/Exportação" ]] || falhar "o serviço não criou a pasta de saída"
wine_ "$windows\\GeradorArquivosQuelta_Servico.exe" /UNINSTALL /SILENT || falhar "/UNINSTALL terminou com erro"
if wine_ sc query GeradorArquivosQueltaServico >/dev/null 2>&1; then falhar "o serviço continua instalado"; fi
rm -rf "$WINEPREFIX/drive_c/Quelta"

if ((falhas)); then
  echo "$falhas falha(s)"
  exit 1
fi
echo "zip verificado"
