# Orlun starts through its start-up chain to the frame and its first document
# view; clicks and keys sent by xdotool reach its message pump, and the user
# events made from them reach the input hook, as the input log
# (ORLUN_INPUT_LOG) shows. Idle, the program sleeps: its CPU use over a few
# seconds stays small.
source "$(dirname "$0")/lib.sh"
e2e_setup input
export ORLUN_INPUT_LOG="$E2E_DIR/input.log"
log=$ORLUN_INPUT_LOG
start=$(date +%s%N)
e2e_start
id=$(e2e_wait_window ORLUN 30)
echo "frame shown after $((($(date +%s%N) - start) / 1000000)) ms"
# The document view is open once it is listed in the Window menu, and the
# idle work runs once its pointer test has reported where the mouse is.
e2e_wait_log "$log" '^winmenu 1500=Untitled_1\*$' 20
e2e_wait_log "$log" '^evt MMOV port=0 ' 20

# Idle: the frame open, nothing happening. (The aim is under 1%; the test
# allows for a loaded machine.)
hz=$(getconf CLK_TCK)
t0=$(e2e_cpu_ticks "$E2E_ORLUN")
sleep 4
t1=$(e2e_cpu_ticks "$E2E_ORLUN")
awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "idle CPU over 4 s: %.2f%% of a core\n", t * 100 / (4 * hz) }'
[ $(((t1 - t0) * 100)) -lt $((4 * hz * 5)) ] || e2e_fail "idle CPU above 5% of a core"

xdotool mousemove --window "$id" 200 300 click 1
xdotool windowfocus --sync "$id"
xdotool key a Left KP_7 F2
# A character outside the key map comes as the system's Unicode key press:
# xdotool would remap a spare key code on the fly, and Wine takes a new key
# map in while the key is already on its way, so the character is sometimes
# lost before it reaches any program.
e2e_hook type 'é' || e2e_fail "the test hook could not type"

# Each event in the pump, then as a user event of the view (port 0) in the
# input hook. The keys from xdotool and from the hook come by two ways, so
# their order is not known: each line is waited for.
e2e_wait_log "$log" '^in LDOWN view x=[0-9]+ y=[0-9]+$'
e2e_wait_log "$log" '^in LUP view '
e2e_wait_log "$log" '^evt LBTN port=0 '
e2e_wait_log "$log" '^in KEYDOWN view key=65$'
e2e_wait_log "$log" '^in CHAR view key=97$'
e2e_wait_log "$log" '^evt KEYD port=0 .* key=97 '
e2e_wait_log "$log" '^in KEYDOWN view key=37$'
e2e_wait_log "$log" '^evt KEYD port=0 .* key=133 '
e2e_wait_log "$log" '^in KEYDOWN view key=103$'
e2e_wait_log "$log" '^evt KEYD port=0 .* key=55 '
e2e_wait_log "$log" '^in KEYDOWN view key=113$'
e2e_wait_log "$log" '^evt KEYD port=0 .* key=141 '
e2e_wait_log "$log" '^in CHAR view key=233$'
e2e_wait_log "$log" '^evt KEYD port=0 .* key=233 '

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: input"
