# The dialogs of DIALOGS.SPC on real windows: each created through the Win32
# dialog backend, its controls of the right classes at the rectangles their
# templates give at the real base units, value bars in the title strip.
source "$(dirname "$0")/lib.sh"
e2e_setup dlgcheck
e2e_run_check dlgcheck "$ORLUN_DLGCHECK" "the dialog window checks failed"
