#!/usr/bin/env bash
# Builds Orlun and starts it, runs its tests, or runs its benchmarks.
#
#   bash orlun.sh run [FILES...]   build, then start Orlun (on $DISPLAY, or on
#                                  an Xvfb display of its own when none is set)
#   bash orlun.sh test             build, then run every test
#   bash orlun.sh bench            build, then run the benchmarks
#
# Missing Debian packages are installed first (as root, with apt-get).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${ORLUN_BUILD_DIR:-$here/build}

packages=(g++ cmake ninja-build libgtest-dev libbenchmark-dev tcl8.6-dev zlib1g-dev
  libcurl4-openssl-dev wine wine64 wine64-tools libwine-dev xvfb xauth xdotool imagemagick)

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" != 0 ]; then
    echo "orlun.sh: these packages are missing; run as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -- -j"$(nproc)"
}

wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build_all
    wine_env
    if [ -z "${DISPLAY:-}" ]; then
      # No display: give Orlun an Xvfb screen of its own.
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/orlun/orlun.exe" "$@"
    fi
    exec "$build/orlun/orlun.exe" "$@"
    ;;
  test)
    install_missing
    build_all
    cd "$build"
    ctest --output-on-failure -j"$(nproc)" --timeout 300 -LE e2e
    ctest --output-on-failure --timeout 300 -L e2e
    ;;
  bench)
    install_missing
    build_all
    exec "$build/bench/orlun_bench" "$@"
    ;;
  *)
    echo "usage: bash orlun.sh run [FILES...] | test | bench" >&2
    exit 2
    ;;
esac
