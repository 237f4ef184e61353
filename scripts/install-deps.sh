#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build, the tests and the demo need; only what is missing.
# libsystemd0 is the service's sd_notify (loaded at run time) and the notify tests'; systemd brings
# systemd-analyze, which rates the service's unit.
# Safe to run again: a machine that has everything is left untouched and no package list is fetched.
set -euo pipefail

packages=(
  g++ cmake make pkg-config locales
  libgtest-dev libgmock-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libsystemd0 systemd
  dpkg-dev file
)
# dpkg-dev and file build the Debian package (make package, and its check in make test).
# The desktop window needs Qt 6; --no-desktop skips it (the demo needs only the core). --bench adds what the
# benchmark measures with, --windows what the Windows build and its tests need: the MinGW cross compiler and
# its binutils (windres, windmc), GoogleTest's source to build for Windows, wine to run the tests, unzip to check
# the zip; the Qt 6 headers stay, as the window's Windows branches are compiled against them (syntax only).
# --fuzz: clang with its libFuzzer and sanitizer runtimes (make fuzz).
desktop=1
for arg in "$@"; do
  case "$arg" in
    --no-desktop) desktop=0 ;;
    --bench) desktop=0; packages+=(time) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64 wine unzip) ;;
    --fuzz) desktop=0; packages+=(clang-14 libclang-rt-14-dev) ;;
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

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
