# init.tcl makes the view 800 x 600 and builds a sphere standing on the
# view's target, which shows at the view's centre: the sphere's reference
# point is that base, its bottom pole. It moves the mouse there, asks find
# what lies under (400, 300) (the shape, the point with the reference points
# "GC", the plain point), writes the answers with the scene and the current
# shape, and ends with bye -all. The shape must be the sphere, the "GC"
# point its base, the plain point one of its vertices (at its radius from
# its centre, above the base), and the sphere the current shape; a point
# picked higher up, over the sphere, is a vertex too.
source "$(dirname "$0")/lib.sh"
e2e_setup pick

out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF'
if {[catch {
  .orlun sizewindow 800 600
  set base [.orlun target]
  sphere -base {*}$base -radius 10 -points 10
  .event mousepos {400 300}
  note "scene [.orlun scene]"
  note "base $base"
  note "shape [find -shape {400 300}]"
  note "gc [find -point {400 300} GC]"
  note "point [find -point {400 300}]"
  note "inside [find -point {400 240}]"
  note "current [.orlun current]"
  note "mouse [.event mousepos]"
  note done
} err]} {
  note "error: $err"
}
bye -all
EOF

e2e_start
e2e_wait_log "$out" '^(done|error)' 60
grep -q '^error' "$out" && e2e_fail "the script failed: $(cat "$out")"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"

field() { sed -n "s/^$1 //p" "$out"; }
scene=$(field scene)
grep -Eq '^@[0-9]+$' <<<"$scene" || e2e_fail "the scene is not one sphere: \"$scene\" ($(cat "$out"))"
[ "$(field mouse)" = "400 300" ] || e2e_fail "the pointer is at \"$(field mouse)\""
[ "$(field shape)" = "$scene" ] || e2e_fail "find -shape answered \"$(field shape)\", not the sphere $scene"
[ "$(field current)" = "$scene" ] || e2e_fail "the current shape is \"$(field current)\", not the sphere $scene"

# The sphere's radius is 10 of the default unit, the centimetre: 100 world
# units (millimetres); its centre stands that far above the base, along y
# (the vertical axis of the first view's working plane).
read -r bx by bz <<<"$(field base)"
# away POINT X Y Z WANT: the point lies WANT from (X, Y, Z), within 1e-4.
away() {
  awk -v p="$1" -v x="$2" -v y="$3" -v z="$4" -v want="$5" 'BEGIN {
    if (split(p, q, " ") != 3) exit 1
    d = sqrt((q[1] - x) ^ 2 + (q[2] - y) ^ 2 + (q[3] - z) ^ 2)
    exit !(d >= want - 1e-4 && d <= want + 1e-4)
  }'
}
cy=$(awk -v y="$by" 'BEGIN { printf "%f", y + 100 }')
away "$(field gc)" "$bx" "$by" "$bz" 0 || e2e_fail "find -point GC answered \"$(field gc)\", not the base $(field base)"
away "$(field point)" "$bx" "$cy" "$bz" 100 ||
  e2e_fail "find -point answered \"$(field point)\", not a vertex 100 from the centre $bx $cy $bz"
away "$(field inside)" "$bx" "$cy" "$bz" 100 ||
  e2e_fail "find -point over the sphere answered \"$(field inside)\", not one of its vertices"
[ "$(field inside)" != "$(field point)" ] || e2e_fail "over the sphere the base was picked again"
echo "PASS: pick"
