# Sourced by fbclient.sh and sqlite3.sh: where the built DLLs are kept, which source version is built, and the
# steps that make a build safe to interrupt and to start twice (em_cache).
#
# The cache is ${QUELTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gerador-arquivos-quelta}/windows/, one folder per
# source package version (firebird3.0-<version>/, sqlite3-<version>/), outside every build folder, so that
# `make clean` and a new build folder reuse it. A folder there is always complete: a build works in a hidden
# temporary folder beside it (.<package>-XXXXXX) and renames its result into place only at the end. Each folder
# holds the DLL, receita.txt (the source versions and the hashes of the recipe's files it was built from) and
# build.log.

cache_windows=${QUELTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gerador-arquivos-quelta}/windows
aqui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

aviso() { echo "$(basename "$0"): $*" >&2; }
falhar() { aviso "$*"; exit 1; }

# The newest version of source package $1 that apt knows (what `apt-get source` would fetch).
versao_fonte() {
  local pacote=$1 versao melhor=
  while read -r versao; do
    if [[ -z $melhor ]] || dpkg --compare-versions "$versao" gt "$melhor"; then melhor=$versao; fi
  done < <(apt-cache showsrc --only-source "$pacote" 2>/dev/null | sed -n 's/^Version: //p')
  [[ -n $melhor ]] ||
    falhar "apt does not know the source package $pacote (run: bash scripts/install-deps.sh --windows)"
  echo "$melhor"
}

# What a finished folder must have been built from; a folder whose record differs is built again.
# Arguments: lines of "what version", --, then the files of the recipe (their contents are hashed).
receita() {
  local linhas=() arquivo
  while (($#)) && [[ $1 != -- ]]; do linhas+=("$1"); shift; done
  shift
  printf '%s\n' "${linhas[@]}"
  for arquivo in "$@"; do
    echo "$(sha256sum <"$arquivo" | cut -c1-16)  ${arquivo#"$aqui"/}"
  done
}

# em_cache PACKAGE VERSION FILE RECORD BUILD
# Prints the path of FILE in the cache folder PACKAGE-VERSION, first running the shell function BUILD when that
# folder is missing or was built from another RECORD (see receita). BUILD runs under the package's lock (a second
# build of the package started meanwhile waits for it, then finds its result), in a hidden temporary folder, with
# $resultado (where it puts FILE; it becomes the cache folder), $trabalho (its work folder, removed afterwards)
# and $LOG (a file for its commands' output: see registrar). A build that stops, however, leaves no cache folder.
em_cache() {
  local pacote=$1 versao=$2 arquivo=$3 registro=$4 construir=$5
  local destino=$cache_windows/$pacote-${versao//:/_}
  pronto() { [[ -f $destino/$arquivo && -f $destino/receita.txt && $(<"$destino/receita.txt") == "$registro" ]]; }
  if pronto; then echo "$destino/$arquivo"; return 0; fi

  mkdir -p "$cache_windows"
  exec 9>"$cache_windows/$pacote.lock"
  if ! flock -n 9; then
    aviso "another build of $pacote is running; waiting for it"
    flock 9
  fi
  if pronto; then exec 9>&-; echo "$destino/$arquivo"; return 0; fi
  rm -rf "$cache_windows/.$pacote-"*  # left by a build that was killed
  temporario=$(mktemp -d "$cache_windows/.$pacote-XXXXXX")
  trap 'rm -rf "$temporario"' EXIT
  resultado=$temporario/resultado
  trabalho=$temporario/trabalho
  mkdir -p "$resultado" "$trabalho"
  LOG=$resultado/build.log
  pacote_atual=$pacote
  local inicio=$SECONDS
  aviso "building $arquivo from $pacote $versao; log: $LOG"

  "$construir"

  [[ -f $resultado/$arquivo ]] || falhar "the build made no $arquivo"
  echo "$registro" >"$resultado/receita.txt"
  if [[ -e $destino ]]; then mv "$destino" "$temporario/antigo"; fi  # built from another record
  mv "$resultado" "$destino"
  rm -rf "$temporario"
  trap - EXIT
  exec 9>&-
  aviso "$arquivo built in $((SECONDS - inicio)) s: $destino"
  echo "$destino/$arquivo"
}

# Runs "$@" with its output in $LOG; on failure shows the log's end, keeps the log beside the cache's folders
# (<package>-falha.log, as the temporary folder goes) and stops.
registrar() {
  if ! "$@" >>"$LOG" 2>&1; then
    tail -n 40 "$LOG" >&2
    cp "$LOG" "$cache_windows/$pacote_atual-falha.log"
    falhar "failed: $* (log: $cache_windows/$pacote_atual-falha.log)"
  fi
}
