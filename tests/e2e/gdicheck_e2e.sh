# The GDI device draws the pixels the raster test device draws: the check
# program compares both on the same drawings and leaves PPM images of every
# mismatch in the test's folder.
source "$(dirname "$0")/lib.sh"
e2e_setup gdicheck
[ -x "$ORLUN_GDICHECK" ] || e2e_fail "no check program at $ORLUN_GDICHECK"
rc=0
(cd "$E2E_DIR" && exec "$ORLUN_GDICHECK") >"$E2E_DIR/gdicheck.log" 2>&1 || rc=$?
cat "$E2E_DIR/gdicheck.log"
[ "$rc" = 0 ] || e2e_fail "the GDI device and the raster device differ (code $rc); images in $E2E_DIR"
echo "PASS: gdicheck"
