# Shared helpers of the end-to-end tests (sourced by each *_e2e.sh).
#
# Each test gets its own copy of the program folder under $E2E_ROOT/<name>,
# its own settings file and macros/init.tcl, and its own Xvfb display; the
# Wine prefix ($E2E_ROOT/wineprefix) is shared and made once by prefix.sh.
set -u

export WINEPREFIX="$E2E_ROOT/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# e2e_fail MESSAGE: ends the test as failed. Called in a command or process
# substitution ("id=$(e2e_wait_window ...)"), exit would only end that
# subshell and the test would go on with an empty value (xwininfo -id ""
# then waits for a click forever): the test's own shell is told as well.
e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
  [ "$BASHPID" != "$$" ] && kill -USR1 "$$" 2>/dev/null
  exit 1
}

# e2e_orlun_ended: true when the Orlun of e2e_start (or the process put in
# E2E_ORLUN) has ended.
e2e_orlun_ended() { [ -n "${E2E_ORLUN:-}" ] && ! kill -0 "$E2E_ORLUN" 2>/dev/null; }

# e2e_orlun_code: once Orlun has ended, leaves its exit code in
# E2E_ORLUN_CODE. Only the test's own shell can collect it (once); in a
# subshell it stays unset.
e2e_orlun_code() {
  if [ -n "${E2E_ORLUN_CODE:-}" ] || [ "$BASHPID" != "$$" ]; then return 0; fi
  E2E_ORLUN_CODE=0
  wait "$E2E_ORLUN" || E2E_ORLUN_CODE=$?
}

# e2e_fail_ended WHAT: fails because Orlun ended while the test waited for
# WHAT. (From a subshell the code comes on the failure's last line.)
e2e_fail_ended() {
  e2e_orlun_code
  e2e_fail "Orlun ended (code ${E2E_ORLUN_CODE:-below}) while the test waited for $1: $(tail -n 5 "$E2E_DIR/orlun.log" 2>/dev/null)"
}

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
  trap 'E2E_FAILED=1; exit 1' USR1
  e2e_start_display
}

# e2e_init_tcl: writes the test's macros/init.tcl: its heading, then the
# note proc (each call adds its text as a line of macros/out.txt, which the
# test reads back), then the script on standard input.
e2e_init_tcl() {
  {
    printf '# init.tcl of the %s test\n' "$E2E_NAME"
    cat <<'EOF'
proc note {text} {
  set f [open [file join $::MACROSWD out.txt] a]
  puts $f $text
  close $f
}
EOF
    cat
  } >"$E2E_DIR/orlun/macros/init.tcl"
}

# e2e_handled_count CODE: how many events of that code the input hook has
# handled, from $ORLUN_INPUT_LOG.
e2e_handled_count() { grep -c "^evt $1 port=0 .* -> " "$ORLUN_INPUT_LOG" 2>/dev/null || true; }

# e2e_wait_handled CODE N [SECONDS]: waits (10 s unless said) until the input
# hook has handled N events of that code.
e2e_wait_handled() {
  local i tries=$((${3:-10} * 10)) ended
  for ((i = 0; i < tries; i++)); do
    e2e_orlun_ended && ended=1 || ended=0
    (($(e2e_handled_count "$1") >= $2)) && return 0
    ((ended)) && e2e_fail_ended "$2 $1 events to be handled"
    sleep 0.1
  done
  e2e_fail "$2 $1 events were not handled: $(tail -n 5 "$ORLUN_INPUT_LOG")"
}

E2E_SCREEN_W=1280
E2E_SCREEN_H=1024

# The display never resets. By default an X server resets whenever its last
# client leaves, and a reset
# - puts the pointer back at the screen's centre, so a pointer placed before
#   the program starts would not stay there;
# - drops every connection that has not finished its setup yet. While Orlun
#   starts, the tests' short-lived xdotool calls are often that last client;
#   Wine's desktop process connecting at that moment (slowly, under load)
#   then loses its connection, starts without its X11 driver, and Orlun can
#   make no window.
e2e_start_display() {
  local fifo="$E2E_DIR/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp -noreset 3>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local n
  read -r -t 20 n <"$fifo" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$n"
}

# e2e_start [ARGS...]: starts Orlun in the test's folder. The waits below
# fail at once when it ends while they wait (each looks one last time
# first, since what it waits for may have come just before the end).
e2e_start() {
  (cd "$E2E_DIR/orlun" && exec ./orlun.exe "$@") >"$E2E_DIR/orlun.log" 2>&1 &
  E2E_ORLUN=$!
  E2E_ORLUN_CODE=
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

# e2e_ended_within PID SECONDS: true when that process ended within that
# time; its exit code is then left in E2E_PID_RC.
e2e_ended_within() {
  local pid=$1 limit=$2 i
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      E2E_PID_RC=0
      wait "$pid" || E2E_PID_RC=$?
      [ "$pid" = "${E2E_ORLUN:-}" ] && E2E_ORLUN_CODE=$E2E_PID_RC
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# e2e_wait_pid PID [SECONDS [WHAT]]: waits for that process to end; its exit
# code is left in E2E_PID_RC. WHAT names it in the failure ("process PID").
e2e_wait_pid() {
  local pid=$1 limit=${2:-20} what="${3:-process $1}"
  e2e_ended_within "$pid" "$limit" || e2e_fail "$what did not end within ${limit}s"
}

# e2e_describe PID [GDB-SCRIPT]: what a process that does not end is doing,
# for the failure report: its threads (state, CPU ticks, kernel wait), the
# message boxes and frame on the display, each thread's stack and what the
# debugger script prints (the program's own variables).
e2e_describe() {
  local pid=$1 t
  local more=()
  [ -n "${2:-}" ] && more=(-x "$2")
  echo "--- process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  for t in /proc/"$pid"/task/*; do
    [ -r "$t/stat" ] || continue
    echo "thread ${t##*/}: $(awk '{ print "state", $3, "ticks", $14 + $15 }' "$t/stat") wchan $(cat "$t/wchan" 2>/dev/null)" \
      "$(grep -E '^Sig(Pnd|Blk)' "$t/status" 2>/dev/null | tr '\n\t' '  ')"
  done
  echo "signals (hexadecimal masks): $(grep -E '^(ShdPnd|SigIgn|SigCgt)' "/proc/$pid/status" | tr '\n\t' '  ')"
  echo "--- boxes on the display:"
  e2e_hook boxes 2>&1 || true
  if e2e_hook find 2>/dev/null; then echo "--- the frame is there"; else echo "--- no frame"; fi
  echo "--- stacks:"
  timeout 60 gdb -p "$pid" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 25' \
    -ex 'echo --- state:\n' "${more[@]}" 2>&1 | sed -n '/^\(#\|Thread\)/p; /^--- state:/,$p' || true
}

# e2e_hook_retry SECONDS ARGS...: runs the test hook until it succeeds.
e2e_hook_retry() {
  local limit=$1 i ended
  shift
  for ((i = 0; i < limit * 5; i++)); do
    e2e_orlun_ended && ended=1 || ended=0
    e2e_hook "$@" 2>/dev/null && return 0
    ((ended)) && e2e_fail_ended "the test hook to do: $*"
    sleep 0.2
  done
  e2e_fail "the test hook could not do: $*"
}

# e2e_wait_log FILE PATTERN [SECONDS]: waits for a line matching the
# extended regular expression.
e2e_wait_log() {
  local file=$1 pattern=$2 limit=${3:-10} i ended
  for ((i = 0; i < limit * 10; i++)); do
    e2e_orlun_ended && ended=1 || ended=0
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    ((ended)) && e2e_fail_ended "a line /$pattern/ in $(basename "$file")"
    sleep 0.1
  done
  e2e_fail "no line /$pattern/ in $(basename "$file"): $(tail -n 5 "$file" 2>/dev/null)"
}

# e2e_start_ready: starts Orlun, waits for its first frame (its window id
# goes to id) and for the "ready" or "error" line of init.tcl in $out; an
# error line fails the test.
e2e_start_ready() {
  e2e_start
  id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
  e2e_wait_log "$out" '^(ready|error)' 30
  if grep -q '^error' "$out"; then e2e_fail "init.tcl failed: $(cat "$out")"; fi
}

# Tests whose init.tcl binds F5 to write one line to out.txt step through
# them with e2e_step KEYS...: it focuses window $id, types the keys, then
# F5, waits for the next line of $out and leaves it in now. E2E_LINES
# counts the lines read so far; the script's own first line is the first.
E2E_LINES=1
e2e_step() {
  xdotool windowfocus --sync "$id"
  [ $# -gt 0 ] && xdotool key --delay 100 "$@"
  xdotool key F5
  E2E_LINES=$((E2E_LINES + 1))
  local i ended
  for ((i = 0; i < 300; i++)); do
    e2e_orlun_ended && ended=1 || ended=0
    [ "$(wc -l <"$out")" -ge "$E2E_LINES" ] && break
    ((ended)) && e2e_fail_ended "line $E2E_LINES after F5"
    sleep 0.1
  done
  [ "$(wc -l <"$out")" -ge "$E2E_LINES" ] || e2e_fail "F5 wrote no line $E2E_LINES: $(cat "$out")"
  now=$(sed -n "${E2E_LINES}p" "$out")
}

# e2e_shapes LINE: the handles of a "WORD HANDLES... current HANDLE" line;
# e2e_current LINE: its current shape.
e2e_shapes() { sed -n 's/^[a-z]* \(.*\) current .*$/\1/p; s/^[a-z]*  *current .*$//p' <<<"$1" | xargs; }
e2e_current() { sed -n 's/^.* current //p' <<<"$1"; }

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
    e2e_orlun_ended && e2e_fail_ended "its window titled $title"
    sleep 0.1
  done
  e2e_fail "no window titled $title after ${limit}s"
}

# e2e_hook ARGS...: runs the test hook program under the same prefix.
e2e_hook() { "$ORLUN_TESTHOOK" "$@"; }

# e2e_hook_kept ARGS...: runs the test hook, keeping what it said on stderr
# and its exit code for e2e_hook_said; true when it ended with 0.
e2e_hook_kept() {
  E2E_HOOK_RC=0
  "$ORLUN_TESTHOOK" "$@" 2>"$E2E_DIR/hook.err" || E2E_HOOK_RC=$?
  [ "$E2E_HOOK_RC" = 0 ]
}

# e2e_hook_said: the last kept hook call's exit code and stderr, and the
# state around it: the boxes shown, whether Orlun runs, the end of its log.
e2e_hook_said() {
  local alive=no
  kill -0 "$E2E_ORLUN" 2>/dev/null && alive=yes
  echo "(the hook ended with code $E2E_HOOK_RC saying: $(tr '\n' ' ' <"$E2E_DIR/hook.err");" \
    "boxes: $(e2e_hook boxes 2>&1 | tr '\n' '|'); Orlun runs: $alive;" \
    "Wine servers: $(e2e_servers | tr '\n' ' ');" \
    "its log ends: $(tail -n 5 "$E2E_DIR/orlun.log" | tr '\n' '|'))"
}

# The close tool's question before changes are lost.
E2E_SAVE_QUESTION="Do you want to save modifications"

# e2e_wait_exit [SECONDS]: waits for Orlun to end; its exit code is left in
# E2E_RC. Whenever the close tool asks whether to save a changed scene, the
# question is answered "don't save" and a line saying so is added to
# $E2E_DIR/answers.log. (Not for a command substitution: only this shell
# can wait for it.)
e2e_wait_exit() {
  local limit=${1:-20}
  local deadline=$((SECONDS + limit))
  while kill -0 "$E2E_ORLUN" 2>/dev/null; do
    ((SECONDS < deadline)) ||
      e2e_fail "Orlun did not end within ${limit}s (boxes: $(e2e_hook boxes 2>&1 | tr '\n' '|'))"
    if e2e_hook answer no "$E2E_SAVE_QUESTION" 2>/dev/null; then
      echo "answered \"don't save\" to: $E2E_SAVE_QUESTION" >>"$E2E_DIR/answers.log"
    fi
    sleep 0.2
  done
  e2e_orlun_code
  E2E_RC=$E2E_ORLUN_CODE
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

# ---- Screen regions --------------------------------------------------------

# e2e_visible_area XID: sets E2E_VIS to "X0 Y0 X1 Y1" (ends excluded), the
# part of the screen that X window covers: all a screenshot shows of it.
# (Wine keeps a maximised frame's X window at the offset of its borders but
# makes it no larger than the screen, so its far edges lie off the window.)
e2e_visible_area() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
  [ -n "$h" ] || e2e_fail "no geometry for X window $1"
  local x0=$((x > 0 ? x : 0)) y0=$((y > 0 ? y : 0)) x1=$((x + w)) y1=$((y + h))
  ((x1 > E2E_SCREEN_W)) && x1=$E2E_SCREEN_W
  ((y1 > E2E_SCREEN_H)) && y1=$E2E_SCREEN_H
  E2E_VIS="$x0 $y0 $x1 $y1"
}

# e2e_clip X Y W H: prints the rectangle cut to E2E_VIS as "X Y W H"; fails
# when nothing of it is visible.
e2e_clip() {
  local vx0 vy0 vx1 vy1
  read -r vx0 vy0 vx1 vy1 <<<"$E2E_VIS"
  local x0=$(($1 > vx0 ? $1 : vx0)) y0=$(($2 > vy0 ? $2 : vy0))
  local x1=$(($1 + $3 < vx1 ? $1 + $3 : vx1)) y1=$(($2 + $4 < vy1 ? $2 + $4 : vy1))
  ((x1 > x0 && y1 > y0)) || e2e_fail "the rectangle $* is off the screen"
  echo "$x0 $y0 $((x1 - x0)) $((y1 - y0))"
}

# e2e_crop PICTURE X Y W H OUT: that rectangle of the picture, 8-bit RGB.
e2e_crop() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -type TrueColor "$6"
}

# e2e_same_picture A B: true when no pixel of the two pictures differs;
# otherwise says how many do.
e2e_same_picture() {
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1)
  [ "$n" = 0 ] || { echo "$n pixels differ from the expected picture"; return 1; }
}

# e2e_differ A B: how many pixels of two pictures of one size differ.
e2e_differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# e2e_view PICTURE OUT: the view's part of a screenshot (view_x, view_y,
# view_w, view_h: the view's rectangle on the screen).
e2e_view() { e2e_crop "$1" "$view_x" "$view_y" "$view_w" "$view_h" "$2"; }

# e2e_settled NAME [CHECK ARGS...]: the view as it stays once painted:
# screenshots until two in a row, a moment apart, are the same and CHECK
# ARGS, given the view's picture last, accepts it; kept as NAME-view.png.
e2e_settled() {
  local name=$1 i
  shift
  rm -f "$E2E_DIR/$name-last.png"
  for ((i = 0; i < 100; i++)); do
    e2e_screenshot "$name"
    e2e_view "$E2E_DIR/$name.png" "$E2E_DIR/$name-view.png"
    if [ -f "$E2E_DIR/$name-last.png" ] &&
      [ "$(e2e_differ "$E2E_DIR/$name-last.png" "$E2E_DIR/$name-view.png")" = 0 ]; then
      [ $# = 0 ] && return 0
      "$@" "$E2E_DIR/$name-view.png" && return 0
    fi
    cp "$E2E_DIR/$name-view.png" "$E2E_DIR/$name-last.png"
    sleep 0.3
  done
  e2e_fail "the view never settled ($name)"
}

# e2e_text_on PICTURE BG FG MIN: true when every pixel of the picture is the
# background BG, the text colour FG or what anti-aliasing mixes of the two
# (within 2 of the line between them, in every channel), and at least MIN
# pixels are within 8 of FG, so the text is there. Colours are "R,G,B".
e2e_text_on() {
  convert "$1" -depth 8 txt:- | awk -v bg="$2" -v fg="$3" -v min="$4" '
    BEGIN { split(bg, b, ","); split(fg, f, ","); k = 1
      for (c = 2; c <= 3; c++) if ((f[c] - b[c]) ^ 2 > (f[k] - b[k]) ^ 2) k = c }
    /^[0-9]/ {
      match($0, /\([0-9]+,[0-9]+,[0-9]+/); split(substr($0, RSTART + 1, RLENGTH - 1), p, ",")
      s = f[k] == b[k] ? 0 : (p[k] - b[k]) / (f[k] - b[k]); s = s < 0 ? 0 : s > 1 ? 1 : s
      for (c = 1; c <= 3; c++) {
        d = p[c] - (b[c] + s * (f[c] - b[c])); if (d > 2 || d < -2) { bad++; where = $1; break }
      }
      near = 1; for (c = 1; c <= 3; c++) { d = p[c] - f[c]; if (d > 8 || d < -8) near = 0 }
      text += near
    }
    END {
      if (bad) { printf "%d pixels are neither background nor text (first at %s)\n", bad, where; exit 1 }
      if (text < min) { printf "only %d pixels in the text colour\n", text; exit 1 }
    }'
}

# e2e_region_count PICTURE X Y W H CONDITION: prints how many pixels of that
# rectangle of the picture meet CONDITION, an awk expression over the
# pixel's r, g and b (0 to 255): 'r + g + b > 0' counts what is not black.
e2e_region_count() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -format %c histogram:info:- |
    tr -d ' ' | sed -n 's/^\([0-9]*\):(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
    awk "{ r = \$2; g = \$3; b = \$4; if ($6) n += \$1 } END { print n + 0 }"
}

# e2e_wait_screen SECONDS WHAT CHECK [ARGS...]: takes screenshots until
# "CHECK SCREENSHOT ARGS..." succeeds on one, since the program paints when
# its queue is idle and Wine shows it on the display after that; fails with
# the check's last complaint when none succeeded within SECONDS.
e2e_wait_screen() {
  local limit=$1 what=$2 shot="$E2E_DIR/screen.png" why="" i ended
  shift 2
  for ((i = 0; i < limit * 5; i++)); do
    e2e_orlun_ended && ended=1 || ended=0
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null || e2e_fail "no screenshot"
    why=$("$@" "$shot" 2>&1) && return 0
    ((ended)) && e2e_fail_ended "$what ($why; the last screenshot is $shot)"
    sleep 0.2
  done
  e2e_fail "$what: $why (the last screenshot is $shot)"
}

# e2e_servers: the Wine servers of the tests' prefix (those working in the
# server folder named after the prefix's device and inode), one
# "PID (N s old)" each.
e2e_servers() {
  local suffix q
  suffix="server-$(printf '%x' "$(stat -c %d "$WINEPREFIX")")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")"
  for q in $(pgrep -u "$(id -u)" wineserver); do
    case "$(readlink "/proc/$q/cwd" 2>/dev/null)" in
      */"$suffix") echo "$q ($(ps -o etimes= -p "$q" | tr -d ' ') s old)" ;;
    esac
  done
}

e2e_cleanup() {
  local p
  # A failure says how an Orlun that is gone ended and which servers run.
  if [ "${E2E_FAILED:-0}" = 1 ] && e2e_orlun_ended; then
    e2e_orlun_code
    echo "(Orlun had ended with code $E2E_ORLUN_CODE; Wine servers: $(e2e_servers | tr '\n' ' '))" >&2
  fi
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -f "$E2E_DIR/displayfd"
}
