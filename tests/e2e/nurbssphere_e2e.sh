# init.tcl puts the window in NURBS mode (.orlun nurbs 1) and builds a
# sphere with the sphere command, writes the mode and the command's answer
# to a file and waits for a key (.passevent -rtrn {key}); the test compares
# the view, once painted, with the expected picture of that NURBS sphere
# (tests/e2e/expected/nurbssphere-view.png: the grid of its samples, 4
# steps a span, shaded by depth over the decor, in the select colour of
# the current shape, which the new sphere is, its marker from the cursor
# table on the sphere's bottom point), presses a key, and the script ends
# with bye -all.
source "$(dirname "$0")/lib.sh"
e2e_setup nurbssphere

expected="$(dirname "$0")/expected/nurbssphere-view.png"
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
# The first view looks at the origin from 1000 mm away: radius 20 (cm, the
# default unit) fills about two fifths of its width.
if {[catch {
  .orlun nurbs 1
  set sphere [sphere -center 0 0 0 -radius 20 -points 4]
  note "nurbs [.orlun nurbs] sphere $sphere scene [.orlun scene]"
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

e2e_wait_log "$out" '^(nurbs|error)' 30
line=$(cat "$out")
[[ "$line" =~ ^nurbs\ 1\ sphere\ +(@[0-9]+)\ scene\ (@[0-9]+)$ ]] || e2e_fail "the script wrote \"$line\""
[ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || e2e_fail "the answer is not the scene's sphere: \"$line\""

shown() {
  e2e_crop "$1" "$view_x" "$view_y" "$view_w" "$view_h" "$E2E_DIR/view.png" &&
    e2e_same_picture "$E2E_DIR/view.png" "$expected"
}
e2e_wait_screen 20 "the NURBS sphere in the view" shown

xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: nurbssphere"
