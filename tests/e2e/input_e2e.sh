# Orlun starts through its start-up chain to the frame; clicks and keys sent
# by xdotool reach its message pump, and the user events made from them reach
# the input hook, as the input log (ORLUN_INPUT_LOG) shows. Idle, the program
# sleeps: its CPU use over a few seconds stays small.
source "$(dirname "$0")/lib.sh"
e2e_setup input
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
start=$(date +%s%N)
e2e_start
id=$(e2e_wait_window ORLUN 30)
echo "frame shown after $((($(date +%s%N) - start) / 1000000)) ms"

# Idle: the frame open, nothing happening. (The aim is under 1%; the test
# allows for a loaded machine.)
sleep 1
hz=$(getconf CLK_TCK)
t0=$(e2e_cpu_ticks "$E2E_ORLUN")
sleep 4
t1=$(e2e_cpu_ticks "$E2E_ORLUN")
awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "idle CPU over 4 s: %.2f%% of a core\n", t * 100 / (4 * hz) }'
[ $(((t1 - t0) * 100)) -lt $((4 * hz * 5)) ] || e2e_fail "idle CPU above 5% of a core"

xdotool mousemove --window "$id" 200 300 click 1
xdotool windowfocus "$id"
xdotool key a Left KP_7 F2
# A character outside the key map comes as the system's Unicode key press:
# xdotool would remap a spare key code on the fly, and Wine takes a new key
# map in while the key is already on its way, so the character is sometimes
# lost before it reaches any program.
e2e_hook type 'é' || e2e_fail "the test hook could not type"
e2e_wait_log "$ORLUN_INPUT_LOG" '^in CHAR .* key=233$'
log=$ORLUN_INPUT_LOG
grep -Eq '^in LDOWN [a-z]+ x=[0-9]+ y=[0-9]+$' "$log" || e2e_fail "the press did not reach the pump"
grep -Eq '^in LUP ' "$log" || e2e_fail "the release did not reach the pump"
grep -q '^in KEYDOWN [a-z]* key=65$' "$log" || e2e_fail "the key a did not reach the pump"
grep -q '^in CHAR [a-z]* key=97$' "$log" || e2e_fail "the character a did not reach the pump"
grep -q '^in KEYDOWN [a-z]* key=37$' "$log" || e2e_fail "the left arrow did not reach the pump"
grep -q '^in KEYDOWN [a-z]* key=103$' "$log" || e2e_fail "the pad 7 did not reach the pump"

# User events exist only over a document view: check them once there is one.
if grep -q '^in LDOWN view ' "$log"; then
  grep -q '^evt LBTN port=0 ' "$log" || e2e_fail "the click did not reach the input hook"
  grep -q '^evt KEYD .* key=97 ' "$log" || e2e_fail "the a did not reach the input hook"
  grep -q '^evt KEYD .* key=133 ' "$log" || e2e_fail "the left arrow did not reach the input hook"
  grep -q '^evt KEYD .* key=55 ' "$log" || e2e_fail "the pad 7 did not reach the input hook"
  grep -q '^evt KEYD .* key=141 ' "$log" || e2e_fail "F2 did not reach the input hook"
  grep -q '^evt KEYD .* key=-23 ' "$log" || e2e_fail "é did not reach the input hook"
else
  grep -q '^evt ' "$log" && e2e_fail "user events without a document view"
  echo "no document view yet: the user events are not checked"
fi

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: input"
