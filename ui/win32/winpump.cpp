// winpump.cpp -- the message pump and the event source.
//
// The event manager asks for input only when both of its queues are empty,
// and expects an answer at once, so that its idle work runs: winPollInput
// handles at most one waiting message and never blocks; the bounded wait
// between two idle passes is winWaitInput. The messages of the current view
// are decoded into records for the input translator (ui/shell/wininput),
// which sends the user events.
//
// Messages are taken in their Unicode form, so a character arrives as its
// code point whatever the code page; the window procedures, registered with
// the "A" calls, still get UTF-8.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <cstdio>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/windmgr.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/shell/wininput.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"

MSG winLastMessage = {};
HACCEL winAccelTable = nullptr;

namespace {

// Bounds of the loops that drain the queue, so a flood cannot hold the
// pump forever.
constexpr int kDrainMax = 10000;

bool sTracking = false;
bool sFullFrame = false;
RECT sSavedFrame = {};

HWND frameWindow(void) { return static_cast<HWND>(hWndOrlun); }
HWND currentView(void) { return gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr; }

bool isMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

int32_t readModifiers(void) {
  int32_t m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= WIN_MOD_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) m |= WIN_MOD_CTRL;
  if (GetKeyState(VK_MENU) < 0) m |= WIN_MOD_ALT;
  return m;
}

bool ownWindow(HWND w) {
  return w && reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(w, GWLP_HINSTANCE)) ==
                  static_cast<HINSTANCE>(hInstOrlun);
}

const char* roleOf(HWND w) {
  if (!w) return "none";
  if (w == frameWindow()) return "frame";
  if (w == winMdiClient) return "mdiclient";
  if (w == currentView()) return "view";
  return ownWindow(w) ? "window" : "other";
}

// One line of the input log per button, key and character message taken.
void logMessage(const MSG& m) {
  const char* name = nullptr;
  switch (m.message) {
    case WM_LBUTTONDOWN: name = "LDOWN"; break;
    case WM_LBUTTONUP: name = "LUP"; break;
    case WM_LBUTTONDBLCLK: name = "LDBL"; break;
    case WM_RBUTTONDOWN: name = "RDOWN"; break;
    case WM_KEYDOWN: name = "KEYDOWN"; break;
    case WM_CHAR: name = "CHAR"; break;
    default: return;
  }
  char line[128];
  if (isMouseMessage(m.message))
    std::snprintf(line, sizeof line, "in %s %s x=%d y=%d", name, roleOf(m.hwnd),
                  GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
  else
    std::snprintf(line, sizeof line, "in %s %s key=%u", name, roleOf(m.hwnd), unsigned(m.wParam));
  winInputLogLine(line);
}

// A quit posted by anyone goes through the program's own quit.
void takeQuit(void) { evtPostMsg(EVT_SYST, EVM_QUIT); }

}  // namespace

bool winDialogMessage(MSG* m) {
  ToolContext* top = gTopContext;
  if (!top) return false;
  // A dialog may close while it handles the message: the array is read
  // again at each turn.
  for (int i = 0; i < arraySize(top->dialogs); ++i) {
    NdlgDialog* dialog = top->dialogs[i];
    if (ndlgGetDialogMode(dialog) == NDLG_MODE_PASSIVE) continue;
    HWND window = static_cast<HWND>(ndlgGetItemWindow(dialog, 0));
    // In its Unicode form, as the message was taken.
    if (window && IsDialogMessageW(window, m)) return true;
  }
  return false;
}

namespace {

// Step 3 of the pump: with a document window open, a mouse message goes to
// the child window under its point; a widget there turns it into a user
// event at once.
bool widgetTakes(const MSG& m) {
  if (!gWindow || !isMouseMessage(m.message)) return false;
  POINT pt = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  MSG copy = m;
  HWND child = ChildWindowFromPoint(m.hwnd, pt);
  if (child && child != m.hwnd) {
    MapWindowPoints(m.hwnd, child, &pt, 1);
    copy.hwnd = child;
    copy.lParam = MAKELPARAM(pt.x, pt.y);
  }
  if (winWidgetFlagsAt(winPortOfWindow(copy.hwnd), pt.x, pt.y) < 0) return false;
  winMouseToEvent(copy);
  return true;
}

// Steps 4 to 6: the dialogs first, so that their edit fields keep the keys
// the menu accelerators would otherwise take. True when a dialog or an
// accelerator took the message: a key that ran a menu command is not also
// a key of the running tool.
bool translateAndDispatch(MSG& m) {
  if (winDialogMessage(&m)) return true;
  if (winAccelTable && TranslateAcceleratorW(frameWindow(), winAccelTable, &m)) return true;
  if (winMdiClient && TranslateMDISysAccel(winMdiClient, &m)) return true;
  TranslateMessage(&m);
  DispatchMessageW(&m);
  return false;
}

WinInputRecord recordOf(const MSG& m) {
  WinInputRecord r = {};
  r.modifiers = readModifiers();
  r.time = devClock();
  r.key = int32_t(m.wParam);
  if (gWindow) {
    r.viewWidth = gWindow->viewWidth;
    r.viewHeight = gWindow->viewHeight;
  }
  switch (m.message) {
    case WM_MOUSEMOVE: r.kind = WIN_IN_MOVE; break;
    case WM_LBUTTONDOWN: r.kind = WIN_IN_LDOWN; break;
    case WM_LBUTTONUP: r.kind = WIN_IN_LUP; break;
    case WM_LBUTTONDBLCLK: r.kind = WIN_IN_LDBL; break;
    case WM_RBUTTONDOWN: r.kind = WIN_IN_RDOWN; break;
    case WM_KEYDOWN: r.kind = WIN_IN_KEYDOWN; break;
    case WM_CHAR: r.kind = WIN_IN_CHAR; break;
    default: r.kind = WIN_IN_MOUSE_OTHER; break;
  }
  if (isMouseMessage(m.message)) {
    r.port = winPortOfWindow(m.hwnd);
    r.x = GET_X_LPARAM(m.lParam);
    r.y = GET_Y_LPARAM(m.lParam);
  }
  return r;
}

// The rectangle whose client area covers the screen.
RECT fullFrameRect(void) {
  RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND frame = frameWindow();
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(frame, GWL_STYLE)), TRUE,
                     DWORD(GetWindowLongA(frame, GWL_EXSTYLE)));
  return r;
}

// Ends a tracking loop whatever way it is left.
struct Tracking {
  HWND view;
  explicit Tracking(HWND v) : view(v) {
    sTracking = true;
    SetCapture(view);
  }
  ~Tracking() {
    if (GetCapture() == view) ReleaseCapture();
    sTracking = false;
  }
};

POINT cursorIn(HWND view) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(view, &p);
  return p;
}

}  // namespace

bool winMouseToEvent(const MSG& m) {
  if (!isMouseMessage(m.message)) return false;
  if (m.message == WM_MOUSEMOVE && gWindow && gWindow->highlightedWidget && winTooltip)
    SendMessageA(winTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  WinInputRecord r = recordOf(m);
  if (r.kind == WIN_IN_LDOWN) r.actsAtOnce = (winWidgetFlagsAt(r.port, r.x, r.y) & 0x80) > 0;
  WinInputResult got = winTranslateMouse(&r);
  if (got.actions & WIN_ACT_HIDE_CURSOR) HideSouris();
  if (got.actions & WIN_ACT_RELEASE_NOW) SendMessageW(m.hwnd, WM_LBUTTONUP, m.wParam, m.lParam);
  return got.taken;
}

bool winKeyToEvent(void) {
  const MSG& m = winLastMessage;
  if (m.message != WM_KEYDOWN && m.message != WM_CHAR) return false;
  WinInputRecord r = recordOf(m);
  WinInputResult got = winTranslateKey(&r);
  if (got.actions & WIN_ACT_FULL_FRAME) winToggleFullFrame();
  return got.taken;
}

bool winPumpMessage(bool wait, bool* got) {
  MSG& m = winLastMessage;
  *got = false;
  if (wait) {
    const BOOL r = GetMessageW(&m, nullptr, 0, 0);
    if (r == -1) return false;
    *got = true;
    if (r == 0) {
      takeQuit();
      return false;
    }
  } else {
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) return false;
    *got = true;
    if (m.message == WM_QUIT) {
      takeQuit();
      return false;
    }
  }
  winPointerNoteMessage();
  if (winInputLogOn()) logMessage(m);
  if (m.message == WM_NCMOUSEMOVE || (m.message == WM_MOUSEMOVE && m.hwnd != currentView()))
    ShowSouris();
  else if (m.message == WM_MOUSEMOVE)
    HideSouris();
  const bool widget = widgetTakes(m);
  const bool taken = translateAndDispatch(m);
  // An interruption a window procedure caught is raised again here, back
  // on the program's own frames.
  garbyRaisePending();
  return widget || taken;
}

namespace {

// One round of the event source (below).
bool pollOnce(void) {
  if (winCheckHold(devClock())) return true;
  if (winCheckPointerLeft()) return true;
  bool got = false;
  const bool taken = winPumpMessage(false, &got);
  if (!got) return false;
  if (taken) return true;
  winUpdateMenus(0);
  HWND view = currentView();
  if (!gWindow || !view) return true;
  const MSG& m = winLastMessage;
  if ((m.hwnd == view || m.hwnd == GetParent(view)) && winKeyToEvent()) return true;
  if (m.hwnd == view) winMouseToEvent(m);
  return true;
}

}  // namespace

// Each round also tells the loop, which may sleep after it, when the
// press-and-hold and the pointer test are next due.
bool winPollInput(void) {
  const bool handled = pollOnce();
  int32_t when;
  if (winHoldDue(&when)) evtWakeAt(when);
  if (winPointerNextTest(&when)) evtWakeAt(when);
  return handled;
}

unsigned winFlushQueue(void) {
  unsigned status = HIWORD(GetQueueStatus(QS_ALLINPUT));
  for (int i = 0; status != 0 && i < kDrainMax; ++i) {
    bool got = false;
    winPumpMessage(false, &got);
    if (!got) break;
    status = HIWORD(GetQueueStatus(QS_ALLINPUT));
  }
  return status;
}

void winWaitInput(int32_t deadline) {
  const int32_t left = int32_t(uint32_t(deadline) - uint32_t(devClock()));
  if (left <= 0) return;
  const DWORD ms = DWORD((int64_t(left) * 1000 + 59) / 60);
  MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void winDropInput(void) {
  MSG m;
  const UINT ranges[2][2] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}};
  for (const auto& range : ranges)
    for (int i = 0; i < kDrainMax && PeekMessageW(&m, nullptr, range[0], range[1], PM_REMOVE); ++i) {
    }
}

bool winInterruptPending(void) {
  if (sTracking) return true;
  MSG m;
  if (!PeekMessageW(&m, nullptr, WM_KEYDOWN, 0x108, PM_NOREMOVE)) return false;
  static const int kNavigation[] = {VK_LEFT,    VK_RIGHT,   VK_UP,      VK_DOWN,
                                    VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
                                    VK_NUMPAD6, VK_NUMPAD8, VK_DECIMAL};
  for (int vk : kNavigation)
    if (GetAsyncKeyState(vk) & 0x8000) return true;
  return false;
}

void winTrackDrag(void (*function)(void* data, int32_t x, int32_t y, int moving), void* data) {
  if (!function) return;
  HWND view = currentView();
  POINT last = view ? cursorIn(view) : POINT{0, 0};
  if (view) {
    Tracking tracking(view);
    while (true) {
      const POINT p = cursorIn(view);
      if (p.x != last.x || p.y != last.y) {
        function(data, p.x, p.y, 1);
        ctxtRefreshScreen();
      }
      last = p;
      MSG m;
      if (!PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        // The capture can be taken away (another program, a system key):
        // the release will then never come here.
        if (GetCapture() != view) break;
        MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_MOUSE, 0);
        continue;
      }
      if (m.message == WM_LBUTTONUP) break;
    }
  }
  function(data, last.x, last.y, 0);
}

void winToggleFullFrame(void) {
  HWND frame = frameWindow();
  if (!frame) return;
  if (sFullFrame) {
    sFullFrame = false;
    MoveWindow(frame, sSavedFrame.left, sSavedFrame.top, sSavedFrame.right - sSavedFrame.left,
               sSavedFrame.bottom - sSavedFrame.top, TRUE);
    return;
  }
  sFullFrame = true;
  GetWindowRect(frame, &sSavedFrame);
  const RECT r = fullFrameRect();
  MoveWindow(frame, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

bool winFullFrameMinMax(LPARAM lp) {
  if (!sFullFrame || !lp) return false;
  auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
  const RECT r = fullFrameRect();
  mm->ptMaxSize = {r.right - r.left, r.bottom - r.top};
  mm->ptMaxPosition = {r.left, r.top};
  mm->ptMaxTrackSize = mm->ptMaxSize;
  return true;
}

// The pointer test asks the system four questions; asked at every poll
// they were most of the program's idle cost. It keeps the pace of
// ui/shell/wininput.h: every few clock units, and only while a message or
// the pointer's being outside says that the answer may have changed.
bool winCheckPointerLeft(void) {
  HWND view = currentView();
  const int32_t now = devClock();
  if (!view) {
    winPointerLeftState(true, false);  // a later view starts inside
    winPointerTested(now, true);
    return false;
  }
  if (!winPointerTestDue(now)) return false;
  // Another program active: its being left comes as a message.
  if (!ownWindow(GetActiveWindow())) {
    winPointerTested(now, true);
    return false;
  }
  POINT pt;
  GetCursorPos(&pt);
  HWND under = WindowFromPoint(pt);
  // Over the client area around the view the pointer still counts as out
  // of the view, but its moves there come as messages.
  const bool over = ownWindow(under);
  if (under != winMdiClient && over) {
    const bool sent = winPointerLeftState(true, false);
    winPointerTested(now, true);
    return sent;
  }
  RECT rc;
  GetClientRect(view, &rc);
  MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  const bool sent = winPointerLeftState(false, pt.x >= rc.right);
  winPointerTested(now, over);
  return sent;
}

int winSystHandler(EventRec*) { return EVT_DONE; }

