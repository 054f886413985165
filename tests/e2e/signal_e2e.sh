# Ctrl+C in a terminal (SIGINT) and the polite end of a session (SIGTERM)
# quit Orlun the normal way: it ends within a second, with code 0, its frame
# gone and no process of it left behind.
source "$(dirname "$0")/lib.sh"
e2e_setup signal

# The quit of a program under Wine takes a few hundred milliseconds; a
# program that spins or waits for a SIGKILL never ends at all.
limit_ms=1000

# What the loop knows of the signal and the quit, for a failure report.
cat >"$E2E_DIR/state.gdb" <<'EOF'
printf "sSignalled %d\n", '(anonymous namespace)::sSignalled'
printf "sSignalInstalled %d\n", '(anonymous namespace)::sSignalInstalled'
printf "sQuitAsked %d\n", '(anonymous namespace)::sQuitAsked'
printf "sMainLoop %d\n", '(anonymous namespace)::sMainLoop'
printf "sEnding %d\n", '(anonymous namespace)::sEnding'
printf "sStepDepth %d\n", '(anonymous namespace)::sStepDepth'
printf "sDeliverDepth %d\n", '(anonymous namespace)::sDeliverDepth'
printf "evtState %d\n", evtState
printf "windows %d\n", gOrlun ? gOrlun->windowCount : -1
printf "top context: tool %d\n", gTopContext ? gTopContext->toolId : -1
set $e = '(anonymous namespace)::sHead'
while $e
  printf "queued %x %x %ld %ld\n", $e->classCode, $e->message, $e->param1, $e->param2
  set $e = $e->next
end
EOF

for sig in INT TERM; do
  e2e_start
  # The first document window is made at the end of the start-up chain,
  # after the handlers are installed.
  e2e_wait_window 'ORLUN - \[Untitled_1\]' 30 >/dev/null
  start=$(date +%s%N)
  kill -"$sig" "$E2E_ORLUN"
  if ! e2e_ended_within "$E2E_ORLUN" 10; then
    e2e_describe "$E2E_ORLUN" "$E2E_DIR/state.gdb" >&2
    e2e_fail "SIG$sig: Orlun did not end within 10s"
  fi
  E2E_RC=$E2E_PID_RC
  ms=$((($(date +%s%N) - start) / 1000000))
  echo "SIG$sig: Orlun ended with code $E2E_RC after $ms ms"
  [ "$E2E_RC" = 0 ] || e2e_fail "SIG$sig: Orlun ended with code $E2E_RC"
  [ "$ms" -le "$limit_ms" ] || e2e_fail "SIG$sig: Orlun took $ms ms to end"
  left=$(pgrep -f -- "$E2E_DIR/orlun/" || true)
  [ -z "$left" ] || e2e_fail "SIG$sig: processes left behind: $(ps -o pid,args -p "$left")"
  e2e_hook find 2>/dev/null && e2e_fail "SIG$sig: a frame is left"
done
echo "PASS: signal"
