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
// Memory. Each context with a pool runs its callbacks with that pool current
// (gGarbage): whatever the tool allocates with Alloc dies with the pool when
// the tool ends or is aborted. The context array of a window is allocated
// once for CTXT_MAX_DEPTH contexts, so pointers to a context (and to its
// privateData) stay valid while the context runs.
//
// Deliveries nest (progress pumping, evtSend from window procedures, scripts
// stepping the loop): the target context, the current pool and the guard are
// saved and restored as a stack around every callback.
#ifndef CORE_CTXTMGR_H
#define CORE_CTXTMGR_H

#include <cstdint>

#include "core/bindings.h"
#include "geomkern/gk_types.h"

struct EventRec;
struct ToolMessage;
struct GEN3D;
struct GarbyPool;
struct ToolDescriptor;
struct Bmap;
struct NdlgDialog;
struct Widget;
struct FeedbackItem;
struct WindowRec;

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
// A bit of callFlags, from the call or the tool's kind: while the tool is on
// top it runs alone, every widget but its own inactive.
enum { CTXT_CALL_ALONE = 0x8000 };

// Bits of ToolContext.stateBits.
enum {
  CTXT_STATE_VIEW_OWNER = 1,   // the context draws the whole view itself
  CTXT_STATE_TICKING = 4,      // the tool wants 'LOOP' every 10 clock units
                               // (ctxtSetTicking)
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
  int32_t scriptWait;          // the number of the script command waiting for
                               // this tool's end (its launch message's
                               // fromScript), 0 for none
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
  uint8_t snapshotTaken;       // savedScene and the rest were taken at 'OPEN'
  uint32_t serial;             // given at the push: tells this context from a
                               // later one pushed in the same place
};

// ---- Module state ---------------------------------------------------------------

// Contexts one window runs at once, at most; a call beyond is refused.
constexpr int CTXT_MAX_DEPTH = 64;

// The registry ids of the main tool (tool-name slot 0) and of the alert tool
// "BREAK" (slot 7), remembered at start-up; -1 until then.
extern int32_t mainToolId;
extern int32_t alertToolId;

// The class bits (evtMessageClass) of the input event being handled.
extern int ctxtInputClass;
// The snap-click switch: on while a Shift+Ctrl click is delivered as 'MMOV'
// (the snapping reads it).
extern uint8_t ctxtSnapClick;
// 'MMOV' events counted since the last activity, and the time (evtNow) of
// the last activity; the help window reads them.
extern int32_t ctxtMoveCount;
extern int32_t ctxtLastActivity;

// ---- The 'CTXT' class and the hooks of the event manager --------------------

// Handler of the 'CTXT' class: 'CTXT' calls, 'PCCT' launches (transparent
// calls), 'PCXT' returns, 'SCXT' switches, 'ECXT' ends the window's tools.
// 'CTXT' events that find no window, or (but for 'SCXT' and 'ECXT') no top
// context, are dropped with their message. Every 'SYST' event goes to the
// input hook. Anything else: -1.
int ctxtHandleEvent(EventRec* event);

// The input hook: routes one user event or system message of the current
// window (drag and drop, widgets, key bindings, print relay) and delivers
// the rest to the top context. Input that arrives with no window or no top
// context is dropped (0). A 'MESG' text is freed here.
int ctxtDispatchInput(FourCC code, intptr_t argument);

// The error hook: empties the queue (freeing the tool messages and texts the
// flushed events carried), switches the current window to the alert tool,
// which shows the kernel's error text, and posts a screen refresh; 0. Ends
// the program through Emergency_exit when no tool runs.
int ctxtOnError(void);

// The idle hook: the periodic work while both queues are empty (restart of
// an interrupted redraw, undo clearing after a save, the automatic backup,
// lazy help, the tick, widget repaints and hover). Each duty then asks the
// loop to wake when it is next due (evtWakeAt). The duties that only follow
// what happened (the lazy help, the 'LOOP' tick, the hover) are due again
// only once something has happened (evtActivity), or while their own last
// run changed something; the tick goes on regardless while the top tool
// asks for it (ctxtSetTicking), an overlay wants idle events or a grab
// plug-in runs, and comes when a help window timer falls due.
void ctxtOnIdle(void);

// Puts the idle work's stamps and what it last saw back as at start (tests).
void ctxtResetIdle(void);

// The help window's timers, which run with every input: the clock unit at
// which the next of them acts (its closing 1500 units after its last
// repaint; in help mode 2 and above its opening 300 units after the last
// activity), when no input has run them since. False when none waits.
bool ctxtHelpTimerDue(int32_t* when);

// Set by the scene drawing when a navigation key cut a redraw short: the idle
// work posts the redraw again once the keys have stopped for a while.
void ctxtSetRedrawInterrupted(bool on);
bool ctxtRedrawIsInterrupted(void);

// ---- Delivery -------------------------------------------------------------------

// Delivers one message to one context of the current window under the
// guard and returns the callback's result (0 for 'MMOV' and 'UPDT', which
// never reach the callback, and for a message the overlays withheld). A
// callback that answers 2, or inside which an interruption is raised, makes
// the result that of ctxtAbortAll. After 'EXIT' the context's overlays are
// closed and its scene work committed (or, without a pool, it is released).
// A context that is not on the current window's stack gets nothing (0).
int ctxtSendTo(ToolContext* context, FourCC code, intptr_t argument);

// The target context at the start of work that may run nested deliveries
// (a delivery, a paint): the context, the window whose stack holds it, its
// place there and its serial.
struct CtxtTargetMark {
  ToolContext* context;
  WindowRec* window;
  int index;
  uint32_t serial;
};
CtxtTargetMark ctxtMarkTarget(void);

// At the end of that work: the marked context is the target again when it
// still runs in its place (its window open, its place neither emptied nor
// given to a later context); otherwise none is the target. True when the
// target is what was marked (also when that was none).
bool ctxtRestoreTarget(const CtxtTargetMark& mark);

// The cursor and overlay work around a message to the top context. Before:
// true when the message may reach the tool.
bool ctxtBeforeMessage(FourCC code, intptr_t argument);
void ctxtAfterMessage(FourCC code, intptr_t argument);

// Brings the window's current shape up to date after a delivery from what
// the tool recorded (pendingCurrent, currentCleared).
void ctxtUpdateCurrentShape(void);

// Sets the window's current shape now, as pickSetCurrent does outside any
// tool call: the context manager applies a tool's request or its own
// choice, which must not be recorded again as a request.
void ctxtSetCurrentNow(GEN3D* shape);

// ---- The stack ------------------------------------------------------------------
//
// The first three free the message they are given, on every path.

// Calls (flags 0) or launches (flags CTXT_CALL_TRANSPARENT) a tool above the
// top context: 'CALL' to the caller (not for a launch), then 'OPEN' to the
// new tool; when it cannot be pushed, 'RTRN' with no argument to the caller
// (a launch: nothing, and the caller is resumed). Returns the last result.
int ctxtCall(int32_t toolId, ToolMessage* message, uint32_t flags);

// Ends the top tool: 'EXIT', commit, pop, then 'RTRN' with the message to the
// new top unless the ended tool was launched. A message whose tool id is not
// the top context's is dropped (a second return of the same tool would end
// its caller).
int ctxtReturn(ToolMessage* message);

// Ends the running sub-tools and calls the tool from the base context (an
// empty stack gets the main tool as its base).
int ctxtSwitch(int32_t toolId, ToolMessage* message);

// Ends every context of the window: the sub-contexts are aborted, the base
// gets 'EXIT' with the argument and is popped.
int ctxtEnd(intptr_t argument);

// Pushes and fills a context for the tool; false, with an alert, when the
// tool is not registered, has no callback, or the stack is full.
bool ctxtPush(int32_t toolId, uint32_t flags);
// The array part of a push: a new zero-filled top context.
ToolContext* ctxtGrowStack(void);
// Tells the script command waiting with that number (0: none, nothing is
// done) how its tool ended: message is the tool's return, whose fromScript
// becomes the wait number; null queues an empty return from no tool (the
// tool was aborted, or never ran), which fails the command.
void ctxtAnswerScript(int32_t wait, ToolMessage* message);

// Removes the top context (its key bindings freed) and posts ('SYST','temp').
void ctxtPop(void);
// Pops every context above the base; 3 when the stack is empty, else 0.
int ctxtPopAll(void);
// Sets gTopContext and gPrevContext from the current window's stack (after a
// window is selected).
void ctxtSetStackGlobals(void);

// Unwinds every sub-context after an error: no tool receives 'EXIT', each is
// released, its pool freed and its change dropped, and the scene, the
// shape-record list and the shown status of every shape are put back as they
// were when the first sub-tool opened. 2; 3 (fatal) when the base runs
// alone or the stack is empty.
int ctxtAbortAll(void);

// ---- Scene bookkeeping of a context ------------------------------------------

// At 'OPEN' of a context with a pool: saves the window's scene array and
// shape-record list (the window goes on with copies) and copies of the shown
// and hidden scenes.
void ctxtSnapshotScene(ToolContext* context);

// Closes the context's dialogs and frees its widgets, key bindings and
// overlays (no message is sent to them).
void ctxtReleaseContext(ToolContext* context);

// After 'EXIT' of the top context: releases it, hands its scene changes to
// its caller or, when the caller has no pool, records them as one step of
// the window's undo history, and closes its pool.
void ctxtCommitScene(ToolContext* context);

#endif
