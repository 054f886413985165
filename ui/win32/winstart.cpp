// winstart.cpp -- the window classes, the frame, the program palette, the
// tooltip control and the interface font; shutdown and the fatal stop.
#include <windows.h>
#include <commctrl.h>

#include "core/applmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "winhttp/winhttp.h"
#include "ui/draw/dev.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winstart.h"
#include "ui/win32/winshell.h"
#include "uibase/uibase.h"

// Brings the program's window side up and takes it down again. winInitInstance registers the
// window classes and creates the frame, then adds the palette, the tooltip and the dialog font,
// leaving the results in globals that the other window code reads. Failures there either return 0
// or, for too few colours or no palette, end the process through stopAtStart. winShutdown releases
// these objects once, and winFatalError runs it before exiting.
HWND winMdiClient = nullptr;
HWND winTooltip = nullptr;
HFONT winDialogFont = nullptr;
ATOM winToolbarAtom = 0;
PaletteWindow* winPaletteWindows[WIN_PALETTE_COUNT] = {};

const char WIN_CLASS_FRAME[] = "ORLUN";
const char WIN_CLASS_VIEW[] = "ORLUNChild";
const char WIN_CLASS_STRIP[] = "Text";
const char WIN_CLASS_HELP[] = "CtxtHelp";
const char WIN_CLASS_TOOLBAR[] = "OrlunToolbar";

// Defined with the title strip.
bool winRegisterTextClass(HINSTANCE instance);
void winFreeStripPictures(void);

// winLoadPalette copies the fourth byte of each table entry unchanged into the Windows palette
// flags, so the program's own constant must have the Windows value.
static_assert(WIN_PALETTE_NOCOLLAPSE == PC_NOCOLLAPSE, "palette flag");

namespace {

constexpr int kIconResource = 125;

// The frame's and the views' icon; none is built into the program yet.
HICON programIcon(HINSTANCE instance) {
  // A missing resource gives null, which registerClass passes on; Windows then shows its default
  // icon.
  return LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
}

// Returns 0 on failure, which includes a name this module has already registered. Without arrow
// the class has no cursor, so its windows must set one themselves.
ATOM registerClass(HINSTANCE instance, const char* name, UINT style, WNDPROC proc,
                   int extraBytes, HICON icon, bool arrow, int brush) {
  WNDCLASSA wc = {};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = arrow ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

// Ends the process before the main loop can start, after an "Error" box.
[[noreturn]] void stopAtStart(const char* text, HWND frame) {
  // The box comes before PostQuitMessage because a pending WM_QUIT would close it at once.
  winErrorBox(text);
  PostQuitMessage(0);
  if (frame) DestroyWindow(frame);
  ExitProcess(0);
}

bool makeTooltip(HINSTANCE instance, HWND frame) {
  winTooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               frame, nullptr, instance, nullptr);
  if (!winTooltip) return false;
  // Times are in milliseconds: a tip appears after one second, stays for two, and the next tool's
  // tip follows without delay.
  SendMessageA(winTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(1000, 0));
  SendMessageA(winTooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(2000, 0));
  SendMessageA(winTooltip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(0, 0));
  return true;
}

HFONT makeDialogFont(void) {
  // The negative height asks for characters 11 pixels high, not a cell of 11.
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_STRING_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  return font ? font : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

// The screen's capabilities into devCaps; the depth and size the start-up
// needs are read from the screen itself, whatever drawing device is in.
void readScreen(int* bits, int* width, int* height) {
  // Depth is bits per pixel times planes, so 4 planes of 1 bit give 4 and fail winInitInstance's
  // test for 8.
  HDC dc = GetDC(nullptr);
  devGetDeviceCaps(static_cast<DevDC>(dc), &devCaps);
  *bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  *width = GetDeviceCaps(dc, HORZRES);
  *height = GetDeviceCaps(dc, VERTRES);
  ReleaseDC(nullptr, dc);
}

// The cursor's display count back to 0, each way at most a bounded number
// of steps.
void resetCursorCount(void) {
  // ShowCursor returns the count after its change. From -3 this call gives -2 and the first loop
  // reaches 0; from 0 it gives 1 and the second loop takes it back.
  int count = ShowCursor(TRUE);
  for (int i = 0; count < 0 && i < 1000; ++i) count = ShowCursor(TRUE);
  for (int i = 0; count > 0 && i < 1000; ++i) count = ShowCursor(FALSE);
}

template <class H>
void deleteObject(H& handle) {
  if (handle) DeleteObject(handle);
  handle = nullptr;
}

// The IsWindow test skips a handle whose window has already gone with its parent or owner.
void destroyWindow(HWND& hwnd) {
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
  hwnd = nullptr;
}

// Set as winShutdown begins, so a call arriving while the windows are being destroyed returns at
// once.
bool sShutDown = false;

}  // namespace

int winGetSystemKind(void) { return winSystemKindOf(uint32_t(GetVersion())); }

int winInitInstance(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  hInstOrlun = instance;
  // Registers the tooltip class that makeTooltip needs.
  InitCommonControls();
  applGetDataPath(VARNPATH, int(sizeof VARNPATH));

  int bits = 0, width = 0, height = 0;
  readScreen(&bits, &width, &height);
  if (bits < 8) stopAtStart("256 colors or higher mode requested", nullptr);

  const HICON icon = programIcon(instance);
  if (!previous && !registerClass(instance, WIN_CLASS_FRAME, CS_OWNDC, winFrameProc, 0, icon,
                                  true, WHITE_BRUSH))
    return 0;
  // The extra bytes are the view's word 0, where winCreateStrip keeps the pointer to the strip's
  // record, so they must hold a whole LONG_PTR.
  if (!registerClass(instance, WIN_CLASS_VIEW,
                     CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                     winViewProc, sizeof(LONG_PTR), icon, false, BLACK_BRUSH)) {
    UnregisterClassA(WIN_CLASS_FRAME, instance);
    return 0;
  }
  if (!winRegisterTextClass(instance)) return 0;

  HWND frame = CreateWindowExA(0, WIN_CLASS_FRAME, "ORLUN",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE,
                               0, 0, width, height, nullptr, nullptr, instance, nullptr);
  if (!frame) return 0;
  // winFrameProc already gets messages inside CreateWindowExA, before this global is set.
  hWndOrlun = frame;

  hPalOrlun = winLoadPalette();
  if (!hPalOrlun) {
    // Cleared first, so nothing that runs during the box or the frame's destruction finds the
    // handle here.
    hWndOrlun = nullptr;
    stopAtStart("No LUT", frame);
  }
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  DragAcceptFiles(frame, TRUE);
  if (!makeTooltip(instance, frame)) return 0;

  if (!registerClass(instance, WIN_CLASS_HELP,
                     CS_BYTEALIGNWINDOW | CS_OWNDC | CS_HREDRAW | CS_VREDRAW, winHelpBarProc, 0,
                     nullptr, true, LTGRAY_BRUSH)) {
    UnregisterClassA(WIN_CLASS_FRAME, instance);
    UnregisterClassA(WIN_CLASS_VIEW, instance);
    return 0;
  }
  winToolbarAtom = registerClass(instance, WIN_CLASS_TOOLBAR,
                                 CS_BYTEALIGNWINDOW | CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                                 winPaletteProc, 0, nullptr, true, BLACK_BRUSH);
  if (!winToolbarAtom) {
    UnregisterClassA(WIN_CLASS_FRAME, instance);
    UnregisterClassA(WIN_CLASS_VIEW, instance);
    UnregisterClassA(WIN_CLASS_HELP, instance);
    return 0;
  }

  HDC dc = GetDC(frame);
  devInit();
  ReleaseDC(frame, dc);
  winDialogFont = makeDialogFont();
  return 1;
}

// Null means no table or a failed CreatePalette. The caller owns the palette.
HPALETTE winLoadPalette(void) {
  const uint8_t (*entries)[4] = winProgramPalette();
  if (!entries) return nullptr;
  // LOGPALETTE already contains one entry, so 255 more make 256: 8 + 255 * 4 = 1028 bytes.
  auto* pal = static_cast<LOGPALETTE*>(
      AllocSafe(1, sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY)));
  pal->palVersion = 0x300;
  pal->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    pal->palPalEntry[i] = {entries[i][0], entries[i][1], entries[i][2], entries[i][3]};
  HPALETTE palette = CreatePalette(pal);
  FreeSafe(pal);
  return palette;
}

void winShutdown(void) {
  if (sShutDown) return;
  sShutDown = true;
  resetCursorCount();
  winFreeStripPictures();
  devDeletePens();
  if (hFontOrlun) DeleteObject(static_cast<HGDIOBJ>(hFontOrlun));
  hFontOrlun = nullptr;
  // makeDialogFont may have fallen back to the stock font, which is not the program's to delete.
  if (winDialogFont != GetStockObject(ANSI_VAR_FONT)) deleteObject(winDialogFont);
  winDialogFont = nullptr;
  destroyWindow(winMdiClient);
  // destroyWindow clears only this local copy, so hWndOrlun keeps its value while the frame
  // handles its last messages and is cleared afterwards.
  HWND frame = static_cast<HWND>(hWndOrlun);
  destroyWindow(frame);
  hWndOrlun = nullptr;
  HPALETTE palette = static_cast<HPALETTE>(hPalOrlun);
  deleteObject(palette);
  hPalOrlun = nullptr;
  // The frame owns the tooltip, so Windows has normally destroyed it by now and only the variable
  // is cleared.
  destroyWindow(winTooltip);
  winInputLogClose();
  PostQuitMessage(0);
}

// Having no owner window, the box also works before the frame exists.
void winErrorBox(const char* text) { MessageBoxA(nullptr, text, "Error", MB_ICONWARNING); }

void winFatalError(const char* text) {
  winErrorBox(text);
  winShutdown();
  winCloseChimera();
  ExitProcess(1);
}

void winDestroyPaletteWindows(void) {
  // The reference lets the loop clear the table's own slot, so a second call finds nothing to
  // free. Each record is freed last, since its port and window handles are read from it.
  for (PaletteWindow*& p : winPaletteWindows) {
    if (!p) continue;
    gkHandleRelease(p->portHandle);
    destroyWindow(p->window);
    FreeSafe(p);
    p = nullptr;
  }
}
