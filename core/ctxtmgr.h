// ctxtmgr.h -- the context manager: runs tools.
//
// Every document window keeps a stack of running tools, its contexts: the
// base context (normally the main tool) at the bottom and, above it, each
// tool that the one below called. Only the top context receives the user's
// input. The manager opens and ends tools on 'CTXT' events, delivers input
// and system messages to the top context under a guard that unwinds every
// sub-tool on an interruption, and turns the scene changes of a tool that
// ends into one step of the window's undo history.
//
// This header holds the records of a running tool; the manager's functions
// join them.
#ifndef CORE_CTXTMGR_H
#define CORE_CTXTMGR_H

#include <cstdint>

#include "core/bindings.h"
#include "geomkern/gk_types.h"

struct GEN3D;
struct GarbyPool;
struct ToolDescriptor;
struct Bmap;
struct NdlgDialog;
struct Widget;
struct FeedbackItem;

// A tool: a message callback. It gets the message code, the address of its
// context's privateData slot (it allocates its state there on 'OPEN' and
// frees it on 'EXIT') and one argument word: a ToolMessage* for 'OPEN',
// 'CALL' and 'RTRN', a text for 'MESG', a port word for mouse and keys, the
// event's second word otherwise. Answers 0 when done, 2 for an error.
typedef int (*ToolCallback)(FourCC message, void** privateData, intptr_t argument);

// Bits of ToolContext.callFlags that the manager adds to the tool's kind bits.
enum {
  CTXT_CALL_TRANSPARENT = 0x40,  // launched: the caller gets no 'CALL'/'RTRN'
  CTXT_CALL_FLUSH_POOL = 0x400,  // the pool is emptied, not closed, at the end
};

// Bits of ToolContext.stateBits.
enum {
  CTXT_STATE_VIEW_OWNER = 1,   // the context draws the whole view itself
  CTXT_STATE_FROM_SCRIPT = 2,  // started by a script command: the result also
                               // goes back to the script queue
};

// Callbacks of a declared scene edit; item is always 0 here (the same shape
// as an undo step's callbacks, which also get items).
typedef void (*ShapeChangeFn)(intptr_t item, void* data);
typedef void (*ShapeReleaseFn)(void* data);

// A tool's declared scene edit, kept in its context until the context ends,
// then the data of one undo step. Made outside every memory pool.
// Shape arrays here and in ToolContext are the kernel's null-terminated
// arrays (null = empty).
struct ShapeChange {
  GEN3D** newShapes;  // shapes the edit puts into the scene
  GEN3D** oldShapes;  // shapes it takes out
  ShapeChangeFn redo;    // replays the edit: redo(0, data)
  ShapeChangeFn undo;    // reverts it: undo(0, data)
  ShapeReleaseFn release;  // called with data when the change is dropped or
                           // its undo step is freed
  void* data;
  // Ids of the shapes the step made visible and of those it hid, filled when
  // the context ends: kernel arrays carrying each id as a pointer-sized word
  // (ListToArray).
  void** shownIds;
  void** hiddenIds;
};

// One running tool: an element of its window's context array
// (WindowRec.contexts), which moves at every push and pop, so pointers into
// it are taken again after each change.
struct ToolContext {
  int32_t toolId;
  ToolCallback callback;       // copied from the descriptor
  ToolDescriptor* descriptor;  // the registry entry
  void* privateData;           // the tool's own state (see ToolCallback)
  GarbyPool* pool;             // null when the tool's kind has bit 0x1
  Bmap* cursor;                // null until the tool sets one
  Bmap* icon;                  // the corner icon, from the descriptor
  uint32_t callFlags;          // the call's flags ORed with the tool's kind bits
  NdlgDialog** dialogs;        // dialogs the tool opened
  char* resultText;            // result options being composed
  int32_t lastMouseX;          // the window's mouse position before the last
  int32_t lastMouseY;          //   'MMOV' or 'UPDT'
  char* commandText;           // options of the next call being composed
  KeyBindingTable bindings;    // this context's key bindings, looked up first
  uint32_t stateBits;          // CTXT_STATE_ bits
  GEN3D** savedScene;          // the window's scene array when the tool opened
                               // (the window works on a copy)
  GEN3D** subAdded;            // shapes added by sub-contexts that have ended
  GEN3D** subRemoved;          // shapes removed by sub-contexts that have ended
  GEN3D** savedRecords;        // the window's shape-record list when the tool
                               // opened
  GEN3D** setAsideShapes;      // taken out of the scene for the tool's time,
                               // put back when the context commits
  GEN3D** visibleAtOpen;       // copy of the visible scene at opening
  GEN3D** hiddenAtOpen;        // copy of the hidden scene at opening
  ShapeChange* change;         // the pending declared edit, or null
  Widget** widgets;            // the tool's widgets
  FeedbackItem** feedback;     // the tool's overlays
  GEN3D** selection;           // the running tool's selected shapes (drawn in
                               // the highlight scale)
};

#endif
