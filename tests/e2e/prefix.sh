# Makes the shared Wine prefix of the end-to-end tests, quietly.
set -u
export WINEPREFIX="$E2E_ROOT/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$E2E_ROOT"
if [ -f "$WINEPREFIX/system.reg" ]; then
  exit 0
fi
# wineboot without a display: the prefix needs none.
DISPLAY= wineboot -i >"$E2E_ROOT/wineboot.log" 2>&1
# Keys come from xdotool, not a person at a keyboard: Wine need not talk to
# an X input method for them (that talk has been seen to hang a key press).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXIM /t REG_SZ /d N /f >>"$E2E_ROOT/wineboot.log" 2>&1
# The tests' displays run no window manager: Wine draws the windows'
# captions and borders itself, so a screenshot shows the frame whole.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >>"$E2E_ROOT/wineboot.log" 2>&1
wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: wine prefix not created"; cat "$E2E_ROOT/wineboot.log"; exit 1; }
