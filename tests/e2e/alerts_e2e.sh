# The program's own alerts and questions, asked by init.tcl, which writes
# each answer to a file: a question with three buttons shows at the top
# middle of the view with its message in two lines and Escape answers
# "cancel"; an integer asked in the title strip's value bar shows its
# initial value, a word typed there and Return leave it waiting, 7 and
# Return answer 7; a balloon writes red, then white, at the view's top left
# until it is erased; and the error that stops the script is shown in the
# program's one-button alert.
source "$(dirname "$0")/lib.sh"
e2e_setup alerts

out="$E2E_DIR/orlun/macros/answers.txt"
cat >"$E2E_DIR/orlun/macros/init.tcl" <<'EOF'
# init.tcl of the alerts test
set f [open [file join $MACROSWD answers.txt] w]
fconfigure $f -buffering line
puts $f "ask=[BREAK -ask -text ''Save|changes?'']"
puts $f "int=[BREAK -getint 5]"
.passevent -passover leftbtn
balloon -text ''/red hello /n /normal world''
puts $f "balloon shown"
.passevent -passover leftbtn
balloon -erase
puts $f "balloon erased"
.passevent -passover leftbtn
close $f
no_such_command_here
EOF

# wait_line TEXT: waits for init.tcl to have written the line.
wait_line() {
  for ((i = 0; i < 300; i++)); do
    grep -qxF -- "$1" "$out" 2>/dev/null && return 0
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before \"$1\": $(tail -n 5 "$E2E_DIR/orlun.log")"
    sleep 0.1
  done
  e2e_fail "init.tcl did not write \"$1\" within 30s; it wrote: $(cat "$out" 2>/dev/null)"
}

# wait_alert TEXT: waits for the alert dialog whose text holds TEXT and
# prints its X window.
wait_alert() {
  local i id
  for ((i = 0; i < 300; i++)); do
    if e2e_hook shown "$1" 2>/dev/null; then
      id=$(xdotool search --name '^Alert$' 2>/dev/null | head -n 1)
      [ -n "$id" ] && { echo "$id"; return 0; }
    fi
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before the alert: $(tail -n 5 "$E2E_DIR/orlun.log")"
    sleep 0.1
  done
  e2e_fail "no alert shows \"$1\" after 30s; boxes: $(e2e_hook boxes)"
}

e2e_start
frame=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"

# ---- The question: dialog 311 at the top middle, two lines, Escape -------------
# client_area WINDOW: sets ax ay aw ah to the alert window's rectangle and
# cx cy to its client area's corner (381 x 76, inside equal borders left,
# right and below).
client_area() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ax=$X ay=$Y aw=$WIDTH ah=$HEIGHT
  local border=$(((aw - 381) / 2))
  cx=$((ax + border)) cy=$((ay + ah - border - 76))
}
# buttons PICTURE: of the places of the buttons 3, 2 and 1 of a three-button
# alert, those that show a button (pixels other than the dialog's grey).
buttons() {
  local place x w n out=""
  for place in "3 2 78" "2 213 78" "1 301 78"; do
    read -r n x w <<<"$place"
    n=$(e2e_region_count "$1" $((cx + x + 4)) $((cy + 58)) $((w - 8)) 12 '!(r == g && g == b && r > 100 && r < 160)')
    ((n > 0)) && out="$out ${place%% *}"
  done
  echo "${out# }"
}
alert=$(wait_alert "changes?")
client_area "$alert"
[ $((ax + aw / 2 - vx - vw / 2)) -le 1 ] && [ $((vx + vw / 2 - ax - aw / 2)) -le 1 ] ||
  e2e_fail "the question is not centred over the view: $aw wide at $ax, the view $vw at $vx"
[ "$ay" = $((vy + 10)) ] || e2e_fail "the question is at y $ay, not 10 below the view's top $vy"
# The rows of its client area that hold white text: two runs, in the first
# two labels' bands (rows 2 to 18 and 19 to 35), nothing in the third.
text_rows() {
  convert "$1" -crop "375x52+$((cx + 3))+$cy" +repage -depth 8 txt:- | awk '
    /^[0-9]/ { split($1, p, "[,:]"); match($0, /\([0-9]+,[0-9]+,[0-9]+/)
      split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
      if (c[1] > 200 && c[2] > 200 && c[3] > 200) white[p[2]] = 1 }
    END { runs = ""; prev = -2
      for (y = 0; y < 52; y++) if (y in white) { if (y != prev + 1) runs = runs " " y; prev = y; ends[y] = 1 }
      print runs " last=" prev }'
}
two_lines() {
  local rows first second last
  rows=$(text_rows "$1")
  read -r first second last <<<"$rows"
  [ -n "$second" ] && [ "${last#last=}" != "" ] || { echo "text rows: $rows"; return 1; }
  [[ $first -ge 2 && $first -le 18 && $second -ge 19 && $second -le 35 && ${last#last=} -le 35 ]] ||
    { echo "text rows: $rows"; return 1; }
}
e2e_wait_screen 20 "the question's two lines" two_lines
e2e_screenshot question
[ "$(buttons "$E2E_DIR/question.png")" = "3 2 1" ] ||
  e2e_fail "the question shows the buttons $(buttons "$E2E_DIR/question.png"), not 3 2 1"
[ "$(sed -n 1p "$out" 2>/dev/null)" = "" ] || e2e_fail "answered before Escape: $(cat "$out")"
xdotool windowfocus --sync "$alert"
xdotool key Escape
wait_line "ask=cancel"

# ---- The integer in the value bar ---------------------------------------------------
# The bar holds the initial value, the keyboard in its field.
for ((i = 0; i < 100; i++)); do
  e2e_hook shown 5 2>/dev/null && break
  sleep 0.1
done
e2e_hook shown 5 || e2e_fail "the value bar does not show 5"
e2e_hook key end && e2e_hook key backspace && e2e_hook type x && e2e_hook key return || e2e_fail "the test hook could not type"
# A word does not read: for a second the bar stays, holding it, and no
# answer comes.
for ((i = 0; i < 10; i++)); do
  grep -q '^int=' "$out" && e2e_fail "a word was taken for an integer: $(cat "$out")"
  sleep 0.1
done
e2e_hook shown x 2>/dev/null && ! e2e_hook shown 5 2>/dev/null || e2e_fail "the bar does not hold the word typed"
e2e_hook key end && e2e_hook key backspace && e2e_hook type 7 && e2e_hook key return || e2e_fail "the test hook could not type"
wait_line "int= 7"

# ---- The balloon ------------------------------------------------------------------------
# Where its two lines go: the view's top left corner.
region="120 60"
read -r rw rh <<<"$region"
# rows PICTURE CONDITION: the first and last row and the leftmost column
# (from the region's corner) of the pixels that meet CONDITION, or "none".
rows() {
  convert "$1" -crop "${rw}x${rh}+${vx}+${vy}" +repage -depth 8 txt:- | awk "
    /^[0-9]/ { split(\$1, p, \"[,:]\"); match(\$0, /\\([0-9]+,[0-9]+,[0-9]+/)
      split(substr(\$0, RSTART + 1, RLENGTH - 1), c, \",\"); r = c[1]; g = c[2]; b = c[3]
      if ($2) { y = p[2] + 0; x = p[1] + 0; if (n++ == 0 || y < top) top = y; if (y > bottom) bottom = y
        if (n == 1 || x < left) left = x } }
    END { if (n) print top, bottom, left; else print \"none\" }"
}
red='r > 200 && g < 100 && b < 100'
white='r > 230 && g > 230 && b > 230'
e2e_screenshot before-balloon
[ "$(rows "$E2E_DIR/before-balloon.png" "$red")" = none ] && [ "$(rows "$E2E_DIR/before-balloon.png" "$white")" = none ] ||
  e2e_fail "the view's corner is not dark before the balloon"
# Each click 30 pixels from the one before, so that two quick ones are no
# double click.
clicks=0
click() {
  clicks=$((clicks + 1))
  xdotool mousemove "$((vx + vw / 2 + 30 * clicks))" "$((vy + vh / 2))" click 1
}
click
wait_line "balloon shown"
two_colours() {
  local rt rb rl wt wb wl
  read -r rt rb rl < <(rows "$1" "$red")
  read -r wt wb wl < <(rows "$1" "$white")
  [ "$rt" != none ] && [ "$wt" != none ] || { echo "red rows: $rt $rb, white rows: $wt $wb"; return 1; }
  # Red on the first line, white on the second, both from the left edge.
  ((rb < wt && rl <= 2 && wl <= 2)) || { echo "red rows $rt-$rb from x $rl, white rows $wt-$wb from x $wl"; return 1; }
}
e2e_wait_screen 20 "the balloon's red and white lines" two_colours
e2e_screenshot balloon
click
wait_line "balloon erased"
cleared() {
  [ "$(rows "$1" "$red")" = none ] && [ "$(rows "$1" "$white")" = none ] ||
    { echo "red $(rows "$1" "$red"), white $(rows "$1" "$white")"; return 1; }
}
e2e_wait_screen 20 "the balloon erased" cleared

# ---- The script's error in the one-button alert ------------------------------------
click
error=$(wait_alert "no_such_command_here")
[ -n "$error" ] || e2e_fail "the script's error is not in the program's alert"
client_area "$error"
one_button() {
  [ "$(buttons "$1")" = 1 ] || { echo "the buttons shown: $(buttons "$1")"; return 1; }
}
e2e_wait_screen 20 "the error's one button" one_button
e2e_screenshot error
e2e_hook answer ok "no_such_command_here" || e2e_fail "the alert could not be answered"
for ((i = 0; i < 100; i++)); do
  e2e_hook shown "no_such_command_here" 2>/dev/null || break
  sleep 0.1
done
e2e_hook shown "no_such_command_here" 2>/dev/null && e2e_fail "the alert stays after its button"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
[ "$(cat "$out")" = "ask=cancel
int= 7
balloon shown
balloon erased" ] || e2e_fail "the answers are: $(cat "$out")"
echo "PASS: alerts"
