// viewpoint.cpp -- the view point tool `view`: sets the aimed point, or
// after "basculate" the eye, from a click on the scene or a point typed in
// the XYZ bar, which shows the point being set. With the options "eye" and
// "leak" it sets both at once and ends.
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "tools/tools.h"
#include "tools/valuebar.h"
#include "ui/pick/pick.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kFeedback = gkFourCC("see ");
constexpr POINT3D kZero = {0, 0, 0};
constexpr int32_t kTitleLeak = msgId(238, MSG_CAT_NEWMSG);  // "Leak:"
constexpr int32_t kTitleEye = msgId(237, MSG_CAT_NEWMSG);   // "Eye:"
constexpr int kCursorTarget = 1, kCursorEye = 4;

// Help-line slots and their texts (HELP catalogue).
constexpr int kSlotPutAside = 1, kSlotAction = 3, kSlotToggle = 8;
constexpr int32_t kHelpSetTarget = msgId(369, MSG_CAT_HELP);  // "Set target position"
constexpr int32_t kHelpEyePos = msgId(366, MSG_CAT_HELP);     // "Eye position"
constexpr int32_t kHelpSetEye = msgId(367, MSG_CAT_HELP);     // "Set eye position"
constexpr int32_t kHelpTargetPos = msgId(368, MSG_CAT_HELP);  // "Target position"
constexpr int32_t kHelpQuit = msgId(386, MSG_CAT_HELP);       // "Quit view tool"

enum { MODE_EYE = 0, MODE_TARGET = 1 };

struct ViewState {
  NdlgDialog* bar;  // bar 317
  POINT3D point;    // the point typed
  int32_t mode;     // MODE_TARGET or MODE_EYE
  bool shown;       // the bar and the overlay are up
};

int seeProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<ViewState*>(data);
  if (message == FEED_MSG_DRAW) {
    const view* v = GET_VIEW();
    vbarShowPoint(s->bar, kZero, s->mode == MODE_TARGET ? v->target : v->eye);
  }
  return 0;
}

void place(const ViewState* s, const POINT3D& p) {
  view* v = GET_VIEW();
  (s->mode == MODE_TARGET ? v->target : v->eye) = p;
  Init_view();
  ctxtRefreshScreen();
}

bool readTyped(NdlgDialog* bar, void* data) {
  auto* s = static_cast<ViewState*>(data);
  return vbarReadPoint(bar, kZero, &s->point);
}

// The decor shape a click in an empty scene aims at: the second when it lies
// wholly in the view, else the first when it does.
GEN3D* decorShape(void) {
  if (!gWindow || !gWindow->decorShapes) return nullptr;
  GEN3D* const* d = gWindow->decorShapes;
  if (gWindow->decorCount > 1 && d[0] && d[1] && (d[1]->status & 1)) return d[1];
  if (gWindow->decorCount > 0 && d[0] && (d[0]->status & 1)) return d[0];
  return nullptr;
}

void click(ViewState* s) {
  int32_t x = 0, y = 0;
  winGetMouse(&x, &y);
  POINT3D p;
  if (arraySize(winGetScene()) == 0) {
    GEN3D* decor = decorShape();
    const POINT3D* q = decor ? pickShapePoint(decor, x, y) : nullptr;
    if (!q) return;
    p = *q;
  } else if (!pickPoint(x, y, PICK_REFERENCE, &p)) {
    return;
  }
  place(s, p);
}

void toggle(ViewState* s) {
  if (s->mode == MODE_TARGET) {
    s->mode = MODE_EYE;
    vbarSetTitle(s->bar, kTitleEye);
    drawSetToolCursor(kCursorEye);
  } else {
    s->mode = MODE_TARGET;
    vbarSetTitle(s->bar, kTitleLeak);
    drawSetToolCursor(kCursorTarget);
  }
  // The bar shows the point now being set.
  seeProc(FEED_MSG_DRAW, 0, s, 0);
}

int word(ViewState* s, const char* text) {
  switch (ctxtGetMesgCode(text)) {
    case MESG_BASCULATE:
      toggle(s);
      return 0;
    case MESG_EDIT:
      vbarEdit(s->bar);
      return 0;
    case MESG_HELP:
      if (s->mode == MODE_TARGET) {
        helpAddItem(kSlotAction, kHelpSetTarget);
        helpAddItem(kSlotToggle, kHelpEyePos);
      } else {
        helpAddItem(kSlotAction, kHelpSetEye);
        helpAddItem(kSlotToggle, kHelpTargetPos);
      }
      helpAddItem(kSlotPutAside, kHelpQuit);
      return 0;
  }
  return 0;
}

int open(void** slot, intptr_t argument) {
  auto* s = static_cast<ViewState*>(Alloc(1, sizeof(ViewState)));
  *slot = s;
  s->mode = MODE_TARGET;
  const char* options = protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
  POINT3D eye, target;
  if (options && protoMatch(options, "eye", PROTO_POINT, &eye) &&
      protoMatch(options, "leak", PROTO_POINT, &target)) {
    // Given both points the tool has nothing to ask: nothing is shown.
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = target;
    Init_view();
    ctxtRefreshScreen();
    protoReturn();
    return 0;
  }
  s->bar = vbarOpen(VBAR_XYZ, kTitleLeak);
  drawSetToolCursor(kCursorTarget);
  feedNew(kFeedback, s, seeProc);
  s->shown = true;
  return 0;
}

void close(void** slot) {
  auto* s = static_cast<ViewState*>(*slot);
  if (!s) return;
  if (s->shown) {
    feedClose(kFeedback);
    ctxtCloseDialog(s->bar);
  }
  Free(s);
  *slot = nullptr;
}

}  // namespace

int toolView(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<ViewState*>(*privateData);
  if (message == EVM_OPEN) return open(privateData, argument);
  if (!s) return 0;
  switch (message) {
    case EVT_LBTN:
      if (s->shown) click(s);
      return 0;
    case EVM_MESG:
      return word(s, reinterpret_cast<const char*>(argument));
    case EVM_MDLG:
      vbarHit(s->bar, argument, readTyped, s);
      return 0;
    case EVM_EDLG:
      if (argument == NDLG_HIT_RETURN) place(s, s->point);
      return 0;
    case EVT_MSHI:
      protoReturn();
      return 0;
    case EVM_EXIT:
      close(privateData);
      return 0;
  }
  return 0;
}

// Icon REGARD.ICN, caption "View point".
const ToolRow toolViewRow = {UI_SLOT_VIEW, toolView, EXT_KIND_PALETTE, 39, msgId(68, MSG_CAT_ORLMENUS)};
