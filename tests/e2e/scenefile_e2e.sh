# Scenes saved and opened through the scene file tool, four starts of Orlun
# in one folder:
#   1. init.tcl builds a sphere and, in NURBS mode, a NURBS sphere, moves the
#      view, saves a.x with `scenefile -save`, writes the scene, eye and
#      target, waits for the test's screenshot and quits with bye -all: no
#      question, the scene was saved. A reader of the file format of its
#      own checks a.x (the two shapes, one of them NURBS, and the view), and
#      a.2D, the thumbnail, is there.
#   2. init.tcl opens a.x with `scenefile -open`: the same scene and view,
#      the same picture in the view; saved again as b.x, byte for byte a.x.
#   3. File Open (command 101) with the path typed into the dialog: the
#      window bears the file's name; File Merge (102) adds the file again;
#      closing the frame asks whether to save, answered "don't save"; a.x
#      is unchanged.
#   4. c.x, a copy, named on the command line: the window bears its name;
#      merged with a.x and saved by File Save (104), it holds four shapes,
#      and closing asks nothing.
source "$(dirname "$0")/lib.sh"
e2e_setup scenefile

scenes="$E2E_DIR/scenes"
mkdir -p "$scenes"
out="$E2E_DIR/orlun/macros/out.txt"
init="$E2E_DIR/orlun/macros/init.tcl"

# windows_path PATH: the Windows form a user types (Wine's drive Z: is "/").
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

# write_init BODY: init.tcl with the note procedure, BODY inside a catch
# (an error is noted), then BODY_END outside it.
write_init() {
  cat >"$init" <<EOF
proc note {text} {
  set f [open [file join \$::MACROSWD out.txt] a]
  puts \$f \$text
  close \$f
}
proc scene {} {
  return "scene [llength [.orlun scene]] eye [.orlun eye] target [.orlun target]"
}
binding -insertglobal F5 <> {note "count [llength [.orlun scene]]"}
if {[catch {
$1
} err]} {
  note "error: \$err"
}
${2:-}
EOF
  rm -f "$out" "$E2E_DIR/answers.log"
}

# The drawing area of the document view on the screen, as "X Y W H".
view_area() {
  local id=$1 vx vy vw vh
  e2e_visible_area "$id"
  read -r vx vy vw vh < <(e2e_hook view) || e2e_fail "the test hook found no document view"
  e2e_clip "$vx" "$vy" "$vw" "$vh"
}

# noted PATTERN: the line of out.txt that matches, once it is there.
noted() {
  e2e_wait_log "$out" "^($1|error)" 30
  grep -q '^error' "$out" && e2e_fail "the script failed: $(cat "$out")"
  grep -E "^$1" "$out" | tail -n 1
}

# finish RUN: Orlun has ended with code 0; whether the close question was
# asked is left in ASKED (1 or 0).
finish() {
  e2e_wait_exit 30
  [ "$E2E_RC" = 0 ] || e2e_fail "run $1: Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
  ASKED=0
  [ -s "$E2E_DIR/answers.log" ] && ASKED=1
  return 0
}

# dialog TITLE: waits for a shown window of that exact title and gives it
# the keyboard.
dialog() {
  local title=$1 i id
  for ((i = 0; i < 300; i++)); do
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
      xdotool windowfocus --sync "$id" 2>/dev/null || continue
      return 0
    done
    kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before the dialog $title"
    sleep 0.1
  done
  e2e_fail "no dialog titled $title after 30s"
}

# open_by_menu COMMAND PATH: File Open or Merge, the path typed into the
# dialog.
open_by_menu() {
  e2e_hook command "$1" || e2e_fail "command $1"
  dialog Open
  xdotool type --delay 20 -- "$(windows_path "$2")"
  xdotool key Return
}

# The scene's count after what came before: F5 in the view runs the bound
# script after every command queued before it.
count_is() {
  local id=$1 want=$2
  : >"$out"
  xdotool windowfocus --sync "$id"
  xdotool key F5
  local got
  got=$(noted count)
  [ "$got" = "count $want" ] || e2e_fail "the scene holds ${got#count } shapes, not $want"
}

# check_file FILE SHAPES NURBS [EYE TARGET]: an independent reader of the
# scene file format: the header, SHAPES 'SHAP' blocks of which NURBS hold a
# 'nurb' sub-block, the end mark, and the view's eye and target as written.
check_file() {
  python3 - "$@" <<'EOF' || e2e_fail "$1 is not the scene expected"
import struct, sys
path, shapes, nurbs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, 'rb').read()
assert data[:4] == b'ORLN', 'no magic'
assert struct.unpack('>i', data[4:8])[0] == 1, 'version'
pos, found, with_nurb, view = 8, 0, 0, None
while True:
    tag = data[pos:pos + 4]
    if tag == b'EOF ':
        assert pos + 4 == len(data), 'bytes after the end mark'
        break
    assert tag == b'BLOK', 'tag %r at %d' % (tag, pos)
    kind = data[pos + 4:pos + 8]
    length = struct.unpack('>i', data[pos + 8:pos + 12])[0]
    body = data[pos + 12:pos + 12 + length]
    assert len(body) == length, 'short block'
    if kind == b'SHAP':
        found += 1
        sub, subs = 0, []
        while body[sub:sub + 4] != b'eof ':
            assert body[sub:sub + 4] == b'blok', 'sub-block tag'
            subs.append(body[sub + 4:sub + 8])
            sub += 12 + struct.unpack('>i', body[sub + 8:sub + 12])[0]
        assert sub + 4 == len(body), 'shape ends before its block'
        assert b'geom' in subs, 'a shape without geometry'
        with_nurb += b'nurb' in subs
    elif kind == b'VIEW':
        assert length == 24, 'view block'
        view = struct.unpack('>6f', body)
    pos += 12 + length
assert found == shapes, '%d shapes' % found
assert with_nurb == nurbs, '%d NURBS shapes' % with_nurb
if len(sys.argv) > 4:
    eye = tuple(float(v) for v in sys.argv[4].split())
    target = tuple(float(v) for v in sys.argv[5].split())
    close = lambda a, b: all(abs(x - y) <= 1e-3 * max(1.0, abs(y)) for x, y in zip(a, b))
    assert view and close(view[:3], eye) and close(view[3:], target), 'view %r' % (view,)
EOF
}

# ---- 1: built and saved by script ---------------------------------------------
write_init "
  sphere -center 0 0 0 -radius 10 -points 8
  .orlun nurbs 1
  sphere -center 30 0 0 -radius 10 -points 4
  .orlun move3d zoomin
  scenefile -save ''$scenes/a.x''
  note \"saved [scene]\"
  .passevent -rtrn {key}" "bye -all"
e2e_start
id=$(e2e_wait_window 'ORLUN - \[a\]' 30)
first=$(noted saved)
[[ "$first" =~ ^saved\ scene\ 2\ eye\ (.*)\ target\ (.*)$ ]] || e2e_fail "the script wrote \"$first\""
eye=${BASH_REMATCH[1]} target=${BASH_REMATCH[2]}
xdotool mousemove 0 0
read -r view_x view_y view_w view_h < <(view_area "$id")
settled() { e2e_hook painted >/dev/null; }
e2e_wait_screen 20 "the view painted" settled
e2e_screenshot run1
e2e_crop "$E2E_DIR/run1.png" "$view_x" "$view_y" "$view_w" "$view_h" "$E2E_DIR/view1.png"
[ "$(e2e_region_count "$E2E_DIR/view1.png" 0 0 "$view_w" "$view_h" 'r + g + b > 0')" -gt 0 ] ||
  e2e_fail "the view is black"
xdotool windowfocus --sync "$id"
xdotool key x
finish 1
[ "$ASKED" = 0 ] || e2e_fail "run 1: the saved scene's close asked whether to save"
check_file "$scenes/a.x" 2 1 "$eye" "$target"
[ -s "$scenes/a.2D" ] || e2e_fail "no thumbnail a.2D beside a.x"
echo "ok: run 1"

# ---- 2: opened by script, saved again -----------------------------------------
write_init "
  scenefile -open ''$scenes/a.x''
  note \"opened [scene]\"
  .passevent -rtrn {key}
  scenefile -save ''$scenes/b.x''" "bye -all"
e2e_start
id=$(e2e_wait_window 'ORLUN - \[a\]' 30)
second=$(noted opened)
[ "${second#opened }" = "${first#saved }" ] || e2e_fail "opened \"$second\", saved \"$first\""
xdotool mousemove 0 0
same_view() {
  e2e_crop "$1" "$view_x" "$view_y" "$view_w" "$view_h" "$E2E_DIR/view2.png" &&
    e2e_same_picture "$E2E_DIR/view2.png" "$E2E_DIR/view1.png"
}
e2e_wait_screen 20 "the opened scene shown as it was saved" same_view
xdotool windowfocus --sync "$id"
xdotool key x
finish 2
[ "$ASKED" = 0 ] || e2e_fail "run 2: the saved scene's close asked whether to save"
cmp -s "$scenes/a.x" "$scenes/b.x" || e2e_fail "b.x differs from a.x"
echo "ok: run 2"

# ---- 3: File Open and Merge, closed without saving ---------------------------
before=$(md5sum <"$scenes/a.x")
write_init ""
e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
open_by_menu 101 "$scenes/a.x"
id=$(e2e_wait_window 'ORLUN - \[a\]' 30)
count_is "$id" 2
open_by_menu 102 "$scenes/a.x"
count_is "$id" 4
e2e_hook close || e2e_fail "the test hook could not reach the frame"
finish 3
[ "$ASKED" = 1 ] || e2e_fail "run 3: closing the changed scene did not ask whether to save"
grep -q "don't save" "$E2E_DIR/answers.log" || e2e_fail "run 3: $(cat "$E2E_DIR/answers.log")"
[ "$(md5sum <"$scenes/a.x")" = "$before" ] || e2e_fail "a.x changed though it was not saved"
echo "ok: run 3"

# ---- 4: from the command line, merged and saved by File Save -----------------
cp "$scenes/a.x" "$scenes/c.x"
write_init ""
e2e_start "$(windows_path "$scenes/c.x")"
id=$(e2e_wait_window 'ORLUN - \[c\]' 30)
count_is "$id" 2
open_by_menu 102 "$scenes/a.x"
count_is "$id" 4
e2e_hook command 104 || e2e_fail "command 104"
for ((i = 0; i < 300; i++)); do [ -s "$scenes/c.2D" ] && break; sleep 0.1; done
[ -s "$scenes/c.2D" ] || e2e_fail "File Save wrote no thumbnail c.2D"
e2e_hook close || e2e_fail "the test hook could not reach the frame"
finish 4
[ "$ASKED" = 0 ] || e2e_fail "run 4: the saved scene's close asked whether to save"
check_file "$scenes/c.x" 4 2
echo "ok: run 4"
echo "PASS: scenefile"
