# Help mode 2 (a "prefs.30" written from the defaults with that mode): F1
# opens the contextual help window, found by its title, with a client area
# of 200 x (44 n + 4) for the n entries shown; it stands at the left, and
# moving the pointer onto it sends it right of the view's middle.
source "$(dirname "$0")/lib.sh"
e2e_setup helpwindow
"$ORLUN_MKPREFS" "$E2E_DIR/orlun" 2 || e2e_fail "no prefs.30 for help mode 2"

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
! e2e_hook helpwindow 2>/dev/null || e2e_fail "a help window is shown before F1"

# help_window: waits until the window is shown with its client area's left
# edge in [MIN, MAX) and sets hx hy hw hh and title.
help_window() {
  local min=$1 max=$2 i geometry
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

xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2))
xdotool windowfocus --sync "$id"
xdotool key F1
# At (50, 50), its client area inside its frame.
help_window 50 60
[ "$title" = "Contextual help" ] || e2e_fail "the help window is titled \"$title\""
[ "$hw $hh" = "200 4" ] || e2e_fail "the help window's client area is $hw x $hh, not 200 x 4"

# The pointer onto it: it goes right of the view's middle.
right=$((vw / 2 + 50))
xdotool mousemove $((hx + 100)) $((hy + 1))
help_window "$right" $((right + 10))
[ "$hw $hh" = "200 4" ] || e2e_fail "the help window's client area became $hw x $hh"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
echo "PASS: helpwindow"
