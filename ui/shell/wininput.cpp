// wininput.cpp -- the mouse half of the input translator: clicks, holds,
// moves and the edge bands of the view.
#include "ui/shell/wininput.h"

#include <cstdio>

#include "core/eventmgr.h"
#include "ui/shell/wininput_priv.h"

int32_t winMouseX = 0, winMouseY = 0;
int16_t winKeyCode = 0;
int32_t winModifiers = 0;
int32_t winPointerEdge = 0;

namespace {


// The left button: idle (no press point), pending after the press, held
// after 'LAZY'.
struct Click {
  int32_t x = -1, y = -1;  // the press point; (-1, -1) when no click is pending
  int32_t time = 0;        // devClock at the press
  intptr_t port = 0;
  bool pending = false;
  bool held = false;
};

Click sClick;

// A click is delivered at its press point, so the state shows the press
// point even when the pointer was released elsewhere: where it was released
// is kept here until the next message brings the state back to it.
struct LeftBehind {
  int32_t x = 0, y = 0;
  intptr_t port = 0;
  bool on = false;
};
LeftBehind sBehind;

int32_t sLastEdge = 0;   // the band 'MSHI' was last sent for
bool sOutside = false;   // 'MSHI' was sent for leaving the view to the right

// The pointer test's pace.
struct PointerPace {
  int32_t last = 0;   // devClock at the last test
  bool armed = true;  // its answer may have changed since
};
PointerPace sPace;

char fourText(FourCC c, int shift) { return char((c >> shift) & 0xFF); }

// Moves the reported position, with an 'MMOV' there, unless it is there
// already.
void moveTo(int32_t x, int32_t y, intptr_t port) {
  if (x == winMouseX && y == winMouseY) return;
  winMouseX = x;
  winMouseY = y;
  winSendUserEvent(EVT_MMOV, port);
}

int32_t bandOf(const WinInputRecord& r) {
  if (r.x >= r.viewWidth - WIN_EDGE_BAND) return 1;
  if (r.y >= r.viewHeight - WIN_EDGE_BAND) return 2;
  if (r.x <= WIN_EDGE_BAND) return 3;
  if (r.y <= WIN_EDGE_BAND) return 4;
  return 0;
}

WinInputResult pointerMove(const WinInputRecord& r) {
  if (r.port != 0) return {false, 0};
  const int32_t band = bandOf(r);
  winPointerEdge = band;
  if (band == 0) sLastEdge = 0;
  if (band != 0 && band != sLastEdge) {
    sLastEdge = band;
    winModifiers = r.modifiers;
    winSendUserEvent(EVT_MSHI, 0);
    return {true, WIN_ACT_HIDE_CURSOR};
  }
  if (r.x == winMouseX && r.y == winMouseY) return {false, WIN_ACT_HIDE_CURSOR};
  winModifiers = r.modifiers;
  moveTo(r.x, r.y, 0);
  return {true, WIN_ACT_HIDE_CURSOR};
}

WinInputResult press(const WinInputRecord& r) {
  winModifiers = r.modifiers;
  sClick.x = r.x;
  sClick.y = r.y;
  sClick.time = r.time;
  sClick.port = r.port;
  sClick.pending = true;
  sClick.held = false;
  return {true, r.actsAtOnce ? WIN_ACT_RELEASE_NOW : 0};
}

// The press point is forgotten at every release, held or not, so a later
// release without a press (the button went down outside the view) is no
// click at a stale point.
WinInputResult release(const WinInputRecord& r) {
  winModifiers = r.modifiers;
  if (sClick.held) {
    moveTo(r.x, r.y, r.port);
    winSendUserEvent(EVT_LREA, r.port);
  } else if (sClick.x != -1 || sClick.y != -1) {
    moveTo(sClick.x, sClick.y, r.port);
    winSendUserEvent(EVT_LBTN, r.port);
    if (r.x != sClick.x || r.y != sClick.y) sBehind = {r.x, r.y, r.port, true};
  }
  sClick = Click{};
  return {true, 0};
}

WinInputResult single(const WinInputRecord& r, FourCC code) {
  winModifiers = r.modifiers;
  winSendUserEvent(code, r.port);
  return {true, 0};
}

}  // namespace

void winFollowPointer(void) {
  if (!sBehind.on) return;
  sBehind.on = false;
  moveTo(sBehind.x, sBehind.y, sBehind.port);
}

void winPublishInput(void) {
  EvtInputState state = {};
  state.mouseX = winMouseX;
  state.mouseY = winMouseY;
  state.modifiers = winModifiers;
  state.keyCode = winKeyCode;
  state.pointerEdge = winPointerEdge;
  evtSetInputState(&state);
}

void winSendUserEvent(FourCC code, intptr_t port) {
  winPublishInput();
  if (!winInputLogOn()) {
    evtSendInput(code, port);
    return;
  }
  // The state as the hook got it: the hook may send further events.
  char line[160];
  const int n = std::snprintf(
      line, sizeof line, "evt %c%c%c%c port=%ld x=%d y=%d key=%d mods=%d edge=%d -> ",
      fourText(code, 24), fourText(code, 16), fourText(code, 8), fourText(code, 0), long(port),
      int(winMouseX), int(winMouseY), int(winKeyCode), int(winModifiers), int(winPointerEdge));
  const int result = evtSendInput(code, port);
  if (n > 0 && size_t(n) < sizeof line)
    std::snprintf(line + n, sizeof line - size_t(n), "%d", result);
  winInputLogLine(line);
}

WinInputResult winTranslateMouse(const WinInputRecord* record) {
  if (!record) return {false, 0};
  WinInputResult r = {false, 0};
  // A move reports the pointer itself; the press, release and click
  // messages first bring a state left at a click's press point to it.
  if (record->kind == WIN_IN_MOVE) sBehind.on = false;
  else if (record->kind != WIN_IN_MOUSE_OTHER) winFollowPointer();
  switch (record->kind) {
    case WIN_IN_MOVE: r = pointerMove(*record); break;
    case WIN_IN_LDOWN: r = press(*record); break;
    case WIN_IN_LUP: r = release(*record); break;
    case WIN_IN_LDBL: r = single(*record, EVT_LDBL); break;
    case WIN_IN_RDOWN: r = single(*record, EVT_RBTN); break;
  }
  winPublishInput();
  return r;
}

bool winCheckHold(int32_t now) {
  if (!sClick.pending || int32_t(uint32_t(now) - uint32_t(sClick.time)) <= WIN_HOLD_TIME)
    return false;
  winMouseX = sClick.x;
  winMouseY = sClick.y;
  sClick.pending = false;
  sClick.held = true;
  winSendUserEvent(EVT_LAZY, sClick.port);
  winPublishInput();
  return true;
}

bool winPointerLeftState(bool overProgram, bool outsideRight) {
  if (overProgram) {
    sOutside = false;
    return false;
  }
  winPointerEdge = outsideRight ? 1 : 0;
  winPublishInput();
  if (!outsideRight || sOutside) return false;
  sOutside = true;
  winSendUserEvent(EVT_MSHI, 0);
  winPublishInput();
  return true;
}

bool winHoldDue(int32_t* when) {
  if (!sClick.pending) return false;
  if (when) *when = int32_t(uint32_t(sClick.time) + uint32_t(WIN_HOLD_TIME) + 1u);
  return true;
}

void winPointerNoteMessage(void) { sPace.armed = true; }

bool winPointerTestDue(int32_t now) {
  return sPace.armed && uint32_t(now) - uint32_t(sPace.last) >= uint32_t(WIN_POINTER_TICKS);
}

void winPointerTested(int32_t now, bool overProgram) {
  sPace.last = now;
  sPace.armed = !overProgram && !sOutside;
}

bool winPointerNextTest(int32_t* when) {
  if (!sPace.armed) return false;
  if (when) *when = int32_t(uint32_t(sPace.last) + uint32_t(WIN_POINTER_TICKS));
  return true;
}

void winResetInput(void) {
  sClick = Click{};
  sPace = PointerPace{};
  sBehind = LeftBehind{};
  sLastEdge = 0;
  sOutside = false;
  winLastVirtualKey = 0;
  winMouseX = winMouseY = 0;
  winKeyCode = 0;
  winModifiers = 0;
  winPointerEdge = 0;
  winPublishInput();
}
