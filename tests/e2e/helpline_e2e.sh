# Help mode 1 (the defaults): each time the user pauses, the running tool's
# ACTION entry shows at the right end of the view's title strip, labelled
# "ACTION". While init.tcl waits for a key the root tool runs, and the pause
# shows its entry; once the key lets the script start `sphere`, the next
# pause shows the sphere's point input's entry instead. The strip's text is
# read back, and the strip's right end, against a screenshot taken before
# the tool started, holds new pixels.
source "$(dirname "$0")/lib.sh"
e2e_setup helpline
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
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
# strip_shows TEXT: waits up to 10 s for the strip to show that text; the
# help line changes only once the program has been idle for a while, which
# under load may take long after the event that leads to it.
strip_shows() {
  local i
  for ((i = 0; i < 100; i++)); do
    text=$(e2e_hook striptext)
    [ "$text" = "$1" ] && return 0
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended while the strip showed \"$text\""
    sleep 0.1
  done
  e2e_fail "the strip shows \"$text\", not \"$1\""
}
# The root tool's pause comes first, whenever it comes: the picture before
# the tool is taken once it shows.
strip_shows "Take a tool : ACTION"
e2e_screenshot before
e2e_crop "$E2E_DIR/before.png" "$rx" "$ry" "$rw" "$rh" "$E2E_DIR/before-end.png"

xdotool windowfocus --sync "$id"
xdotool key x
e2e_wait_handled KEYD 1 30
# text_shown: the strip names the point input's ACTION entry.
strip_shows "Set base point : ACTION"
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
