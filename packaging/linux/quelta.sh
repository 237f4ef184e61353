#!/bin/sh
# Instala o serviço Gerador Arquivos Quelta (se ainda não estiver instalado) e o inicia. Fica na pasta dos
# programas; a janela o executa ao salvar as configurações quando não há serviço instalado. Precisa de root.
set -e
pasta=$(dirname "$(readlink -f "$0")")
unidade=GeradorArquivosQueltaServico.service

# The service runs as its own system user ("quelta", made by the package; QUELTA_USUARIO_SERVICO names another).
usuario=${QUELTA_USUARIO_SERVICO:-quelta}
if ! systemctl cat "$unidade" >/dev/null 2>&1; then
    "$pasta/GeradorArquivosQuelta_Servico" /INSTALL "/USUARIO=$usuario" /SILENT
fi
systemctl restart "$unidade"
