# Snapping in the real window. A first start makes "prefs.30" (a palette
# shown and hidden again saves the preferences); its snap bits are then set
# to 1, vertices only. The second start's init.tcl waits for a key, builds a
# sphere of radius 10 at the origin and runs `ruler`: the point input asks
# for the origin. A click 4 pixels beside the topmost pixel of the sphere's
# drawing, with Shift held, takes the vertex there; a click elsewhere
# without Shift ends the ruler, whose "orig" must lie at the radius from the
# centre. A second `ruler`: two Shift+Ctrl clicks remember the vertices at
# the topmost and the leftmost pixels; with Shift held and the pointer 3
# pixels off the line between them, the title strip shows the picture of
# that kind of guide (UB_PARA). The pointer at the view's right edge ends
# the point input, and a key ends the script.
source "$(dirname "$0")/lib.sh"
e2e_setup snap
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
prefs="$E2E_DIR/orlun/prefs.30"
para="$ORLUN_BUILD/resources/pictures/UB_PARA.bmp"
[ -f "$para" ] || e2e_fail "no picture $para"

e2e_init_tcl <<'EOF'
if {[catch {
  note ready
  .passevent -rtrn {key}
  if {[file exists [file join $::MACROSWD snap.txt]]} {
    sphere -center 0 0 0 -radius 10 -points 8
    note built
    note "first [ruler]"
    note "second [ruler]"
    .passevent -rtrn {key}
  }
} err]} {
  note "error: $err"
}
note done
bye -all
EOF

script_ok() { ! grep -q "^error" "$out" || e2e_fail "the script failed: $(cat "$out")"; }
inode() { stat -c %i "$prefs" 2>/dev/null || echo none; }
# moved X Y MODS: waits until the hook has handled a pointer move to that
# view pixel with those modifiers.
moved() {
  local i
  for ((i = 0; i < 100; i++)); do
    grep -q "^evt MMOV port=0 x=$1 y=$2 key=[0-9]* mods=$3 " "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "no move to ($1, $2) with modifiers $3 was handled: $(tail -n 5 "$log")"
}

# ---- The first start: the preferences as the program saves them ----------
e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_wait_log "$out" '^ready$' 30
script_ok
[ "$(inode)" = none ] || e2e_fail "a prefs.30 was there before the first save"
e2e_hook command 2300 || e2e_fail "command 2300"
for ((i = 0; i < 100; i++)); do [ "$(inode)" != none ] && break; sleep 0.1; done
first=$(inode)
[ "$first" != none ] || e2e_fail "showing a palette saved no prefs.30"
e2e_hook command 2300 || e2e_fail "command 2300"
# Each save replaces the file.
for ((i = 0; i < 100; i++)); do [ "$(inode)" != "$first" ] && break; sleep 0.1; done
[ "$(inode)" != "$first" ] || e2e_fail "hiding the palette saved no prefs.30"
xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_log "$out" '^done$' 20
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "the first start ended with code $E2E_RC"

# Snap bits 1 (the int32 at byte 1336, little-endian as the record lies).
size=$(stat -c %s "$prefs")
((size > 1340)) || e2e_fail "prefs.30 holds only $size bytes"
[ "$(od -An -tu4 -j1336 -N4 "$prefs" | tr -d ' ')" = 3 ] || e2e_fail "the saved snap bits are not the default 3"
printf '\001\000\000\000' | dd of="$prefs" bs=1 seek=1336 conv=notrunc status=none
[ "$(od -An -tu4 -j1336 -N4 "$prefs" | tr -d ' ')" = 1 ] || e2e_fail "the snap bits were not set"

# ---- The second start: snapping ---------------------------------------------
: >"$out"
: >"$E2E_DIR/orlun/macros/snap.txt"
e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
read -r view_x view_y view_w view_h < <(e2e_clip "$vx" "$vy" "$vw" "$vh")
at() { echo "$((vx + $1)) $((vy + $2))"; }
# The decor's backdrop fills the upper half of a painted view.
painted() { (($(e2e_region_count "$1" 0 0 "$view_w" $((view_h / 2)) 'r > g && g > b') >= 2000)); }
e2e_wait_log "$out" '^ready$' 30
script_ok
e2e_wait_screen 20 "the painted view" painted
e2e_settled empty

# The sphere: its drawing is what changed from the empty view.
xdotool mousemove $(at $((vw / 2 + 200)) $((vh / 2 + 150)))
xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_log "$out" '^built$' 20
script_ok
# sphere_drawn SHOT: the topmost and the leftmost changed pixels of the
# view's upper left around the centre, where the sphere's top and left lie
# and the point input's axes (through the pointer, far right and below) do
# not pass.
r=$((vw / 10))  # a sphere of 100 mm seen from 1000 mm: a tenth of the width
sphere_drawn() {
  e2e_view "$1" "$E2E_DIR/sphere-view.png"
  compare "$E2E_DIR/empty-view.png" "$E2E_DIR/sphere-view.png" -compose src -highlight-color white \
    -lowlight-color black "$E2E_DIR/sphere-changes.png" 2>/dev/null || true
  local x0=$((vw / 2 - 2 * r)) y0=$((vh / 2 - 2 * r))
  read -r top_x top_y left_x left_y < <(convert "$E2E_DIR/sphere-changes.png" \
    -crop "$((2 * r + r / 2))x$((2 * r + r / 4))+$x0+$y0" +repage -depth 8 txt:- | awk -v x0="$x0" -v y0="$y0" '
    /^[0-9]/ && /#FFFFFF/ { split($1, p, "[,:]"); x = p[1] + x0; y = p[2] + y0
      if (ty == "" || y < ty) { tx = x; ty = y }
      if (lx == "" || x < lx) { lx = x; ly = y } }
    END { if (ty != "") print tx, ty, lx, ly }')
  [ -n "${left_y:-}" ] || { echo "nothing of the sphere is drawn"; return 1; }
}
e2e_wait_screen 20 "the sphere" sphere_drawn
e2e_settled sphere
sphere_drawn "$E2E_DIR/sphere.png" || e2e_fail "the sphere went"
((vh / 2 - top_y > r / 2 && vw / 2 - left_x > r / 2)) ||
  e2e_fail "the sphere's top ($top_x, $top_y) and left ($left_x, $left_y) are not where a radius of $r pixels puts them"

# The origin: Shift held, 4 pixels right of the topmost pixel.
clicks=$(e2e_handled_count LBTN)
xdotool mousemove $(at $((top_x + 4)) "$top_y")
moved $((top_x + 4)) "$top_y" 0
xdotool keydown shift
xdotool click 1
xdotool keyup shift
e2e_wait_handled LBTN $((clicks + 1))
grep -q "^evt LBTN port=0 x=$((top_x + 4)) y=$top_y key=[0-9]* mods=1 " "$log" ||
  e2e_fail "the click was not seen with Shift: $(grep '^evt LBTN' "$log" | tail -n 1)"
# The end point: a click well away, without Shift.
xdotool mousemove $(at $((vw / 2 + 200)) $((vh / 2 + 150)))
moved $((vw / 2 + 200)) $((vh / 2 + 150)) 0
xdotool click 1
e2e_wait_handled LBTN $((clicks + 2))
e2e_wait_log "$out" '^first ' 20
script_ok
orig=$(sed -n 's/^first .*orig \([^ ]* [^ ]* [^ ]*\).*/\1/p' "$out")
awk -v p="$orig" 'BEGIN {
  if (split(p, q, " ") != 3) exit 1
  d = sqrt(q[1] ^ 2 + q[2] ^ 2 + q[3] ^ 2)
  exit !(d >= 100 - 1e-4 && d <= 100 + 1e-4)
}' || e2e_fail "the snapped origin \"$orig\" is not at the radius, 100, from the centre ($(cat "$out"))"

# The second ruler: two points remembered, Shift held throughout (releasing
# it forgets them).
xdotool keydown shift
for p in "$top_x $top_y" "$left_x $left_y"; do
  set -- $p
  clicks=$(e2e_handled_count LBTN)
  xdotool mousemove $(at "$1" "$2")
  moved "$1" "$2" 1
  xdotool keydown ctrl
  xdotool click 1
  xdotool keyup ctrl
  # The click reaches the tool as a move.
  e2e_wait_handled LBTN $((clicks + 1))
  grep -q "^evt LBTN port=0 x=$1 y=$2 key=[0-9]* mods=3 " "$log" ||
    e2e_fail "the click was not seen with Shift and Ctrl: $(grep '^evt LBTN' "$log" | tail -n 1)"
done
# 3 pixels off the middle of the line between them.
mx=$(((top_x + left_x) / 2 + 2))
my=$(((top_y + left_y) / 2 - 2))
xdotool mousemove $(at "$mx" "$my")
moved "$mx" "$my" 1
read -r sx sy sw sh scx scy < <(e2e_hook strip) || e2e_fail "the test hook found no title strip"
px=$((sx + sw - 9 * scx - 16))
py=$((sy + 3 * scy))
convert "$para" -depth 8 -type TrueColor "$E2E_DIR/para-expected.png"
strip_shows() {
  e2e_crop "$1" "$px" "$py" 16 16 "$E2E_DIR/para-shown.png" &&
    e2e_same_picture "$E2E_DIR/para-shown.png" "$E2E_DIR/para-expected.png"
}
e2e_wait_screen 20 "the strip's picture of the line through two points" strip_shows
xdotool keyup shift

# The view's right edge ends the point input; the ruler ends empty.
xdotool mousemove $(at $((vw - 2)) $((vh / 2 + 150)))
e2e_wait_log "$out" '^second' 20
script_ok
xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_log "$out" '^done$' 20
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: snap"
