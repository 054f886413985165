# The widget manager on real windows: three widgets of the Utilities
# palette drawn by its paint (the inactive one dimmed), the palette fitted
# to them, and the one under the pointer framed with its tooltip.
source "$(dirname "$0")/lib.sh"
e2e_setup widgetcheck
e2e_run_check widgetcheck "$ORLUN_WIDGETCHECK" "the widget manager's window checks failed"
