#!/usr/bin/env bash
# Builds Orlun and starts it, runs its tests, or runs its benchmarks.
#
#   bash orlun.sh run [FILES...]   build the program, then start Orlun (on
#                                  $DISPLAY, or on an Xvfb display of its own
#                                  when none is set); Ctrl+C quits it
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

# fonts-wine: the runtime's own fonts, which draw the caption buttons and the
# system menu (without them those show as letters).
packages=(g++ cmake ninja-build libgtest-dev libbenchmark-dev tcl8.6-dev zlib1g-dev
  libcurl4-openssl-dev wine wine64 wine64-tools libwine-dev fonts-wine xvfb xauth xdotool
  imagemagick clang libclang-rt-14-dev)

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

configure() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

build_all() {
  configure
  cmake --build "$build" -- -j"$(nproc)"
}

# The program and its data folder only, not the tests.
build_program() {
  configure
  cmake --build "$build" --target orlun -- -j"$(nproc)"
}

# wine_env PREFIX: the runtime's settings, quiet (no debug channels, no
# prompts for its .NET and HTML engines). A WINEPREFIX of the user's wins.

# The fuzz harnesses: a configuration of their own, built with clang.
fuzz_build=${ORLUN_FUZZ_BUILD_DIR:-$here/build-fuzz}
build_fuzz() {
  cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DORLUN_FUZZ=ON -DORLUN_WINE=OFF >/dev/null
  cmake --build "$fuzz_build" -- -j"$(nproc)"
}

wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$1}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# make_prefix [NAME=VALUE...]: makes the Wine prefix on the first run, its
# output in a log (without a display: the runtime then shows no box), and
# gives its X11 driver the settings named.
make_prefix() {
  local log="$WINEPREFIX.log" setting fonts=/usr/share/wine/fonts
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "First run: making the Wine prefix $WINEPREFIX (a few seconds, once; log in $log)"
    mkdir -p "$WINEPREFIX"
    if ! DISPLAY= wineboot -i >"$log" 2>&1; then
      echo "orlun.sh: the Wine prefix could not be made; see $log" >&2
      exit 1
    fi
    for setting in "$@"; do
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v "${setting%%=*}" /t REG_SZ \
        /d "${setting#*=}" /f >>"$log" 2>&1
    done
    wineserver -w
  fi
  # The runtime's own fonts (fonts-wine; its Marlett draws the caption
  # buttons and the system menu): this Wine looks for them in the prefix's
  # Fonts folder only.
  if [ -d "$fonts" ] && [ ! -e "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    ln -sf "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
}

# start_display: an Xvfb screen for Orlun, in a session of its own so that
# the Ctrl+C meant for Orlun does not end it first; DISPLAY names it and
# the EXIT trap ends it.
start_display() {
  local n
  xvfb_fd="$build/xvfb.fd"
  rm -f "$xvfb_fd"
  mkfifo "$xvfb_fd"
  # -noreset: a screenshot taken while Orlun starts would otherwise be the
  # display's last client, and the reset when it leaves drops the runtime's
  # connections that are still being set up.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_fd" \
    >"$build/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The runtime's own processes (its desktop, its services) hold the display
  # until its server ends, a few seconds after Orlun: ended before them, the
  # display would have them print their lost connections on the terminal.
  trap 'timeout 10 wineserver -w; kill "$xvfb_pid" 2>/dev/null; rm -f "$xvfb_fd"' EXIT
  if ! read -r -t 20 n <"$xvfb_fd"; then
    echo "orlun.sh: Xvfb did not start; see $build/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$n"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build_program
    if [ -n "${DISPLAY:-}" ]; then
      wine_env "$build/wineprefix"
      make_prefix
      exec "$build/orlun/orlun.exe" "$@"
    fi
    # No display: an Xvfb screen of Orlun's own. It runs no window manager,
    # so this prefix has Wine draw the frames' captions itself and not wait
    # for a window manager at each quit.
    wine_env "$build/wineprefix-xvfb"
    make_prefix Decorated=N Managed=N
    start_display
    echo "No DISPLAY set: Orlun runs on the virtual display $DISPLAY (Xvfb, 1280x1024)."
    echo "Screenshot: DISPLAY=$DISPLAY import -window root orlun.png"
    echo "Press Ctrl+C to quit Orlun."
    # Ctrl+C reaches Orlun, which quits; this script then ends the display.
    trap ':' INT
    rc=0
    "$build/orlun/orlun.exe" "$@" || rc=$?
    exit "$rc"
    ;;
  test)
    install_missing
    build_all
    cd "$build"
    ctest --output-on-failure -j"$(nproc)" --timeout 300 -LE e2e
    ctest --output-on-failure --timeout 300 -L e2e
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
