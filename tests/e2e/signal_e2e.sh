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

# signal_quits SIG WHEN: Orlun, started, gets SIG once its first window is
# up (and, with WHEN "alert", once the alert at the window's making waits
# for its answer); it must end the normal way.
signal_quits() {
  local sig=$1 when=$2 what="SIG$1" start ms left
  [ "$when" = alert ] && what="SIG$1 while an alert waits"
  e2e_start
  # The first document window is made at the end of the start-up chain,
  # after the handlers are installed.
  e2e_wait_window 'ORLUN - \[Untitled_1\]' 30 >/dev/null
  if [ "$when" = alert ]; then
    e2e_hook_retry 20 shown "$alert_text"
  fi
  start=$(date +%s%N)
  kill -"$sig" "$E2E_ORLUN"
  if ! e2e_ended_within "$E2E_ORLUN" 10; then
    e2e_describe "$E2E_ORLUN" "$E2E_DIR/state.gdb" >&2
    e2e_fail "$what: Orlun did not end within 10s"
  fi
  E2E_RC=$E2E_PID_RC
  ms=$((($(date +%s%N) - start) / 1000000))
  echo "$what: Orlun ended with code $E2E_RC after $ms ms"
  [ "$E2E_RC" = 0 ] || e2e_fail "$what: Orlun ended with code $E2E_RC"
  [ "$ms" -le "$limit_ms" ] || e2e_fail "$what: Orlun took $ms ms to end"
  left=$(pgrep -f -- "$E2E_DIR/orlun/" || true)
  [ -z "$left" ] || e2e_fail "$what: processes left behind: $(ps -o pid,args -p "$left")"
  e2e_hook find 2>/dev/null && e2e_fail "$what: a frame is left"
}

signal_quits INT up
signal_quits TERM up

# A material library script that fails shows an alert as the window is
# made; the box's own loop keeps the event loop from its passes, and no one
# will answer it.
alert_text="the library of this test fails"
printf 'error "%s"\n' "$alert_text" >>"$E2E_DIR/orlun/macros/shaders.tcl"
signal_quits INT alert
signal_quits TERM alert
echo "PASS: signal"
