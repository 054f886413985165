# The view tools in the real window. init.tcl makes the view 800 x 600,
# builds a sphere of radius 100 mm on the view's target (the current shape,
# in the select colour) and binds F5 to fitview, F6 to view with an eye and
# an aimed point and F7 to pers, each of them then writing the view's eye
# and target to a file, and F8 to writing them alone. After F5 the sphere fills the view
# about its centre; after F6 the file holds the points given and the picture
# changed; F7 changes it, F7 again gives the F6 picture back pixel for
# pixel. In the parallel view (F7 a third time) Ctrl and keypad + (the
# menu's shortcut of Zoom Window) start the zoom tool; a click on the sphere's centre and a second 160 pixels to its
# right make the rectangle half the view (the overlay makes it twice the
# distance plus a twentieth of the view wide, at the view's proportions):
# the sphere then shows twice as wide and the eye is half as far from the
# target. Shapes > Assign Color with the colour dialog answered red turns
# the sphere red.
source "$(dirname "$0")/lib.sh"
e2e_setup viewtools
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG

out="$E2E_DIR/orlun/macros/out.txt"
cat >"$E2E_DIR/orlun/macros/init.tcl" <<'EOF'
# init.tcl of the viewtools test
proc note {text} {
  set f [open [file join $::MACROSWD out.txt] a]
  puts $f $text
  close $f
}
proc looks {key} {
  note "$key eye [.orlun eye]"
  note "$key target [.orlun target]"
}
if {[catch {
  .orlun sizewindow 800 600
  sphere -center {*}[.orlun target] -radius 10 -points 12
  binding -insertglobal F5 <> {fitview; looks F5}
  binding -insertglobal F6 <> {view -eye 600 800 3000 -leak 0 0 0; looks F6}
  binding -insertglobal F7 <> {pers; looks F7}
  binding -insertglobal F8 <> {looks now}
  note "scene [.orlun scene]"
  looks start
  note ready
} err]} {
  note "error: $err"
}
EOF

e2e_start_ready
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
# The view record is 800 x 600: the part of the window the view draws in,
# from its top left corner.
((vw >= 800 && vh >= 600)) || e2e_fail "the view's window is only $vw x $vh"
read -r view_x view_y view_w view_h < <(e2e_clip "$vx" "$vy" 800 600)
[ "$view_w $view_h" = "800 600" ] || e2e_fail "only $view_w x $view_h of the view is on the screen"

at() { echo "$((vx + $1)) $((vy + $2))"; }
# unlike BEFORE PICTURE: the view's picture differs from BEFORE-view.png.
unlike() { [ "$(e2e_differ "$E2E_DIR/$1-view.png" "$2")" != 0 ]; }
# The sphere's pixels, white in a mask (channel arithmetic, which is fast
# where -fx is not): mask_select PICTURE MASK gives those of the select
# colour (green and blue equal, green well above red, as the depth shades
# it), mask_red PICTURE MASK those of pure red (green and blue nought).
mask_select() {
  convert "$1" \( -clone 0 -channel G -separate +channel \) \( -clone 0 -channel B -separate +channel \) \
    \( -clone 0 -channel R -separate +channel \) -delete 0 \
    \( -clone 0 -clone 1 -compose difference -composite -threshold 0 -negate \) \
    \( -clone 0 -clone 2 -compose minus_src -composite -threshold 10% \) -delete 0-2 \
    -compose multiply -composite "$2"
}
mask_red() {
  convert "$1" \( -clone 0 -channel R -separate +channel -threshold 10% \) \
    \( -clone 0 -channel G -separate +channel -threshold 0 -negate \) \
    \( -clone 0 -channel B -separate +channel -threshold 0 -negate \) -delete 0 \
    -background white -compose multiply -flatten "$2"
}
# mask_count MASK: its white pixels; mask_box MASK: "W H X Y", their box.
mask_count() { convert "$1" -format '%[fx:round(mean*w*h)]' info:; }
mask_box() { convert "$1" -format '%@' info: | sed 's/[x+]/ /g'; }
# lit PICTURE: the box of the sphere in the select colour; lit_count its
# pixels.
lit() {
  mask_select "$1" "$E2E_DIR/mask.png"
  mask_box "$E2E_DIR/mask.png"
}
lit_count() {
  mask_select "$1" "$E2E_DIR/mask.png"
  mask_count "$E2E_DIR/mask.png"
}
# field KEY WHAT: the last "KEY WHAT x y z" line of the file.
field() { sed -n "s/^$1 $2 //p" "$out" | tail -n 1; }
# key NAME KEYS: the key pressed in the view, then its binding's line.
key() {
  local before
  before=$(grep -c "^$1 target" "$out" || true)
  xdotool windowfocus --sync "$id"
  xdotool key "$2"
  local i
  for ((i = 0; i < 100; i++)); do
    (($(grep -c "^$1 target" "$out" || true) > before)) && return 0
    sleep 0.1
  done
  e2e_fail "$2 did not run its binding: $(tail -n 3 "$out")"
}
# near A B TOL: the two points "x y z" lie within TOL of each other.
near() {
  awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
    if (split(a, p, " ") != 3 || split(b, q, " ") != 3) exit 1
    d = sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 + (p[3] - q[3]) ^ 2)
    exit !(d <= t)
  }'
}
dist() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, " "); split(b, q, " ")
    printf "%.6f", sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 + (p[3] - q[3]) ^ 2) }'
}
xdotool mousemove $(at 700 50)
e2e_settled start
read -r w0 h0 x0 y0 < <(lit "$E2E_DIR/start-view.png")
((w0 > 20)) || e2e_fail "no sphere in the select colour at the start (box $w0 x $h0)"

# F5: the zoom extents. The aimed point stays on the sphere's centre; the
# sphere fills the view's height (a margin of a twentieth each side).
key F5 F5
e2e_settled fit unlike start
read -r w h x y < <(lit "$E2E_DIR/fit-view.png")
cxl=$((2 * x + w - 800)) cyl=$((2 * y + h - 600))  # twice the offsets
((cxl >= -4 && cxl <= 4 && cyl >= -4 && cyl <= 4)) ||
  e2e_fail "after F5 the sphere's box ${w}x${h}+$x+$y is not centred in the view"
((h > h0 && h >= 480 && h <= 545)) || e2e_fail "after F5 the sphere is $h pixels high (was $h0)"

# F6: the eye and the aimed point given.
key F6 F6
near "$(field F6 eye)" "600 800 3000" 1e-3 || e2e_fail "after F6 the eye is \"$(field F6 eye)\""
near "$(field F6 target)" "0 0 0" 1e-3 || e2e_fail "after F6 the target is \"$(field F6 target)\""
e2e_settled given unlike fit
n=$(e2e_differ "$E2E_DIR/fit-view.png" "$E2E_DIR/given-view.png")
((n > 1000)) || e2e_fail "F6 changed only $n pixels"

# F7 twice: parallel, then the F6 picture again.
key F7 F7
e2e_settled parallel unlike given
n=$(e2e_differ "$E2E_DIR/given-view.png" "$E2E_DIR/parallel-view.png")
((n > 100)) || e2e_fail "F7 changed only $n pixels"
key F7 F7
e2e_settled back unlike parallel
n=$(e2e_differ "$E2E_DIR/given-view.png" "$E2E_DIR/back-view.png")
[ "$n" = 0 ] || e2e_fail "F7 twice did not give the picture back ($n pixels differ)"

# The zoom window in the parallel view, about the sphere's centre (the
# view's centre, the aimed point of F6).
key F7 F7
e2e_settled before-zoom unlike back
read -r wb hb xb yb < <(lit "$E2E_DIR/before-zoom-view.png")
((wb > 30)) || e2e_fail "the sphere shows only $wb pixels wide before the zoom"
d0=$(dist "$(field F7 eye)" "$(field F7 target)")
xdotool mousemove $(at 400 300)
xdotool windowfocus --sync "$id"
xdotool key ctrl+KP_Add
# The rectangle follows the pointer once the tool runs: the click that
# places its centre must come after that.
box_up() {
  e2e_view "$1" "$E2E_DIR/zoombox-view.png"
  n=$(e2e_differ "$E2E_DIR/before-zoom-view.png" "$E2E_DIR/zoombox-view.png")
  ((n > 0)) || { echo "no rectangle"; return 1; }
}
e2e_wait_screen 20 "the zoom rectangle" box_up
xdotool click 1
xdotool mousemove $(at 560 300)
xdotool click 1
e2e_settled zoomed unlike before-zoom
key now F8
d1=$(dist "$(field now eye)" "$(field now target)")
awk -v a="$d0" -v b="$d1" 'BEGIN { exit !(b >= a / 2 - 1e-3 && b <= a / 2 + 1e-3) }' ||
  e2e_fail "the eye's distance went from $d0 to $d1, not half"
read -r wz hz xz yz < <(lit "$E2E_DIR/zoomed-view.png")
awk -v a="$wb" -v b="$wz" 'BEGIN { exit !(b >= 1.8 * a && b <= 2.2 * a) }' ||
  e2e_fail "the sphere went from $wb to $wz pixels wide, not twice"

lit_zoomed=$(lit_count "$E2E_DIR/zoomed-view.png")

# Shapes > Assign Color (command 804): the dialog, answered red; the
# sphere's lines, as many as were in the select colour, all red (the mark
# of the current shape's reference point stays in the select colour).
e2e_hook command 804 || e2e_fail "command 804"
for ((i = 0; i < 100; i++)); do
  rc=0
  e2e_hook color 255 0 0 || rc=$?
  [ "$rc" = 0 ] && break
  [ "$rc" = 4 ] || e2e_fail "the test hook failed ($rc) on the colour dialog"
  sleep 0.1
done
[ "$rc" = 0 ] || e2e_fail "no colour dialog came up"
painted_red() {
  e2e_view "$1" "$E2E_DIR/red-view.png"
  local reds cyan
  mask_red "$E2E_DIR/red-view.png" "$E2E_DIR/red-mask.png"
  reds=$(mask_count "$E2E_DIR/red-mask.png")
  cyan=$(lit_count "$E2E_DIR/red-view.png")
  ((reds * 10 >= lit_zoomed * 9 && cyan * 20 < lit_zoomed)) ||
    { echo "$reds red and $cyan select-colour pixels"; return 1; }
}
e2e_wait_screen 20 "the sphere in red" painted_red

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: viewtools"
