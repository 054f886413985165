# Ctrl+C in a terminal (SIGINT) and the polite end of a session (SIGTERM)
# quit Orlun the normal way: it ends within a second, with code 0, its frame
# gone and no process of it left behind.
source "$(dirname "$0")/lib.sh"
e2e_setup signal

# The quit of a program under Wine takes a few hundred milliseconds; a
# program that spins or waits for a SIGKILL never ends at all.
limit_ms=1000

for sig in INT TERM; do
  e2e_start
  # The first document window is made at the end of the start-up chain,
  # after the handlers are installed.
  e2e_wait_window 'ORLUN - \[Untitled_1\]' 30 >/dev/null
  start=$(date +%s%N)
  kill -"$sig" "$E2E_ORLUN"
  e2e_wait_exit 10
  ms=$((($(date +%s%N) - start) / 1000000))
  echo "SIG$sig: Orlun ended with code $E2E_RC after $ms ms"
  [ "$E2E_RC" = 0 ] || e2e_fail "SIG$sig: Orlun ended with code $E2E_RC"
  [ "$ms" -le "$limit_ms" ] || e2e_fail "SIG$sig: Orlun took $ms ms to end"
  left=$(pgrep -f -- "$E2E_DIR/orlun/" || true)
  [ -z "$left" ] || e2e_fail "SIG$sig: processes left behind: $(ps -o pid,args -p "$left")"
  e2e_hook find 2>/dev/null && e2e_fail "SIG$sig: a frame is left"
done
echo "PASS: signal"
