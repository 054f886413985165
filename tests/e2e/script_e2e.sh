# init.tcl runs at start and drives the program through tool-name commands:
# it writes its folder variables (POSIX form, each ending in "/") and a
# non-ASCII text to a file, asks a question with the alert tool and waits
# for the answer, which becomes the command's result; no line follows until
# the box is answered; then "bye -all" ends the program with code 0 and no
# alert. The program runs under the C locale: scripts are read and files
# written as UTF-8 whatever the locale says.
source "$(dirname "$0")/lib.sh"
e2e_setup script

out="$E2E_DIR/orlun/macros/out.txt"
cat >"$E2E_DIR/orlun/macros/init.tcl" <<'EOF'
# init.tcl of the script test
set f [open [file join $MACROSWD out.txt] w]
foreach v {HELPWD ORLUNWD PLUGINSWD MACROSWD} { puts $f "$v=[set $v]" }
puts $f "text=été"
close $f
set a [BREAK -text ''waiting'' -ask]
set f [open [file join $MACROSWD out.txt] a]
puts $f $a
close $f
bye -all
EOF

root="$E2E_DIR/orlun/"
expected_folders="HELPWD=${root}help/
ORLUNWD=${root}
PLUGINSWD=${root}plugins/
MACROSWD=${root}macros/
text=été"

LC_ALL=C e2e_start

# The box is up once the script waits in its BREAK command.
shown=no
for ((end = SECONDS + 30; SECONDS < end; )); do
  e2e_hook_kept shown waiting && { shown=yes; break; }
  kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended before the box: $(tail -n 5 "$E2E_DIR/orlun.log")"
  sleep 0.1
done
[ "$shown" = yes ] || e2e_fail "no box shows \"waiting\" after 30s $(e2e_hook_said)"

# The script wrote and closed its file before the box; while the box is up
# it writes nothing more.
[ "$(cat "$out")" = "$expected_folders" ] ||
  e2e_fail "before the answer the file holds: $(cat "$out")"
printf '%s' "$(sed -n 5p "$out")" | od -An -tx1 | tr -s ' ' | grep -q '^ 74 65 78 74 3d c3 a9 74 c3 a9$' ||
  e2e_fail "the text is not UTF-8: $(sed -n 5p "$out" | od -An -tx1)"
e2e_hook_kept shown waiting || e2e_fail "the box went away unanswered $(e2e_hook_said); the file holds: $(cat "$out" | tr '\n' '|')"

e2e_hook answer yes waiting || e2e_fail "the box could not be answered"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC: $(tail -n 5 "$E2E_DIR/orlun.log")"
[ "$(cat "$out")" = "$expected_folders
yes" ] || e2e_fail "after the answer the file holds: $(cat "$out")"
e2e_hook find 2>/dev/null && e2e_fail "a frame is left"
echo "PASS: script"
