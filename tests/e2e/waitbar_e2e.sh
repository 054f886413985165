# The progress bar: once the window is up (a first click), init.tcl opens a level of 100 steps with "wait -init",
# reports step 50 at once (too soon: nothing shows) and again after more
# than the bar's pace of 30 clock units, then holds on a click. Dialog 319
# then shows at the top middle of the view, the left half of its bar dark
# grey and the right half light grey; once the click lets init.tcl go on to
# "wait -close", it is gone.
source "$(dirname "$0")/lib.sh"
e2e_setup waitbar
out="$E2E_DIR/orlun/macros/out.txt"
e2e_init_tcl <<'TCL'
.passevent -passover leftbtn
wait -init bar 100
wait -do 50
note early
after 700
wait -do 50
note shown
.passevent -passover leftbtn
wait -close
note closed
TCL

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no view"
e2e_visible_area "$id"
# init.tcl waits for a first click while the window shows and paints
# itself; the bar opens over the window once it is up.
e2e_hook_retry 20 painted
xdotool mousemove "$((vx + 40))" "$((vy + vh / 2))" click 1
e2e_wait_log "$out" '^shown$' 30

# bar_dialog: sets bx by bw bh to the client area of the frame's one dialog.
bar_dialog() {
  local lines
  lines=$(e2e_hook dialogs) || e2e_fail "the test hook could not list the dialogs"
  [ "$(printf '%s\n' "$lines" | grep -c .)" = 1 ] || e2e_fail "not one dialog shown: $lines"
  read -r bx by bw bh _ <<<"$lines"
}
bar_dialog
# Without a window manager nothing keeps the frame's own windows above it
# on the display: the dialog's window is raised as a manager would.
title=$(e2e_hook dialogs | cut -d' ' -f5- | cut -d'|' -f1)
[ -n "$title" ] || e2e_fail "the bar's dialog has no title"
xid=$(xdotool search --name "^${title}\$" | head -n 1)
[ -n "$xid" ] || e2e_fail "no X window for the dialog \"$title\""
xdotool windowraise "$xid"
# Centred over the view, near its top (the caption above the client area).
centre=$((bx + bw / 2 - (vx + vw / 2)))
((centre >= -2 && centre <= 2)) || e2e_fail "the bar's middle is $centre pixels off the view's"
((by > vy && by < vy + 60)) || e2e_fail "the bar at y $by, the view's top at $vy"

# Along the bar's middle row: one grey left of its middle, a lighter one
# right of it (2 pixels left out on each side of the edges).
half_grey() {
  local from=$1 to=$2 shot=$3
  convert "$shot" -crop "$((to - from))x1+$((bx + from))+$((by + bh / 2))" +repage -depth 8 \
    -format %c histogram:info:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}
bar_halves() {
  local left right
  left=$(half_grey 2 $((bw / 2 - 2)) "$1")
  right=$(half_grey $((bw / 2 + 2)) $((bw - 2)) "$1")
  [ "$(printf '%s\n' "$left" | grep -c .)" = 1 ] || { echo "left half: $left"; return 1; }
  [ "$(printf '%s\n' "$right" | grep -c .)" = 1 ] || { echo "right half: $right"; return 1; }
  read -r lr lg lb <<<"$left"
  read -r rr rg rb <<<"$right"
  [ "$lr" = "$lg" ] && [ "$lg" = "$lb" ] || { echo "left half $left is no grey"; return 1; }
  [ "$rr" = "$rg" ] && [ "$rg" = "$rb" ] || { echo "right half $right is no grey"; return 1; }
  ((lr < rr)) || { echo "left half $left not darker than right half $right"; return 1; }
}
e2e_wait_screen 20 "the bar half done" bar_halves
e2e_screenshot waitbar

# The click lets init.tcl close the level: the dialog goes.
xdotool mousemove "$((vx + 80))" "$((vy + vh / 2))" click 1
e2e_wait_log "$out" '^closed$' 20
lines=$(e2e_hook dialogs)
[ -z "$lines" ] || e2e_fail "a dialog is still shown after wait -close: $lines"
[ "$(cat "$out")" = "early
shown
closed" ] || e2e_fail "init.tcl wrote: $(cat "$out")"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: waitbar"
