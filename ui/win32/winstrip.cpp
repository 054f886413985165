// winstrip.cpp -- the title strip along the bottom of each view (class
// "Text").
//
// Only the class and a plain procedure exist so far; the strip's drawing,
// layout and pictures join them with the document-window chrome.
#include <windows.h>

#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"

bool winRegisterTextClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = winStripProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = WIN_CLASS_STRIP;
  return RegisterClassA(&wc) != 0;
}

// Stand-in until the strip pictures exist: there is nothing to free.
void winFreeStripPictures(void) {}

LRESULT CALLBACK winStripProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return DefWindowProcA(hwnd, msg, wp, lp); });
}
