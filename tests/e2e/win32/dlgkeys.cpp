// dlgkeys.cpp -- checks how dialogs behave under real keys and clicks: the
// real dialog manager and its window procedures, the pump's dialog filter
// (winDialogMessage) and the core's event queue, on real windows, with key
// presses and mouse moves made by xdotool.
//
// The check cannot press keys itself: it prints a request ("KEYS n keys...",
// "CLICK n x y", "DRAG n x0 y0 x1 y1", "FOCUS n") and waits, pumping, for the
// file "sent-n" that the test script makes once xdotool has sent it; then it
// waits for the effect the case expects (a hit posted, a list closed, a line
// chosen). Every wait is for a condition, bounded, never a guess of time.
//
// The hits are read from the event queue: a 'SYST' class records each
// ('SYST','MDLG') code and each MESG word. No tool runs (no callback is
// under way), and a dialog's mode is set on its record, as a tool's
// ndlgModalDialog sets it; the modal state's own overlay is the dialog
// manager's unit tests' matter.
//
// Prints one line per case ("PASS name" or "FAIL name: why") and a total;
// exits 0 only when every case passed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap.h"
#include "ui/shell/wiring.h"

#include <windows.h>

#include "dialogs/win32/ndlg_win32.h"
#include "ui/win32/gdidev.h"
#include "ui/win32/winshell.h"
#include "tests/e2e/win32/checkline.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
// The strip is made this tall, so that a built dialog docked in it has
// room for two rows of controls.
constexpr int kStripHeight = 90;
constexpr DWORD kWaitMs = 20000;

HWND sTop, sView, sStrip;
WindowRec sWindow{};
ToolContext sContext{};
std::vector<std::string> sHits;  // "MDLG n" and "MESG word", in order

std::string hitsText() {
  std::string s;
  for (const std::string& h : sHits) s += (s.empty() ? "" : ", ") + h;
  return "[" + s + "]";
}

int recordEvent(EventRec* e) {
  if (e->message == EVM_MDLG) {
    sHits.push_back("MDLG " + std::to_string(long(e->param2)));
  } else if (e->message == EVM_MESG) {
    sHits.push_back(std::string("MESG ") + reinterpret_cast<const char*>(e->param2));
    FreeSafe(reinterpret_cast<void*>(e->param2));
  }
  return EVT_DONE;
}

bool anyEvent(const EventRec*, void*) { return true; }

// The pump's own steps for a message: the dialogs' filter, then dispatch;
// then the queued events are delivered.
void pump() {
  MSG& m = winLastMessage;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (!winDialogMessage(&m)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  while (evtFindEvent(anyEvent, nullptr)) evtDispatch();
}

bool waitFor(const std::function<bool()>& done, DWORD ms = kWaitMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    pump();
    if (done()) return true;
    if (GetTickCount() - start > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Asks the test script for input: the request's number.
int ask(const char* verb, const std::string& args) {
  static int n = 0;
  ++n;
  std::printf("%s %d %s\n", verb, n, args.c_str());
  std::fflush(stdout);
  return n;
}

// Asks for input and waits until it has been sent.
bool request(const char* verb, const std::string& args) {
  const std::string flag = "sent-" + std::to_string(ask(verb, args));
  return waitFor([&] { return GetFileAttributesA(flag.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

bool hasHit(const std::string& h) {
  for (const std::string& x : sHits)
    if (x == h) return true;
  return false;
}

HWND control(NdlgDialog* d, int id) { return static_cast<HWND>(ndlgGetItemWindow(d, id)); }

POINT centre(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string at(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

COLORREF pixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c;
}

std::string colourText(COLORREF c) {
  return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c));
}

void setMode(NdlgDialog* d, int32_t mode) { d->mode = mode; }

// ---- Set-up -----------------------------------------------------------------------------

// Set when a popup menu owned by the frame was shown.
bool sMenuShown = false;

LRESULT CALLBACK topProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Activation leaves the keyboard where the check put it.
  if (msg == WM_ACTIVATE) return 0;
  if (msg == WM_ENTERMENULOOP) sMenuShown = true;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK viewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      winCreateStrip(hwnd, static_cast<HINSTANCE>(hInstOrlun));
      break;
    case WM_DESTROY:
      winFreeStrip(hwnd);
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool registerClass(const char* name, WNDPROC proc, int extra) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

bool setUp() {
  orlunWire(winShellOps(), winGdiDevice(), ndlgWin32Backend(), winMenuBackend());
  hInstOrlun = GetModuleHandleA(nullptr);
  if (ndlgOpenDialogManager() != 0) return false;
  evtRegisterClass(EVT_SYST, recordEvent, 0);
  if (!winRegisterTextClass(static_cast<HINSTANCE>(hInstOrlun))) return false;
  if (!registerClass("KeysTop", topProc, 0) || !registerClass("KeysView", viewProc, sizeof(LONG_PTR)))
    return false;
  sTop = CreateWindowExA(0, "KeysTop", "Orlun dialog keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                         0, 0, kWidth, kHeight, nullptr, nullptr,
                         static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!sTop) return false;
  hWndOrlun = sTop;
  gWindow = &sWindow;
  RECT client;
  GetClientRect(sTop, &client);
  sView = CreateWindowExA(0, "KeysView", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          client.right, client.bottom, sTop, nullptr,
                          static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!sView) return false;
  sWindow.viewHwnd = sView;
  sWindow.viewWidth = client.right;
  sWindow.viewHeight = client.bottom;
  sStrip = winStripWindow(sView);
  if (!sStrip) return false;
  SetWindowPos(sStrip, nullptr, 0, 0, client.right, kStripHeight, SWP_NOZORDER);
  gTopContext = &sContext;
  return true;
}

void adopt(NdlgDialog* d) { sContext.dialogs = arrayAddEntry(sContext.dialogs, d); }

void dispose(NdlgDialog* d) {
  sContext.dialogs = arraySubEntry(sContext.dialogs, d);
  ndlgDisposeDialog(d);
  pump();
}

// ---- Bar 317 -------------------------------------------------------------------------------

void checkPassiveClick(NdlgDialog* bar) {
  sHits.clear();
  const HWND field = control(bar, 2);
  const bool sent = request("CLICK", at(centre(field)));
  const bool got = waitFor([] { return !sHits.empty(); });
  check("passive bar: a click on a field sends edit",
        sent && got && hitsText() == "[MESG edit]" && GetFocus() != field,
        "hits " + hitsText() + (GetFocus() == field ? ", the field took the caret" : ""));
}

void checkTypedFields(NdlgDialog* bar) {
  for (int id = 1; id <= 3; ++id) ndlgSetTextItem(bar, id, "");
  setMode(bar, NDLG_MODE_MODAL);
  SetFocus(control(bar, 1));
  pump();
  sHits.clear();
  const bool sent = request("KEYS", "1 Tab 2 Tab 3 Return");
  const bool got = waitFor([] { return hasHit("MDLG -4"); });
  std::string texts;
  for (int id = 1; id <= 3; ++id) texts += std::string(ndlgGetTextItem(bar, id)) + ";";
  // Each field hits once as it is typed in and -6 as the keyboard leaves it.
  const std::string h = hitsText();
  const bool order = h.rfind("[MDLG 1, MDLG -6, MDLG 2, MDLG -6, MDLG 3, MDLG -4", 0) == 0;
  check("modal bar: 1 Tab 2 Tab 3 Return", sent && got && order && texts == "1;2;3;",
        "hits " + h + ", fields " + texts);
}

void checkEscape(NdlgDialog* bar) {
  SetFocus(control(bar, 2));
  pump();
  sHits.clear();
  const bool sent = request("KEYS", "Escape");
  const bool got = waitFor([] { return hasHit("MDLG -5"); });
  check("modal bar: Escape posts -5", sent && got, "hits " + hitsText());
}

void checkSetTextQuiet(NdlgDialog* bar) {
  pump();
  sHits.clear();
  ndlgSetTextItem(bar, 1, "42");
  pump();
  check("modal bar: ndlgSetTextItem posts nothing", sHits.empty() && std::string(ndlgGetTextItem(bar, 1)) == "42",
        "hits " + hitsText());
}

// Red, green and blue frames for x, y and z.
void checkTextKinds(NdlgDialog* bar) {
  const POINT3D origin{0, 0, 0}, p{1, 2, 3};
  ndlgSetTextPOINT3D(bar, 1, origin, p);
  for (int id = 1; id <= 3; ++id) RedrawWindow(control(bar, id), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pump();
  const COLORREF want[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  std::string why;
  for (int id = 1; id <= 3; ++id) {
    const COLORREF c = pixel(control(bar, id), 0, 0);
    if (c != want[id - 1]) why += "field " + std::to_string(id) + " framed " + colourText(c) + "; ";
  }
  check("bar: text kinds frame red, green, blue", why.empty(), why);
}

void checkBarBesideTitle(NdlgDialog* bar) {
  ndlgSetDialogTitle(bar, "XYZ");
  UpdateWindow(sStrip);
  pump();
  RECT r;
  GetWindowRect(static_cast<HWND>(bar->hwnd), &r);
  MapWindowPoints(nullptr, sStrip, reinterpret_cast<POINT*>(&r), 2);
  check("bar: right of its title in the strip", r.left > 0, "bar at x " + std::to_string(r.left));
}

void checkBar317() {
  NdlgDialog* bar = ndlgGetNewDialog(317, 1);
  check("bar 317 opened", bar != nullptr);
  if (!bar) return;
  adopt(bar);
  pump();
  checkBarBesideTitle(bar);
  checkPassiveClick(bar);
  checkTypedFields(bar);
  checkEscape(bar);
  checkSetTextQuiet(bar);
  checkTextKinds(bar);
  dispose(bar);
}

// ---- A dialog built item by item, docked in the strip ---------------------------------------

enum { kEdit = 1, kButton, kPopup, kGrey, kScroll, kPicture, kDrawn, kMenuItem };

constexpr COLORREF kPictureColour = RGB(255, 0, 255);
constexpr COLORREF kDrawnColour = RGB(0, 128, 0);
int sDepthInMethod = -1;
bool sDrewIntoItem = false;

void drawGreen(NdlgDialog* d, int32_t item, void*) {
  sDepthInMethod = gWindow ? gWindow->dcDepth : -1;
  HDC dc = static_cast<HDC>(gWindow->drawDC);
  const HWND w = control(d, item);
  sDrewIntoItem = WindowFromDC(dc) == w;
  RECT r;
  GetClientRect(w, &r);
  HBRUSH b = CreateSolidBrush(kDrawnColour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// An 8 x 8 picture of one colour, 24 bits a pixel.
Bmap makePicture() {
  const int w = 8, h = 8, stride = (w * 3 + 3) & ~3;
  Bmap b{};
  b.width = w;
  b.height = h;
  b.depth = 24;
  b.size = stride * h;
  auto* dib = static_cast<uint8_t*>(AllocSafe(1, sizeof(DevDibHeader) + size_t(b.size)));
  auto* hd = reinterpret_cast<DevDibHeader*>(dib);
  hd->biSize = sizeof(DevDibHeader);
  hd->biWidth = w;
  hd->biHeight = h;
  hd->biPlanes = 1;
  hd->biBitCount = 24;
  hd->biSizeImage = uint32_t(b.size);
  uint8_t* px = dib + sizeof(DevDibHeader);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px + y * stride + x * 3;
      p[0] = GetBValue(kPictureColour);
      p[1] = GetGValue(kPictureColour);
      p[2] = GetRValue(kPictureColour);
    }
  b.dib = dib;
  return b;
}

NdlgDialog* buildDialog() {
  NdlgDialog* d = ndlgNewDialog(nullptr, 0, true, false, "", NDLG_PLACE_VALUE_BAR, 2);
  const struct {
    int32_t type;
    BOITE_2D rect;
    const char* text;
  } items[] = {
      {16, {0, 0, 60, 20}, ""},        {4, {70, 0, 130, 22}, "OK"},
      {65, {140, 0, 240, 20}, nullptr}, {16, {0, 52, 80, 70}, "grey"},
      {32, {0, 30, 200, 46}, nullptr},  {0, {210, 30, 250, 70}, nullptr},
      {0, {260, 30, 300, 70}, nullptr},  {0, {250, 0, 290, 20}, nullptr},
  };
  for (const auto& i : items) ndlgAddItem(d, i.rect, i.type, i.text);
  if (!ndlgOpenBuiltDialog(d, 0)) {
    ndlgDisposeDialog(d);
    return nullptr;
  }
  adopt(d);
  return d;
}

void checkButtonReturn(NdlgDialog* d) {
  SetFocus(control(d, kButton));
  pump();
  sHits.clear();
  const bool sent = request("KEYS", "Return");
  const bool got = waitFor([] { return !sHits.empty(); });
  check("built dialog: Return on a focused button posts its id",
        sent && got && sHits.front() == "MDLG " + std::to_string(kButton), "hits " + hitsText());
}

void checkOpenListReturn(NdlgDialog* d) {
  const HWND popup = control(d, kPopup);
  SetFocus(popup);
  ndlgSetPopupChoice(d, kPopup, 0);
  SendMessageA(popup, CB_SHOWDROPDOWN, TRUE, 0);
  pump();
  const bool dropped = SendMessageA(popup, CB_GETDROPPEDSTATE, 0, 0) != 0;
  sHits.clear();
  const bool sent = request("KEYS", "Return");
  const bool closed = waitFor([&] { return SendMessageA(popup, CB_GETDROPPEDSTATE, 0, 0) == 0; });
  pump();
  check("built dialog: Return with an open list only closes it",
        dropped && sent && closed && sHits.empty(),
        std::string(dropped ? "" : "the list did not drop; ") + (closed ? "" : "still open; ") +
            "hits " + hitsText());
}

void checkSeparatorSkipped(NdlgDialog* d) {
  const HWND popup = control(d, kPopup);
  SetFocus(popup);
  ndlgSetPopupChoice(d, kPopup, 0);
  pump();
  sHits.clear();
  const bool sent = request("KEYS", "Down");
  const bool moved = waitFor([&] { return SendMessageA(popup, CB_GETCURSEL, 0, 0) != 0; });
  pump();
  const LRESULT line = SendMessageA(popup, CB_GETCURSEL, 0, 0);
  check("built dialog: a --- line moves the selection on", sent && moved && line == 2 && sHits.empty(),
        "line " + std::to_string(long(line)) + ", hits " + hitsText());
}

void checkScrollDrag(NdlgDialog* d) {
  const HWND bar = control(d, kScroll);
  ndlgSetScrollLimits(d, kScroll, 0, 100);
  ndlgSetScrollValue(d, kScroll, 0);
  pump();
  RECT r;
  GetWindowRect(bar, &r);
  const int arrow = GetSystemMetrics(SM_CXHSCROLL);
  const int y = (r.top + r.bottom) / 2, x0 = r.left + arrow + 3;
  sHits.clear();
  const bool sent = request("DRAG", std::to_string(x0) + " " + std::to_string(y) + " " +
                                        std::to_string(x0 + 40) + " " + std::to_string(y) + " " +
                                        std::to_string(x0 + 80) + " " + std::to_string(y));
  const bool got = waitFor([] { return !sHits.empty(); });
  pump();
  const int32_t pos = ndlgGetScrollValue(d, kScroll);
  check("built dialog: a dragged scroll bar posts one hit, on release",
        sent && got && hitsText() == "[MDLG " + std::to_string(kScroll) + "]" && pos > 0,
        "hits " + hitsText() + ", position " + std::to_string(pos));
}

char* copyText(const char* text) {
  auto* copy = static_cast<char*>(AllocSafe(std::strlen(text) + 1, 1));
  std::strcpy(copy, text);
  return copy;
}

int sListAsked = 0;

// The texts of the user item's menu. The menu then waits for a choice: the
// script is asked for the Escape that closes it.
char** menuTexts(NdlgDialog*, int32_t, void*) {
  ++sListAsked;
  char** texts = nullptr;
  for (const char* t : {"un", "---", "trois"}) texts = arrayAddEntry(texts, copyText(t));
  ask("KEYS", "Escape");
  return texts;
}

// A click on a user item with a popup list shows the menu, then hits; the
// texts go with their array.
void checkMenuItem(NdlgDialog* d) {
  ndlgAttachPopupUserItem(d, kMenuItem, menuTexts, nullptr);
  pump();
  sHits.clear();
  const size_t blocks = garbyLiveBlocks();
  const bool sent = request("CLICK", at(centre(control(d, kMenuItem))));
  const bool got = waitFor([] { return !sHits.empty(); });
  pump();
  check("built dialog: a user item's popup list shows, then hits",
        sent && got && sListAsked == 1 && sMenuShown && hitsText() == "[MDLG " + std::to_string(kMenuItem) + "]" &&
            garbyLiveBlocks() == blocks,
"asked " + std::to_string(sListAsked) + " times, " + (sMenuShown ? "" : "no menu shown, ") + "hits " + hitsText() + ", " +
            std::to_string(long(garbyLiveBlocks()) - long(blocks)) + " blocks left");
}

// Three texts, "---" second: a line, a separator, then the line of id 3002.
void checkPopupMenu() {
  const char* texts[] = {"un", "---", "trois", nullptr};
  HMENU menu = ndlgBuildPopupMenu(const_cast<char**>(texts));
  char third[32] = "";
  if (menu) GetMenuStringA(menu, 2, third, sizeof third, MF_BYPOSITION);
  const bool ok = menu && GetMenuItemCount(menu) == 3 && GetMenuItemID(menu, 0) == 3000 &&
                  (GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR) &&
                  GetMenuItemID(menu, 2) == 3002 && std::string(third) == "trois";
  check("popup menu: a separator, then id 3002", ok,
        menu ? "ids " + std::to_string(int(GetMenuItemID(menu, 0))) + ", " +
                   std::to_string(int(GetMenuItemID(menu, 2))) + ", third line \"" + third + "\""
             : "no menu");
  if (menu) DestroyMenu(menu);
}

void checkPaint(NdlgDialog* d) {
  ndlgDisableItem(d, kGrey);
  RedrawWindow(static_cast<HWND>(d->hwnd), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pump();
  const HWND grey = control(d, kGrey);
  RECT r;
  GetClientRect(grey, &r);
  const COLORREF g = pixel(grey, r.right - 2, r.bottom - 2);
  RECT dr, gr;
  GetWindowRect(static_cast<HWND>(d->hwnd), &dr);
  GetWindowRect(grey, &gr);
  check("built dialog: a disabled edit paints grey", g == RGB(128, 128, 128),
        "pixel " + colourText(g) + ", field at " + std::to_string(gr.left) + "," +
            std::to_string(gr.top) + "-" + std::to_string(gr.right) + "," + std::to_string(gr.bottom) +
            " in a dialog at " + std::to_string(dr.left) + "," + std::to_string(dr.top) + "-" +
            std::to_string(dr.right) + "," + std::to_string(dr.bottom));

  const HWND picture = control(d, kPicture);
  GetClientRect(picture, &r);
  const COLORREF mid = pixel(picture, r.right / 2, r.bottom / 2);
  const COLORREF corner = pixel(picture, 1, 1);
  check("built dialog: a user item shows its picture, centred",
        mid == kPictureColour && corner != kPictureColour,
        "centre " + colourText(mid) + ", corner " + colourText(corner));

  const HWND drawn = control(d, kDrawn);
  GetClientRect(drawn, &r);
  const COLORREF c = pixel(drawn, r.right / 2, r.bottom / 2);
  check("built dialog: a user item shows its method's drawing",
        c == kDrawnColour && sDepthInMethod == 1 && sDrewIntoItem && gWindow->dcDepth == 0,
        "centre " + colourText(c) + ", depth in the method " + std::to_string(sDepthInMethod) +
            (sDrewIntoItem ? "" : ", not drawn into the item") + ", depth after " +
            std::to_string(gWindow->dcDepth));
}

void checkBuilt() {
  NdlgDialog* d = buildDialog();
  check("built dialog opened in the strip", d && GetParent(static_cast<HWND>(d->hwnd)) == sStrip);
  if (!d) return;
  const char* lines[] = {"un", "---", "trois", nullptr};
  ndlgSetPopupList(d, kPopup, const_cast<char**>(lines));
  static Bmap picture = makePicture();
  ndlgAttachBitmapUserItem(d, kPicture, &picture);
  ndlgAttachMethodUserItem(d, kDrawn, drawGreen, nullptr);
  pump();
  checkPaint(d);
  setMode(d, NDLG_MODE_MODAL);
  checkButtonReturn(d);
  checkOpenListReturn(d);
  checkSeparatorSkipped(d);
  checkScrollDrag(d);
  checkMenuItem(d);
  dispose(d);
}

}  // namespace

int main(void) {
  if (!setUp()) {
    std::printf("FAIL set-up: the windows could not be made (error %u)\n", unsigned(GetLastError()));
    return 1;
  }
  // The keyboard comes to this window once the script has given it the
  // X focus.
  const bool focused = request("FOCUS", "") && waitFor([] { return GetForegroundWindow() == sTop; });
  check("the check's window has the keyboard", focused);
  if (focused) {
    checkBar317();
    checkBuilt();
    checkPopupMenu();
  }
  std::printf("%d passed, %d failed\n", sPassed, sFailed);
  std::fflush(stdout);
  DestroyWindow(sTop);
  return sFailed == 0 ? 0 : 1;
}
