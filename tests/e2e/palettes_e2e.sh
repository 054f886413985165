# The permanent palette buttons in the real program, each palette shown
# alone through the frame's palette commands (Help 2300, View 2301,
# Utilities 2302, Render 2303; a second command hides it again). The
# palettes are fitted to their buttons: the Render palette's five light and
# camera buttons take three columns and two rows, the View palette's four
# view tools and three navigation buttons three columns and three rows, the
# Utilities palette one cell, since only the close tool is registered among
# its tools; the sun's and the bulb's yellow shows. Clicking the Utilities
# palette's button with one window open closes everything: Orlun ends with
# code 0.
source "$(dirname "$0")/lib.sh"
e2e_setup palettes
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF2'
note ready
EOF2
e2e_start
e2e_wait_window 'ORLUN - \[Untitled_1\]' 30 >/dev/null
e2e_wait_log "$out" '^ready' 30

# palette NAME ID: shows the palette, waits for its window and leaves its
# screen rectangle in PX PY PW PH.
palette() {
  e2e_hook command "$2" || e2e_fail "the palette command $2 was refused"
  local xid="" i
  for ((i = 0; i < 100; i++)); do
    xid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$xid" ] && break
    sleep 0.1
  done
  [ -n "$xid" ] || e2e_fail "no $1 palette shown"
  read -r PX PY PW PH < <(xwininfo -id "$xid" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
}

# fitted NAME ID: waits until the palette keeps its size (it is fitted to
# its buttons after its first paint) and leaves it in PX PY PW PH.
fitted() {
  local last="" i
  for ((i = 0; i < 50; i++)); do
    palette "$1" "$2"
    [ "$PW $PH" = "$last" ] && return 0
    last="$PW $PH"
    e2e_hook command "$2"  # hidden again, shown again at the next call
    sleep 0.3
  done
  e2e_fail "the $1 palette never kept its size"
}

# sun_and_bulb SCREENSHOT: true when the palette's rectangle shows the sun's
# and the bulb's yellow.
sun_and_bulb() {
  local n
  n=$(e2e_region_count "$1" "$PX" "$PY" "$PW" "$PH" 'r > 200 && g > 180 && b < 80')
  ((n > 40)) || { echo "only $n yellow pixels"; return 1; }
}
# one_picture SCREENSHOT: true when the palette's one cell shows a picture.
one_picture() {
  local n
  n=$(e2e_region_count "$1" "$PX" "$((PY + PH - PW))" "$PW" "$PW" 'r + g + b > 0')
  ((n > 20)) || { echo "only $n pixels drawn in the cell"; return 1; }
}

fitted Render 2303
read -r rw rh <<<"$PW $PH"
e2e_wait_screen 10 "the Render palette's sun and bulb" sun_and_bulb
e2e_hook command 2303

fitted View 2301
read -r vw vh <<<"$PW $PH"
e2e_hook command 2301

fitted Utilities 2302
read -r uw uh <<<"$PW $PH"
echo "palettes: Render ${rw}x$rh, View ${vw}x$vh, Utilities ${uw}x$uh"
# Three columns for five and for seven buttons; one row more for seven; a
# single cell, as high as wide below the caption, for one.
[ "$rw" = "$vw" ] || e2e_fail "the View and Render palettes are not both three cells wide"
((vh > rh)) || e2e_fail "the View palette has no third row"
cell=$((vh - rh))
((uw < rw - cell)) || e2e_fail "the Utilities palette is wider than one cell"
((uh <= rh - cell)) || e2e_fail "the Utilities palette is higher than one cell"

# The close button, in the middle of the palette's one cell.
e2e_wait_screen 10 "the Utilities palette's close button" one_picture
xdotool mousemove "$((PX + PW / 2))" "$((PY + PH - PW / 2))" click 1
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC after the close button"
echo "PASS: palettes"
