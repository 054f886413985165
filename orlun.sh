#!/usr/bin/env bash
# Builds Orlun and starts it, runs its tests, or runs its benchmarks.
#
#   bash orlun.sh run [FILES...]   build, then start Orlun (on $DISPLAY, or on
#                                  an Xvfb display of its own when none is set)
#   bash orlun.sh test             build, then run every test
#   bash orlun.sh bench            build, then run the benchmarks
#   bash orlun.sh fuzz [NAME|all] [SECONDS]
#                                  build the fuzz harnesses (clang), then run
#                                  one (or all) for SECONDS each (default 300)
#
# Missing Debian packages are installed first (as root, with apt-get).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${ORLUN_BUILD_DIR:-$here/build}

packages=(g++ cmake ninja-build libgtest-dev libbenchmark-dev tcl8.6-dev zlib1g-dev
  libcurl4-openssl-dev wine wine64 wine64-tools libwine-dev xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev)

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

# The fuzz harnesses: a configuration of their own, built with clang.
fuzz_build=${ORLUN_FUZZ_BUILD_DIR:-$here/build-fuzz}
build_fuzz() {
  cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DORLUN_FUZZ=ON -DORLUN_WINE=OFF >/dev/null
  cmake --build "$fuzz_build" -- -j"$(nproc)"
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
    # The end-to-end tests drive a real program under Xvfb and Wine with
    # synthetic input; a run that fails is tried again before it counts.
    ctest --output-on-failure --timeout 300 -L e2e --repeat until-pass:3
    # Every reader of outside input, fuzzed for a few seconds from its seeds
    # alone, so that the run takes the same time whatever ran before.
    build_fuzz
    rm -rf "$fuzz_build/fuzz-corpus-short"
    ORLUN_FUZZ_CORPUS=$fuzz_build/fuzz-corpus-short bash "$here/tests/fuzz/run.sh" "$fuzz_build" 3
    ;;
  fuzz)
    install_missing
    build_fuzz
    name=${1:-all}
    seconds=${2:-300}
    if [ "$name" != all ]; then
      exec bash "$here/tests/fuzz/run.sh" "$fuzz_build" "$seconds" "$name"
    fi
    exec bash "$here/tests/fuzz/run.sh" "$fuzz_build" "$seconds"
    ;;
  bench)
    install_missing
    build_all
    exec "$build/bench/orlun_bench" "$@"
    ;;
  *)
    echo "usage: bash orlun.sh run [FILES...] | test | bench | fuzz [NAME] [SECONDS]" >&2
    exit 2
    ;;
esac
