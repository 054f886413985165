// winshell.cpp -- the Win32 side of the core's seam.
//
// Texts cross the seam as UTF-8; the manifest sets the process code page to
// UTF-8, so the "A" calls take them as they stand. Wine's own path calls
// speak UTF-16 on the Windows side.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "core/applmgr.h"
#include "core/shell.h"
#include "dialogs/win32/cdlg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"

namespace {

// The settings file's name comes from the program's path, through the
// seam, the first time a setting is read or written.
const char* iniPath(void) {
  static char path[1024];
  static bool known = false;
  if (!known) {
    known = true;
    if (!applGetIniPath(path, int(sizeof path))) path[0] = 0;
  }
  return path;
}

// ---- Message boxes -----------------------------------------------------------
//
// A box waits for its answer in a loop of its own, so the event loop, which
// acts on a quit signal, gets no pass while it is up: Ctrl+C would wait for
// someone to answer a box that may be on a display nobody sees. While a box
// is shown, a timer looks for a recorded signal and closes it as Cancel;
// the event loop then takes the quit. Boxes nest (a box's timer may run a
// window procedure that shows another); each knows its own window.

// How often a box looks for a signal: well within the second a quit takes.
constexpr UINT kSignalLookMs = 100;

struct ShownBox {
  HWND window;  // null until the box's window is made
  ShownBox* outer;
};
ShownBox* sInnermostBox = nullptr;

// Learns the window of the box being made: the first top-level dialog
// window this thread makes while the box is asked for.
LRESULT CALLBACK onBoxCreate(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && sInnermostBox && !sInnermostBox->window) {
    HWND w = reinterpret_cast<HWND>(wp);
    char cls[16] = "";
    const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lp);
    if (GetClassNameA(w, cls, sizeof cls) > 0 && std::strcmp(cls, "#32770") == 0 &&
        !(create->lpcs->style & WS_CHILD))
      sInnermostBox->window = w;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Every box's timer closes only the innermost box; the others close in turn
// as their loops come back.
void CALLBACK lookForSignal(HWND, UINT, UINT_PTR, DWORD) {
  if (sInnermostBox && sInnermostBox->window && applSignalPending())
    EndDialog(sInnermostBox->window, IDCANCEL);
}

int winBox(const char* text, const char* caption, unsigned flags) {
  ShownBox box = {nullptr, sInnermostBox};
  sInnermostBox = &box;
  HHOOK hook = SetWindowsHookExA(WH_CBT, onBoxCreate, nullptr, GetCurrentThreadId());
  const UINT_PTR timer = SetTimer(nullptr, 0, kSignalLookMs, lookForSignal);
  const int answer = MessageBoxA(nullptr, text, caption, flags | MB_TASKMODAL);
  if (timer) KillTimer(nullptr, timer);
  if (hook) UnhookWindowsHookEx(hook);
  sInnermostBox = box.outer;
  return answer;
}

int winGetString(const char* section, const char* key, const char* deflt, char* out,
                 int outSize) {
  return int(GetPrivateProfileStringA(section, key, deflt, out, DWORD(outSize), iniPath()));
}

bool winSetString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, iniPath()) != 0;
}

// devClock counts at 60 Hz; GetTickCount64 never wraps within a session.
int32_t winClock(void) { return int32_t(GetTickCount64() * 60 / 1000); }

bool winInterrupt(void) { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

bool copyOut(const char* s, char* out, int outSize) {
  size_t n = std::strlen(s);
  if (!out || outSize <= 0 || n >= size_t(outSize)) return false;
  std::memcpy(out, s, n + 1);
  return true;
}

bool winToUnix(const char* dos, char* out, int outSize) {
  int wn = MultiByteToWideChar(CP_UTF8, 0, dos, -1, nullptr, 0);
  if (wn <= 0) return false;
  // Not a std::wstring: a winelib wchar_t is 16 bits while the C library's
  // wide functions, which std::wstring calls, take 32.
  std::vector<WCHAR> w(size_t(wn), 0);
  MultiByteToWideChar(CP_UTF8, 0, dos, -1, w.data(), wn);
  char* u = wine_get_unix_file_name(w.data());
  if (!u) return false;
  bool ok = copyOut(u, out, outSize);
  HeapFree(GetProcessHeap(), 0, u);
  return ok;
}

bool winToDos(const char* unixPath, char* out, int outSize) {
  WCHAR* w = wine_get_dos_file_name(unixPath);
  if (!w) return false;
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, out, outSize, nullptr, nullptr);
  HeapFree(GetProcessHeap(), 0, w);
  return n > 0;
}

bool winProgramPath(char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  DWORD n = GetModuleFileNameA(nullptr, out, DWORD(outSize));
  if (n == 0 || n >= DWORD(outSize)) {
    out[0] = 0;
    return false;
  }
  return true;
}

void winFatalStop(const char* text) { winFatalError(text); }

void showSystemCursor(bool shown) {
  if (shown) ShowSouris();
  else HideSouris();
}

// The path goes in Windows form and in quotes, so that blanks stay in it;
// a path that holds a quote cannot be carried.
bool openWith(const char* program, const char* path) {
  char dos[MAX_PATH];
  if (!winToDos(path, dos, sizeof dos) || std::strchr(dos, '"')) return false;
  const std::string parameters = std::string("\"") + dos + "\"";
  HWND owner = gWindow && gWindow->viewHwnd ? static_cast<HWND>(gWindow->viewHwnd) : nullptr;
  HINSTANCE r = ShellExecuteA(owner, "open", program, parameters.c_str(), nullptr, SW_SHOW);
  return reinterpret_cast<intptr_t>(r) > 32;
}

void stripText(const char* text, const char* detail) { winSetStripText(0, text, detail); }

// The help window's side of the seam: creation and placement are the
// views' own routines, the rest plain wrappers.
DevWindow helpCreate(void) { return winCreateHelpWindow(); }
void helpPlace(DevWindow w, int x, int y, int width, int height) {
  winPlaceHelpWindow(static_cast<HWND>(w), x, y, width, height);
}
void helpDestroy(DevWindow w) { DestroyWindow(static_cast<HWND>(w)); }
void helpTitle(DevWindow w, const char* text) { SetWindowTextA(static_cast<HWND>(w), text); }
void helpInvalidate(DevWindow w) { InvalidateRect(static_cast<HWND>(w), nullptr, TRUE); }
bool helpPointerOn(int x, int y, int width, int height) {
  return winPointerOnHelpWindow(x, y, width, height);
}

[[noreturn]] void exitProcess(const char*, int exitCode, bool atOnce) {
  if (atOnce) std::_Exit(exitCode);
  std::exit(exitCode);
}

ShellOps makeOps(void) {
  ShellOps ops{};
  ops.events.pollOne = winPollInput;
  ops.events.flush = winDropInput;
  ops.events.interruptRequested = winInterrupt;
  ops.events.interruptPending = winInterruptPending;
  ops.events.waitInput = winWaitInput;
  ops.events.trackDrag = winTrackDrag;
  ops.box.show = winBox;
  ops.settings.getString = winGetString;
  ops.settings.setString = winSetString;
  ops.views.create = winCreateView;
  ops.views.close = winCloseView;
  ops.views.activate = winActivateView;
  ops.views.getDC = winGetViewDC;
  ops.views.setStripText = stripText;
  ops.views.setName = winSetViewName;
  ops.views.stripArea = winStripArea;
  ops.views.setStripPictures = winSetStripPictures;
  ops.palettes.create = winCreateToolWindows;
  ops.palettes.invalidate = widgetInvalPalettes;
  ops.palettes.cellSize = winPaletteCellSize;
  ops.palettes.kindsOfPort = winPaletteKindsOfPort;
  ops.palettes.portOfKinds = widgetPortOfKinds;
  ops.widgets.pointerAt = winPointerAt;
  ops.widgets.drawPicture = widgetDrawPicture;
  ops.widgets.drawHighlight = widgetDrawHighlight;
  ops.widgets.eraseHighlight = widgetEraseHighlight;
  ops.widgets.addTooltip = widgetAddTooltip;
  ops.widgets.removeTooltip = widgetRemoveTooltip;
  ops.help.create = helpCreate;
  ops.help.place = helpPlace;
  ops.help.destroy = helpDestroy;
  ops.help.setTitle = helpTitle;
  ops.help.invalidate = helpInvalidate;
  ops.help.pointerOn = helpPointerOn;
  ops.files.chooseFolder = cdlgChooseFolder;
  ops.files.openFile = cdlgOpenFile;
  ops.files.saveFile = cdlgSaveFile;
  ops.chooseColor = winChooseColor;
  ops.openWith = openWith;
  ops.showSystemCursor = showSystemCursor;
  ops.clock = winClock;
  ops.toUnixPath = winToUnix;
  ops.toDosPath = winToDos;
  ops.fatalError = winFatalStop;
  ops.programPath = winProgramPath;
  ops.openSplash = winOpenSplash;
  ops.closeSplash = winCloseSplash;
  ops.shutdown = winShutdown;
  ops.exitProcess = exitProcess;
  return ops;
}

}  // namespace

const ShellOps* winShellOps(void) {
  static const ShellOps ops = makeOps();
  return &ops;
}
