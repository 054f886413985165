// construct.h -- what the construction tools share: their state in the
// context's slot, the options they were started with, their results, the
// vector they ask for when options are missing, and the undo step of a tool
// that redoes its work by building its shape again.
//
// A construction tool keeps one state record in the slot that the context
// manager passes with every message: made on 'OPEN' in the tool's pool,
// freed on 'EXIT'. With complete options it builds at once and returns;
// otherwise it asks a sub-tool for what is missing and goes on at 'RTRN'.
#ifndef TOOLS_CONSTRUCT_CONSTRUCT_H
#define TOOLS_CONSTRUCT_CONSTRUCT_H

#include <cstdint>

#include "core/ctxtmgr.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_types.h"

struct GEN3D;

// A new zero-filled State in the tool's pool, stored in the slot.
template <class State>
State* constructOpenState(void** slot) {
  auto* state = static_cast<State*>(Alloc(1, sizeof(State)));
  *slot = state;
  return state;
}

// Frees the state in the slot and clears the slot; an empty slot is left.
void constructFreeState(void** slot);

// The option text of the message that started the tool ('OPEN') or of a
// sub-tool's end ('RTRN'); "" when there is none.
const char* constructOptions(intptr_t argument);

// Ends the tool with the shape's handle, unnamed (" @12"), as its result.
void constructReturnShape(const GEN3D* shape);
// Ends the tool with an empty result: the construction was given up.
void constructReturnNothing(void);

// Starts the vector input `ruler` as a sub-tool, with the options already
// added to the command text; its answer comes at 'RTRN'.
void constructAskVector(void);
// Reads the vector input's answer: true when it holds both "orig" and "pos"
// (false, nothing written, when the input was given up).
bool constructReadVector(intptr_t argument, POINT3D* orig, POINT3D* pos);

// Declares the running tool's scene edit as the one new shape, redone by
// building it again from a record of the tool's making. record must be
// outside every pool (AllocSafe), since the undo step outlives the tool; it
// is the step's from here on and is freed with FreeSafe when the step is
// dropped. Without a running tool the record is freed at once.
void constructRecordRebuild(GEN3D* shape, ShapeChangeFn redo, ShapeChangeFn undo, void* record);

// What the two callbacks of such a step do with the shape. Redo: the shape
// built again takes the id it had (so later steps that name the id find
// it) and enters the scene; null (the build failed) does nothing. Undo: the
// shape of that id leaves the scene and is freed; no such shape, nothing.
void constructCheckInAs(GEN3D* shape, int32_t id);
void constructCheckOutId(int32_t id);

#endif
