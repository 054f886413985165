# Orlun starts through the icon and cursor tables read from the program's
# own lists (a picture missing from them would stop the start-up with its
# fatal text before any window) and the registration of the built-in tools:
# its frame appears, and init.tcl finds every built-in tool that the tool
# table registers among its Tcl commands, but for the sub-tools (the root
# tool among them), which get none. It writes that, asks to go on (so that
# the frame is seen before the end), and `bye -all` ends the program with
# code 0.
source "$(dirname "$0")/lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
e2e_setup tooltable

# The names of the table's rows, as the program's sources give them: each
# row of tools/tooltable.cpp, its slot in the row's definition, the slot's
# number and that number's name in the interface library's table (or, for
# a preference tool, its entry of the preference tools' names); with 1
# when it is a command, 0 for a sub-tool.
names=() expected=""
for row in $(grep -oE '&tool[A-Za-z0-9]+Row' "$src/tools/tooltable.cpp" | tr -d '&'); do
  slot=$(grep -rhoE "const ToolRow $row = \\{UI_SLOT_[A-Z0-9_]+" "$src/tools" | grep -oE 'UI_SLOT_[A-Z0-9_]+$')
  # A preference tool's row names its entry of gPrefsToolNames instead.
  prefs=$(grep -rhoE "const ToolRow $row = \\{TOOL_SLOT_PREFS - [0-9]+" "$src/tools" | grep -oE '[0-9]+$')
  if [ -n "$prefs" ]; then
    name=$(grep -E '^const char\* const gPrefsToolNames' "$src/platform/uibase/uibase_names.cpp" |
      grep -oE '"[^"]+"' | sed -n "$((prefs + 1))p" | tr -d '"')
    [ -n "$name" ] || e2e_fail "no name found for preference tool $prefs"
  else
    [ -n "$slot" ] || e2e_fail "no slot found for the row $row"
    n=$(grep -oE "^ *$slot = [0-9]+" "$src/platform/uibase/uibase.h" | grep -oE '[0-9]+$')
    [ -n "$n" ] || e2e_fail "no number found for $slot"
    name=$(grep -E "^ */\\* *$n \\*/ \"" "$src/platform/uibase/uibase_names.cpp" | grep -oE '"[^"]+"' | tr -d '"')
    [ -n "$name" ] || e2e_fail "no name found for slot $n"
  fi
  names+=("$name")
  definition=$(grep -rh -A3 "const ToolRow $row = " "$src/tools" | sed '/};/q')
  if grep -q EXT_KIND_SUBTOOL <<<"$definition"; then command=0; else command=1; fi
  expected+="$name $command"$'\n'
done
expected=${expected%$'\n'}
((${#names[@]} >= 8)) || e2e_fail "only ${#names[@]} rows found in the tool table"

out="$E2E_DIR/orlun/macros/commands.txt"
cat >>"$E2E_DIR/orlun/macros/init.tcl" <<EOF
set f [open [file join \$MACROSWD commands.txt] w]
foreach name {${names[*]}} { puts \$f "\$name [llength [info commands \$name]]" }
close \$f
BREAK -text ''started'' -ask
bye -all
EOF

e2e_start
e2e_wait_window 'ORLUN' 30 >/dev/null
shown=no
for ((end = SECONDS + 30; SECONDS < end; )); do
  e2e_hook_kept shown started && { shown=yes; break; }
  kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before the box: $(tail -n 5 "$E2E_DIR/orlun.log")"
  sleep 0.1
done
[ "$shown" = yes ] || e2e_fail "no box shows \"started\" after 30s $(e2e_hook_said)"

[ "$(cat "$out")" = "$expected" ] ||
  e2e_fail "the commands are not the tools': expected $(tr '\n' ',' <<<"$expected") found $(tr '\n' ',' <"$out")"
grep -qx 'root 0' "$out" || e2e_fail "the root tool has a command"

e2e_hook answer yes started || e2e_fail "the box could not be answered"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
e2e_hook find 2>/dev/null && e2e_fail "a frame is left"
echo "PASS: tooltable (${names[*]})"
