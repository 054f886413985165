# Help mode 2 (a "prefs.30" written from the defaults with that mode):
# init.tcl starts `sphere`; once its bottom point is clicked the sphere tool
# runs on top, and F1 opens the contextual help window, found by its title
# "Contextual help on tool Sphere", with a client area of 200 x (44 n + 4)
# for its n shown entries: 3, the sphere's ACTION and its rubber line's PLUS
# and MINUS (UNDO and TOGGLE are not shown in this mode), painted with each
# entry's separator line. It stands at the left; moving the
# pointer onto it sends it right of the view's middle (its place read back).
source "$(dirname "$0")/lib.sh"
e2e_setup helpwindow
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
"$ORLUN_MKPREFS" "$E2E_DIR/orlun" 2 || e2e_fail "no prefs.30 for help mode 2"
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
e2e_wait_log "$out" '^ready$' 30
! grep -q '^error' "$out" || e2e_fail "the script failed: $(cat "$out")"

# clicks: how many clicks the input hook has handled.
clicks() { grep -c "^evt LBTN port=0 .* -> " "$log" 2>/dev/null || true; }
# help_window MIN MAX: waits until the window is shown with its client
# area's left edge in [MIN, MAX); sets hx hy hw hh and title.
help_window() {
  local min=$1 max=$2 i geometry=""
  for ((i = 0; i < 100; i++)); do
    if geometry=$(e2e_hook helpwindow 2>/dev/null); then
      read -r hx hy hw hh <<<"$(head -n 1 <<<"$geometry")"
      title=$(sed -n 2p <<<"$geometry")
      ((hx >= min && hx < max)) && return 0
    fi
    sleep 0.1
  done
  e2e_fail "no help window with its left edge in [$min, $max): ${geometry:-none shown}"
}

# The key lets the script start the sphere; a click below the view's
# centre gives its bottom point, and the sphere tool is on top.
xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2))
xdotool windowfocus --sync "$id"
xdotool key x
! e2e_hook helpwindow 2>/dev/null || e2e_fail "a help window is shown before F1"
before=$(clicks)
xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2 + 100)) click 1
for ((i = 0; i < 100 && $(clicks) <= before; i++)); do sleep 0.1; done
(($(clicks) > before)) || e2e_fail "the click was not handled: $(tail -n 5 "$log")"
xdotool key F1

# At (50, 50), its client area inside its frame.
help_window 50 60
[ "$title" = "Contextual help on tool Sphere" ] || e2e_fail "the help window is titled \"$title\""
[ "$hw $hh" = "200 136" ] || e2e_fail "the help window's client area is $hw x $hh, not 200 x 136"
separators() {
  local n row
  for row in 0 1 2; do
    n=$(e2e_region_count "$1" "$hx" $((hy + 45 * row + 44)) 200 1 'r + g + b == 0')
    ((n >= 199)) || { echo "only $n pixels of separator $row are black"; return 1; }
  done
}
e2e_wait_screen 10 "the entries' separators in the help window" separators

# The pointer onto it: it goes right of the view's middle.
right=$((vw / 2 + 50))
xdotool mousemove $((hx + 100)) $((hy + 20))
help_window "$right" $((right + 10))
[ "$hw $hh" = "200 136" ] || e2e_fail "the help window's client area became $hw x $hh"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: helpwindow"
