# init.tcl builds three spheres with the sphere command, in the left, middle
# and right thirds of the view, takes the last one back with the root tool's
# "cancel" and builds it again with "redo", then ends with bye -all. At each
# check point it writes the scene's handles (.orlun scene) to a file and
# waits for a key (.passevent -rtrn {key}), so the test can look at the view
# before it goes on. The empty view is the reference: with the spheres each
# third differs from it in many pixels; after "cancel" the right third is
# the reference again, pixel for pixel, the middle one is as it was, and the
# left one still shows its sphere, now the current shape (the first shown
# one, once the current sphere has gone) in the select colour; after "redo"
# the right third shows its sphere again.
source "$(dirname "$0")/lib.sh"
e2e_setup sphere

out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
proc checkpoint {name} {
  note "$name [.orlun scene]"
  .passevent -rtrn {key}
}
# The first view looks at the origin from 1000 mm away along z: at z = 0 it
# shows x from -500 to 500 mm. Radius 10 is 10 cm, the default unit.
if {[catch {
  checkpoint empty
  foreach x {-333 0 333} { sphere -center $x 0 0 -radius 10 -points 12 }
  checkpoint built
  .orlun send cancel
  checkpoint cancelled
  .orlun send redo
  checkpoint redone
} err]} {
  note "error: $err"
}
bye -all
EOF

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
third=$((vw / 3))
read -r view_x view_y view_w view_h < <(e2e_clip "$vx" "$vy" "$vw" "$vh")
thirds=()
for i in 0 1 2; do
  w=$((i < 2 ? third : vw - 2 * third))
  thirds+=("$(e2e_clip $((vx + i * third)) "$vy" "$w" "$vh")")
done

# crop PICTURE I OUT: third I of the view in the picture.
crop() {
  local x y w h
  read -r x y w h <<<"${thirds[$2]}"
  e2e_crop "$1" "$x" "$y" "$w" "$h" "$3"
}

# scene NAME: the handles the script wrote at that check point, once it is
# waiting there.
scene() {
  e2e_wait_log "$out" "^$1( |\$)" 30
  grep -E "^error" "$out" && e2e_fail "the script failed: $(cat "$out")"
  sed -n "s/^$1 *//p" "$out"
}
# press: a key in the view, which ends the script's wait.
press() {
  xdotool windowfocus --sync "$id"
  xdotool key x
}

# settled NAME CHECK: the view as it stays once painted: screenshots until
# two in a row, a moment apart, show the same view and CHECK accepts the
# second (CHECK SHOT says why not otherwise); it is kept as NAME.png.
settled() {
  local name=$1 check=$2 i why=""
  local last="$E2E_DIR/$name-last.png"
  for ((i = 0; i < 100; i++)); do
    # The script waits for a key here: Orlun has no reason to end.
    e2e_orlun_ended && e2e_fail_ended "the view at $name to settle ($why)"
    import -display "$DISPLAY" -window root "$E2E_DIR/$name.png" 2>/dev/null || e2e_fail "no screenshot"
    e2e_crop "$E2E_DIR/$name.png" "$view_x" "$view_y" "$view_w" "$view_h" "$E2E_DIR/$name-view.png"
    if [ -f "$last" ] && [ "$(e2e_differ "$last" "$E2E_DIR/$name-view.png")" = 0 ]; then
      why=$("$check" "$E2E_DIR/$name.png") && return 0
    else
      why="the view was still changing"
    fi
    mv "$E2E_DIR/$name-view.png" "$last"
    sleep 0.3
  done
  e2e_fail "$name: $why (the last screenshot is $E2E_DIR/$name.png)"
}

# The reference: the decor's backdrop fills the upper half of the view.
painted() {
  local n
  n=$(e2e_region_count "$1" "$view_x" "$view_y" "$view_w" $((view_h / 2)) 'r > g && g > b')
  ((n >= 2000)) || { echo "only $n backdrop pixels"; return 1; }
}
# Every third of the view differs from the reference in many pixels.
all_shown() {
  local i n
  for i in 0 1 2; do
    crop "$E2E_DIR/empty.png" "$i" "$E2E_DIR/ref$i.png"
    crop "$1" "$i" "$E2E_DIR/now$i.png"
    n=$(e2e_differ "$E2E_DIR/ref$i.png" "$E2E_DIR/now$i.png")
    ((n >= 1000)) || { echo "third $i differs from the empty view in $n pixels"; return 1; }
  done
}
# The right third is the reference again; the middle one is as with three;
# the left one shows its sphere in the select colour (50, 250, 250), shaded
# by depth: green and blue equal and well above red.
right_gone() {
  local n
  crop "$E2E_DIR/empty.png" 2 "$E2E_DIR/ref2.png"
  crop "$1" 2 "$E2E_DIR/now2.png"
  n=$(e2e_differ "$E2E_DIR/ref2.png" "$E2E_DIR/now2.png")
  [ "$n" = 0 ] || { echo "the right third differs from the empty view in $n pixels"; return 1; }
  crop "$E2E_DIR/built.png" 1 "$E2E_DIR/was1.png"
  crop "$1" 1 "$E2E_DIR/now1.png"
  n=$(e2e_differ "$E2E_DIR/was1.png" "$E2E_DIR/now1.png")
  [ "$n" = 0 ] || { echo "the middle third changed in $n pixels"; return 1; }
  crop "$1" 0 "$E2E_DIR/now0.png"
  n=$(convert "$E2E_DIR/now0.png" -fx '(u.g == u.b && u.g > u.r + 0.1) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
  ((n >= 1000)) || { echo "the left third shows $n pixels of the select colour"; return 1; }
}

[ -z "$(scene empty)" ] || e2e_fail "the scene is not empty at the start: $(cat "$out")"
settled empty painted
press

built=$(scene built)
[ "$(wc -w <<<"$built")" = 3 ] || e2e_fail "the scene after three spheres: \"$built\""
grep -Eq '^@[0-9]+ @[0-9]+ @[0-9]+$' <<<"$built" || e2e_fail "not three handles: \"$built\""
settled built all_shown
press

cancelled=$(scene cancelled)
[ "$cancelled" = "$(cut -d' ' -f1,2 <<<"$built")" ] ||
  e2e_fail "after cancel the scene holds \"$cancelled\", not the first two of \"$built\""
settled cancelled right_gone
press

redone=$(scene redone)
[ "$(wc -w <<<"$redone")" = 3 ] || e2e_fail "after redo the scene holds \"$redone\""
settled redone all_shown
press

e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
e2e_hook find 2>/dev/null && e2e_fail "a frame is left"
echo "PASS: sphere"
