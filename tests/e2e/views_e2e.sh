# The frame opens its first document window with its title strip and lists
# it, checked, in the Window menu; the four palettes can be shown; File New
# opens a second window, listed after the first, and the Window menu makes
# either current; a file dropped on the frame is read from the drop and
# offered to the import tools; File Close closes the current window through
# the close tool and the later entries move up; closing the frame closes the rest and the program.
source "$(dirname "$0")/lib.sh"
e2e_setup views
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
e2e_start
e2e_wait_window ORLUN 30 >/dev/null
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\*$' 20
# The maximised view's title joins the frame's.
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 10)
e2e_visible_area "$id"

# The title strip along the bottom of the view, as the program paints it:
# its box (the client area less 9 borders at the sides and 3 at the top and
# bottom) in the strip's background RGB(1,0,0), the rim around it in the
# class's black. Over it, at its left, the toggle into NURBS mode (16 x 16,
# centred in height), and at its right the help line's text once the
# pointer rests in the view: those two places are left out of the
# comparison (filled alike in both pictures), and the toggle is checked on
# its own.
read -r sx sy sw sh bx by < <(e2e_hook strip) || e2e_fail "the test hook found no title strip"
toggle_y=$(((sh - 16) / 2))
text_left=$((sw - 9 * bx - 300))
# The two places, in strip coordinates shifted by $1, $2, filled in magenta.
strip_masks() {
  echo "-fill magenta -draw rectangle_$(($1)),$((toggle_y + $2))_$((15 + $1)),$((toggle_y + 15 + $2))" \
    "-draw rectangle_$((text_left + $1)),$((3 * by + $2))_$((sw - 9 * bx - 1 + $1)),$((sh - 3 * by - 1 + $2))"
}
masked() {
  local args=() a
  for a in $(strip_masks "$2" "$3"); do args+=("${a//_/ }"); done
  convert "$1" "${args[@]}" "$4"
}
convert -size "${sw}x${sh}" xc:black -fill 'rgb(1,0,0)' \
  -draw "rectangle $((9 * bx)),$((3 * by)) $((sw - 9 * bx - 1)),$((sh - 3 * by - 1))" \
  "$E2E_DIR/strip-whole.png"
masked "$E2E_DIR/strip-whole.png" 0 0 "$E2E_DIR/strip-whole.png"
read -r cx cy cw ch < <(e2e_clip "$sx" "$sy" "$sw" "$sh")
e2e_crop "$E2E_DIR/strip-whole.png" $((cx - sx)) $((cy - sy)) "$cw" "$ch" "$E2E_DIR/strip-expected.png"
strip_shown() {
  local lit
  e2e_crop "$1" "$cx" "$cy" "$cw" "$ch" "$E2E_DIR/strip.png" &&
    masked "$E2E_DIR/strip.png" $((sx - cx)) $((sy - cy)) "$E2E_DIR/strip.png" &&
    e2e_same_picture "$E2E_DIR/strip.png" "$E2E_DIR/strip-expected.png" || return 1
  lit=$(e2e_region_count "$1" "$sx" $((sy + toggle_y)) 16 16 'g > 100')
  [ "$lit" -gt 0 ] || { echo "the toggle into NURBS mode is not drawn"; return 1; }
}
e2e_wait_screen 10 "the title strip" strip_shown

# The frame's caption, active (the frame is the program's only window yet):
# Wine paints its bar, past the icon, in the prefix's active caption colour
# and the title in the caption text colour; one row shorter than the bar,
# whose last row is the line under the caption. The title is short: the
# middle third of the bar is caption colour only.
caption=$(e2e_hook caption) || e2e_fail "the test hook could not read the caption"
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $caption"; }
[ "$(field foreground)" = 1 ] || e2e_fail "the frame is not the active window: $caption"
bg=$(field active) fg=$(field activetext)
[ "$(field gradient)" = 0 ] || [ "$(field activeend)" = "$bg" ] ||
  e2e_fail "the prefix paints captions in a gradient: $caption"
IFS=, read -r tx ty tw th <<<"$(field bar)"
third=$((tw / 3))
read -r ax ay aw ah < <(e2e_clip "$tx" "$ty" "$third" $((th - 1)))
read -r mx my mw mh < <(e2e_clip $((tx + third)) "$ty" "$third" $((th - 1)))
convert -size "${mw}x${mh}" "xc:rgb($bg)" -depth 8 -type TrueColor "$E2E_DIR/caption-expected.png"
caption_shown() {
  e2e_crop "$1" "$mx" "$my" "$mw" "$mh" "$E2E_DIR/caption-middle.png" &&
    e2e_same_picture "$E2E_DIR/caption-middle.png" "$E2E_DIR/caption-expected.png" &&
    e2e_crop "$1" "$ax" "$ay" "$aw" "$ah" "$E2E_DIR/caption-title.png" &&
    e2e_text_on "$E2E_DIR/caption-title.png" "$bg" "$fg" 50
}
e2e_wait_screen 10 "the frame's caption" caption_shown

# The four palettes (commands 2300 to 2303 toggle them).
for c in 2300 2301 2302 2303; do e2e_hook command $c || e2e_fail "command $c"; done
for t in Help View Render Utilities; do e2e_wait_window "$t" 10 >/dev/null; done
e2e_screenshot views

# A second window (File New, command 100), then back to the first through
# its Window-menu entry (1500); a third, then the middle one made current.
e2e_hook command 100 || e2e_fail "command 100"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\*$' 20
e2e_screenshot views2
e2e_hook command 1500 || e2e_fail "command 1500"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\* 1501=Untitled_2$' 20
e2e_hook command 100 || e2e_fail "command 100"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2 1502=Untitled_3\*$' 20
e2e_hook command 1501 || e2e_fail "command 1501"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\* 1502=Untitled_3$' 20

# A dropped name holding blanks, brackets, braces, ";" and "$" arrives
# whole (a Windows name cannot hold quotes) and reaches the scene file tool
# as one word, into the current window, whose scene is empty; the file is
# empty, so the tool says it cannot open it.
name='a b [exec x] {c}; $e.x'
: >"$E2E_DIR/$name"
dos="Z:$(printf '%s' "$E2E_DIR/$name" | tr '/' '\\')"
e2e_hook drop "$dos" || e2e_fail "the test hook could not drop the file"
e2e_wait_log "$log" "^drop command scenefile -open " 10
grep -qF "drop $E2E_DIR/$name" "$log" || e2e_fail "the dropped name did not arrive whole"
grep -qF "drop command scenefile -open {''$E2E_DIR/$name''}" "$log" ||
  e2e_fail "the dropped name is not one word of the command: $(grep '^drop command' "$log")"
e2e_hook_retry 20 answer ok "Cannot open file used with the filter"

# File Close (103) runs the close tool on the current (middle) window: the
# entries after it move up, and the window in the first slot is current.
e2e_hook command 103 || e2e_fail "command 103"
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\* 1501=Untitled_3$' 20

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
grep -q '^winmenu$' "$log" || e2e_fail "the window's menu entry was not removed"
echo "PASS: views"
