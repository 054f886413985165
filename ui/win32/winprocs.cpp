// winprocs.cpp -- the procedures of the frame, the document views, the
// contextual help window and the floating palettes.
//
// Window procedures never run tools: they post or send events, launch tools
// by name, or queue script text. Each runs its body behind winGuardProc, so
// no C++ exception crosses Windows' frames.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"
#include "io/digitizer/digi.h"
#include "ui/draw/dev.h"
#include "ui/help/help.h"
#include "ui/shell/menucmd.h"
#include "ui/shell/winchrome.h"
#include "ui/shell/windrop.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winstart.h"
#include "ui/shell/winviews.h"
#include "ui/widgets/widgetmgr.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"
#include "uibase/uibase.h"

namespace {

// Both cursors are resources of the program's own module; setFrameCursor falls back to the system
// arrow when one cannot be loaded.
constexpr int kWidgetCursor = 122;
constexpr int kDragCursor = 123;
// A command id is its group plus a zero-based item: 2302 is group 2300, item 3.
constexpr int kPaletteGroup = 2300;
constexpr int kPopupGroup = 3000;
// Edit > Use the digitizer, and the frame's timer that samples the arm
// while it is open.
constexpr int kDigitizerGroup = 200, kDigitizerItem = 19;
// SetTimer and KillTimer must name the same id. Setting it again while it runs replaces the timer
// instead of adding a second one. The period is in milliseconds.
constexpr UINT_PTR kDigitizerTimer = 666;
constexpr UINT kDigitizerPeriod = 20;

HWND frameWindow(void) { return static_cast<HWND>(hWndOrlun); }
// Null while there is no current window or it has no view yet, so callers test the result before
// using it.
HWND currentView(void) { return gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr; }
bool windowsOpen(void) { return gOrlun && gOrlun->windowCount > 0; }
bool paletteDevice(void) { return (devCaps.rasterCaps & RC_PALETTE) != 0; }

void logLine(const std::string& line) {
  if (winInputLogOn()) winInputLogLine(line.c_str());
}

void realizeInto(HDC dc) {
  if (!dc || !hPalOrlun) return;
  SelectPalette(dc, static_cast<HPALETTE>(hPalOrlun), FALSE);
  RealizePalette(dc);
}

// ---- Frame -----------------------------------------------------------------------------

void makeMdiClient(HWND frame) {
  // The MDICLIENT class expects a CLIENTCREATESTRUCT as its creation data; zeroed, it names no
  // window menu.
  CLIENTCREATESTRUCT ccs = {};
  RECT rc;
  GetClientRect(frame, &rc);
  winMdiClient = CreateWindowExA(0, "MDICLIENT", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                 rc.right, rc.bottom, frame, nullptr,
                                 static_cast<HINSTANCE>(hInstOrlun), &ccs);
}

// A file handed over by a second start is opened as one named on the
// command line.
LRESULT takeHandover(const COPYDATASTRUCT* cds) {
  char path[GK_PATH_MAX];
  // The data of WM_COPYDATA is readable only while the message is handled, so the path is first
  // taken into a local buffer.
  if (!cds || !winReadHandover(uint32_t(cds->dwData), cds->lpData, cds->cbData, path,
                               int(sizeof path)))
    return FALSE;
  logLine(std::string("file ") + path);
  const size_t n = std::strlen(path) + 1;
  // The event is posted and outlives this call's stack, so the path travels in a heap block of its
  // own that is not freed here.
  auto* copy = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(copy, path, n);
  evtPost(EVT_APPL, EVM_ARGS, 0, reinterpret_cast<intptr_t>(copy));
  return TRUE;
}

// What the walk over the import tools carries for one dropped file.
struct DropRequest {
  // Borrowed from the buffer of takeDroppedFiles, which stays in place for the whole walk.
  const char* path;
  WinDropPlace place;
  // Set as soon as a tool's extension matches, even when no command could be made. The caller then
  // logs "drop ignored" only for a file that no tool recognised.
  bool taken;
};

bool sceneEmpty(const WindowRec* w) {
  // The count alone does not decide: a first entry present in the list also makes the scene not
  // empty.
  return w->shapeCount == 0 && (!w->shapes || !w->shapes[0]);
}

}  // namespace

// The first import tool whose extension is the file's takes it: the
// command that opens it is queued for the script layer.
bool winOpenDroppedFile(ToolDescriptor* descriptor, void* data) {
  auto* drop = static_cast<DropRequest*>(data);
  if (!descriptor || !drop || !(descriptor->kind & EXT_KIND_IMPORT) || !descriptor->name)
    return false;
  const IOToolDescriptor* io = extAsIOTool(descriptor);
  if (!io || !winDropExtensionMatches(io->ext, drop->path)) return false;
  // Marked before the command is built. A refused command therefore still ends the search with
  // true, and the file is not offered to a later tool with the same extension.
  drop->taken = true;
  char* command = winDropCommand(descriptor->name, drop->path, drop->place);
  if (!command) {
    logLine(std::string("drop refused ") + drop->path);
    return true;
  }
  logLine(std::string("drop command ") + command);
  scriptQueueCommand(command);
  // The string that winDropCommand returned belongs to this function, which releases it once it is
  // queued.
  FreeSafe(command);
  return true;
}

namespace {

// One dropped name in the program's form; false when it is too long or
// cannot be converted (it is then ignored, never cut).
bool droppedPath(HDROP drop, UINT i, char* out, int outSize) {
  // With no buffer the call answers the length without the terminating zero, hence >= below: for a
  // buffer of 260 bytes a name of 259 fits and one of 260 is refused.
  const UINT n = DragQueryFileA(drop, i, nullptr, 0);
  if (n == 0 || n >= UINT(outSize)) return false;
  // A length other than the first answer means the name was cut or not delivered.
  if (DragQueryFileA(drop, i, out, UINT(outSize)) != n) return false;
  // The conversion works in place, so out may hold a half-usable name when this returns false.
  return MsDOSPath2UnixPath(out, outSize);
}

void takeDroppedFiles(HDROP drop) {
  // A negative key state means the key is down. It is read once, so the same choice holds for all
  // files of the drop.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char path[GK_PATH_MAX];
    if (!droppedPath(drop, i, path, int(sizeof path))) {
      logLine("drop unreadable");
      continue;
    }
    logLine(std::string("drop ") + path);
    // The window and its emptiness are looked up again for each file, not once for the whole drop.
    WindowRec* w = gWindow;
    DropRequest request = {path, winDropPlace(w != nullptr, w && sceneEmpty(w), ctrl), false};
    extFindTool(winOpenDroppedFile, &request);
    if (!request.taken) logLine(std::string("drop ignored ") + path);
  }
  // Releases the memory behind the drop handle, so it must follow the last DragQueryFileA.
  DragFinish(drop);
}

PaletteWindow* paletteByNumber(int number) {
  // Slots are null until winCreateToolWindows fills them, and a slot's index is not its palette's
  // number, so the table is searched.
  for (PaletteWindow* p : winPaletteWindows)
    if (p && p->number == number) return p;
  return nullptr;
}

// Null when the preferences are not loaded, the palette is null or its slot is out of range. The
// result is read-only: callers change a copy and store it through prefsSetPaletteSlot.
const PrefsPaletteSlot* prefSlot(const PaletteWindow* p) {
  if (!gPrefsPtr || !p || p->prefSlot < 0 || p->prefSlot >= PREFS_PALETTES) return nullptr;
  return &gPrefsPtr->paletteSlots[p->prefSlot];
}

void togglePalette(int number) {
  PaletteWindow* p = paletteByNumber(number);
  if (!p || !p->window) return;
  const bool shown = IsWindowVisible(p->window) != 0;
  ShowWindow(p->window, shown ? SW_HIDE : SW_SHOW);
  if (const PrefsPaletteSlot* slot = prefSlot(p)) {
    // The copy keeps the stored position; only the shown flag changes.
    PrefsPaletteSlot toggled = *slot;
    toggled.shown = slot->shown ? 0 : 1;
    prefsSetPaletteSlot(p->prefSlot, &toggled);
  }
}

// The palettes and pop-up choices are the frame's own; every other command
// is the menu bar's.
void winFrameCommand(HWND frame, WPARAM wp) {
  // The low word is the command id; the high word only tells where it came from. Id 218 gives
  // group 200 and item 19, the digitizer entry.
  const int id = int(LOWORD(wp));
  const int group = id / 100 * 100;
  const int item = id % 100 + 1;
  menuDoCommand(group, item);
  // Tested after menuDoCommand, so digiConnected answers for the state the command left behind.
  // The timer then runs only while the arm is connected.
  if (group == kDigitizerGroup && item == kDigitizerItem) {
    if (digiConnected()) SetTimer(frame, kDigitizerTimer, kDigitizerPeriod, nullptr);
    else KillTimer(frame, kDigitizerTimer);
  }
  if (group == kPaletteGroup && item >= 1 && item <= WIN_PALETTE_COUNT) togglePalette(item);
  // The pop-up event carries the zero-based choice, not item: id 3004 sends 4.
  if (group == kPopupGroup && item >= 1) evtPost(EVT_SYST, EVM_POPU, 0, id % 100);
  winUpdateMenus(1);
}

// The cursor over the frame and its children; true when it was set.
bool setFrameCursor(LPARAM lp) {
  // The widget cursor comes first, then the drag cursor, and both apply outside the client area
  // too. Otherwise only the client area gets the arrow; false leaves borders and captions to
  // Windows, which shows its sizing cursors there.
  const int mode = ctxtCursorMode();
  const char* resource = nullptr;
  if (mode == CTXT_CURSOR_WIDGET || feedIsModal()) resource = MAKEINTRESOURCEA(kWidgetCursor);
  else if (mode == CTXT_CURSOR_DRAG) resource = MAKEINTRESOURCEA(kDragCursor);
  else if (LOWORD(lp) != HTCLIENT) return false;
  HCURSOR cursor = resource ? LoadCursorA(static_cast<HINSTANCE>(hInstOrlun), resource) : nullptr;
  if (!cursor) cursor = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(cursor);
  return true;
}

// Every visible view repainted at once, after the palette changed.
void repaintViews(void) {
  // UpdateWindow paints before it returns, so the window list is checked anew on each pass instead
  // of being held across the paints.
  for (int i = 0; gOrlun && i < gOrlun->windowCount && i < APPL_MAX_WINDOWS; ++i) {
    WindowRec* w = gOrlun->windows[i];
    HWND view = w ? static_cast<HWND>(w->viewHwnd) : nullptr;
    if (!view || !IsWindowVisible(view)) continue;
    InvalidateRect(view, nullptr, FALSE);
    UpdateWindow(view);
  }
}

LRESULT frameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // A case that breaks still goes on to DefFrameProcA, which the MDI frame needs for its menu
  // commands and for sizing the client window. A case that returns keeps the message from it.
  switch (msg) {
    case WM_CREATE:
      makeMdiClient(hwnd);
      break;
    case WM_CLOSE:
      // The default handling would destroy the frame at once; the quit command decides instead.
      menuQuit();
      return 0;
    case WM_QUERYOPEN:
      PostMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
      break;
    case WM_ACTIVATEAPP:
      // The system cursor may be hidden over a view, so it is brought back when another program
      // becomes active.
      if (!wp) ShowSouris();
      break;
    case WM_SETCURSOR:
      if (setFrameCursor(lp)) return 1;
      break;
    case WM_GETMINMAXINFO:
      if (winFullFrameMinMax(lp)) return 0;
      break;
    case WM_COMMAND:
      // The message is on record only while its command runs, and is cleared afterwards so that no
      // later code takes it for a current one.
      winLastMessage.message = msg;
      winLastMessage.wParam = wp;
      winLastMessage.lParam = lp;
      winFrameCommand(hwnd, wp);
      winLastMessage.message = 0;
      winLastMessage.wParam = 0;
      winLastMessage.lParam = 0;
      break;
    case WM_INITMENUPOPUP:
      // A nonzero high word marks the window's system menu, which is not logged.
      if (!HIWORD(lp)) winLogMenuPopup(reinterpret_cast<HMENU>(wp));
      break;
    case WM_EXITMENULOOP:
      logLine("menuloop end");
      break;
    case WM_DROPFILES:
      takeDroppedFiles(reinterpret_cast<HDROP>(wp));
      return 0;
    case WM_QUERYNEWPALETTE:
      if (!paletteDevice()) break;
      devRealizePalette();
      repaintViews();
      return 1;
    case WM_PALETTECHANGED:
      // wp is the window that changed the palette. Answering the frame's own change with another
      // repaint could realize the palette again and go on without end.
      if (paletteDevice() && reinterpret_cast<HWND>(wp) != hwnd) repaintViews();
      return 0;
    case WM_COPYDATA:
      return takeHandover(reinterpret_cast<const COPYDATASTRUCT*>(lp));
  }
  return DefFrameProcA(hwnd, winMdiClient, msg, wp, lp);
}

// ---- Views -------------------------------------------------------------------------------

// The window manager's paint scope (windBeginPaint), closed also when an
// interruption leaves the paint.
struct PaintScope {
  // What windBeginPaint returned, kept because windEndPaint needs it back.
  WindPaint paint;
  PaintScope(int slot, const BOITE_2D* rect) : paint(windBeginPaint(slot, rect)) {}
  ~PaintScope() { windEndPaint(&paint); }
};

void paintView(HWND view, int index) {
  RECT update;
  BOITE_2D rect = {};
  // Asked before BeginPaint, which validates the window and would leave the update rectangle
  // empty.
  const bool dirty = GetUpdateRect(view, &update, FALSE) && !IsRectEmpty(&update);
  if (dirty)
    rect = {int16_t(update.left), int16_t(update.top), int16_t(update.right),
            int16_t(update.bottom)};
  PAINTSTRUCT ps;
  {
    // The inner block closes the scope before EndPaint. With nothing dirty the window manager gets
    // null instead of an empty rectangle.
    PaintScope scope(index, dirty ? &rect : nullptr);
    // The cursor picture is drawn by exclusive-or, so it has to be erased while the pixels under
    // it are still the old ones; erasing it after the repaint would leave a trace.
    ctxtHideCursor();
    HDC dc = BeginPaint(view, &ps);
    realizeInto(dc);
    // Sent, not posted, so that the drawing takes place inside the paint scope. The current view
    // is updated; another view is refreshed by its index.
    if (view == currentView()) evtSend(EVT_SYST, EVM_UPDT, 0, 0);
    else evtSend(EVT_SYST, EVM_RFRH, index, 0);
  }
  EndPaint(view, &ps);
}

// The size goes to the window manager, which resizes the window's view
// record. Only a view being made, not yet in a window slot, takes its first
// size here directly, into its own (the current) window.
void sizeView(HWND view, LPARAM lp) {
  const int index = winFindViewIndex(view);
  SIZE size = {LOWORD(lp), HIWORD(lp)};
  // The strip is laid out first and may change size, so the values used below are those it leaves
  // for the view.
  winLayoutStrip(view, &size);
  if (index != -1) {
    // Width goes in the high half and height in the low half, the reverse of WM_SIZE: 800 by 600
    // becomes 0x03200258.
    evtPost(EVT_SYST, EVM_RBEH, index,
            intptr_t((uint32_t(size.cx & 0xFFFF) << 16) | uint32_t(size.cy & 0xFFFF)));
  } else if (gWindow && (!gWindow->viewHwnd || gWindow->viewHwnd == view)) {
    windSetViewSize(size.cx, size.cy);
  }
}

void activateView(HWND view, WPARAM wp, LPARAM lp) {
  const int index = winFindViewIndex(view);
  if (index < 0) return;
  // lp is the view gaining activation, wp the one losing it; each view receives the message and
  // may match either.
  if (reinterpret_cast<HWND>(lp) == view) {
    // No change is posted when the view is already current, as when the program itself made the
    // switch.
    if (view != currentView()) {
      evtPost(EVT_SYST, EVM_CHGW, index, 0);
      if (IsIconic(view)) ShowWindow(view, SW_RESTORE);
    }
    realizeInto(static_cast<HDC>(gWindow->drawDC));
  }
  if (reinterpret_cast<HWND>(wp) == view) {
    if (view == currentView()) ctxtRefreshScreen();
    else ctxtRefreshWindow(index);
  }
}

LRESULT viewMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      winCreateStrip(hwnd, static_cast<HINSTANCE>(hInstOrlun));
      break;
    case WM_DESTROY:
      winFreeStrip(hwnd);
      break;
    case WM_SIZE:
      if (gWindow) sizeView(hwnd, lp);
      break;
    case WM_PAINT:
      // A view without a slot falls through to the default procedure, which validates it.
      // Returning 0 without BeginPaint would make Windows send WM_PAINT again and again.
      if (gWindow && gOrlun && winFindViewIndex(hwnd) >= 0) {
        paintView(hwnd, winFindViewIndex(hwnd));
        return 0;
      }
      break;
    case WM_CLOSE:
      // With windows open, closing is left to a tool launched by name, and the view is not
      // destroyed here.
      if (!windowsOpen()) break;
      protoLaunch(gToolNames[UI_SLOT_BYE]);
      return 0;
    case WM_SETFOCUS:
      // The default MDI child procedure would activate the view on receiving the focus; stopping
      // here prevents that.
      return 0;
    case WM_GETMINMAXINFO:
      if (winFullFrameMinMax(lp)) return 0;
      break;
    case WM_COMMAND:
      SendMessageA(frameWindow(), msg, wp, lp);
      break;
    case WM_MDIACTIVATE:
      if (gWindow) activateView(hwnd, wp, lp);
      break;
  }
  return DefMDIChildProcA(hwnd, msg, wp, lp);
}

// ---- Palettes ---------------------------------------------------------------------------

PaletteWindow* paletteOf(HWND hwnd) {
  // Null for messages that arrive during CreateWindowExA, because the pointer is stored only
  // afterwards. The handlers must accept that.
  return reinterpret_cast<PaletteWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Fits the palette's client area to its widgets, its client area's top
// left corner staying where it is. A palette none of whose widgets is
// placed yet keeps the size it was made with (an empty fit would shrink it
// to nothing).
void fitPalette(HWND hwnd, const PaletteWindow* p) {
  int width = 0, height = 0;
  if (!widgetPaletteFit(p->kinds, &width, &height)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // This test ends the cycle: MoveWindow causes another paint, which calls this function again and
  // finds the size already right.
  if (client.right - client.left == width && client.bottom - client.top == height) return;
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  // The wanted client area in screen coordinates: a corner at 100,100 with a fit of 80 by 60 gives
  // 100,100,180,160. The frame is then added around it, which is why the corner does not move.
  RECT r = {origin.x, origin.y, origin.x + width, origin.y + height};
  // The window's own styles: those it was made with (WS_POPUPWINDOW |
  // WS_DLGFRAME, WS_EX_TOOLWINDOW).
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE)));
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void paintPalette(HWND hwnd, PaletteWindow* p) {
  PAINTSTRUCT ps;
  // Called even when nothing can be drawn, since it is what validates the window.
  BeginPaint(hwnd, &ps);
  const bool drawn = p && gWindow;
  if (drawn) {
    // Everything of these kinds is drawn just below, so redraws still pending for them are no
    // longer needed.
    windClearPendingWidgets(int32_t(p->kinds));
    ToolContext* ctx = gTargetContext ? gTargetContext : gTopContext;
    widgetDrawContext(ctx, int(p->kinds));
  }
  EndPaint(hwnd, &ps);
  // Resizing waits until the paint is closed, because it can invalidate the window anew.
  if (drawn) fitPalette(hwnd, p);
}

LRESULT paletteMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  PaletteWindow* p = paletteOf(hwnd);
  switch (msg) {
    case WM_ACTIVATE:
      // The frame comes to the top along with its palette, keeping its place and size and without
      // taking the activation away.
      if (LOWORD(wp) != WA_INACTIVE)
        SetWindowPos(frameWindow(), nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
      break;
    case WM_PAINT:
      paintPalette(hwnd, p);
      return 0;
    case WM_CLOSE:
      if (const PrefsPaletteSlot* slot = prefSlot(p)) {
        PrefsPaletteSlot closed = *slot;
        closed.shown = 0;
        prefsSetPaletteSlot(p->prefSlot, &closed);
      }
      // Hidden, not destroyed: the default handling would destroy the window while
      // winPaletteWindows still holds it. The menu mark is brought up to date afterwards.
      ShowWindow(hwnd, SW_HIDE);
      winUpdateMenus(1);
      return 0;
    case WM_SETCURSOR:
      // The frame chooses the cursor for palettes too; answering 1 keeps the default procedure
      // from setting another.
      PostMessageA(frameWindow(), msg, wp, lp);
      return 1;
    case WM_KEYDOWN:
      if (HWND view = currentView()) PostMessageA(view, msg, wp, lp);
      break;
    case WM_EXITSIZEMOVE: {
      // Sent when the user finishes dragging, not after the MoveWindow of fitPalette. The corner
      // is stored in screen coordinates, as winCreateToolWindows uses it later.
      RECT r;
      GetWindowRect(hwnd, &r);
      if (const PrefsPaletteSlot* slot = prefSlot(p)) {
        PrefsPaletteSlot moved = *slot;
        moved.x = r.left;
        moved.y = r.top;
        prefsSetPaletteSlot(p->prefSlot, &moved);
      }
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The four palettes, in the order they are made: slot in winPaletteWindows,
// number, kinds, preference slot, picture size and caption message.
struct PaletteSpec {
  int slot;
  uint16_t number;
  uint32_t kinds;
  int32_t prefSlot;
  int32_t pictureSize;
  int32_t caption;
};
// Slot and number differ in places: the first row fills slot 1 with number 2, whose command is
// 2301. Each row has a single kind bit of its own, so a mask of kinds can pick out several
// palettes.
constexpr PaletteSpec kPalettes[WIN_PALETTE_COUNT] = {
    {1, 2, 8, 1, 22, 32004},   // View
    {0, 1, 64, 0, 38, 26116},  // Help
    {3, 3, 32, 3, 22, 23044},  // Utilities
    {2, 4, 16, 2, 22, 28164},  // Render
};

}  // namespace

LRESULT CALLBACK winFrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return frameMessage(hwnd, msg, wp, lp); });
}

LRESULT CALLBACK winViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return viewMessage(hwnd, msg, wp, lp); });
}

// The help window draws its list when painted and, as soon as the pointer
// comes over it, moves out of its way.
LRESULT CALLBACK winHelpBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The return type is spelled out because the branches return both int and LRESULT, which the
  // compiler could not deduce as one type.
  return winGuardProc([&]() -> LRESULT {
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      helpPaintWindow();
      EndPaint(hwnd, &ps);
      return 0;
    }
    if (msg == WM_MOUSEMOVE) {
      helpPlaceWindow();
      return 1;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  });
}

LRESULT CALLBACK winPaletteProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return paletteMessage(hwnd, msg, wp, lp); });
}

int winCreateToolWindows(void) {
  HideSouris();
  const int edge = GetSystemMetrics(SM_CXEDGE);
  for (const PaletteSpec& s : kPalettes) {
    // A slot already filled is left alone, so a second call makes only the palettes still lacking
    // a record.
    if (winPaletteWindows[s.slot]) continue;
    auto* p = static_cast<PaletteWindow*>(AllocSafe(1, sizeof(PaletteWindow)));
    p->number = s.number;
    p->kinds = s.kinds;
    p->prefSlot = s.prefSlot;
    p->pictureSize = s.pictureSize;
    // Entered before the window exists. If creation fails the record stays with a null window,
    // which is why users of the table test p->window as well.
    winPaletteWindows[s.slot] = p;
    char caption[64];
    StripMenuAccelerator(msgGetMessage(s.caption), caption, sizeof caption);
    const PrefsPaletteSlot* slot = prefSlot(p);
    // Made hidden, at the stored position or at 50,50 without preferences. The size is provisional
    // until fitPalette knows the widgets' extent.
    p->window = CreateWindowExA(WS_EX_TOOLWINDOW, WIN_CLASS_TOOLBAR, caption,
                                WS_POPUPWINDOW | WS_DLGFRAME, slot ? slot->x : 50,
                                slot ? slot->y : 50, 2 * edge + 50,
                                2 * edge + GetSystemMetrics(SM_CYSMCAPTION) + 50, frameWindow(),
                                nullptr, static_cast<HINSTANCE>(hInstOrlun), nullptr);
    if (!p->window) continue;
    SetWindowLongPtrA(p->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
    p->portHandle = gkHandleNew(p->window, GK_HANDLE_PORT);
    // Shown without activation, so the keyboard stays where it was.
    if (slot && slot->shown) ShowWindow(p->window, SW_SHOWNOACTIVATE);
  }
  return 0;
}

void winShowOpenPalettes(void) {
  for (PaletteWindow* p : winPaletteWindows) {
    // Only shows palettes the preferences mark as shown; it hides none.
    const PrefsPaletteSlot* slot = prefSlot(p);
    if (p && p->window && slot && slot->shown && !IsWindowVisible(p->window))
      ShowWindow(p->window, SW_SHOWNOACTIVATE);
  }
}

intptr_t winPortOfWindow(HWND hwnd) {
  // The current view gives 0, its title strip -1 and another window its handle. A null handle also
  // gives 0.
  HWND view = currentView();
  if (view && hwnd == view) return 0;
  if (view && hwnd && hwnd == winStripWindow(view)) return -1;
  return reinterpret_cast<intptr_t>(hwnd);
}

intptr_t widgetPortOfKinds(uint32_t kinds) {
  // Two parallel arrays by slot; a palette not made yet leaves a zero mask and a zero window.
  uint32_t paletteKinds[WIN_PALETTE_COUNT] = {};
  intptr_t windows[WIN_PALETTE_COUNT] = {};
  for (int i = 0; i < WIN_PALETTE_COUNT; ++i)
    if (PaletteWindow* p = winPaletteWindows[i]) {
      paletteKinds[i] = p->kinds;
      windows[i] = reinterpret_cast<intptr_t>(p->window);
    }
  return widgetPortOfKindsIn(kinds, paletteKinds, windows);
}

void widgetInvalPalettes(int32_t kinds) {
  // kinds is a mask, and a palette is redrawn when it shares at least one bit with it. The strip
  // is refreshed for the current view only.
  for (PaletteWindow* p : winPaletteWindows)
    if (p && p->window && (p->kinds & uint32_t(kinds))) InvalidateRect(p->window, nullptr, TRUE);
  if ((kinds & WIDGET_KIND_STRIP) && currentView())
    if (HWND strip = winStripWindow(currentView())) InvalidateRect(strip, nullptr, TRUE);
}
