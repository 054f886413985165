// currentshape.cpp -- the window's current shape, and what a click on a
// shape does while the root tool runs.
//
// During a tool call the current shape only changes when the call ends: the
// context manager applies the recorded request (the window's pendingCurrent
// or currentCleared) after the delivery, so that a tool sees one current
// shape for the whole call. The select colour shows at once all the same.
#include "core/above/drawing.h"
#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "ui/color/colorscales.h"
#include "ui/color/colorscales_impl.h"
#include "ui/pick/pick.h"
#include "uibase/uibase.h"

namespace {

void recordRequest(WindowRec* w, GEN3D* shape) {
  if (!shape) {
    if (!w->currentShape) return;
    w->currentCleared = 1;
    if (w->pendingCurrent == w->currentShape) w->pendingCurrent = nullptr;
    return;
  }
  if (shape == w->currentShape) {
    w->pendingCurrent = nullptr;
    w->currentCleared = 0;
  } else {
    if (w->pendingCurrent && w->pendingCurrent != shape) ctxtRefreshScreen();
    w->pendingCurrent = shape;
  }
  pickSelectColor(shape);
}

// The member of group that is shape or holds it; null when none.
GEN3D* memberHolding(GEN3D* group, GEN3D* shape) {
  for (GEN3D* m = group->firstMember; m; m = m->nextSibling) {
    if (dataShapeIsInGroup(m, shape)) return m;
  }
  return nullptr;
}

}  // namespace

void pickSetCurrent(GEN3D* shape) {
  WindowRec* w = gWindow;
  if (!w) return;
  ctxtEraseShapeMark();
  if (gTargetContext) return recordRequest(w, shape);
  if (shape == w->currentShape) return;
  // A redraw already queued draws both anyway.
  const bool draw = !evtIsPending(EVT_SYST, EVM_UPDT);
  GEN3D* old = w->currentShape;
  // A shape that has left the scene has given its scale back and may be
  // gone: it is only forgotten.
  if (old && colorIsSceneShape(old)) {
    devAssignShapeColor(old);
    if (draw) drawShape(old, 1);
  }
  w->currentShape = shape;
  if (shape && shape->colourIndex != w->colorScales.selectIndex) {
    pickSelectColor(shape);
    if (draw) drawShape(shape, 1);
  }
}

void pickClickShape(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  GEN3D* clicked = pickShape(PICK_REFERENCE);
  GEN3D* picked = pickGetShape();
  if (!clicked || !picked) return;
  const bool shift = (evtInputState()->modifiers & 1) != 0;
  GEN3D* current = w->currentShape;
  if (clicked == current) {
    if (shift && (current->status & GK_KIND_GROUP)) {
      if (GEN3D* member = memberHolding(current, picked)) {
        protoAppendCmd("subshape", PROTO_HANDLE, protoHandleValue(member->handle));
        protoAppendCmd("shape", PROTO_HANDLE, protoHandleValue(current->handle));
        protoLaunch(gToolNames[UI_SLOT_UNGROUP]);
      }
      return;
    }
    pickSetCurrent(clicked);
    return;
  }
  if (shift && current && gTargetContext && gTargetContext->toolId == mainToolId) {
    const int32_t handles[] = {current->handle, clicked->handle, 0};
    protoAppendCmd("shapes", PROTO_HANDLES, handles);
    protoAppendCmd("append", PROTO_FLAG, nullptr);
    protoLaunch(gToolNames[UI_SLOT_GROUP]);
    w->pickForwarded = 1;
    return;
  }
  pickSetCurrent(clicked);
  drawShape(clicked, 1);
}
