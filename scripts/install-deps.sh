#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build, the tests and the demo need; only what is missing.
# libsystemd0 is the service's sd_notify (loaded at run time) and the notify tests'; systemd brings
# systemd-analyze, which rates the service's unit. libsqlite3-dev keeps the run history, libgcrypt20-dev digests
# the files written (the Windows build uses the system's own: see src/CMakeLists.txt); the --windows build also
# compiles against sqlite3.h from libsqlite3-dev.
# Safe to run again: a machine that has everything is left untouched and no package list is fetched.
set -euo pipefail

packages=(
  g++ cmake make pkg-config locales
  libgtest-dev libgmock-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libsystemd0 systemd
  libsqlite3-dev libgcrypt20-dev
  dpkg-dev file
)
# dpkg-dev and file build the Debian package (make package, and its check in make test).
# The desktop window needs Qt 6; --no-desktop skips it (the demo needs only the core). --bench adds what the
# benchmark measures with, --windows what the Windows build and its tests need: the MinGW cross compiler and
# its binutils (windres, windmc), GoogleTest's source to build for Windows, wine to run the tests, unzip to check
# the zip; the Qt 6 headers stay, as the window's Windows branches are compiled against them (syntax only).
# The Windows build also makes fbclient.dll and sqlite3.dll from Debian's source packages (scripts/windows/), so
# --windows adds a deb-src list for them, and what those builds use: btyacc (the SQL grammar's header), zlib's
# MinGW headers and ICU's headers (types only), tclsh (SQLite's single-file source), and from the base list g++
# (cloop, the interface generator, and SQLite's own tools), gpre and isql-fb (firebird3.0-utils) with the
# embedded engine (firebird3.0-server-core), and dpkg-dev (apt-get source).
# --fuzz: clang with its libFuzzer and sanitizer runtimes (make fuzz).
# The modes that run the tests (the Windows ones too: they reach their databases through a server) or the
# benchmark also need a Firebird server program (scripts/servidor-firebird.sh runs a private one); see below.
desktop=1
servidor=1
windows=0
for arg in "$@"; do
  case "$arg" in
    --no-desktop) desktop=0 ;;
    --bench) desktop=0; packages+=(time) ;;
    --windows) windows=1
      packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64 wine unzip)
      packages+=(btyacc libz-mingw-w64-dev libicu-dev tcl) ;;
    --fuzz) desktop=0; servidor=0; packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "usage: $0 [--no-desktop] [--bench] [--windows] [--fuzz]" >&2; exit 2 ;;
  esac
done
if ((desktop)); then
  # qt6-translations-l10n: Qt's own texts (dialogs, standard buttons) in Portuguese, loaded at the window's start.
  packages+=(qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The source packages come from the same archives as the binary ones: a list of its own, written once, with
# the deb stanzas of debian.sources as deb-src (bookworm, bookworm-updates, bookworm-security).
atualizar=0
if ((windows)); then
  fontes=/etc/apt/sources.list.d/gerador-arquivos-quelta-src.sources
  if [[ ! -f $fontes ]]; then
    echo "Writing $fontes (deb-src for the Windows client libraries)"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      sed -e '/^#/d' -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee "$fontes" >/dev/null
    else
      printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
        "Types: deb-src" "URIs: http://deb.debian.org/debian-security" "Suites: bookworm-security" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        "${sudo_cmd[@]}" tee "$fontes" >/dev/null
    fi
    atualizar=1
  elif ! apt-cache showsrc firebird3.0 2>/dev/null | grep '^Package:' >/dev/null; then
    atualizar=1  # the list is there but its index was never fetched
  fi
fi

if ((${#missing[@]} > 0 || atualizar)); then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if ((${#missing[@]} > 0)); then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The server program, /usr/sbin/firebird, comes in firebird3.0-server, whose installation starts and enables a
# system-wide server (and adds a user, a security database and settings under /etc). The private server needs
# none of that: unless the package is installed already, its archive, of the installed engine's version, is
# unpacked into build/servidor-firebird, which nothing outside the build tree sees.
if ((servidor)) && [[ ! -x /usr/sbin/firebird ]]; then
  destino="$(cd "$(dirname "$0")/.." && pwd)/build/servidor-firebird"
  if [[ ! -x "$destino/usr/sbin/firebird" ]]; then
    versao=$(dpkg-query -W -f='${Version}' firebird3.0-server-core)
    echo "Unpacking firebird3.0-server $versao into $destino (the private server's program)"
    rm -rf "$destino" && mkdir -p "$destino/deb"
    baixar() { (cd "$destino/deb" && apt-get download -qq "firebird3.0-server=$versao" 2>/dev/null); }
    if ! baixar; then
      "${sudo_cmd[@]}" apt-get update -qq
      baixar || { echo "apt-get download firebird3.0-server=$versao failed" >&2; exit 1; }
    fi
    dpkg-deb -x "$destino"/deb/firebird3.0-server_*.deb "$destino"
    rm -rf "$destino/deb"
  fi
fi
