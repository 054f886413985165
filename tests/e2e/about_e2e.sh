# The about box started from init.tcl (".background about"): the view shows
# present.icn, as the build compiled it, 40 pixels above the view's centre
# with the version written over it in white; a click shows staff.icn at the
# centre; a second click ends the tool and the view is redrawn (its decor
# again).
#
# init.tcl runs as soon as the start-up is done, before the first window has
# painted itself, and that first paint would cover a picture drawn before
# it. So the script first waits for a click, which it takes, while the window
# paints; the test clicks once it sees the window's decor.
source "$(dirname "$0")/lib.sh"
e2e_setup about
cat >>"$E2E_DIR/orlun/macros/init.tcl" <<'TCL'
.passevent -passover leftbtn
.background about
TCL

icn="$ORLUN_BUILD/resources/icn"
convert "bmp:$icn/PRESENT.ICN" -depth 8 -type TrueColor "$E2E_DIR/present.png" ||
  e2e_fail "cannot read $icn/PRESENT.ICN"
convert "bmp:$icn/STAFF.ICN" -depth 8 -type TrueColor "$E2E_DIR/staff.png" ||
  e2e_fail "cannot read $icn/STAFF.ICN"
read -r pw ph < <(identify -format '%w %h\n' "$E2E_DIR/present.png")
read -r sw sh < <(identify -format '%w %h\n' "$E2E_DIR/staff.png")

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"

# Where the pictures go, in screen pixels.
px=$((vx + (vw - pw) / 2)) py=$((vy + (vh - ph - 40) / 2))
sx=$((vx + (vw - sw) / 2)) sy=$((vy + (vh - sh) / 2))
e2e_clip "$px" "$py" "$pw" "$ph" >/dev/null
e2e_clip "$sx" "$sy" "$sw" "$sh" >/dev/null

# The window has painted its decor: the script's click can come.
half=$((vh / 2))
read -r ux uy uw uh < <(e2e_clip "$vx" "$vy" "$vw" "$half")
decor_shown() {
  local backdrop
  backdrop=$(e2e_region_count "$1" "$ux" "$uy" "$uw" "$uh" 'r > g && g > b')
  ((backdrop >= 2000)) || { echo "$backdrop backdrop pixels in the upper half"; return 1; }
}
e2e_wait_screen 30 "the window's decor" decor_shown
# Clicks go along the view's top edge, away from the pictures, each 30
# pixels from the one before, so that two quick ones are no double click.
clicks=0
click() {
  clicks=$((clicks + 1))
  xdotool mousemove "$((vx + 30 * clicks))" "$((vy + 10))" click 1
}
click

# The version's place, 260 right of and 130 below the picture's corner, is
# left out of the comparison and holds white text (perhaps smoothed) on the
# picture's dark ground instead.
version="260,130 299,153"
ground=$(convert "$E2E_DIR/present.png" -crop 1x1+259+129 -depth 8 \
  -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:)
present_shown() {
  e2e_crop "$1" "$px" "$py" "$pw" "$ph" "$E2E_DIR/present-shown.png"
  convert "$E2E_DIR/present-shown.png" -fill black -draw "rectangle $version" "$E2E_DIR/a.png"
  convert "$E2E_DIR/present.png" -fill black -draw "rectangle $version" "$E2E_DIR/b.png"
  e2e_same_picture "$E2E_DIR/a.png" "$E2E_DIR/b.png" || return 1
  e2e_crop "$1" $((px + 260)) $((py + 130)) 40 24 "$E2E_DIR/version.png"
  e2e_text_on "$E2E_DIR/version.png" "$ground" 255,255,255 4
}
e2e_wait_screen 30 "the presentation picture" present_shown

staff_shown() {
  e2e_crop "$1" "$sx" "$sy" "$sw" "$sh" "$E2E_DIR/staff-shown.png"
  e2e_same_picture "$E2E_DIR/staff-shown.png" "$E2E_DIR/staff.png"
}
click
e2e_wait_screen 20 "the credits after a click" staff_shown

# The second click ends the tool: the view shows its decor again.
redrawn() {
  decor_shown "$1" || return 1
  ! staff_shown "$1" >/dev/null || { echo "the credits still show"; return 1; }
}
click
e2e_wait_screen 20 "the view redrawn after a second click" redrawn
e2e_screenshot about

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: about"
