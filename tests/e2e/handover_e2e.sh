# A second start with a file, while Orlun runs, asks whether to start another
# Orlun; answered No (the default), it brings the running frame forward,
# hands it the file (a path with blanks, in Windows form on the command
# line) and ends with code 1. The running Orlun takes the file (an empty
# one, which its scene file tool says it cannot open).
source "$(dirname "$0")/lib.sh"
e2e_setup handover
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
e2e_start
e2e_wait_window ORLUN 30 >/dev/null

scene="$E2E_DIR/my scenes/a b.x"
mkdir -p "$(dirname "$scene")"
: >"$scene"
dos="Z:$(printf '%s' "$scene" | tr '/' '\\')"
e2e_start_other "$E2E_DIR/second.log" -f "$dos"
e2e_hook_retry 20 answer no
e2e_wait_pid "$E2E_OTHER" 20
[ "$E2E_PID_RC" = 1 ] || e2e_fail "the second start ended with code $E2E_PID_RC"
e2e_wait_log "$ORLUN_INPUT_LOG" "^file $scene\$"
# The file reaches the scene file tool, which finds no scene in it.
e2e_hook_retry 20 answer ok "Cannot open file used with the filter"
kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "the running Orlun ended"

# A handover that is not a whole absolute path is refused.
e2e_hook copydata "relative/a.x" && e2e_fail "a relative path was taken"
grep -q '^file relative' "$ORLUN_INPUT_LOG" && e2e_fail "a relative path was logged"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: handover"
