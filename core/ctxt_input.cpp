// ctxt_input.cpp -- the input hook: where each user event and system
// message of the current window goes (grab plug-ins, the macro journal, a
// waiting script, drag and drop, widgets, key bindings, the print relay) and
// the delivery of the rest to the top context.
#include "core/applmgr.h"
#include "core/above/balloon.h"
#include "core/above/dragdrop.h"
#include "core/above/helpline.h"
#include "core/above/picking.h"
#include "core/above/print.h"
#include "core/above/script.h"
#include "core/above/widgetplace.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "uibase/uibase.h"

int ctxtInputClass = 0;
uint8_t ctxtSnapClick = 0;
int32_t ctxtMoveCount = 0;
int32_t ctxtLastActivity = 0;

namespace {

bool sShiftWasDown = false;

int mods(void) { return evtInputState()->modifiers; }

bool dragging(void) { return dragActive(); }

// A drop target or drag source that does not refuse the drag under way.
bool takesDrop(Widget* w) { return widgetIsDropTarget(w) && !widgetRefusesDrag(w); }
bool givesDrag(Widget* w) { return widgetIsDragSource(w) && !widgetRefusesDrag(w); }

// Ends a drag with a drop on the target under the mouse (which ends the
// drag itself), else on the view when allowed.
void dropOn(Widget* w, bool onView) {
  if (w && takesDrop(w)) {
    dragDropOnWidget(w);
    return;
  }
  if (onView) dragDropOnView();
  dragEnd();
}

void beginDrag(Widget* w) { dragBegin(w); }

void click(Widget* w, FourCC code) { widgetClick(w, code); }

// The help window closes this many clock units after its last repaint,
// and (help mode 2) opens this many after the last activity.
constexpr uint32_t kHelpCloseUnits = 1500;
constexpr uint32_t kHelpOpenUnits = 300;

// When the help window's timers last ran (evtNow).
int32_t sTimersRan = 0;

// Step 2 and 13: the help window opens after a pause and closes once shown
// long enough.
void helpTimers(void) {
  sTimersRan = evtNow;
  if (helpWindowShown()) {
    int32_t painted = helpLastRepaint();
    if (uint32_t(evtNow) - uint32_t(painted) >= kHelpCloseUnits) helpCloseWindow();
  } else if (uint32_t(evtNow) - uint32_t(ctxtLastActivity) >= kHelpOpenUnits) {
    helpOpenWindow(false);
  }
}

bool onStack(int32_t toolId) {
  for (int i = 0; gWindow && i < gWindow->contextCount; i++) {
    if (gWindow->contexts[i].toolId == toolId) return true;
  }
  return false;
}

void launchCommandEntry(void) {
  const char* name = gToolNames[UI_SLOT_COMMAND];
  int32_t id = name ? extFindToolId(name) : -1;
  if (id >= 0 && !onStack(id)) protoLaunch(name);
}

// Step 8: mouse events. Returns true with *result set when the event was
// taken here, false when it is to be delivered.
bool routeMouse(FourCC code, intptr_t port, int* result) {
  *result = EVT_DONE;
  Widget* w = widgetFindAt(255, &port);
  bool inView = port == 0;
  if (code == EVT_LBTN || code == EVT_LDBL) {
    if (dragging()) {
      dropOn(w, inView);
      return true;
    }
    if (w) {
      bool trigger = code == EVT_LBTN ? widgetDragsOnClick(w) : widgetDragsOnDouble(w);
      if (trigger && givesDrag(w)) {
        beginDrag(w);
      } else {
        ctxtSetCursorMode(CTXT_CURSOR_TOOL);
        feedDraw(0, code, port);
        click(w, code);
      }
      return true;
    }
    if (!inView) return true;
    if (code == EVT_LBTN && (mods() & 3) == 3 && gTopContext) {
      ctxtSnapClick = 1;
      *result = ctxtSendTo(gTopContext, EVT_MMOV, port);
      ctxtSnapClick = 0;
      return true;
    }
    return false;
  }
  if (code == EVT_LAZY) {
    if (dragging() || !w) return !inView;
    if (givesDrag(w)) beginDrag(w);
    return true;
  }
  if (code == EVT_LREA) {
    if (dragging()) {
      dropOn(w, true);
      return true;
    }
    if (w) {
      if (givesDrag(w)) {
        beginDrag(w);
      } else {
        click(w, EVT_LREA);
      }
      return true;
    }
    return !inView;
  }
  if (code == EVT_MSHI) {
    int edge = evtInputState()->pointerEdge;
    if (edge == 4 && (mods() & 4)) launchCommandEntry();
    return edge != 1;
  }
  return !inView;
}

// Step 12: print job messages go to every context from the base up.
int relayPrint(FourCC code, intptr_t argument) {
  bool open = printJobOpen();
  if (code == EVM_PRST) {
    if (open || !printNewInfos()) return EVT_DONE;
  } else if (!open) {
    return EVT_DONE;
  }
  int r = EVT_DONE;
  for (int i = 0; gWindow && i < gWindow->contextCount && r == EVT_DONE; i++)
    r = ctxtSendTo(&gWindow->contexts[i], code, argument);
  if (code == EVM_PREN) printFreeInfos();
  return r;
}

void freeText(FourCC code, intptr_t argument) {
  if (code == EVM_MESG) FreeSafe(reinterpret_cast<void*>(argument));
}

int routeInput(FourCC code, intptr_t argument) {
  // 2. Grab plug-ins, the kernel's change notification, the help timers.
  ctxtCallGrabs();
  notifyLoop();
  helpTimers();
  // 3. Closing all windows goes on window by window.
  if (gOrlun && gOrlun->closeAll) {
    scriptQueueCommand("bye -all");
    gOrlun->closeAll = 0;
  }
  // 4. The macro journal.
  if (scriptIsRecording()) scriptRecordEvent(code, argument);
  // 5. Releasing Shift clears the snap marks.
  bool shift = (mods() & 1) != 0;
  if (sShiftWasDown && !shift) pickClearSnap();
  sShiftWasDown = shift;
  if (code == EVT_MMOV) {
    // 6. A drag follows the mouse.
    if (dragging()) dragTrack();
    ctxtMoveCount++;
  } else {
    // 7. A waiting script or a .passevent filter may take the event.
    if (scriptMatchEvent(code, argument)) return EVT_DONE;
    if (!gTopContext) return EVT_DONE;
    // 8. Drag and drop, widgets, palettes and the borders of the view.
    int r;
    if ((evtMessageClass(code) & EVT_MSG_MOUSE) && routeMouse(code, argument, &r)) return r;
    // 9. Keys run their bindings unless the tool takes them itself.
    if (code == EVT_KEYD && !(gTopContext->callFlags & EXT_KIND_RAW_KEYS)) {
      int key = evtInputState()->keyCode;
      ctxtRunBinding(key, mods());
      return EVT_DONE;
    }
    // 10. A screen update also refreshes a message balloon.
    if (code == EVM_UPDT) {
      if (ctxtRedrawIsInterrupted()) return EVT_DONE;
      const char* balloon = gToolNames[UI_SLOT_BALLOON];
      if (balloon && balloonShown()) {
        protoAppendCmd("update", PROTO_FLAG, nullptr);
        protoLaunch(balloon);
      }
    }
    // 11. "edit" needs exactly one dialog; "cancel" ends a drag.
    if (code == EVM_MESG) {
      const char* text = reinterpret_cast<const char*>(argument);
      int word = ctxtGetMesgCode(text);
      if (word == MESG_EDIT && arraySize(gTopContext->dialogs) != 1) return EVT_DONE;
      if (word == MESG_CANCEL && dragging()) {
        dragEnd();
        return EVT_DONE;
      }
    }
    // 12. The print relay.
    if (code == EVM_PRST || code == EVM_PRDO || code == EVM_PREN) {
      return relayPrint(code, argument);
    }
    // 13.
    helpTimers();
  }
  // 14. Delivery to the top context.
  if (!gTopContext) return EVT_DONE;
  int r = ctxtSendTo(gTopContext, code, argument);
  const bool idle = (ctxtInputClass & EVT_MSG_IDLE) && code != EVM_HELP;
  if (!idle && code != EVT_MMOV && code != EVM_UPDT) widgetUpdateAll();
  return r;
}

}  // namespace

bool ctxtHelpTimerDue(int32_t* when) {
  int32_t due;
  if (helpWindowShown()) {
    due = int32_t(uint32_t(helpLastRepaint()) + kHelpCloseUnits);
  } else if (gPrefsPtr && gPrefsPtr->helpMode >= 2) {
    due = int32_t(uint32_t(ctxtLastActivity) + kHelpOpenUnits);
  } else {
    return false;
  }
  // Once an input has run the timers at or after that unit, it is done.
  if (int32_t(uint32_t(due) - uint32_t(sTimersRan)) <= 0) return false;
  if (when) *when = due;
  return true;
}

int ctxtDispatchInput(FourCC code, intptr_t argument) {
  // Input that finds no window or no running tool goes nowhere.
  if (!gWindow || !gTopContext) {
    freeText(code, argument);
    return EVT_DONE;
  }
  // 1. The input class, and the activity seen by the help window.
  ctxtInputClass = evtMessageClass(code);
  if (ctxtInputClass != EVT_MSG_IDLE && ctxtMoveCount > 30) {
    ctxtMoveCount = 0;
    ctxtLastActivity = evtNow;
  }
  int r = routeInput(code, argument);
  freeText(code, argument);
  return r;
}
