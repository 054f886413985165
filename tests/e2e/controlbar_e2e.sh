# The control bar in the real program: init.tcl builds two spheres and binds
# F5 to write the scene's handles and the current shape to a file. The Help
# palette, shown through the frame's palette command (2300), follows the
# root tool's entries: "+" (the keypad's) makes the first sphere current;
# the palette's cancel button, drawn undimmed while the redo button is
# dimmed, takes the second sphere out when clicked; Backspace takes out the
# first. The Utilities palette (2302) shows one cell, the close tool's,
# the only one of its tools that is registered; clicking it with one window
# open ends Orlun with code 0. Each step waits for F5's line.
source "$(dirname "$0")/lib.sh"
e2e_setup controlbar
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
if {[catch {
  sphere -center 0 0 0 -radius 10 -points 12
  sphere -center 40 0 0 -radius 10 -points 12
  binding -insertglobal F5 <> {note "scene [.orlun scene] current [.orlun current]"}
  note "ready [.orlun scene] current [.orlun current]"
} err]} {
  note "error: $err"
}
EOF

e2e_start_ready
now=$(head -n 1 "$out")
read -r first second rest <<<"$(e2e_shapes "$now")"
[ -n "$second" ] && [ -z "$rest" ] || e2e_fail "init.tcl built \"$(e2e_shapes "$now")\", not two spheres"
[ "$(e2e_current "$now")" = "$second" ] || e2e_fail "the second sphere is not current: $now"


# palette NAME ID: shows the palette and leaves its window's screen
# rectangle in PX PY PW PH once it keeps its size for a second (it is
# fitted to its buttons after its first paint).
palette() {
  local xid="" last="" same=0 i
  e2e_hook command "$2" || e2e_fail "the palette command $2 was refused"
  for ((i = 0; i < 100 && same < 5; i++)); do
    sleep 0.2
    xid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$xid" ] || continue
    read -r PX PY PW PH < <(xwininfo -id "$xid" | awk '
      /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
      /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
    if [ "$PX $PY $PW $PH" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last="$PX $PY $PW $PH"
  done
  [ -n "$xid" ] || e2e_fail "no $1 palette shown"
  ((same >= 5)) || e2e_fail "the $1 palette never kept its size"
}

# The Help palette: nine 38-pixel cells, three a row, 4 pixels apart and
# from the client's edges (130 x 130), at the bottom of its window and
# centred across it. help_palette: shows it, over the frame (which each step brings to the
# front), and leaves its client area's top left corner in hx, hy.
help_palette() {
  palette Help 2300
  local border=$(((PW - 130) / 2))
  ((border >= 0)) || e2e_fail "the Help palette is $PW pixels wide, narrower than its cells"
  hx=$((PX + border)) hy=$((PY + PH - border - 130))
}
# white CELL SCREENSHOT: the white pixels of the Help palette's cell CELL
# (0 to 8, three a row).
white() {
  e2e_region_count "$2" $((hx + 4 + $1 % 3 * 42)) $((hy + 4 + $1 / 3 * 42)) 38 38 \
    'r > 200 && g > 200 && b > 200'
}
# The arrows of cancel (cell 4) and redo (cell 5) have over 100 white
# pixels; drawn dimmed, through the checker mask, half of them.
cancel_lit_redo_dimmed() {
  local c r
  c=$(white 4 "$1") r=$(white 5 "$1")
  ((c >= 100 && r > 20 && r <= 70)) ||
    { echo "$c white pixels in the cancel button's cell, $r in the redo button's"; return 1; }
}

e2e_step KP_Add
[ "$(e2e_shapes "$now")" = "$first $second" ] || e2e_fail "\"+\" changed the scene: $now"
[ "$(e2e_current "$now")" = "$first" ] || e2e_fail "\"+\" did not make the first sphere current: $now"

# Something to undo, nothing to redo.
help_palette
e2e_wait_screen 10 "the Help palette's cancel and redo buttons" cancel_lit_redo_dimmed
xdotool mousemove "$((hx + 4 + 42 + 19))" "$((hy + 4 + 42 + 19))" click 1
e2e_step
[ "$(e2e_shapes "$now")" = "$first" ] || e2e_fail "the cancel button left the scene as: $now"

e2e_step BackSpace
[ -z "$(e2e_shapes "$now")" ] || e2e_fail "Backspace left the scene as: $now"
e2e_hook command 2300

# The Utilities palette's one cell, as high as wide at the bottom of it.
palette Utilities 2302
one_picture() {
  local n
  n=$(e2e_region_count "$1" "$PX" "$((PY + PH - PW))" "$PW" "$PW" 'r + g + b > 0')
  ((n > 20)) || { echo "only $n pixels drawn in the cell"; return 1; }
}
e2e_wait_screen 10 "the Utilities palette's close button" one_picture
xdotool mousemove "$((PX + PW / 2))" "$((PY + PH - PW / 2))" click 1
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC after the close button"
echo "PASS: controlbar"
