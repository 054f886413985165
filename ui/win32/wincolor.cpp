// wincolor.cpp -- the system colour dialog behind the shell's colour
// chooser: the full dialog at once, starting at the caller's colour, with
// the caller's sixteen custom colours, centred on the view with the system
// cursor shown (the view hides it while the pointer is over it).
#include <windows.h>
#include <commdlg.h>

#include <cstdint>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "ui/win32/winshell.h"

namespace {

UINT_PTR CALLBACK paintHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  winCenterWindow(dialog);
  ShowSouris();
  return 1;
}

}  // namespace

bool winChooseColor(uint8_t rgb[3], uint32_t custom[16]) {
  COLORREF colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = COLORREF(custom[i]);
  CHOOSECOLORA cc{};
  // sizeof, not the 36 bytes of a 32-bit build: the structure holds pointers.
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr;
  cc.hInstance = static_cast<HWND>(hInstOrlun);
  cc.rgbResult = RGB(rgb[0], rgb[1], rgb[2]);
  cc.lpCustColors = colours;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  cc.lCustData = 0;
  cc.lpfnHook = paintHookProc;
  cc.lpTemplateName = nullptr;
  const bool chosen = ChooseColorA(&cc) != FALSE;
  // The user may have changed the custom colours even when cancelling.
  for (int i = 0; i < 16; ++i) custom[i] = uint32_t(colours[i]);
  if (!chosen) return false;
  rgb[0] = GetRValue(cc.rgbResult);
  rgb[1] = GetGValue(cc.rgbResult);
  rgb[2] = GetBValue(cc.rgbResult);
  return true;
}
