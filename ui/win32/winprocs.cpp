// winprocs.cpp -- the procedures of the frame, the document views, the
// contextual help window and the floating palettes.
//
// They hold what the start-up and the pump need: the frame makes the MDI
// client, closes the program, takes a file handed over by a second start
// and answers the full-frame size. Painting, activation, cursors, menus and
// dropped files join them with the document-window shell.
#include <windows.h>

#include <cstring>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winstart.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kQUIT = gkFourCC("QUIT");
constexpr FourCC kARGS = gkFourCC("ARGS");
constexpr int kByeSlot = 49;

HWND currentView(void) { return gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr; }

void makeMdiClient(HWND frame) {
  CLIENTCREATESTRUCT ccs = {};
  RECT rc;
  GetClientRect(frame, &rc);
  winMdiClient = CreateWindowExA(0, "MDICLIENT", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                 rc.right, rc.bottom, frame, nullptr,
                                 static_cast<HINSTANCE>(hInstOrlun), &ccs);
}

// With document windows open, the close tool closes them all and then the
// program; with none the program quits at once.
void closeProgram(void) {
  if (gOrlun && gOrlun->windowCount > 0) {
    protoAppendCmd("all", PROTO_FLAG, nullptr);
    protoLaunch(gToolNames[kByeSlot]);
  } else {
    evtPostMsg(EVT_SYST, kQUIT);
  }
}

// A file handed over by a second start is opened as one named on the
// command line.
LRESULT takeHandover(const COPYDATASTRUCT* cds) {
  char path[GK_PATH_MAX];
  if (!cds || !winReadHandover(uint32_t(cds->dwData), cds->lpData, cds->cbData, path,
                               int(sizeof path)))
    return FALSE;
  if (winInputLogOn()) {
    char line[GK_PATH_MAX + 16];
    std::strcpy(line, "file ");
    std::strcat(line, path);
    winInputLogLine(line);
  }
  const size_t n = std::strlen(path) + 1;
  auto* copy = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(copy, path, n);
  evtPost(EVT_APPL, kARGS, 0, reinterpret_cast<intptr_t>(copy));
  return TRUE;
}

LRESULT frameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      makeMdiClient(hwnd);
      break;
    case WM_CLOSE:
      closeProgram();
      return 0;
    case WM_GETMINMAXINFO:
      if (winFullFrameMinMax(lp)) return 0;
      break;
    case WM_COPYDATA:
      return takeHandover(reinterpret_cast<const COPYDATASTRUCT*>(lp));
  }
  return DefFrameProcA(hwnd, winMdiClient, msg, wp, lp);
}

LRESULT viewMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETMINMAXINFO && winFullFrameMinMax(lp)) return 0;
  return DefMDIChildProcA(hwnd, msg, wp, lp);
}

// A closed palette is hidden, never destroyed: its record stays in use.
LRESULT paletteMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    ShowWindow(hwnd, SW_HIDE);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

LRESULT CALLBACK winFrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return frameMessage(hwnd, msg, wp, lp); });
}

LRESULT CALLBACK winViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return viewMessage(hwnd, msg, wp, lp); });
}

LRESULT CALLBACK winHelpBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return DefWindowProcA(hwnd, msg, wp, lp); });
}

LRESULT CALLBACK winPaletteProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return paletteMessage(hwnd, msg, wp, lp); });
}

intptr_t winPortOfWindow(HWND hwnd) {
  HWND view = currentView();
  if (view && hwnd == view) return 0;
  char name[8];
  if (view && GetParent(hwnd) == view && GetClassNameA(hwnd, name, sizeof name) &&
      std::strcmp(name, WIN_CLASS_STRIP) == 0)
    return -1;
  return reinterpret_cast<intptr_t>(hwnd);
}
