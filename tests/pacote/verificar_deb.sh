#!/usr/bin/env bash
# Builds the Debian package of a Linux build folder (cpack) and checks it in a scratch root, without installing
# it: its control fields, its files (dpkg -x), its maintainer scripts (dpkg -e) run against the scratch root, and
# the packaged quelta.sh installing the packaged service with a fake systemctl.
set -euo pipefail
build=$(cd "$1" && pwd)
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
falhas=0
falhar() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

(cd "$build" && cpack -G DEB -B "$raiz/pacote" >/dev/null)
deb=$(ls "$raiz"/pacote/*.deb)
echo "pacote: $(basename "$deb")"

campos=$(dpkg-deb -f "$deb" Package Version Architecture Depends)
grep -qx "Package: gerador-arquivos-quelta" <<<"$campos" || falhar "nome do pacote: $campos"
grep -q "^Depends:.*libfbclient2" <<<"$campos" || falhar "sem dependência do cliente do Firebird: $campos"

dpkg -x "$deb" "$raiz/sistema"
pasta=opt/gerador-arquivos-quelta
esperados="$pasta/GeradorArquivosQuelta_Cli $pasta/GeradorArquivosQuelta_Servico $pasta/quelta.sh $pasta/servico-pacote.sh"
[[ -e $build/bin/GeradorArquivosQuelta_Desktop ]] && esperados+=" $pasta/GeradorArquivosQuelta_Desktop"
for f in $esperados; do
  [[ -f $raiz/sistema/$f && -x $raiz/sistema/$f ]] || falhar "falta o executável $f"
done
achados=$(cd "$raiz/sistema" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
[[ $achados == "$(tr ' ' '\n' <<<"$esperados" | sort | tr '\n' ' ')" ]] || falhar "arquivos a mais ou a menos: $achados"

dpkg -e "$deb" "$raiz/controle"
for s in postinst prerm postrm; do
  [[ -x $raiz/controle/$s ]] || falhar "falta o script $s"
  sh -n "$raiz/controle/$s" || falhar "script $s inválido"
done
grep -q 'servico-pacote.sh" instalar' "$raiz/controle/postinst" || falhar "postinst não instala o serviço com o usuário dele"
DPKG_ROOT="$raiz/sistema" sh "$raiz/controle/postinst" configure || falhar "postinst configure"

# quelta.sh installs the service (its unit written where QUELTA_PASTA_SYSTEMD says) and starts it.
mkdir -p "$raiz/bin" "$raiz/sistema/etc/systemd/system/multi-user.target.wants"
cat >"$raiz/bin/systemctl" <<FIM
#!/bin/sh
echo "\$*" >>"$raiz/systemctl.log"
[ "\$1" = cat ] && [ ! -e "$raiz/sistema/etc/systemd/system/\$2" ] && exit 1
exit 0
FIM
chmod +x "$raiz/bin/systemctl"
PATH="$raiz/bin:$PATH" QUELTA_PASTA_SYSTEMD="$raiz/sistema/etc/systemd/system" QUELTA_USUARIO_SERVICO=nobody \
  QUELTA_SYSTEMCTL="$raiz/bin/systemctl" "$raiz/sistema/$pasta/quelta.sh" || falhar "quelta.sh terminou com erro"
unidade=$raiz/sistema/etc/systemd/system/GeradorArquivosQueltaServico.service
grep -qx "ExecStart=$raiz/sistema/$pasta/GeradorArquivosQuelta_Servico" "$unidade" 2>/dev/null ||
  falhar "quelta.sh não instalou a unidade do programa do pacote"
[[ $(tr '\n' ';' <"$raiz/systemctl.log") == "cat GeradorArquivosQueltaServico.service;daemon-reload;enable GeradorArquivosQueltaServico.service;restart GeradorArquivosQueltaServico.service;" ]] ||
  falhar "chamadas do systemctl: $(tr '\n' ';' <"$raiz/systemctl.log")"

# Removing the package removes that unit (and its enablement link); with none, nothing fails.
ln -s "$unidade" "$raiz/sistema/etc/systemd/system/multi-user.target.wants/GeradorArquivosQueltaServico.service"
DPKG_ROOT="$raiz/sistema" sh "$raiz/controle/prerm" remove || falhar "prerm remove"
[[ ! -e $unidade && ! -L $raiz/sistema/etc/systemd/system/multi-user.target.wants/GeradorArquivosQueltaServico.service ]] ||
  falhar "prerm deixou a unidade do serviço"
DPKG_ROOT="$raiz/sistema" sh "$raiz/controle/prerm" remove || falhar "prerm remove sem unidade"
DPKG_ROOT="$raiz/sistema" sh "$raiz/controle/postrm" purge || falhar "postrm purge"

if ((falhas)); then
  echo "$falhas falha(s)"
  exit 1
fi
echo "pacote verificado"
