# Shared helpers of the end-to-end tests (sourced by each *_e2e.sh).
#
# Each test gets its own copy of the program folder under $E2E_ROOT/<name>,
# its own settings file and macros/init.tcl, and its own Xvfb display; the
# Wine prefix ($E2E_ROOT/wineprefix) is shared and made once by prefix.sh.
set -u

export WINEPREFIX="$E2E_ROOT/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# e2e_setup NAME: lays out the test's folder and starts its display.
e2e_setup() {
  E2E_NAME=$1
  E2E_DIR="$E2E_ROOT/$E2E_NAME"
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  cp -a "$ORLUN_PROGRAM_DIR" "$E2E_DIR/orlun"
  local dos
  dos="Z:$(printf '%s' "$E2E_DIR/orlun/" | tr '/' '\\')"
  printf '[ORLUN]\r\nVARNPATH=%s\r\nLANGUAGE=US\r\n' "$dos" > "$E2E_DIR/orlun/orlun.ini"
  printf '# init.tcl of the %s test\n' "$E2E_NAME" > "$E2E_DIR/orlun/macros/init.tcl"
  E2E_PIDS=()
  trap e2e_cleanup EXIT
  e2e_start_display
}

e2e_start_display() {
  local fifo="$E2E_DIR/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local n
  read -r -t 20 n <"$fifo" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$n"
}

# e2e_start [ARGS...]: starts Orlun in the test's folder.
e2e_start() {
  (cd "$E2E_DIR/orlun" && exec ./orlun.exe "$@") >"$E2E_DIR/orlun.log" 2>&1 &
  E2E_ORLUN=$!
  E2E_PIDS+=($E2E_ORLUN)
}

# e2e_start_other LOG [ARGS...]: starts another Orlun from the same folder
# (a second start), its output in LOG; its pid is left in E2E_OTHER.
e2e_start_other() {
  local log=$1
  shift
  (cd "$E2E_DIR/orlun" && exec ./orlun.exe "$@") >"$log" 2>&1 &
  E2E_OTHER=$!
  E2E_PIDS+=($E2E_OTHER)
}

# e2e_wait_pid PID [SECONDS [WHAT]]: waits for that process to end; its exit
# code is left in E2E_PID_RC. WHAT names it in the failure ("process PID").
e2e_wait_pid() {
  local pid=$1 limit=${2:-20} what="${3:-process $1}" i
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      E2E_PID_RC=0
      wait "$pid" || E2E_PID_RC=$?
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "$what did not end within ${limit}s"
}

# e2e_hook_retry SECONDS ARGS...: runs the test hook until it succeeds.
e2e_hook_retry() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 5; i++)); do
    e2e_hook "$@" 2>/dev/null && return 0
    sleep 0.2
  done
  e2e_fail "the test hook could not do: $*"
}

# e2e_wait_log FILE PATTERN [SECONDS]: waits for a line matching the
# extended regular expression.
e2e_wait_log() {
  local file=$1 pattern=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "no line /$pattern/ in $(basename "$file"): $(tail -n 5 "$file" 2>/dev/null)"
}

# e2e_cpu_ticks PID: user plus system clock ticks the process has used.
e2e_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# e2e_wait_window TITLE [SECONDS]: waits for a window of that exact title and
# prints its X id. A frame showing a maximised document window has that
# window's name after its own ("ORLUN - [Untitled_1]"); it matches too.
e2e_wait_window() {
  local title=$1 limit=${2:-30} i id
  for ((i = 0; i < limit * 10; i++)); do
    id=$(xdotool search --name "^${title}( - \\[.*\\])?\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before its window appeared: $(tail -n 5 "$E2E_DIR/orlun.log")"
    sleep 0.1
  done
  e2e_fail "no window titled $title after ${limit}s"
}

# e2e_hook ARGS...: runs the test hook program under the same prefix.
e2e_hook() { "$ORLUN_TESTHOOK" "$@"; }

# e2e_wait_exit [SECONDS]: waits for Orlun to end; its exit code is left in
# E2E_RC. (Not for a command substitution: only this shell can wait for it.)
e2e_wait_exit() {
  e2e_wait_pid "$E2E_ORLUN" "${1:-20}" Orlun
  E2E_RC=$E2E_PID_RC
}

# e2e_run_check NAME PROGRAM WHAT: runs a winelib check program in the
# test's folder, shows its report and fails with "WHAT (code N)" when it
# does not end with 0.
e2e_run_check() {
  local name=$1 program=$2 what=$3 rc=0
  [ -x "$program" ] || e2e_fail "no check program at $program"
  (cd "$E2E_DIR" && exec "$program") >"$E2E_DIR/$name.log" 2>&1 || rc=$?
  cat "$E2E_DIR/$name.log"
  [ "$rc" = 0 ] || e2e_fail "$what (code $rc); its output is in $E2E_DIR"
  echo "PASS: $name"
}

e2e_screenshot() {
  import -display "$DISPLAY" -window root "$E2E_DIR/$1.png" 2>/dev/null || true
}

e2e_cleanup() {
  local p
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -f "$E2E_DIR/displayfd"
}
