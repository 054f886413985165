# The shell's side of widgets on real windows: placement in the title strip,
# a palette and the view, the widget under a point and under the cursor, the
# highlight frame and its erasure, and the tooltip tool of a widget's window.
source "$(dirname "$0")/lib.sh"
e2e_setup shellcheck
[ -x "$ORLUN_SHELLCHECK" ] || e2e_fail "no check program at $ORLUN_SHELLCHECK"
rc=0
(cd "$E2E_DIR" && exec "$ORLUN_SHELLCHECK") >"$E2E_DIR/shellcheck.log" 2>&1 || rc=$?
cat "$E2E_DIR/shellcheck.log"
[ "$rc" = 0 ] || e2e_fail "the shell's widget checks failed (code $rc)"
echo "PASS: shellcheck"
