// construct.cpp -- what the construction tools share (construct.h).
#include "tools/construct/construct.h"

#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/protocol.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "uibase/uibase.h"

// Thin helpers over the protocol, context and scene calls that construction tools share, from
// reading options to returning a result and recording undo. The record given to
// constructRecordRebuild comes back to the tool's redo and undo callbacks, which pass its stored
// id to constructCheckInAs and constructCheckOutId.
void constructFreeState(void** slot) {
  if (!slot) return;
  Free(*slot);
  *slot = nullptr;
}

const char* constructOptions(intptr_t argument) {
  return protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
}

void constructReturnShape(const GEN3D* shape) {
  protoAppendResult(nullptr, PROTO_HANDLE, protoHandleValue(shape->handle));
  protoReturn();
}

void constructReturnNothing(void) {
  protoSetResult(nullptr);
  protoReturn();
}

void constructAskVector(void) { protoSend(gToolNames[UI_SLOT_RULER]); }

bool constructReadVector(intptr_t argument, POINT3D* orig, POINT3D* pos) {
  const char* text = constructOptions(argument);
  POINT3D o, p;
  // Both points are parsed into locals first, so text with "orig" but no "pos" leaves the caller's
  // points untouched.
  if (!protoMatch(text, "orig", PROTO_POINT, &o) || !protoMatch(text, "pos", PROTO_POINT, &p))
    return false;
  *orig = o;
  *pos = p;
  return true;
}

void constructRecordRebuild(GEN3D* shape, ShapeChangeFn redo, ShapeChangeFn undo, void* record) {
  if (!gTargetContext) {
    FreeSafe(record);
    return;
  }
  GEN3D** made = arrayAddEntry(static_cast<GEN3D**>(nullptr), shape);
  ctxtRecordChange(made, nullptr, redo, undo, FreeSafe, record);
}

void constructCheckInAs(GEN3D* shape, int32_t id) {
  if (!shape) return;
  // Set before check-in, so the shape already carries its old id when it enters the scene.
  shape->id = id;
  CheckIn_GEN3D(shape);
}

void constructCheckOutId(int32_t id) {
  // Looked up by id because each redo builds a new GEN3D, which leaves earlier pointers stale.
  if (GEN3D* shape = Find_GEN3DById(id)) CheckOutFree_GEN3D(shape);
}
