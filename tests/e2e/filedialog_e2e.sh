# The common dialogs through the file-dialog tool. init.tcl asks for one file
# or folder after the other with `filedialog` and writes each answer to a
# file; the test drives each dialog as a user would, found by its title:
#   open     the Open dialog ("Open URL" greyed: no -url); a full path typed
#            gives that file;
#   save     the Save As dialog; a name typed with another extension comes
#            back with ".x";
#   replace  the Save As dialog over an existing file: the "Replace?" box,
#            answered no, leaves the dialog open; its Cancel gives an empty
#            answer and the file is unchanged;
#   folder   the folder dialog ("Change directory") started in a folder:
#            OK gives that folder with "/";
#   mirror   the folder dialog's "Open URL": the URL dialog starts at the web
#            mirror of the settings file, OK gives it with "/";
#   url      the Open dialog's "Open URL": the typed address replaces the
#            mirror's and comes back with "http://".
source "$(dirname "$0")/lib.sh"
e2e_setup filedialog

files="$E2E_DIR/files"
mkdir -p "$files/sub"
printf 'an old scene\n' >"$files/scene.x"
before=$(md5sum <"$files/scene.x")
answers="$E2E_DIR/orlun/macros/answers.txt"
dos="Z:$(printf '%s' "$E2E_DIR/orlun/" | tr '/' '\\')"
printf '[ORLUN]\r\nVARNPATH=%s\r\nLANGUAGE=US\r\nMIRROR=mirror.example\r\n' "$dos" >"$E2E_DIR/orlun/orlun.ini"

cat >"$E2E_DIR/orlun/macros/init.tcl" <<EOF
# init.tcl of the filedialog test
proc note {text} {
  set f [open [file join \$::MACROSWD answers.txt] a]
  puts \$f \$text
  close \$f
}
proc ask {step args} {
  if {[catch {filedialog {*}\$args} answer]} {
    note "\$step error: \$answer"
  } else {
    note "\$step <\$answer>"
  }
}
ask open -open -ext ''.x'' -name ''Orlun''
ask save -save -ext ''.x'' -name ''Orlun''
ask replace -save -ext ''.x'' -name ''Orlun''
ask folder -getdir -defpath ''$files/sub''
ask mirror -getdir -url
ask url -open -url -ext ''.x'' -name ''Orlun''
bye -all
EOF

# windows_path PATH: the Windows form a user types (Wine's drive Z: is "/").
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

# dialog TITLE [NOT]: waits for a shown window of that exact title (other
# than the X window NOT, a dialog of the same title that came before) and
# gives it the keyboard; its X id is left in E2E_DIALOG.
dialog() {
  local title=$1 not=${2:-} i id
  for ((i = 0; i < 300; i++)); do
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
      [ "$id" != "$not" ] || continue
      xdotool windowfocus --sync "$id" 2>/dev/null || continue
      E2E_DIALOG=$id
      return 0
    done
    kill -0 "$E2E_ORLUN" 2>/dev/null ||
      e2e_fail "Orlun ended before the dialog $title (answers: $(cat "$answers" 2>/dev/null)): $(tail -n 5 "$E2E_DIR/orlun.log")"
    sleep 0.1
  done
  e2e_screenshot "no-dialog"
  e2e_fail "no dialog titled $title after 30s (answers so far: $(cat "$answers" 2>/dev/null))"
}

# type_and_return TEXT: what the user types in the focused field, then Return.
type_and_return() {
  xdotool type --delay 20 -- "$1"
  xdotool key Return
}

# answer STEP: the answer init.tcl wrote for that step (between < and >).
answer() {
  e2e_wait_log "$answers" "^$1 " 30
  grep -q "^$1 error" "$answers" && e2e_fail "the script failed: $(cat "$answers")"
  sed -n "s/^$1 <\\(.*\\)>\$/\\1/p" "$answers"
}

# expect STEP EXPECTED: that step's answer is EXPECTED.
expect() {
  local got
  got=$(answer "$1")
  [ "$got" = "$2" ] || e2e_fail "$1: the answer is \"$got\", not \"$2\""
  echo "ok: $1"
}

# press TITLE BUTTON: the test hook clicks the button; fails unless it could.
press() {
  local rc=0
  e2e_hook press "$1" "$2" || rc=$?
  [ "$rc" = 0 ] || e2e_fail "the test hook could not press \"$2\" of \"$1\" (code $rc)"
}

e2e_start

# open: "Open URL" is greyed without -url; the typed file is the answer.
dialog Open
first_open=$E2E_DIALOG
rc=0
e2e_hook press Open 'Open URL' 2>/dev/null || rc=$?
[ "$rc" = 3 ] || e2e_fail "\"Open URL\" is not greyed without -url (the hook answered $rc)"
type_and_return "$(windows_path "$files/scene.x")"
expect open " -file ''$files/scene.x'' -format 0"

# save: the name takes the filter's extension.
dialog 'Save As'
first_save=$E2E_DIALOG
type_and_return "$(windows_path "$files/notes.txt")"
expect save " -file ''$files/notes.x'' -format 0"

# replace: the box over an existing file; no keeps the dialog open.
dialog 'Save As' "$first_save"
type_and_return "$(windows_path "$files/scene.x")"
e2e_hook_retry 20 shown 'File already exists'
xdotool search --onlyvisible --name '^Replace\?$' >/dev/null || e2e_fail "the box is not titled \"Replace?\""
e2e_hook answer no 'File already exists' || e2e_fail "the test hook could not answer the box"
for ((i = 0; i < 200; i++)); do
  e2e_hook shown 'File already exists' 2>/dev/null || break
  sleep 0.1
done
e2e_hook shown 'File already exists' 2>/dev/null && e2e_fail "the box stayed after its answer"
grep -q '^replace ' "$answers" && e2e_fail "the dialog ended at the box's no: $(cat "$answers")"
press 'Save As' Cancel
expect replace ""
[ "$(md5sum <"$files/scene.x")" = "$before" ] || e2e_fail "the existing file changed"

# folder: OK at once gives the folder it started in.
dialog 'Change directory'
first_folder=$E2E_DIALOG
xdotool key Return
expect folder " -file ''$files/sub/''"

# mirror: the URL dialog offers the mirror; OK takes it as a folder.
dialog 'Change directory' "$first_folder"
press 'Change directory' 'Open URL'
dialog 'Choose URL'
first_url=$E2E_DIALOG
xdotool key Return
expect mirror " -file ''http://mirror.example/samples_mirror/''"

# url: typed over the mirror's address, without a scheme.
dialog Open "$first_open"
press Open 'Open URL'
dialog 'Choose URL' "$first_url"
type_and_return "example.com/scenes/a.x"
expect url " -file ''http://example.com/scenes/a.x'' -format 0"

e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
e2e_hook find 2>/dev/null && e2e_fail "a frame is left"
echo "PASS: filedialog"
