# Orlun starts in its own folder, shows its ORLUN frame and ends cleanly when
# the frame is closed.
source "$(dirname "$0")/lib.sh"
e2e_setup frame
start=$(date +%s%N)
e2e_start
id=$(e2e_wait_window ORLUN 30)
echo "frame shown after $((($(date +%s%N) - start) / 1000000)) ms (X window $id)"
e2e_screenshot frame
e2e_hook close || e2e_fail "the test hook could not reach the frame"
e2e_wait_exit 20
[ "$E2E_RC" = 0 ] || e2e_fail "Orlun ended with code $E2E_RC"
echo "PASS: frame"
