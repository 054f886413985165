# Every new window runs the library scripts "shaders.tcl" and "colormap.tcl".
# With the program's own pair no alert appears at start. With a
# shaders.tcl that fails on its third line the window still opens, and one
# alert shows the interpreter's text, which names the failing command; once
# it is answered the program goes on (init.tcl runs) and closes cleanly.
source "$(dirname "$0")/lib.sh"
e2e_setup library

macros="$E2E_DIR/orlun/macros"
up="$macros/up.txt"
cat >"$macros/init.tcl" <<'TCL'
# init.tcl of the library test: says it ran.
set f [open [file join $MACROSWD up.txt] w]
puts $f up
close $f
TCL

# wait_up WHAT: waits for init.tcl to have run.
wait_up() {
  for ((i = 0; i < 300; i++)); do
    [ -s "$up" ] && return 0
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "$1: Orlun ended: $(tail -n 5 "$E2E_DIR/orlun.log")"
    sleep 0.1
  done
  e2e_fail "$1: init.tcl did not run within 30s; boxes: $(e2e_hook boxes)"
}

# close_cleanly WHAT: closes the frame; Orlun must end with code 0.
close_cleanly() {
  e2e_hook close || e2e_fail "$1: the test hook could not reach the frame"
  e2e_wait_exit 20
  [ "$E2E_RC" = 0 ] || e2e_fail "$1: Orlun ended with code $E2E_RC"
}

# The program's own library: init.tcl runs after the first window opened
# (and would not while an alert waited for its answer), and no box is up.
e2e_start
e2e_wait_window ORLUN 30 >/dev/null
wait_up "own library"
boxes=$(e2e_hook boxes)
[ -z "$boxes" ] || e2e_fail "own library: a box is shown: $boxes"
close_cleanly "own library"
echo "ok: the program's own library shows no alert"

# A shaders.tcl failing on its third line.
cat >"$macros/shaders.tcl" <<'TCL'
newshader m "Plastic white"
m -couleur {0.9 0.9 0.9}
m -nosuchoption 1
newshader m "Never made"
TCL
rm -f "$up"
e2e_start
e2e_wait_window ORLUN 30 >/dev/null
for ((i = 0; i < 300; i++)); do
  e2e_hook shown "nosuchoption" 2>/dev/null && break
  kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before the alert: $(tail -n 5 "$E2E_DIR/orlun.log")"
  sleep 0.1
done
boxes=$(e2e_hook boxes)
printf '%s\n' "$boxes" | grep -q "wrong args in:" &&
  printf '%s\n' "$boxes" | grep -q "m -nosuchoption 1" ||
  e2e_fail "the alert does not name the failing command: $boxes"
[ "$(printf '%s\n' "$boxes" | grep -c "nosuchoption")" = 1 ] || e2e_fail "more than one alert: $boxes"
e2e_hook find || e2e_fail "no frame while the alert is up"
e2e_hook answer ok "nosuchoption" || e2e_fail "the alert could not be answered"
wait_up "failing library"
boxes=$(e2e_hook boxes)
[ -z "$boxes" ] || e2e_fail "failing library: a box is still shown: $boxes"
close_cleanly "failing library"
echo "PASS: library"
