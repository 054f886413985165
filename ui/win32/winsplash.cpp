// winsplash.cpp -- the splash window of the start-up: the presentation
// picture with the version, shown from the start-up step 'OABO' to 'CABO'.
//
// The window is a static control showing one bitmap (SS_BITMAP): the
// picture and the version are drawn into that bitmap once (on a palette
// display with the program palette realised there, so the bitmap holds the
// program's colours), and the control paints it whenever Windows asks, so
// the splash stays whole while the start-up runs under it.
#include <windows.h>

#include "core/applmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/draw/bmap.h"
#include "ui/win32/winshell.h"

namespace {

constexpr char kPicture[] = "present.icn";
constexpr int kExtraHeight = 40;             // below the picture
constexpr int kVersionX = 320, kVersionY = 110;

HWND sSplash = nullptr;
HBITMAP sBitmap = nullptr;

bool paletteDisplay(HDC dc) { return (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0; }

// The splash's bitmap: the picture at its top left, copied, and the version
// in white on a transparent background; black below the picture.
HBITMAP makeBitmap(const Bmap& picture, int width, int height) {
  const void* bits = devBmapBits(&picture);
  HDC screen = GetDC(nullptr);
  if (!bits || !screen) {
    if (screen) ReleaseDC(nullptr, screen);
    return nullptr;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = bitmap ? CreateCompatibleDC(screen) : nullptr;
  if (dc) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    HPALETTE oldPalette = nullptr;
    if (hPalOrlun && paletteDisplay(screen)) {
      oldPalette = SelectPalette(dc, static_cast<HPALETTE>(hPalOrlun), FALSE);
      RealizePalette(dc);
    }
    PatBlt(dc, 0, 0, width, height, BLACKNESS);
    StretchDIBits(dc, 0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height,
                  bits, static_cast<const BITMAPINFO*>(picture.dib), DIB_RGB_COLORS, SRCCOPY);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, kVersionX, kVersionY, APPL_VERSION_TEXT, int(sizeof APPL_VERSION_TEXT - 1));
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    SelectObject(dc, old);
    DeleteDC(dc);
  } else if (bitmap) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

bool winOpenSplash(void) {
  if (sSplash) return true;
  Bmap picture{};
  if (!devLoadBmap(kPicture, &picture)) return false;
  const int width = picture.width, height = picture.height + kExtraHeight;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - picture.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - picture.height - kExtraHeight) / 2;
  sBitmap = makeBitmap(picture, width, height);
  devFreeBmap(&picture);
  if (!sBitmap) return false;
  sSplash = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", nullptr, WS_POPUP | WS_VISIBLE | SS_BITMAP,
                            left, top, width, height, static_cast<HWND>(hWndOrlun), nullptr,
                            static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!sSplash) {
    DeleteObject(sBitmap);
    sBitmap = nullptr;
    return false;
  }
  SendMessageA(sSplash, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sBitmap));
  // The control sizes itself to the bitmap; the place is the splash's.
  SetWindowPos(sSplash, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(sSplash);
  return true;
}

void winCloseSplash(void) {
  if (sSplash && IsWindow(sSplash)) DestroyWindow(sSplash);
  sSplash = nullptr;
  // The control never owns the bitmap it shows.
  if (sBitmap) DeleteObject(sBitmap);
  sBitmap = nullptr;
}

HWND winSplashWindow(void) { return sSplash; }
