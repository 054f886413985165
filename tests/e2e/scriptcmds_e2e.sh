# init.tcl drives windows, input, bindings, the macro journal and drawing
# through the script commands: it opens a second window, which the Window
# menu lists after the first, and makes the first current again; binds F5
# to a script and presses F5 with .event; records a journal of a click made
# with .event; waits for a key, then draws a red line in the view and waits
# for another key, whose name it writes; bye -all ends the program with
# code 0.
source "$(dirname "$0")/lib.sh"
e2e_setup scriptcmds
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
out="$E2E_DIR/orlun/macros/out.txt"
journal="$E2E_DIR/orlun/macros/journal.tcl"
e2e_init_tcl <<'EOF'
if {[catch {
  .orlun newwindow
  .orlun changewindow 1
  binding -insertglobal F5 <> {note F5}
  .event key <> F5
  .macro record demo [file join $MACROSWD journal.tcl]
  .event mousepos {200 300}
  .event leftbtn <s>
  .macro stop
  note ready
  # The test presses a key once the views have been painted after the
  # change of window; a paint would draw over the line.
  .passevent -passover {key}
  drawcolor 11
  writemodeis copy
  move3dto {-300 150 0}
  line3dto {-100 150 0}
  note drawn
  note [.passevent -rtrn {key}]
} err]} {
  note "error: $err"
}
bye -all
EOF

e2e_start
id=$(e2e_wait_window ORLUN 30)

# The second window is listed after the first and is current, then the
# first is current again.
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\*$' 30
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\* 1501=Untitled_2$' 20

# The bound script runs from the queue once init.tcl waits.
e2e_wait_log "$out" '^ready$' 20
e2e_wait_log "$out" '^F5$' 20

# The journal: the window's size, then the click where it was made.
lines=$(wc -l <"$journal")
[ "$lines" = 3 ] || e2e_fail "the journal holds $lines lines: $(cat "$journal")"
sed -n 1p "$journal" | grep -Eq '^\.orlun sizewindow [1-9][0-9]* [1-9][0-9]*$' ||
  e2e_fail "the journal does not start with the window's size: $(cat "$journal")"
[ "$(sed -n '2,3p' "$journal")" = ".event mousepos {200 300}
.event leftbtn <s>" ] || e2e_fail "the journal's click: $(cat "$journal")"

# Red pixels (colour 11 of the window's table) in the view.
xdotool windowfocus --sync "$id"
e2e_hook_retry 20 painted
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no view"
e2e_visible_area "$id"
read -r cx cy cw ch < <(e2e_clip "$vx" "$vy" "$vw" "$vh")
red_count() {
  e2e_crop "$1" "$cx" "$cy" "$cw" "$ch" "$E2E_DIR/view.png" &&
    convert "$E2E_DIR/view.png" -fill black +opaque '#FF2020' -fill white -opaque '#FF2020' \
      -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}
import -display "$DISPLAY" -window root "$E2E_DIR/before.png" || e2e_fail "no screenshot"
before=$(red_count "$E2E_DIR/before.png")

xdotool key x
e2e_wait_log "$out" '^drawn$' 20
# The line runs from (-300, 150, 0) to (-100, 150, 0), seen from (0, 0,
# 1000): a fifth of the view's width, a little less where the view is
# narrower than its window.
line_shown() {
  local n
  n=$(red_count "$1")
  [ $((n - before)) -ge $((vw / 6)) ] || { echo "$((n - before)) more red pixels"; return 1; }
}
e2e_wait_screen 10 "the red line" line_shown

xdotool key x
e2e_wait_log "$out" '^key$' 20
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
[ "$(cat "$out")" = "ready
F5
drawn
key" ] || e2e_fail "the script wrote: $(cat "$out")"
echo "PASS: scriptcmds"
