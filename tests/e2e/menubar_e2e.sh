# The frame's menu bar, read back from the real menus: Alt+E opens Edit with
# the catalogue's English captions, their Ctrl keys and the states the rules
# give one window with only its base tool and an empty scene; Ctrl+N opens
# a second window through its accelerator; Ctrl and the keypad's 4 (Show's
# key) is the menu's and never reaches the tool as the key 4. A second start with the settings
# file's LANGUAGE=FR shows the bar in French: Alt+D opens "É&dition" with
# the French catalogue's captions, and the bar's pixels differ from the
# English bar's. The input log (ORLUN_INPUT_LOG) has a line for each pop-up
# that opens, as the menu holds it, and one when the menu loop ends.
source "$(dirname "$0")/lib.sh"
catalogue="$(cd "$(dirname "$0")/../.." && pwd)/resources/msg/ORLMENUS.txt"
[ -f "$catalogue" ] || e2e_fail "no menu catalogue at $catalogue"
e2e_setup menubar

# cat_text NUMBER LANG: the catalogue source's text of that number.
cat_text() {
  awk -v n="$(printf '[%03d]' "$1")" -v lang="$2" '
    $1 == n { inside = 1; next } /^\[/ { inside = 0 }
    inside && $1 == lang { sub(/^[A-Z][A-Z] /, ""); sub(/\r$/, ""); print; exit }' "$catalogue"
}

# edit_line LANG: the log line of the Edit pop-up of one window with only
# its base tool and an empty scene: each position's caption, its key, its
# state; separators as "-".
edit_line() {
  local lang=$1 line="" item
  local -a items=(
    "15|\\tCtrl Z|on" "16|\\tCtrl R|on" "-" "17|\\tCtrl X|grey" "18|\\tCtrl C|grey"
    "19|\\tCtrl V|grey" "20||grey" "-" "21|\\tCtrl A|grey" "22| >|on" "-" "23| >|on" "-"
    "24||on,checked" "25|\\tCtrl B|on" "-" "26|\\tCtrl T|on" "-" "143||on" "144||grey")
  for item in "${items[@]}"; do
    [ -n "$line" ] && line+="; "
    if [ "$item" = - ]; then line+="-"; continue; fi
    IFS='|' read -r number key state <<<"$item"
    line+="$(cat_text "$number" "$lang")$key [$state]"
  done
  echo "popup $(cat_text 14 "$lang"): $line"
}

# has_text PICTURE X Y W H: the rectangle holds the dark pixels of eight
# captions (the view's system-menu icon alone has about 60, the captions
# about 350).
has_text() {
  local n
  n=$(e2e_region_count "$1" "$2" "$3" "$4" "$5" 'r + g + b < 150')
  [ "$n" -ge 200 ] || { echo "only $n dark pixels in the bar"; return 1; }
}

# bar_shot OUT PICTURE: once the bar shows its captions, its rectangle of
# the screenshot into OUT.
bar_shot() {
  has_text "$2" $bar || return 1
  e2e_crop "$2" $bar "$1"
}

# differs_from REFERENCE OUT PICTURE: the bar shows captions and its pixels
# are not those of the reference.
differs_from() {
  bar_shot "$2" "$3" || return 1
  if e2e_same_picture "$2" "$1" >/dev/null; then echo "the bar looks as the English one"; return 1; fi
}

# start_orlun LOG: starts Orlun with that input log and waits for its first
# window, idle with the pointer over its view.
start_orlun() {
  export ORLUN_INPUT_LOG=$1
  e2e_start
  id=$(e2e_wait_window ORLUN 30)
  e2e_wait_log "$1" '^winmenu 1500=[^*]*_1\*$' 20
  e2e_wait_log "$1" '^evt MMOV port=0 ' 20
  read -r bx by bw bh < <(e2e_hook menubar) || e2e_fail "the test hook found no menu bar"
  e2e_visible_area "$id"
  bar=$(e2e_clip "$bx" "$by" "$bw" "$bh")
  xdotool windowfocus --sync "$id"
}

# open_edit LOG KEY EXPECTED: KEY (with Alt) opens Edit, logged as EXPECTED;
# Escape twice ends the menu loop.
open_edit() {
  xdotool key "alt+$2"
  e2e_wait_log "$1" '^popup ' 10
  got=$(grep -m 1 '^popup ' "$1")
  [ "$got" = "$3" ] || e2e_fail "Edit opened as
  $got
expected
  $3"
  xdotool key Escape Escape
  e2e_wait_log "$1" '^menuloop end$' 10
}

# ---- English -------------------------------------------------------------
log="$E2E_DIR/input.log"
start_orlun "$log"
e2e_wait_screen 10 "the English menu bar" bar_shot "$E2E_DIR/bar_us.png"
open_edit "$log" e "$(edit_line US)"
xdotool key ctrl+n
e2e_wait_log "$log" '^winmenu 1500=Untitled_1 1501=Untitled_2\*$' 10
# The tool gets the plain key that follows, and nothing before it.
xdotool key ctrl+KP_4 a
e2e_wait_log "$log" '^evt KEYD port=0 .* key=97 ' 10
! grep -Eq '^evt KEYD .* key=52 ' "$log" || e2e_fail "Ctrl and the keypad's 4 reached the tool"
e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"

# ---- French, from the settings file ----------------------------------------
# A "prefs.30" names a language of its own, which would win over the
# settings file's: this start has none.
rm -f "$E2E_DIR/orlun/prefs.30"
sed -i 's/^LANGUAGE=US/LANGUAGE=FR/' "$E2E_DIR/orlun/orlun.ini"
grep -q '^LANGUAGE=FR' "$E2E_DIR/orlun/orlun.ini" || e2e_fail "the settings file was not changed"
log="$E2E_DIR/input_fr.log"
start_orlun "$log"
e2e_wait_screen 10 "the French menu bar" differs_from "$E2E_DIR/bar_us.png" "$E2E_DIR/bar_fr.png"
[ "$(cat_text 14 FR)" = "É&dition" ] || e2e_fail "the catalogue's French Edit is $(cat_text 14 FR)"
open_edit "$log" d "$(edit_line FR)"
e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: menubar"
