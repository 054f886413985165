// placepoint.cpp -- the point input `placepoint`: the sub-tool that asks
// the user for one 3D point. A click takes the point under the mouse (as
// snapping gives it), or the user types the three coordinates in the XYZ
// bar, which shows the point while the pointer moves. It answers with the
// point, unnamed; in a window whose scene holds no shape, with the world
// origin at once. "cancel", or the pointer leaving the view, ends it empty.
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
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_view.h"
#include "tools/construct/construct.h"
#include "tools/tools.h"
#include "tools/valuebar.h"
#include "ui/pick/snap.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kFeedback = gkFourCC("plpt");
constexpr int kCursor = 1;  // MIRE.ICN
constexpr POINT3D kZero = {0, 0, 0};

// Help-line slots and their texts (HELP catalogue).
constexpr int kSlotPutAside = 1, kSlotAction = 3, kSlotUndo = 9;
constexpr int32_t kHelpQuit = msgId(381, MSG_CAT_HELP);       // "Quit tool"
constexpr int32_t kHelpSetOrigin = msgId(220, MSG_CAT_HELP);  // "Set origin"
constexpr int32_t kHelpPutAside = msgId(389, MSG_CAT_HELP);   // "Quit tool"

struct PlacePointState {
  POINT3D point;      // follows the pointer; receives the typed point
  NdlgDialog* bar;    // bar 317
  uint8_t opened;     // the bar and the overlays are up
  uint8_t typed;      // point was typed: the bar's modal state is ending
};

int plptProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<PlacePointState*>(data);
  if (message == FEED_MSG_DRAW) vbarShowPoint(s->bar, kZero, s->point);
  return 0;
}

void closeOverlays(void) {
  feedClose(kFeedback);
  feedCloseRubberLine();
}

void answer(const POINT3D& point) {
  protoAppendResult(nullptr, PROTO_POINT, &point);
  protoReturn();
}

bool readTyped(NdlgDialog* bar, void* data) {
  auto* s = static_cast<PlacePointState*>(data);
  POINT3D typed;
  if (!vbarReadPoint(bar, kZero, &typed)) return false;
  closeOverlays();
  s->point = typed;
  s->typed = 1;
  return true;
}

int open(void** slot) {
  auto* s = constructOpenState<PlacePointState>(slot);
  s->point = winGetTarget();
  drawSetToolCursor(kCursor);
  if (arraySize(winGetScene()) == 0) {
    // Nothing to point at: the world origin is the only sensible start.
    answer(kZero);
    return 0;
  }
  s->bar = vbarOpen(VBAR_XYZ, 0);
  // The point itself follows the pointer, on the working plane.
  feedNewRubberLineEx(FEED_RUBBER_POINT, FEED_RUBBER_FIXED, 0, &s->point, nullptr);
  feedNew(kFeedback, s, plptProc);
  s->opened = 1;
  return 0;
}

int word(PlacePointState* s, const char* text) {
  switch (ctxtGetMesgCode(text)) {
    case MESG_CANCEL:
      constructReturnNothing();
      return 0;
    case MESG_EDIT:
      vbarEdit(s->bar);
      return 0;
    case MESG_HELP:
      helpAddItem(kSlotUndo, kHelpQuit);
      helpAddItem(kSlotAction, kHelpSetOrigin);
      helpAddItem(kSlotPutAside, kHelpPutAside);
      return 0;
  }
  return 0;
}

}  // namespace

int toolPlacepoint(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<PlacePointState*>(*privateData);
  if (message == EVM_OPEN) return open(privateData);
  if (!s) return 0;
  switch (message) {
    case EVT_LBTN: {
      POINT3D p;
      if (s->opened && !s->typed && pickSnapPoint(nullptr, &p)) answer(p);
      return 0;
    }
    case EVT_MSHI:
      constructReturnNothing();
      return 0;
    case EVM_MESG:
      return word(s, reinterpret_cast<const char*>(argument));
    case EVM_MDLG:
      vbarHit(s->bar, argument, readTyped, s);
      return 0;
    case EVM_EDLG:
      if (argument != NDLG_HIT_CANCEL && s->typed) answer(s->point);
      return 0;
    case EVM_EXIT:
      if (s->opened) {
        closeOverlays();
        ctxtCloseDialog(s->bar);
      }
      constructFreeState(privateData);
      return 0;
  }
  return 0;
}

// No caption: tools start it when they need a point. Its picture is the
// cross-hair of the cursor table.
const ToolRow toolPlacepointRow = {UI_SLOT_PLACEPOINT, toolPlacepoint, EXT_KIND_PALETTE,
                                   toolCursor(1), 0};
