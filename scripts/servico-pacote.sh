#!/bin/sh
# What a Debian package's maintainer scripts run for the service (as root):
#
#   postinst configure:  scripts/servico-pacote.sh instalar PASTA
#   prerm remove:        scripts/servico-pacote.sh remover PASTA
#
# PASTA is the folder of the programs and ConfigQuelta.ini. "instalar" creates the system user "quelta" when it
# is missing (a system account with its own group, no home, no login shell), gives it the folder (only the
# folder itself: the service writes ConfigQuelta.ini, its run lock and its history there; the programs stay
# root's), then writes and enables the service's unit to run as that user. "remover" disables and removes the
# unit; the user and the folder stay, as they may hold the distributor's data. Neither starts or stops the
# service: that is the package's deb-systemd-invoke. QUELTA_USUARIO_SERVICO names another account (tests).
set -eu

usuario=${QUELTA_USUARIO_SERVICO:-quelta}
acao=${1:-}
pasta=${2:-}
if [ -z "$acao" ] || [ -z "$pasta" ] || [ ! -d "$pasta" ]; then
  echo "uso: $0 instalar|remover PASTA" >&2
  exit 2
fi
programa="$pasta/GeradorArquivosQuelta_Servico"

case "$acao" in
  instalar)
    if ! getent passwd "$usuario" >/dev/null; then
      useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        --comment "Gerador Arquivos Quelta" "$usuario"
    fi
    chown "$usuario:$usuario" "$pasta"
    "$programa" /INSTALL "/USUARIO=$usuario" /SILENT
    ;;
  remover)
    # A unit already gone (or never written) must not stop the package's removal.
    "$programa" /UNINSTALL /SILENT || true
    ;;
  *)
    echo "uso: $0 instalar|remover PASTA" >&2
    exit 2
    ;;
esac
