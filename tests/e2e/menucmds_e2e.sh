# Menu commands in the real program, through the menus' keys: init.tcl
# builds a sphere and binds F5 to write the scene's shown handles and the
# current shape to a file. Ctrl+Z (Edit > Undo) empties the scene and
# Ctrl+R (Edit > Redo) brings the sphere back; Edit > Clear, reached with
# the arrow keys in the Edit pop-up, takes out the current shape; Tools >
# Construction > Sphere, reached with the keys, starts the sphere tool,
# whose three mouse actions (the bottom point, the radius, the view's edge)
# add a sphere; Render > New camera adds a camera and Render > New light >
# Bulb adds a light, each chosen by its pop-ups' underlined letters; F6
# runs newpopup, whose list shows with its third line checked until Escape
# closes it. F5's
# line is read after each step; every step waits for its own line, and the
# mouse waits for the input hook to have handled what came before, so
# nothing races the next key. The input log tells which pop-ups opened.
source "$(dirname "$0")/lib.sh"
e2e_setup menucmds
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
if {[catch {
  sphere -center 0 0 0 -radius 10 -points 12
  binding -insertglobal F5 <> {note "scene [.orlun scene] current [.orlun current]"}
  binding -insertglobal F6 <> {newpopup -place 300x300 -check 2 -align right -list {one two three}}
  note "ready [.orlun scene]"
} err]} {
  note "error: $err"
}
EOF

e2e_start_ready
sphere=$(sed -n 's/^ready //p' "$out")
grep -Eq '^@[0-9]+$' <<<"$sphere" || e2e_fail "init.tcl built \"$sphere\", not one sphere"
e2e_wait_log "$log" '^evt MMOV port=0 ' 20
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
# at X Y: where the view's pixel (X, Y) is on the screen.
at() { echo "$((vx + $1)) $((vy + $2))"; }

e2e_step
[ "$(e2e_shapes "$now")" = "$sphere" ] || e2e_fail "the scene at the start: $now"
[ "$(e2e_current "$now")" = "$sphere" ] || e2e_fail "the sphere is not current: $now"

e2e_step ctrl+z
[ -z "$(e2e_shapes "$now")" ] || e2e_fail "Undo left the scene as: $now"

e2e_step ctrl+r
# The redo builds the sphere again: a record of its own.
sphere=$(e2e_shapes "$now")
grep -Eq '^@[0-9]+$' <<<"$sphere" || e2e_fail "Redo gave the scene: $now"
[ "$(e2e_current "$now")" = "$sphere" ] || e2e_fail "after Redo the sphere is not current: $now"

# Edit: Undo, Redo, Cut, Copy, Paste, Clear (the separator is skipped).
e2e_step alt+e Down Down Down Down Down Return
grep -q '^popup &Edit:' "$log" || e2e_fail "the Edit pop-up did not open"
[ -z "$(e2e_shapes "$now")" ] || e2e_fail "Clear left the scene as: $now"

# Tools > Construction opens on its first entry (Draw); Sphere is the next.
# The scene is empty, so the point input answers the origin at once: the
# first click 200 mm below the view's centre is the sphere's bottom, the
# second at the centre its radius, and the view's right edge returns it.
clicks=$(e2e_handled_count LBTN)
xdotool windowfocus --sync "$id"
xdotool key --delay 100 alt+t c Down Return
cx=$((vw / 2))
cy=$((vh / 2))
k=$(((200 * vw + 500) / 1000))
xdotool mousemove $(at "$cx" $((cy + k))) click 1
e2e_wait_handled LBTN $((clicks + 1)) 30
moves=$(e2e_handled_count MMOV)
xdotool mousemove $(at "$cx" "$cy")
e2e_wait_handled MMOV $((moves + 1)) 30
xdotool click 1
e2e_wait_handled LBTN $((clicks + 2)) 30
xdotool mousemove $(at $((vw - 2)) "$cy")
e2e_step
grep -q '^popup &Construction:' "$log" || e2e_fail "the Construction pop-up did not open"
built=$(e2e_shapes "$now")
grep -Eq '^@[0-9]+$' <<<"$built" || e2e_fail "Tools > Construction > Sphere gave the scene: $now"

e2e_step alt+r n
grep -q '^popup &Render:' "$log" || e2e_fail "the Render pop-up did not open"
read -r first camera rest <<<"$(e2e_shapes "$now")"
[ "$first" = "$built" ] && grep -Eq '^@[0-9]+$' <<<"$camera" && [ -z "$rest" ] ||
  e2e_fail "New camera gave the scene: $now"

e2e_step alt+r l b
grep -q '^popup New &light:' "$log" || e2e_fail "the New light pop-up did not open"
read -r first second light rest <<<"$(e2e_shapes "$now")"
[ "$first $second" = "$built $camera" ] && grep -Eq '^@[0-9]+$' <<<"$light" && [ -z "$rest" ] ||
  e2e_fail "New light > Bulb gave the scene: $now"

xdotool windowfocus --sync "$id"
xdotool key F6
e2e_wait_log "$log" '^popup : one \[on\]; two \[on\]; three \[on,checked\]$' 20
xdotool key Escape
e2e_step
[ "$(e2e_shapes "$now")" = "$built $camera $light" ] || e2e_fail "after the popup the scene is: $now"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: menucmds"
