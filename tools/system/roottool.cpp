// roottool.cpp -- the root tool.
//
// It runs whenever no other tool does: clicks pick and cycle the current
// shape, a double click asks for the shape's information, press-and-hold
// moves it, a right click selects points, the right edge band steps the kit
// palettes, and the plain command words act on the scene.
#include "tools/system/roottool.h"

#include <cstring>
#include <new>

#include "core/above/dialogs.h"
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/above/picking.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "ui/color/colorscales.h"
#include "ui/pick/pick.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kFeedSize = gkFourCC("trss");
constexpr int kKeyBackspace = 8;
constexpr const char* kCheckoutScript = ".orlun send checkout";
constexpr int32_t kCannotOpen = msgId(40, MSG_CAT_NEWMSG);  // "Cannot open this tool"
constexpr int kWidgetsOfKits = 1 << 4;                      // widgets of kind 4

constexpr int32_t help(int n) { return msgId(n, MSG_CAT_HELP); }

int32_t shapeCount() { return gWindow ? arraySize(reinterpret_cast<void**>(gWindow->shapes)) : 0; }

bool canUndo() { return gWindow && gWindow->undo && !undoIsUndoEmpty(gWindow->undo); }
bool canRedo() { return gWindow && gWindow->undo && !undoIsRedoEmpty(gWindow->undo); }

// The shape under the pointer, reference points included.
GEN3D* shapeUnderPointer() { return shapeCount() > 0 ? pickShape(1) : nullptr; }

// Deselects every point of the shape. Point selections have no record of
// their own yet, so there is nothing to clear.
void dataOccurClear(GEN3D*) {}

void rootFreeKits(RootState* s) {
  for (Widget**& kit : s->kits) {
    arrayFreeArray(reinterpret_cast<void**>(kit));
    kit = nullptr;
  }
}

bool rootLoadKits(RootState* s) {
  s->kitWidth = gWindow ? gWindow->viewWidth : 0;
  s->kitHeight = gWindow ? gWindow->viewHeight : 0;
  return true;
}

// The 'trss' item: shown again after every redraw, it lays the kits out
// anew once the view has changed size.
int sizeProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<RootState*>(data);
  if (message != FEED_MSG_SHOW || !gWindow) return 0;
  if (gWindow->viewWidth == s->kitWidth && gWindow->viewHeight == s->kitHeight) return 0;
  rootFreeKits(s);
  if (!rootLoadKits(s)) {
    errSetError(kCannotOpen);
    return 2;
  }
  return 0;
}

int open(void** privateData) {
  auto* s = new (std::nothrow) RootState{};
  if (!s) return 2;
  *privateData = s;
  if (!rootLoadKits(s)) {
    errSetError(kCannotOpen);
    return 2;
  }
  ctxtBind(kKeyBackspace, 0, kCheckoutScript);
  feedNew(kFeedSize, s, sizeProc);
  return 0;
}

void close(void** privateData) {
  auto* s = static_cast<RootState*>(*privateData);
  feedClose(kFeedSize);
  if (!s) return;
  rootFreeKits(s);
  if (s->nameBox) ctxtCloseDialog(s->nameBox);
  ctxtUnbind(kKeyBackspace, 0);
  delete s;
  *privateData = nullptr;
}

void startTool(int slot, const char* flag) {
  if (flag) protoAppendCmd(flag, 0, nullptr);
  protoSend(gToolNames[slot]);
}

void click() {
  GEN3D* shape = shapeUnderPointer();
  if (!shape) return;
  if (shape == gWindow->currentShape && dataGroupHasOccur(shape))
    dataOccurClear(shape);
  else
    pickClickShape();
}

void doubleClick() {
  GEN3D* shape = shapeUnderPointer();
  if (shape && shape == gWindow->currentShape) startTool(UI_SLOT_SHAPEINFO, nullptr);
}

void pressAndHold() {
  GEN3D* shape = shapeUnderPointer();
  if (!shape) return;
  if (shape != gWindow->currentShape) pickClickShape();
  startTool(UI_SLOT_MOVE, "adjust");
}

void showKit(RootState* s, int32_t kit) {
  if (kit == s->kit) return;
  s->kit = kit;
  widgetRedraw(kWidgetsOfKits);
}

// The next (step 1) or previous (step -1) shape of the scene list, wrapping.
void cycle(int step) {
  GEN3D* current = gWindow->currentShape;
  int32_t n = shapeCount();
  if (!current || n == 0) return;
  int32_t i = 0;
  while (i < n && gWindow->shapes[i] != current) i++;
  if (i == n) return;
  GEN3D* next = gWindow->shapes[(i + step + n) % n];
  pickSetCurrent(next);
  drawShape(next, 1);
}

void addHelp() {
  int32_t n = shapeCount();
  if (n >= 2) {
    helpAddItem(5, help(136));
    helpAddItem(6, help(136));
  }
  if (n > 0) {
    helpAddItem(3, help(n >= 2 ? 21 : 137));
    helpAddItem(2, help(115));
    helpAddItem(7, help(417));
  } else {
    helpAddItem(3, help(137));
  }
  if (gWindow->currentShape) helpAddItem(4, help(94));
  if (canUndo()) helpAddItem(9, help(314));
  if (canRedo()) helpAddItem(10, help(424));
  helpAddItem(1, help(423));
  helpAddItem(13, help(140));
  helpAddItem(11, help(141));
  helpAddItem(12, help(139));
}

void word(RootState* s, const char* text) {
  if (!text) return;
  if (std::strcmp(text, "checkout") == 0) {
    if (gWindow->currentShape) CheckOut_GEN3D(gWindow->currentShape);
    return;
  }
  bool changed = false;
  switch (ctxtGetMesgCode(text)) {
    case MESG_CANCEL:
      changed = undoUndo(gWindow->undo);
      break;
    case MESG_REDO:
      changed = undoRedo(gWindow->undo);
      break;
    case MESG_VALIDATE:
      startTool(UI_SLOT_RENDERSELECT, "see");
      break;
    case MESG_PLUS:
      cycle(1);
      break;
    case MESG_MINUS:
      cycle(-1);
      break;
    case MESG_EDIT:
      if (s->nameBox) ndlgModalDialog(s->nameBox);
      break;
    case MESG_BASCULATE:
      if (s->kit == ROOT_KIT_RENDER) {
        showKit(s, s->savedKit);
      } else {
        s->savedKit = s->kit;
        showKit(s, ROOT_KIT_RENDER);
      }
      break;
    case MESG_HELP:
      addHelp();
      break;
  }
  if (changed) ctxtRefreshScreen();
}

}  // namespace

void rootScaleKitPlace(int32_t x, int32_t y, int32_t viewWidth, int32_t viewHeight, int32_t* outX,
                       int32_t* outY) {
  *outX = int32_t(double(viewWidth) * x * 0.00078125 + 0.5);
  *outY = int32_t(double(viewHeight - 60) * y * 0.0009765625 + 0.5);
}

int32_t rootNextKit(const RootState* s) {
  switch (s->kit) {
    case ROOT_KIT_CONSTRUCT:
      return s->kits[ROOT_KIT_MODEL] ? ROOT_KIT_MODEL : s->kit;
    case ROOT_KIT_MODEL:
      return s->kits[ROOT_KIT_ASSEMBLE] ? ROOT_KIT_ASSEMBLE : s->kit;
    case ROOT_KIT_ASSEMBLE:
      return s->kits[ROOT_KIT_CONSTRUCT] ? ROOT_KIT_CONSTRUCT : s->kit;
  }
  return s->kit;
}

int toolRoot(FourCC message, void** privateData, intptr_t argument) {
  if (message == EVM_OPEN) return open(privateData);
  if (message == EVM_EXIT) {
    close(privateData);
    return 0;
  }
  auto* s = static_cast<RootState*>(*privateData);
  if (!s || !gWindow) return 0;
  switch (message) {
    case EVT_LBTN:
      click();
      break;
    case EVT_LDBL:
      doubleClick();
      break;
    case EVT_LAZY:
      pressAndHold();
      break;
    case EVT_RBTN:
      startTool(UI_SLOT_SELPOINTS, nullptr);
      break;
    case EVT_MSHI:
      showKit(s, rootNextKit(s));
      break;
    case EVM_MESG:
      word(s, reinterpret_cast<const char*>(argument));
      break;
  }
  return 0;
}

// No memory pool (the base context lives as long as its window); a
// sub-tool, kept out of every menu; and the grab bit that marks the root
// (grab plug-ins live in a table of their own, so no grab list shows it).
const ToolRow toolRootRow = {UI_SLOT_ROOT, toolRoot, EXT_KIND_GRAB | EXT_KIND_SUBTOOL | EXT_KIND_NO_POOL,
                             TOOL_NO_ICON, 0};
