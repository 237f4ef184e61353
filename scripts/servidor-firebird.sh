#!/usr/bin/env bash
# A private Firebird 3 server for the benchmark and the tests: listens on 127.0.0.1 only, on its own port, with
# its own root folder, lock folder and security database under DIR, and never touches an installed server.
#
#   scripts/servidor-firebird.sh iniciar DIR PORTA [PID_DONO]   starts it (or finds it already running there)
#   scripts/servidor-firebird.sh parar DIR                      stops it, if running
#   scripts/servidor-firebird.sh programa                       prints the server program it would run
#
# With PID_DONO the server is also killed once that process ends (a test that dies cannot leave it behind).
# SYSDBA's password is QUELTA_SENHA_SERVIDOR, or the programs' default one, so that a Caminho.Dir naming
# "127.0.0.1/PORTA:/path/db.fdb" reaches it as it is. The server program is QUELTA_SERVIDOR_FIREBIRD, else
# /usr/sbin/firebird (Debian's firebird3.0-server), else the copy install-deps.sh unpacks into
# build/servidor-firebird (no system service). Its output is DIR/firebird.out; its log goes where Debian's build
# of the engine puts every engine's log (/var/log/firebird). Exit codes: 0 done, 1 failure, 2 usage, 3 no server
# program.
set -euo pipefail

raiz_repo=$(cd "$(dirname "$0")/.." && pwd)
biblioteca=/usr/lib/x86_64-linux-gnu/firebird/3.0
senha=${QUELTA_SENHA_SERVIDOR:-plumbdoor}

falhar() { echo "servidor-firebird: $*" >&2; exit 1; }
uso() { echo "uso: $0 iniciar DIR PORTA [PID_DONO] | parar DIR | programa" >&2; exit 2; }

programa() {
  local candidato
  for candidato in "${QUELTA_SERVIDOR_FIREBIRD:-}" /usr/sbin/firebird \
                   "$raiz_repo/build/servidor-firebird/usr/sbin/firebird"; do
    if [[ -n "$candidato" && -x "$candidato" ]]; then echo "$candidato"; return 0; fi
  done
  echo "servidor-firebird: programa do servidor não encontrado (/usr/sbin/firebird do pacote firebird3.0-server," \
       "ou build/servidor-firebird: bash scripts/install-deps.sh)" >&2
  exit 3
}

# True when something accepts connections on 127.0.0.1:$1.
porta_responde() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The pid in DIR/firebird.pid when that process is still this server; nothing otherwise.
pid_vivo() {
  local dir=$1 pid
  [[ -f "$dir/firebird.pid" ]] || return 0
  pid=$(<"$dir/firebird.pid")
  if [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null &&
     tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "FIREBIRD=$dir/raiz"; then
    echo "$pid"
  fi
}

# The root folder: configuration, links to the installed plugins and messages, the character sets, and a
# security database of its own holding SYSDBA with the password above (made once, by the embedded engine).
preparar() {
  local dir=$1 porta=$2
  mkdir -p "$dir/raiz" "$dir/trava"
  [[ -d "$biblioteca/plugins" ]] || falhar "$biblioteca/plugins não existe (pacote firebird3.0-server-core)"
  local item
  for item in plugins firebird.msg plugins.conf; do
    ln -sfn "$biblioteca/$item" "$dir/raiz/$item"
  done
  # The character sets are copied: the engine finds a module it loaded through a link under the link's target
  # and then not under the name it looks for (WIN1252 would be "not defined").
  rm -rf "$dir/raiz/intl"
  mkdir "$dir/raiz/intl"
  cp -L "$biblioteca"/intl/* "$dir/raiz/intl/"
  if [[ ! -f "$dir/raiz/security3.fdb" ]]; then
    # Made under another name, which the configuration names meanwhile, so that a failure leaves nothing.
    configurar "$dir" "$porta" "$dir/raiz/security3.fdb.novo"
    rm -f "$dir/raiz/security3.fdb.novo"
    local sql=${senha//\'/\'\'}
    printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
      "$dir/raiz/security3.fdb.novo" "$sql" |
      FIREBIRD="$dir/raiz" FIREBIRD_LOCK="$dir/trava" isql-fb -q -bail -user SYSDBA > "$dir/seguranca.log" 2>&1 ||
      { rm -f "$dir/raiz/security3.fdb.novo"; falhar "não foi possível criar a base de segurança: $(cat "$dir/seguranca.log")"; }
    mv "$dir/raiz/security3.fdb.novo" "$dir/raiz/security3.fdb"
  fi
  configurar "$dir" "$porta" "$dir/raiz/security3.fdb"
}

configurar() {
  cat > "$1/raiz/firebird.conf" <<EOF
# Written by scripts/servidor-firebird.sh
RemoteServicePort = $2
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $3
EOF
}

iniciar() {
  local dir porta=$2 dono=${3:-}
  [[ "$porta" =~ ^[0-9]+$ ]] || uso
  mkdir -p "$1"
  dir=$(cd "$1" && pwd)
  local servidor
  servidor=$(programa)

  local pid
  pid=$(pid_vivo "$dir")
  if [[ -n "$pid" ]]; then
    grep -qx "RemoteServicePort = $porta" "$dir/raiz/firebird.conf" ||
      falhar "o servidor de $dir (pid $pid) já escuta em outra porta; pare-o antes"
    porta_responde "$porta" && { echo "servidor já em execução: pid $pid, 127.0.0.1:$porta"; return 0; }
    falhar "o servidor de $dir (pid $pid) não responde em 127.0.0.1:$porta"
  fi
  rm -f "$dir/firebird.pid"
  porta_responde "$porta" && falhar "a porta 127.0.0.1:$porta já está em uso por outro programa"

  preparar "$dir" "$porta"
  # Its own session, so that a terminal's Ctrl-C does not reach it; output kept for a failure.
  FIREBIRD="$dir/raiz" FIREBIRD_LOCK="$dir/trava" setsid "$servidor" < /dev/null > "$dir/firebird.out" 2>&1 &
  pid=$!
  trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
  local tentativa
  for tentativa in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || falhar "o servidor terminou ao iniciar: $(cat "$dir/firebird.out")"
    if porta_responde "$porta"; then
      echo "$pid" > "$dir/firebird.pid"
      trap - EXIT
      if [[ -n "$dono" ]]; then
        # Kills the server, even stopped, once the owner is gone.
        setsid bash -c 'while kill -0 "$1" 2>/dev/null && kill -0 "$2" 2>/dev/null; do sleep 1; done
                        kill -CONT "$2" 2>/dev/null; kill -KILL "$2" 2>/dev/null' vigia "$dono" "$pid" \
          < /dev/null > /dev/null 2>&1 &
      fi
      echo "servidor iniciado: pid $pid, 127.0.0.1:$porta, raiz $dir/raiz"
      return 0
    fi
    sleep 0.1
  done
  falhar "o servidor não respondeu em 127.0.0.1:$porta em 15 s: $(cat "$dir/firebird.out")"
}

parar() {
  local dir
  [[ -d "$1" ]] || return 0
  dir=$(cd "$1" && pwd)
  local pid
  pid=$(pid_vivo "$dir")
  if [[ -n "$pid" ]]; then
    # A stopped (SIGSTOP) server must run again to take the SIGTERM; one that does not end is killed.
    kill -CONT "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
    local tentativa
    for tentativa in $(seq 30); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    echo "servidor parado: pid $pid"
  fi
  rm -f "$dir/firebird.pid"
}

case "${1:-}" in
  iniciar) [[ $# -ge 3 && $# -le 4 ]] || uso; iniciar "$2" "$3" "${4:-}" ;;
  parar) [[ $# -eq 2 ]] || uso; parar "$2" ;;
  programa) [[ $# -eq 1 ]] || uso; programa ;;
  *) uso ;;
esac
