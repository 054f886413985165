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
wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: wine prefix not created"; cat "$E2E_ROOT/wineboot.log"; exit 1; }
