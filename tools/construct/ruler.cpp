// ruler.cpp -- the vector input `ruler`: the sub-tool that construction
// tools start for a base point and a second point. A rubber line runs from
// the origin ("orig", or the point that `placepoint` answers first) to the
// 3D pointer, and the XYZ bar shows the end point minus the origin; a click,
// or a vector typed in the bar, ends it with "orig", "pos" and "vector".
// An empty result when the point input was given up.
#include <cstdint>

#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_vec.h"
#include "tools/construct/construct.h"
#include "tools/tools.h"
#include "tools/valuebar.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kFeedback = gkFourCC("elur");
constexpr int kCursor = 1;  // MIRE.ICN

// Help-line slots and their texts (HELP catalogue).
constexpr int kSlotAction = 3, kSlotUndo = 9;
constexpr int32_t kHelpSetOrigin = msgId(20, MSG_CAT_HELP);   // "Set Origin"
constexpr int32_t kHelpQuit = msgId(381, MSG_CAT_HELP);       // "Quit tool"
constexpr int32_t kHelpBasePoint = msgId(219, MSG_CAT_HELP);  // "Set base point"

struct RulerState {
  POINT3D pos;       // the end point; follows the pointer while tracking
  POINT3D orig;      // the origin
  NdlgDialog* bar;   // bar 317
  uint8_t tracking;  // the rubber line and 'elur' are up
  uint8_t typed;     // pos was typed: the bar's modal state is ending
};

bool sceneHasShapes(void) { return arraySize(winGetScene()) > 0; }

// The bar shows what a click would give: the end point from the origin.
int elurProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<RulerState*>(data);
  if (message == FEED_MSG_DRAW) vbarShowPoint(s->bar, s->orig, s->pos);
  return 0;
}

void track(RulerState* s) {
  feedNewRubberLine(FEED_RUBBER_LINE, &s->orig, &s->pos);
  feedNew(kFeedback, s, elurProc);
  s->tracking = 1;
}

void stopTracking(RulerState* s) {
  feedClose(kFeedback);
  feedCloseRubberLine();
  s->tracking = 0;
}

void askOrigin(void) { protoSend(gToolNames[UI_SLOT_PLACEPOINT]); }

void answer(RulerState* s) {
  const POINT3D vector = Sub3D(s->pos, s->orig);
  protoAppendResult("orig", PROTO_POINT, &s->orig);
  protoAppendResult("pos", PROTO_POINT, &s->pos);
  protoAppendResult("vector", PROTO_VECTOR, &vector);
  protoReturn();
}

// Typed: the three fields are a vector from the origin. Only once they read
// does the preview go, so that after a refusal and Escape the pointer drives
// the end point again.
bool readTyped(NdlgDialog* bar, void* data) {
  auto* s = static_cast<RulerState*>(data);
  POINT3D typed;
  if (!vbarReadPoint(bar, s->orig, &typed)) return false;
  stopTracking(s);
  s->pos = typed;
  s->typed = 1;
  return true;
}

int open(void** slot, intptr_t argument) {
  auto* s = constructOpenState<RulerState>(slot);
  s->bar = vbarOpen(VBAR_XYZ, 0);
  drawSetToolCursor(kCursor);
  if (protoMatch(constructOptions(argument), "orig", PROTO_POINT, &s->orig)) {
    track(s);
  } else {
    askOrigin();
  }
  return 0;
}

int answered(RulerState* s, intptr_t argument) {
  if (protoMatch(constructOptions(argument), nullptr, PROTO_POINT, &s->orig)) {
    track(s);
  } else {
    constructReturnNothing();
  }
  return 0;
}

int word(RulerState* s, const char* text) {
  switch (ctxtGetMesgCode(text)) {
    case MESG_CANCEL:
      if (!s->tracking) return 0;
      if (!sceneHasShapes()) {
        // The point input would only answer the world origin again.
        constructReturnNothing();
        return 0;
      }
      stopTracking(s);
      askOrigin();
      return 0;
    case MESG_EDIT:
      if (s->tracking) vbarEdit(s->bar);
      return 0;
    case MESG_HELP:
      helpAddItem(kSlotUndo, sceneHasShapes() ? kHelpSetOrigin : kHelpQuit);
      helpAddItem(kSlotAction, kHelpBasePoint);
      return 0;
  }
  return 0;
}

}  // namespace

int toolRuler(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<RulerState*>(*privateData);
  if (message == EVM_OPEN) return open(privateData, argument);
  if (!s) return 0;
  switch (message) {
    case EVM_RTRN:
      return answered(s, argument);
    case EVT_LBTN:
      if (s->tracking) answer(s);
      return 0;
    case EVM_MESG:
      return word(s, reinterpret_cast<const char*>(argument));
    case EVM_MDLG:
      vbarHit(s->bar, argument, readTyped, s);
      return 0;
    case EVM_EDLG:
      if (argument != NDLG_HIT_CANCEL && s->typed) answer(s);
      return 0;
    case EVM_EXIT:
      if (s->tracking) stopTracking(s);
      ctxtCloseDialog(s->bar);
      constructFreeState(privateData);
      return 0;
  }
  return 0;
}

// No icon and no caption: a sub-tool that other tools start.
const ToolRow toolRulerRow = {UI_SLOT_RULER, toolRuler, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
