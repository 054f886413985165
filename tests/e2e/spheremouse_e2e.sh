# The sphere built with the mouse in the real window. init.tcl binds "+" to
# ".orlun send plus", waits for a key and calls sphere without options,
# which waits while xdotool works the view. The scene is empty, so the point
# input answers the world origin at once and the vector input runs from
# there (its axes show through the view's centre): a click 200 mm below the
# centre places the bottom point; the pointer moves up to the centre (three
# circles of radius 200 mm follow it) and clicks there; "+" twice; the
# pointer reaches the view's right edge, and the tool returns. The script
# writes the handle and the scene to a file. Against the view before the
# sphere, the sphere's outline runs 200 mm (at the view's scale, in
# perspective) around the view's centre, and nothing changed beyond.
source "$(dirname "$0")/lib.sh"
e2e_setup spheremouse
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
if {[catch {
  # "+" comes with Shift on most keyboards.
  binding -insertglobal + <> {.orlun send plus}
  binding -insertglobal + <s> {.orlun send plus}
  note ready
  .passevent -rtrn {key}
  set sphere [sphere]
  note "sphere $sphere"
  note "scene [.orlun scene]"
  .passevent -rtrn {key}
} err]} {
  note "error: $err"
}
bye -all
EOF

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
read -r view_x view_y view_w view_h < <(e2e_clip "$vx" "$vy" "$vw" "$vh")
# The first view looks at the origin from 1000 mm away along z: at z = 0 the
# view's width spans 1000 mm, and the origin shows at its centre.
cx=$((vw / 2))
cy=$((vh / 2))
k=$(((200 * vw + 500) / 1000))  # 200 mm in pixels
((cy + k + 60 < view_h && cx + k + 60 < view_w)) || e2e_fail "the view ($vw x $vh) is too small"

# changes A B OUT: a picture white where A and B differ, black elsewhere.
changes() {
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$3" 2>/dev/null || true
}
# changed PICTURE X Y W H: how many pixels of that rectangle are white.
changed() { e2e_region_count "$1" "$2" "$3" "$4" "$5" 'r > 128'; }
# at X Y: where the view's pixel (X, Y) is on the screen.
at() { echo "$((vx + $1)) $((vy + $2))"; }
script_ok() { ! grep -q "^error" "$out" || e2e_fail "the script failed: $(cat "$out")"; }
# The decor's backdrop fills the upper half of a painted view.
painted() { (($(e2e_region_count "$1" 0 0 "$view_w" $((view_h / 2)) 'r > g && g > b') >= 2000)); }

# The empty view, once painted and still (the decor's backdrop fills its
# upper half).
e2e_wait_log "$out" '^ready$' 30
script_ok
e2e_settled empty painted

# The key that lets the script go on; then the vector input's axes through
# the origin show: the centre row has changed far left of the centre.
xdotool mousemove $(at $((cx + 40)) $((cy - 40)))
xdotool windowfocus --sync "$id"
xdotool key x
ruler_up() {
  e2e_view "$1" "$E2E_DIR/ruler-view.png"
  changes "$E2E_DIR/empty-view.png" "$E2E_DIR/ruler-view.png" "$E2E_DIR/ruler-changes.png"
  local n
  n=$(changed "$E2E_DIR/ruler-changes.png" 0 $((cy - 2)) $((cx - k - 20)) 5)
  ((n > 0)) || { echo "no axis on the centre row"; return 1; }
}
e2e_wait_screen 20 "the vector input's axes" ruler_up
moves=$(e2e_handled_count MMOV)
clicks=$(e2e_handled_count LBTN)

# The bottom point.
xdotool mousemove $(at "$cx" $((cy + k))) click 1
e2e_wait_handled LBTN $((clicks + 1))
# The radius: the pointer up to the centre, where the circles show.
xdotool mousemove $(at "$cx" "$cy")
e2e_wait_handled MMOV $((moves + 2))
circles_up() {
  e2e_view "$1" "$E2E_DIR/circles-view.png"
  changes "$E2E_DIR/empty-view.png" "$E2E_DIR/circles-view.png" "$E2E_DIR/circles-changes.png"
  local n where
  for where in "$((cx + k)) $cy right" "$((cx - k)) $cy left" "$cx $((cy - k)) top"; do
    set -- $where
    n=$(changed "$E2E_DIR/circles-changes.png" $(($1 - 3)) $(($2 - 3)) 7 7)
    ((n > 0)) || { echo "no circle at the $3 ($1, $2)"; return 1; }
  done
}
e2e_wait_screen 20 "three circles about the centre" circles_up
xdotool click 1
e2e_wait_handled LBTN $((clicks + 2))

# The density, 8 then 10: the sphere is built again, with more facets;
# then the view's right edge returns it.
e2e_settled density8
keys() { grep -Ec '^evt KEYD port=0 .* key=43 .* -> ' "$log" || true; }
xdotool windowfocus --sync "$id"
xdotool key plus
xdotool key plus
for ((i = 0; i < 100 && $(keys) < 2; i++)); do sleep 0.1; done
(($(keys) == 2)) || e2e_fail "two \"+\" were not handled: $(tail -n 5 "$log")"
e2e_settled density10
n=$(e2e_differ "$E2E_DIR/density8-view.png" "$E2E_DIR/density10-view.png")
((n > 500)) || e2e_fail "\"+\" did not build the sphere again ($n pixels changed)"
xdotool mousemove $(at $((vw - 2)) "$cy")
e2e_wait_log "$out" '^scene ' 20
script_ok
handle=$(sed -n 's/^sphere  *//p' "$out")
scene=$(sed -n 's/^scene //p' "$out")
grep -Eq '^@[0-9]+$' <<<"$handle" || e2e_fail "the sphere command answered \"$handle\""
[ "$scene" = "$handle" ] || e2e_fail "the scene holds \"$scene\", not the sphere $handle"

# extent PICTURE X Y W H FIRST: the offset along that one pixel wide (or
# high) strip of its first (FIRST 1) or last (0) white pixel; -1 for none.
extent() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    awk -v first="$6" -v vertical=$(($4 == 1 ? 1 : 0)) '
      /^[0-9]/ && /#FFFFFF/ { split($1, p, "[,:]"); o = vertical ? p[2] : p[1]
        if (best == "" || (first ? o < best : o > best)) best = o }
      END { print best == "" ? -1 : best }'
}
# The outline, from the centre out along its column and row. Seen in
# perspective from 1000 mm, a sphere of 200 mm shows a disc of radius
# R = k 1000 / sqrt(1000^2 - 200^2) pixels; the facet sphere of density 10
# is a polyhedron within it, so its extent each way lies between R cos(18
# degrees) and R, within 2 pixels.
R=$(awk -v k="$k" 'BEGIN { printf "%d", k * 1000 / sqrt(1000 * 1000 - 200 * 200) + 0.5 }')
Rin=$(awk -v R="$R" 'BEGIN { printf "%d", R * cos(3.14159265 / 10) }')
outline() {
  e2e_view "$1" "$E2E_DIR/built-view.png"
  local c="$E2E_DIR/built-changes.png" top bottom right left n r
  changes "$E2E_DIR/empty-view.png" "$E2E_DIR/built-view.png" "$c"
  top=$(extent "$c" "$cx" $((cy - k - 20)) 1 $((k + 20)) 1)
  bottom=$(extent "$c" "$cx" "$cy" 1 $((k + 20)) 0)
  right=$(extent "$c" "$cx" "$cy" $((k + 20)) 1 0)
  left=$(extent "$c" $((cx - k - 20)) "$cy" $((k + 20)) 1 1)
  ((top >= 0 && bottom >= 0 && right >= 0 && left >= 0)) || { echo "no outline ($top $bottom $right $left)"; return 1; }
  top=$((k + 20 - top))
  left=$((k + 20 - left))
  for r in "$top top" "$bottom bottom" "$right right" "$left left"; do
    set -- $r
    (($1 >= Rin - 2 && $1 <= R + 2)) || { echo "the outline's $2 is $1 pixels from the centre, not $Rin to $R"; return 1; }
  done
  # The background beyond: bands above, below and right of the disc.
  n=$(changed "$c" $((cx - R - 30)) $((cy - R - 30)) $((2 * R + 60)) 26)
  ((n == 0)) || { echo "$n pixels changed above the sphere"; return 1; }
  n=$(changed "$c" $((cx - R - 30)) $((cy + R + 4)) $((2 * R + 60)) 26)
  ((n == 0)) || { echo "$n pixels changed below the sphere"; return 1; }
  n=$(changed "$c" $((cx + R + 4)) $((cy - R)) 26 $((2 * R)))
  ((n == 0)) || { echo "$n pixels changed right of the sphere"; return 1; }
}
e2e_wait_screen 20 "the sphere's outline" outline

xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: spheremouse"
