# Help mode 1 (the defaults): once init.tcl has started `sphere` and the user
# pauses, the running tool's ACTION entry shows at the right end of the
# view's title strip, labelled "ACTION". The strip's text is read back, and
# the strip's right end, against a screenshot taken before the tool
# started, holds new pixels.
source "$(dirname "$0")/lib.sh"
e2e_setup helpline
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'EOF2'
if {[catch {
  note ready
  .passevent -rtrn {key}
  sphere
} err]} {
  note "error: $err"
}
EOF2

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
e2e_visible_area "$id"
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
read -r sx sy sw sh _ < <(e2e_hook strip) || e2e_fail "the test hook found no title strip"
# The strip's right end: its right third.
read -r rx ry rw rh < <(e2e_clip $((sx + sw * 2 / 3)) "$sy" $((sw / 3)) "$sh")
e2e_wait_log "$out" '^ready$' 30
! grep -q '^error' "$out" || e2e_fail "the script failed: $(cat "$out")"
xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2))
[ "$(e2e_hook striptext)" = "" ] || e2e_fail "the strip shows \"$(e2e_hook striptext)\" before the tool"
e2e_screenshot before
e2e_crop "$E2E_DIR/before.png" "$rx" "$ry" "$rw" "$rh" "$E2E_DIR/before-end.png"

xdotool windowfocus --sync "$id"
xdotool key x
# text_shown: the strip names the tool's ACTION entry.
for ((i = 0; i < 100; i++)); do
  text=$(e2e_hook striptext)
  [[ "$text" == *" : ACTION" ]] && break
  sleep 0.1
done
[ "$text" = "Set base point : ACTION" ] || e2e_fail "the strip shows \"$text\""
drawn() {
  e2e_crop "$1" "$rx" "$ry" "$rw" "$rh" "$E2E_DIR/after-end.png"
  local n
  n=$(compare -metric AE "$E2E_DIR/before-end.png" "$E2E_DIR/after-end.png" null: 2>&1 || true)
  ((n >= 40)) || { echo "only $n pixels of the strip's right end changed"; return 1; }
}
e2e_wait_screen 10 "the ACTION text at the strip's right end" drawn

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: helpline"
