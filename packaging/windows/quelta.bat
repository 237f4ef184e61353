@echo off
rem Instala o serviço Gerador Arquivos Quelta (se ainda não estiver instalado) e o inicia.
rem Fica na pasta dos programas; a janela o executa ao salvar as configurações quando não há serviço
rem instalado. Precisa ser executado como administrador.
setlocal
set SERVICO=GeradorArquivosQueltaServico
sc query %SERVICO% >nul 2>&1
if errorlevel 1 (
  "%~dp0GeradorArquivosQuelta_Servico.exe" /INSTALL /SILENT
  if errorlevel 1 exit /b 1
)
sc query %SERVICO% | find "RUNNING" >nul
if errorlevel 1 (
  sc start %SERVICO% >nul
  if errorlevel 1 (
    echo Nao foi possivel iniciar o servico %SERVICO%. 1>&2
    exit /b 1
  )
)
exit /b 0
