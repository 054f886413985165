# The command line: Alt held while the pointer reaches the view's top border
# opens it (dialog 322, "Enter command:"); a line typed into it and Return
# runs as a script command once it has closed (".orlun newwindow" opens a
# second window, which the Window menu lists); a line given up with Escape
# runs nothing.
source "$(dirname "$0")/lib.sh"
e2e_setup command
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
e2e_start
id=$(e2e_wait_window ORLUN 30)
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\*$' 20
e2e_wait_log "$log" '^evt MMOV port=0 ' 20
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no view"
xdotool windowfocus --sync "$id"

# e2e_wait_dialogs PATTERN [SECONDS]: waits until the frame's dialogs, as the
# test hook lists them, match the extended regular expression.
e2e_wait_dialogs() {
  local pattern=$1 limit=${2:-20} i
  for ((i = 0; i < limit * 10; i++)); do
    e2e_hook dialogs >"$E2E_DIR/dialogs.txt" 2>/dev/null || true
    grep -Eq "$pattern" "$E2E_DIR/dialogs.txt" && return 0
    sleep 0.1
  done
  e2e_fail "no dialog like $pattern; the dialogs were: $(cat "$E2E_DIR/dialogs.txt")"
}

# open_line: from the middle of the view, Alt held, up to its top border.
# The move to the middle must have reached the program first (moves that
# wait together are merged): it clears the edge last reported, so that the
# border is reported again. Each time to another point: a move to where the
# pointer already is makes no event.
opened=0
open_line() {
  local seen i
  opened=$((opened + 1))
  seen=$(wc -l <"$log")
  xdotool mousemove "$((vx + vw / 2 + 7 * opened))" "$((vy + vh / 2))"
  for ((i = 0; i < 200; i++)); do
    tail -n +"$((seen + 1))" "$log" | grep -Eq '^evt MMOV port=0 .* edge=0 ' && break
    sleep 0.1
  done
  ((i < 200)) || e2e_fail "the pointer's move to the view's middle never came"
  xdotool keydown alt
  xdotool mousemove "$((vx + vw / 2 + 7 * opened))" "$((vy + 3))"
  e2e_wait_dialogs ' Enter command:\|$'
  xdotool keyup alt
}

open_line
e2e_hook type '.orlun newwindow' || e2e_fail "the test hook could not type"
e2e_wait_dialogs ' Enter command:\|\.orlun newwindow$'
xdotool key Return
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\*$' 20
e2e_hook dialogs | grep -q 'Enter command:' && e2e_fail "the command line is still shown"

# Escape: the line is dropped. A second line typed then with Return shows
# that the first never ran: only one more window opens.
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no view"
open_line
e2e_hook type '.orlun newwindow' || e2e_fail "the test hook could not type"
e2e_wait_dialogs ' Enter command:\|\.orlun newwindow$'
xdotool key Escape
for ((i = 0; i < 200; i++)); do
  e2e_hook dialogs | grep -q 'Enter command:' || break
  sleep 0.1
done
e2e_hook dialogs | grep -q 'Enter command:' && e2e_fail "Escape left the command line shown"
open_line
e2e_hook type '.orlun changewindow 1' || e2e_fail "the test hook could not type"
e2e_wait_dialogs ' Enter command:\|\.orlun changewindow 1$'
xdotool key Return
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\* 1501=Untitled_2$' 20
grep -q 'Untitled_3' "$log" && e2e_fail "the line given up with Escape ran: $(grep winmenu "$log" | tail -n 3)"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: command"
