# The kits in the real window: init.tcl sizes the view to 640 x 572 and
# binds F5 to write the scene's handles and the current shape to a file.
# The sphere's button of the construction kit sits at its place scaled from
# the kits' 1280 x 1024 frame, (444, 11); a click on its centre starts the
# sphere tool, whose clicks (the bottom point 200 mm below the view's
# centre, the radius at the centre) and Return build a sphere: the scene
# holds one shape, current, and the view shows it in the select colour
# between the clicks. The pointer reaching the view's right edge shows the
# modelling kit, none of whose tools exists yet, so the button's region
# shows the backdrop; two more edge moves (assembly, construction) bring
# the button back, pixel for pixel.
source "$(dirname "$0")/lib.sh"
e2e_setup kits
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
if {[catch {
  .orlun sizewindow 640 572
  binding -insertglobal F5 <> {note "scene [.orlun scene] current [.orlun current]"}
  note ready
} err]} {
  note "error: $err"
}
EOF

# The pointer waits inside the view's place on the screen (the view starts
# below the frame's caption and menu bar at the screen's top left), away
# from its edge bands: the centre of the screen, where it would be otherwise,
# lies on the right edge of a view sized to 640 pixels.
xdotool mousemove 300 300
e2e_start_ready
e2e_visible_area "$id"
read -r vx vy ww wh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
# The view record is 640 x 572: the part of the window the view draws in,
# from its top left corner.
((ww >= 640 && wh >= 572)) || e2e_fail "the view's window is only $ww x $wh"
vw=640 vh=572
at() { echo "$((vx + $1)) $((vy + $2))"; }

# edge: the pointer into the view's right edge band, and back into the
# view, each move handled.
edges() { grep -c '^evt MSHI port=0 .* edge=1 -> ' "$log" || true; }
inside() {
  local moves
  moves=$(e2e_handled_count MMOV)
  xdotool mousemove $(at 300 "$1")
  e2e_wait_handled MMOV $((moves + 1)) 30
}
edge() {
  local n
  n=$(edges)
  xdotool mousemove $(at $((vw - 2)) 200)
  for ((i = 0; i < 300 && $(edges) <= n; i++)); do sleep 0.1; done
  (($(edges) > n)) || e2e_fail "the right edge band gave no MSHI"
  # Back to a point other than the last one, so that the move is an event.
  y=$((y == 200 ? 210 : 200))
  inside "$y"
}
# The pointer came up inside the view, so the construction kit shows and no
# edge event has been sent.
y=200
inside "$y"
! grep -q '^evt MSHI ' "$log" || e2e_fail "edge events before the pointer reached an edge band: $(grep '^evt MSHI ' "$log")"

# The sphere's button: SPHERE.ICN is 48 pixels square.
bx=444 by=11 bw=48 bh=48
read -r button_x button_y button_w button_h < <(e2e_clip $((vx + bx)) $((vy + by)) "$bw" "$bh")
((button_w == bw && button_h == bh)) || e2e_fail "the button's place is not on the screen"
button() { e2e_crop "$1" "$button_x" "$button_y" "$button_w" "$button_h" "$2"; }
# The picture's greys (the decor behind is black, its grid orange).
grey='r == g && g == b && r > 60'
drawn() {
  button "$1" "$E2E_DIR/button.png"
  local n
  n=$(e2e_region_count "$E2E_DIR/button.png" 0 0 "$bw" "$bh" "$grey")
  ((n >= 200)) || { echo "only $n pixels of the button"; return 1; }
  cp "$E2E_DIR/button.png" "$E2E_DIR/button-shown.png"
}
e2e_wait_screen 20 "the sphere's button" drawn

# The button starts the sphere tool; the scene is empty, so the point input
# answers the origin at once.
cx=$((vw / 2))
cy=$((vh / 2))
k=$(((200 * vw + 500) / 1000))
clicks=$(e2e_handled_count LBTN)
xdotool mousemove $(at $((bx + bw / 2)) $((by + bh / 2))) click 1
e2e_wait_handled LBTN $((clicks + 1)) 30
xdotool mousemove $(at "$cx" $((cy + k))) click 1
e2e_wait_handled LBTN $((clicks + 2)) 30
moves=$(e2e_handled_count MMOV)
xdotool mousemove $(at "$cx" "$cy")
e2e_wait_handled MMOV $((moves + 1)) 30
xdotool click 1
e2e_wait_handled LBTN $((clicks + 3)) 30
e2e_step Return
sphere=$(e2e_shapes "$now")
grep -Eq '^@[0-9]+$' <<<"$sphere" || e2e_fail "the sphere's button gave the scene: $now"
[ "$(e2e_current "$now")" = "$sphere" ] || e2e_fail "the sphere is not current: $now"

# The current shape's select colour (50, 250, 250), shaded by depth: green
# and blue equal and well above red, between the bottom click and the top.
selected() {
  local n
  n=$(e2e_region_count "$1" $((vx + cx - k)) $((vy + cy - k)) $((2 * k)) $((2 * k)) 'g == b && g > r + 25')
  ((n >= 500)) || { echo "only $n pixels of the select colour"; return 1; }
}
e2e_wait_screen 20 "the current sphere" selected

backdrop() {
  button "$1" "$E2E_DIR/button.png"
  local n
  n=$(e2e_region_count "$E2E_DIR/button.png" 0 0 "$bw" "$bh" "$grey")
  ((n == 0)) || { echo "$n pixels of the button are left"; return 1; }
}
edge
e2e_wait_screen 20 "the modelling kit" backdrop
edge
edge
back() {
  button "$1" "$E2E_DIR/button.png"
  e2e_same_picture "$E2E_DIR/button-shown.png" "$E2E_DIR/button.png"
}
e2e_wait_screen 20 "the construction kit again" back

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: kits"
