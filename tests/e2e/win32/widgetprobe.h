// widgetprobe.h -- what the widget and shell check programs share: the
// message pump, and reading back what a widget drew and the tooltip it set.
// Each program is one file; the helpers are its own.
#ifndef TESTS_E2E_WIN32_WIDGETPROBE_H
#define TESTS_E2E_WIN32_WIDGETPROBE_H

#include <cstdio>
#include <string>

#include "ui/widget.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"
#include "tests/e2e/win32/checkline.h"

namespace {

std::string format(const char* f, int a, int b = 0, int c = 0, int d = 0) {
  char s[160];
  std::snprintf(s, sizeof s, f, a, b, c, d);
  return s;
}

void pump(void) {
  MSG m;
  for (int i = 0; i < 1000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

COLORREF pixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

// The middle of each side of the frame one pixel wide around the placed
// box grown by 2; true when all are colour.
bool frameIs(HWND window, const Widget* w, COLORREF colour, std::string* why) {
  const BOITE_2D& p = w->place;
  const int midX = (p.left + p.right) / 2, midY = (p.top + p.bottom) / 2;
  const POINT spots[] = {{p.left - 2, midY}, {p.right + 1, midY}, {midX, p.top - 2},
                         {midX, p.bottom + 1}};
  for (const POINT& s : spots) {
    const COLORREF c = pixel(window, s.x, s.y);
    if (c != colour) {
      *why = format("(%d, %d) is %06X", s.x, s.y, int(c));
      return false;
    }
  }
  return true;
}

std::string placeText(const Widget* w) {
  return format("placed at (%d, %d, %d, %d)", w->place.left, w->place.top, w->place.right,
                w->place.bottom);
}

// The text of the tooltip the widget shell set on window.
bool toolText(HWND window, std::string* text) {
  char buffer[256] = {};
  TOOLINFOA ti = {};
  ti.cbSize = sizeof(TOOLINFOA);
  ti.hwnd = window;
  ti.uId = WIN_WIDGET_TOOL_ID;
  ti.lpszText = buffer;
  if (!SendMessageA(winTooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return false;
  *text = buffer;
  return true;
}

}  // namespace

#endif
