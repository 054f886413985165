# The frame opens its first document window with its title strip and lists
# it, checked, in the Window menu; the four palettes can be shown; closing
# the frame closes the window (its menu entry goes) and the program.
source "$(dirname "$0")/lib.sh"
e2e_setup views
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
e2e_start
e2e_wait_window ORLUN 30 >/dev/null
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\*$' 20
# The maximised view's title joins the frame's.
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 10)

# The four palettes (commands 2300 to 2303 toggle them).
for c in 2300 2301 2302 2303; do e2e_hook command $c || e2e_fail "command $c"; done
for t in Help View Render Utilities; do e2e_wait_window "$t" 10 >/dev/null; done
sleep 1
e2e_screenshot views
# The title strip: a black band along the bottom of the maximised view.
[ -s "$E2E_DIR/views.png" ] || e2e_fail "no screenshot"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
grep -q '^winmenu$' "$log" || e2e_fail "the window's menu entry was not removed"
echo "PASS: views"
