# The frame opens its first document window with its title strip and lists
# it, checked, in the Window menu; the four palettes can be shown; File New
# opens a second window, listed after the first, and the Window menu makes
# either current; a file dropped on the frame is read from the drop and
# offered to the import tools; File Close closes the current window through
# the close tool and the later entries move up; closing the frame closes the rest and the program.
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

# A second window (File New, command 100), then back to the first through
# its Window-menu entry (1500); a third, then the middle one made current.
e2e_hook command 100 || e2e_fail "command 100"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\*$' 20
e2e_screenshot views2
e2e_hook command 1500 || e2e_fail "command 1500"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\* 1501=Untitled_2$' 20
e2e_hook command 100 || e2e_fail "command 100"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2 1502=Untitled_3\*$' 20
e2e_hook command 1501 || e2e_fail "command 1501"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\* 1502=Untitled_3$' 20

# A dropped name holding blanks, brackets, braces, ";" and "$" arrives
# whole (a Windows name cannot hold quotes); no import tool takes ".x" files
# yet, so it is only looked up.
name='a b [exec x] {c}; $e.x'
: >"$E2E_DIR/$name"
dos="Z:$(printf '%s' "$E2E_DIR/$name" | tr '/' '\\')"
e2e_hook drop "$dos" || e2e_fail "the test hook could not drop the file"
e2e_wait_log "$log" "^drop ignored $(printf '%s' "$E2E_DIR/$name" | sed 's/[][{}$.*^\\]/\\&/g')\$" 10
grep -qF "drop $E2E_DIR/$name" "$log" || e2e_fail "the dropped name did not arrive whole"

# File Close (103) runs the close tool on the current (middle) window: the
# entries after it move up.
e2e_hook command 103 || e2e_fail "command 103"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\*? 1501=Untitled_3\*?$' 20

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
grep -q '^winmenu$' "$log" || e2e_fail "the window's menu entry was not removed"
echo "PASS: views"
