# Idle, Orlun sleeps: with one empty document window and the pointer resting
# over its view, the program and the Wine server it talks to use little CPU
# over 30 seconds. Both figures are reported; the bounds allow for a loaded
# machine (CPU time is counted, not wall time), the aim is far below them.
source "$(dirname "$0")/lib.sh"
e2e_setup idle
seconds=30
# Per mille of a core. A loop woken at every clock unit used 11 to 16 for
# Orlun and 10 to 14 for the server; sleeping, Orlun uses under 1. The
# server alone, with no program doing anything, uses about 2 to 3 here: it
# wakes every 16 ms to keep the time it shares with its programs.
orlun_bound=3
server_bound=8

# task_ns PID: CPU time (ns) of the process's threads so far. Printed as a
# float without decimals: awk's "%d" stops at 2^31 - 1, about 2.1 s, which a
# server shared by many tests before this one passes.
task_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# switches PID: times the process's threads went to sleep so far.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# The Wine server of the tests' prefix: the one working in the server
# folder named after the prefix's device and inode.
wine_server() {
  local suffix q
  suffix="server-$(printf '%x' "$(stat -c %d "$WINEPREFIX")")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")"
  local found=()
  for q in $(pgrep -u "$(id -u)" wineserver); do
    case "$(readlink "/proc/$q/cwd" 2>/dev/null)" in */"$suffix") found+=("$q") ;; esac
  done
  [ ${#found[@]} = 1 ] || { echo "Wine servers for the prefix: ${found[*]:-none}" >&2; return 1; }
  echo "${found[0]}"
}

e2e_start
id=$(e2e_wait_window 'ORLUN - \[Untitled_1\]' 30)
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
# The start-up's last work and the pointer's arrival settle first, and the
# server of an earlier test, if one was still ending, is gone.
sleep 3
server=$(wine_server) || e2e_fail "no Wine server for $WINEPREFIX"
echo "Orlun is process $E2E_ORLUN, its Wine server $server"

o0=$(task_ns "$E2E_ORLUN"); s0=$(task_ns "$server"); w0=$(switches "$E2E_ORLUN")
sleep "$seconds"
o1=$(task_ns "$E2E_ORLUN"); s1=$(task_ns "$server"); w1=$(switches "$E2E_ORLUN")
kill -0 "$E2E_ORLUN" 2>/dev/null || e2e_fail "Orlun ended while idle"
# The watched server is Orlun's when it is still the prefix's only one: a
# prefix has one server at a time, and Orlun cannot run without it (a
# server left over from the test before, still lingering when Orlun
# started, is taken over by it).
server_end=$(wine_server) || e2e_fail "no single Wine server for $WINEPREFIX at the end"
[ "$server_end" = "$server" ] || e2e_fail "the Wine server changed while Orlun was idle: $server, then $server_end"
orlun=$(((o1 - o0) / (seconds * 1000000)))   # per mille of a core
server_pm=$(((s1 - s0) / (seconds * 1000000)))
awk -v o=$((o1 - o0)) -v s=$((s1 - s0)) -v w=$((w1 - w0)) -v t="$seconds" 'BEGIN {
  printf "idle over %d s: Orlun %.3f%% of a core, Wine server %.3f%%, Orlun slept %.1f times a second\n",
    t, o / (t * 1e7), s / (t * 1e7), w / t }'
[ "$orlun" -lt "$orlun_bound" ] || e2e_fail "Orlun used ${orlun} per mille of a core idle"
[ "$server_pm" -lt "$server_bound" ] || e2e_fail "the Wine server used ${server_pm} per mille of a core while Orlun was idle"

e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: idle"
