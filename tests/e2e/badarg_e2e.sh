# An option Orlun does not know stops the start: "Bad argument on command
# line : -Z" in an Error box, then the program ends (code 1) without
# leaving a window behind.
source "$(dirname "$0")/lib.sh"
e2e_setup badarg
e2e_start -Z
e2e_hook_retry 20 answer ok "Bad argument on command line : -Z"
e2e_wait_exit 20
[ "$E2E_RC" = 1 ] || e2e_fail "Orlun ended with code $E2E_RC"
e2e_hook find 2>/dev/null && e2e_fail "a frame is left"
echo "PASS: badarg"
