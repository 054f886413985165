// eventmgr.h -- the event manager: the one loop of the program's single
// thread.
//
// All work is either an event taken from one prioritised queue and offered to
// the registered handler classes in registration order, or a user event
// handed straight to the input hook. Start-up steps, window management, tool
// calls and returns, dialog hits, redraws and timers all travel as events.
//
// Deliveries nest: a handler may post, send synchronously (evtSend steps the
// loop inside it) or run nested steps, and user input reaches the input hook
// while a queued event is still being handled further up the stack. Quit and
// fatal results therefore act only once the loop is back at top level.
#ifndef CORE_EVENTMGR_H
#define CORE_EVENTMGR_H

#include <cstdint>

#include "geomkern/gk_types.h"

// The four handler classes of the program, offered every event in this order.
constexpr FourCC EVT_APPL = gkFourCC("APPL");  // application manager
constexpr FourCC EVT_WIND = gkFourCC("WIND");  // window manager
constexpr FourCC EVT_CTXT = gkFourCC("CTXT");  // context manager (tool calls)
constexpr FourCC EVT_SYST = gkFourCC("SYST");  // accepts whatever is left

// The user events the event source makes from mouse and keyboard input and
// hands to the input hook, unqueued.
constexpr FourCC EVT_LBTN = gkFourCC("LBTN");  // left button pressed
constexpr FourCC EVT_LREA = gkFourCC("LREA");  // left button released
constexpr FourCC EVT_LDBL = gkFourCC("LDBL");  // left double click
constexpr FourCC EVT_RBTN = gkFourCC("RBTN");  // right button pressed
constexpr FourCC EVT_MMOV = gkFourCC("MMOV");  // pointer moved
constexpr FourCC EVT_MSHI = gkFourCC("MSHI");  // the pointer reached an edge band
constexpr FourCC EVT_KEYD = gkFourCC("KEYD");  // a key press
constexpr FourCC EVT_LAZY = gkFourCC("LAZY");  // the button held down a while

// Results of a handler, of the input and error hooks and of a tool delivery;
// also the values the manager's state takes.
enum {
  EVT_NOT_MINE = -1,  // offer the event to the next class
  EVT_DONE = 0,       // handled, go on
  EVT_STOP = 1,       // stop stepping: idle, or a synchronous send is done
  EVT_ERROR = 2,      // the error hook runs
  EVT_FATAL = 3,      // the program ends through Emergency_exit
  EVT_QUIT = 4,       // the manager shuts down and the main loop ends
};

// One queued event. Made by the posting call outside every memory pool and
// freed by the dispatcher after delivery; the argument blocks it points at
// belong to the receiving handler.
struct EventRec {
  FourCC classCode;   // 'APPL', 'WIND', 'CTXT' or 'SYST'
  FourCC message;
  intptr_t param1;
  intptr_t param2;    // often a heap block (ToolMessage, text, path) the handler frees
  int32_t priority;   // copied from the class (or the ahead-class) when posted;
                      // lower values are dispatched first
  int32_t sequence;   // the manager's post counter when posted
  uint8_t sync;       // 1 when posted by a synchronous send
  EventRec* next;
};

// A handler class's function: answers one of the EVT_ results above.
typedef int (*EventHandler)(EventRec* event);

// One registered handler class; the list keeps registration order and lives
// until shutdown.
struct EventClass {
  FourCC classCode;
  int32_t priority;   // given to the events of this class
  EventHandler handler;
  EventClass* next;
};

// A predicate over queued events (evtFindEvent).
typedef bool (*EventPredicate)(const EventRec* event, void* data);

// The three hooks the context manager installs. The input hook gets a user
// event's code and its port word (0 the document view, -1 its title strip,
// otherwise a floating palette's window) and answers an EVT_ result; the
// error hook answers one too; the idle hook's result is its effect on
// evtState.
typedef int (*EvtInputHook)(FourCC code, intptr_t port);
typedef int (*EvtErrorHook)(void);
typedef void (*EvtIdleHook)(void);

// The manager state: the last result of a handler or of the input hook.
extern int32_t evtState;
// devClock as read at the start of each pass of evtStep; the idle work and
// the help line measure their intervals against it.
extern int32_t evtNow;

// The priority an event of an unregistered class gets: behind everything.
constexpr int32_t EVT_UNKNOWN_PRIORITY = INT32_MAX;

// ---- Classes ---------------------------------------------------------------

// Appends a handler class; classes are offered each event in registration
// order. A null handler declines every event.
void evtRegisterClass(FourCC classCode, EventHandler handler, int32_t priority);

// The priority of a registered class, EVT_UNKNOWN_PRIORITY for another.
int32_t evtClassPriority(FourCC classCode);

// The 'SYST' class's handler: takes every event that reaches it, does nothing.
int evtAcceptAll(EventRec* event);

// ---- Posting ---------------------------------------------------------------
//
// Each post makes one EventRec outside every pool and queues it behind every
// event of lower or equal priority value. The result is the event's sequence
// number (a synchronous sender watches it with evtFindEvent).

int32_t evtPost(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2);

// Takes the priority of priorityClass and goes in front of the queued events
// of equal priority. With priorityClass 0 it is evtPost.
int32_t evtPostAhead(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2,
                     FourCC priorityClass);

// Marks the event synchronous: when it is answered the stepping stops.
int32_t evtPostSync(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2);

// evtPost with both arguments 0.
int32_t evtPostMsg(FourCC classCode, FourCC message);

// Synchronous send: posts the event, steps the loop until it has been
// dispatched, then steps until a following ('SYST','temp') marker has been
// dispatched too, so whatever was queued in front of it is done. An event
// that ends in error (2) or is dropped by a flush counts as done. Returns at
// once, posting nothing more, when the program is quitting or ending (3, 4).
void evtSend(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2);

// Hands a user event to the input hook at once, unqueued. The hook's result
// becomes evtState and is returned; without a hook the result is 0 and the
// state is left alone. An interruption escaping the hook gives 2.
int evtSendInput(FourCC code, intptr_t port);

// ---- The input state ----------------------------------------------------------
//
// What the event source knew when it made the user event being handled: the
// shell fills it (evtSetInputState) before each evtSendInput and whenever
// its own state changes, and the core reads it; nothing else writes it.

struct EvtInputState {
  int32_t mouseX;       // the pointer of the last pointer event, client pixels
  int32_t mouseY;       //   of its window
  int32_t modifiers;    // bit 1 Shift, 2 Ctrl, 4 Alt
  int32_t keyCode;      // the code of the last 'KEYD'
  int32_t pointerEdge;  // the edge band of the view the pointer is in: 0 none,
                        // 1 right, 2 bottom, 3 left, 4 top
};

// Copies the state; null makes it all zero.
void evtSetInputState(const EvtInputState* state);

// The state as last set; all zero at start.
const EvtInputState* evtInputState(void);

// ---- Hooks -----------------------------------------------------------------
//
// The three settable hooks of the manager, each of which may be unset; the
// application manager installs the context manager's (ctxtDispatchInput,
// ctxtOnError, ctxtOnIdle) when the program opens. The handler classes and
// the script queue the main loop runs are called by name.

// Install the hooks; null removes one.
void evtSetInputHook(EvtInputHook fn);
void evtSetErrorHook(EvtErrorHook fn);
void evtSetIdleHook(EvtIdleHook fn);

// ---- The queue -------------------------------------------------------------

// True when pred answers true for a queued event; walks from the head.
bool evtFindEvent(EventPredicate pred, void* data);

// True when an event of this class and message is queued.
bool evtIsPending(FourCC classCode, FourCC message);

// Frees every queued EventRec. The argument blocks they carry are not freed:
// the queue does not know which words are blocks. A synchronous sender whose
// event is dropped is released.
void evtFlushQueue(void);

// Takes the head event off the queue, offers it to the classes in
// registration order until one answers other than -1 (each answer is stored
// in evtState), and frees the record. A synchronous event answered with 0
// leaves evtState at 1. An interruption escaping a handler counts as 2.
// Nothing happens with an empty queue.
void evtDispatch(void);

// ---- Stepping and the main loop ---------------------------------------------

// Runs passes until one ends with 1, 3 or 4, and returns the final state.
// Each pass dispatches one event, or returns 1 when only scripts wait, or
// polls the shell for one message; then the error hook runs after a 2 and
// the idle hook when both queues are empty. A pass that found nothing to do
// waits for input (see evtWakeAt) instead of spinning.
// A 4 or 3 reached outside the main loop and outside any other step runs
// evtShutdown or Emergency_exit; nested, the step only returns it. A 3
// stays the result until the program has ended: a later 4 (a quit asked
// for meanwhile, also from Emergency_exit's message box) does not replace it.
int evtStep(void);

// Flushes the queue, frees the class list and drops the waiting scripts.
// Called while the main loop, a step or a delivery is under way, it only
// asks for the quit (4), and the top level shuts down.
void evtShutdown(void);

// The application main: registers 'APPL' (applHandleEvent), 'WIND'
// (windHandleEvent), 'CTXT' (ctxtHandleEvent), all priority 1, and 'SYST'
// (2), posts ('APPL','OPEN', argc, argv), then steps the loop and runs the
// script queue (scriptRunQueue) whenever the manager is idle, until the state
// is 3 or 4. A script run that reports anything but an empty queue while a
// document window is open launches the alert tool (alrtShowError).
// On 4 shuts the manager down; on 3 ends the program through Emergency_exit.
// Returns the final state (4 after a normal quit). Called again while it
// runs, it does nothing and answers 3.
int evtMainLoop(int argc, char** argv);

// ---- Waiting -------------------------------------------------------------------
//
// A pass that finds nothing to do, with nothing queued and no script
// waiting, sleeps until input arrives. Whatever paces itself by the clock
// (the idle work, the press-and-hold of the event source ...) asks during
// that pass for the clock unit at which it next has something to do; the
// wait ends at the earliest of those, and at the latest EVT_WAIT_MAX units
// on, so that a quit signal (Ctrl+C) is seen soon. Nothing asked for: the
// loop sleeps until input or that limit, and does not wake at each unit.

// The longest wait, in clock units (a quarter of a second).
constexpr int32_t EVT_WAIT_MAX = 15;

// Asks that the wait ending the current pass end by clock unit `when` at the
// latest. A unit already reached gives the shortest wait, one unit. Asked
// outside a pass (or in a pass that does not wait), it has no effect.
void evtWakeAt(int32_t when);

// A count of what has happened: it grows with every event dispatched but
// the idle timer's own ('LOOP', 'HELP'), every user event, every message
// the shell handled and every run of waiting scripts. The idle work keeps
// the count it last acted on, so that a duty that only follows changes
// runs again, and wakes the loop again, only once something happened.
uint32_t evtActivity(void);

// ---- Message classes ---------------------------------------------------------

// Bits of evtMessageClass.
enum {
  EVT_MSG_ANSWER = 0,      // a dialog or pop-up answer
  EVT_MSG_STRUCTURAL = 1,  // also every code missing from the table
  EVT_MSG_MOUSE = 2,
  EVT_MSG_KEY = 4,         // keyboard or command word
  EVT_MSG_IDLE = 8,        // idle timer
};

// The class bits of a message code; code 0 has class 0.
int evtMessageClass(FourCC code);

#endif
