# Dialogs under real keys and clicks: the check (orlun-dlgkeys) runs the real
# dialog manager, its window procedures and the pump's dialog filter, and asks
# for each key press, click or drag by a numbered line; this script makes it
# with xdotool and answers with the file sent-N once it is sent.
source "$(dirname "$0")/lib.sh"
e2e_setup dlgkeys
program=${ORLUN_DLGKEYS:?}
[ -x "$program" ] || e2e_fail "no check program at $program"
log="$E2E_DIR/dlgkeys.log"
(cd "$E2E_DIR" && exec "$program") >"$log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
# The window to wait for is the check's.
E2E_ORLUN=$pid
win=$(e2e_wait_window "Orlun dialog keys" 30)

serve() {
  local verb=$1 n=$2
  shift 2
  case $verb in
    FOCUS) xdotool windowfocus --sync "$win" ;;
    KEYS) xdotool key --delay 40 "$@" ;;
    CLICK) xdotool mousemove --sync "$1" "$2" click 1 ;;
    DRAG)
      xdotool mousemove --sync "$1" "$2" mousedown 1
      xdotool mousemove --sync "$3" "$4"
      xdotool mousemove --sync "$5" "$6" mouseup 1 ;;
  esac
  : >"$E2E_DIR/sent-$n"
}

# Requests in their order, each served once; the loop ends with the check.
n=1
deadline=$((SECONDS + 100))
while :; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the check neither asked for more nor ended; its output is in $E2E_DIR"
  line=$(grep -m1 -E "^(FOCUS|KEYS|CLICK|DRAG) $n( |$)" "$log" || true)
  if [ -z "$line" ]; then
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
    continue
  fi
  # shellcheck disable=SC2086
  serve $line
  n=$((n + 1))
done
e2e_wait_pid "$pid" 30 "the check"
cat "$log"
[ "$E2E_PID_RC" = 0 ] || e2e_fail "the dialog key checks failed (code $E2E_PID_RC); its output is in $E2E_DIR"
echo "PASS: dlgkeys"
