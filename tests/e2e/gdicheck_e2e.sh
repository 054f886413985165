# The GDI device draws the pixels the raster test device draws: the check
# program compares both on the same drawings and leaves PPM images of every
# mismatch in the test's folder.
source "$(dirname "$0")/lib.sh"
e2e_setup gdicheck
e2e_run_check gdicheck "$ORLUN_GDICHECK" "the GDI device and the raster device differ"
