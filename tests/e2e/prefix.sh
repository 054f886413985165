# Makes the shared Wine prefix of the end-to-end tests, quietly, and gives
# it the settings below (also to a prefix made before a setting was added).
set -u
export WINEPREFIX="$E2E_ROOT/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$E2E_ROOT"
log="$E2E_ROOT/wineboot.log"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # wineboot without a display: the prefix needs none.
  DISPLAY= wineboot -i >"$log" 2>&1
fi

# x11_setting NAME VALUE: the Wine X11 driver's setting, unless it is there.
changed=0
x11_setting() {
  grep -q "^\"$1\"=\"$2\"" "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$1" /t REG_SZ /d "$2" /f >>"$log" 2>&1
  changed=1
}
# Keys come from xdotool, not a person at a keyboard: Wine need not talk to
# an X input method for them (that talk has been seen to hang a key press).
x11_setting UseXIM N
# The tests' displays run no window manager: Wine draws the windows'
# captions and borders itself, so a screenshot shows the frame whole,
x11_setting Decorated N
# and does not wait for a window manager to confirm that a frame is
# withdrawn (two seconds at each quit without one).
x11_setting Managed N
[ "$changed" = 0 ] || wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: wine prefix not created"; cat "$log"; exit 1; }
grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" || { echo "FAIL: wine prefix settings not written"; cat "$log"; exit 1; }
