# The shell's side of widgets on real windows: placement in the title strip,
# a palette and the view, the widget under a point and under the cursor, the
# highlight frame and its erasure, the tooltip tool of a widget's window,
# and the strip's own text and snapping pictures.
source "$(dirname "$0")/lib.sh"
e2e_setup shellcheck
e2e_run_check shellcheck "$ORLUN_SHELLCHECK" "the shell's window checks failed"
