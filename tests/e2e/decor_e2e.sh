# A new window's view shows its decor as the scene redraw draws it: the
# backdrop, in the shades of its colour (red above green above blue), in the
# upper half of the view, and the ground, in the greys of the health colour,
# in the lower half. (The window's first view looks along the ground from
# its height, so the ground shows as the horizon: the view's middle row, the
# first of its lower half.)
source "$(dirname "$0")/lib.sh"
e2e_setup decor
e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
half=$((vh / 2))
read -r ux uy uw uh < <(e2e_clip "$vx" "$vy" "$vw" "$half")
read -r lx ly lw lh < <(e2e_clip "$vx" $((vy + half)) "$vw" $((vh - half)))
decor_shown() {
  local backdrop ground
  backdrop=$(e2e_region_count "$1" "$ux" "$uy" "$uw" "$uh" 'r > g && g > b')
  ground=$(e2e_region_count "$1" "$lx" "$ly" "$lw" "$lh" 'r == g && g == b && r > 0')
  if ((backdrop < 2000 || ground < lw / 4)); then
    echo "$backdrop backdrop pixels in the upper half, $ground ground pixels in the lower half"
    return 1
  fi
}
e2e_wait_screen 20 "the decor" decor_shown
e2e_screenshot decor

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: decor"
