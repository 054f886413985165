// eventmgr.cpp -- the prioritised event queue, the handler classes, stepping,
// synchronous sends and the application main loop.
//
// The queue is a singly linked list kept sorted by priority value (every
// insertion preserves the order). Beside it, an index of runs remembers the
// last queued event of each priority present, so a post finds its place
// without walking the list even when a flood of events is queued.
//
// Quit (4) and fatal (3) results are latched in sEnding the moment they are
// seen: a nested step returns them at once, the handlers further up the stack
// cannot overwrite them with their own 0, and only the top level (the main
// loop, or the outermost step when the main loop is not running) shuts down
// or ends the program. Otherwise a quit reached inside evtSend or a script's
// stepping would free the class list that the outer dispatch is still
// walking.
#include "core/eventmgr.h"

#include "core/above/script.h"
#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/evtmessages.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

int32_t evtState = 0;
int32_t evtNow = 0;

namespace {

// The line the fatal end of the loop reports to Emergency_exit.
constexpr int kFatalLine = 765;

EventRec* sHead = nullptr;

// The runs of equal priority in the queue, in queue order. When more
// distinct priorities are queued than the index holds, it is given up and
// posts walk from the head until the queue is empty again.
struct Run {
  int32_t priority;
  EventRec* last;
};
constexpr int kMaxRuns = 8;
Run sRuns[kMaxRuns];
int sRunCount = 0;
bool sRunsLost = false;

EventClass* sClasses = nullptr;
EventClass* sLastClass = nullptr;
uint32_t sPostCounter = 0;

EvtInputHook sInputHook = nullptr;
EvtErrorHook sErrorHook = nullptr;
EvtIdleHook sIdleHook = nullptr;
EvtInputState sInput = {};

// The earliest clock unit asked for by the current pass (evtWakeAt).
struct WakeRequest {
  bool asked;
  int32_t when;
};
WakeRequest sWake = {false, 0};
uint32_t sActivity = 0;     // evtActivity

int sEnding = 0;            // 0, or the latched 3 (fatal) or 4 (quit)
int sStepDepth = 0;         // evtStep calls on the stack
int sDeliverDepth = 0;      // handler and hook calls on the stack
bool sMainLoop = false;     // evtMainLoop runs: it alone ends the program
uint32_t sSyncDropped = 0;  // synchronous events a flush has dropped, ever

// Counts one level of nesting for the lifetime of a scope, exceptions
// included.
struct Nest {
  int& depth;
  explicit Nest(int& d) : depth(d) { ++depth; }
  ~Nest() { --depth; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
};

// Owns a record taken off the queue until its delivery is over.
struct TakenEvent {
  EventRec* event;
  ~TakenEvent() { FreeSafe(event); }
};

bool isEnd(int r) { return r == EVT_FATAL || r == EVT_QUIT; }

// Remembers a quit or fatal result; fatal wins. Returns the result to use
// from now on.
int latch(int r) {
  if (r == EVT_FATAL) sEnding = EVT_FATAL;
  else if (r == EVT_QUIT && sEnding != EVT_FATAL) sEnding = EVT_QUIT;
  return sEnding ? sEnding : r;
}

bool ending(void) { return sEnding != 0 || isEnd(evtState); }

bool atTopLevel(void) { return !sMainLoop && sStepDepth == 0 && sDeliverDepth == 0; }

// Calls a handler or hook. An interruption that no guard inside it caught
// stops here as an error: it must not unwind through the loop into whatever
// C frame lies above.
template <class F>
int deliver(F&& call) {
  Nest nest(sDeliverDepth);
  try {
    return call();
  } catch (const GarbyInterrupt&) {
    return EVT_ERROR;
  }
}

bool scriptsWaiting(void) { return scriptQueueHasItems(); }

void clearRuns(void) {
  sRunCount = 0;
  sRunsLost = false;
}

// Where a new event of priority p goes: behind every event of lower or equal
// value, or for an ahead post in front of the equal ones.
EventRec** walkTo(int32_t p, bool ahead) {
  EventRec** link = &sHead;
  while (*link && (ahead ? (*link)->priority < p : (*link)->priority <= p))
    link = &(*link)->next;
  return link;
}

// The same place through the index, which it updates for e.
EventRec** indexedPlace(EventRec* e, bool ahead) {
  const int32_t p = e->priority;
  int i = sRunCount - 1;  // the last run the new event goes behind
  while (i >= 0 && (ahead ? sRuns[i].priority >= p : sRuns[i].priority > p)) --i;
  EventRec** link = i < 0 ? &sHead : &sRuns[i].last->next;
  if (!ahead && i >= 0 && sRuns[i].priority == p) {
    sRuns[i].last = e;  // joins the end of its run
  } else if (ahead && i + 1 < sRunCount && sRuns[i + 1].priority == p) {
    // in front of its run, whose last event stays
  } else if (sRunCount == kMaxRuns) {
    sRunsLost = true;
  } else {
    for (int j = sRunCount; j > i + 1; --j) sRuns[j] = sRuns[j - 1];
    sRuns[i + 1] = Run{p, e};
    ++sRunCount;
  }
  return link;
}

void insert(EventRec* e, bool ahead) {
  EventRec** link = sRunsLost ? walkTo(e->priority, ahead) : indexedPlace(e, ahead);
  e->next = *link;
  *link = e;
}

// Unlinks the head event (the queue must not be empty).
EventRec* takeHead(void) {
  EventRec* e = sHead;
  sHead = e->next;
  e->next = nullptr;
  if (!sHead) {
    clearRuns();
  } else if (!sRunsLost && sRuns[0].last == e) {
    --sRunCount;
    for (int j = 0; j < sRunCount; ++j) sRuns[j] = sRuns[j + 1];
  }
  return e;
}

int32_t post(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2,
             FourCC aheadClass, bool sync) {
  auto* e = static_cast<EventRec*>(AllocSafe(1, sizeof(EventRec)));
  e->classCode = classCode;
  e->message = message;
  e->param1 = param1;
  e->param2 = param2;
  e->priority = evtClassPriority(aheadClass ? aheadClass : classCode);
  e->sequence = int32_t(sPostCounter++);
  e->sync = sync ? 1 : 0;
  e->next = nullptr;
  insert(e, aheadClass != 0);
  return e->sequence;
}

bool syncQueued(int32_t sequence) {
  for (const EventRec* e = sHead; e; e = e->next)
    if (e->sync && e->sequence == sequence) return true;
  return false;
}

// evtDispatch's work; true when the event delivered was synchronous.
bool dispatchHead(void) {
  if (!sHead) return false;
  EventRec* e = takeHead();
  TakenEvent taken{e};
  if (!(evtMessageClass(e->message) & EVT_MSG_IDLE)) ++sActivity;
  int r = EVT_NOT_MINE;
  for (EventClass* c = sClasses; c; c = c->next) {
    r = c->handler ? latch(deliver([&] { return c->handler(e); })) : EVT_NOT_MINE;
    evtState = r;
    if (r != EVT_NOT_MINE || sEnding) break;
  }
  if (e->sync && r == EVT_DONE) evtState = EVT_STOP;
  return e->sync != 0;
}

// The requests of one pass: a nested pass (a send inside the idle work)
// keeps its own and leaves those of the pass around it as they were.
struct WakeScope {
  WakeRequest outer = sWake;
  WakeScope() { sWake = {false, 0}; }
  ~WakeScope() { sWake = outer; }
  WakeScope(const WakeScope&) = delete;
  WakeScope& operator=(const WakeScope&) = delete;
};

// Sleeps until input arrives or the earliest unit asked for in this pass,
// within one unit and EVT_WAIT_MAX units of the pass's start.
void waitForInput(void) {
  int32_t wait = EVT_WAIT_MAX;
  if (sWake.asked) {
    const int32_t asked = int32_t(uint32_t(sWake.when) - uint32_t(evtNow));
    wait = asked < 1 ? 1 : asked < EVT_WAIT_MAX ? asked : EVT_WAIT_MAX;
  }
  shellOps()->events.waitInput(int32_t(uint32_t(evtNow) + uint32_t(wait)));
}

// A 2 puts the manager in the error state for the hook, whose answer becomes
// the pass's result.
int runErrorHook(void) {
  evtState = EVT_ERROR;
  return sErrorHook ? latch(deliver(sErrorHook)) : EVT_ERROR;
}

// One pass of evtStep; true when it ends the stepping. droppedAtEntry is
// sSyncDropped when the step began.
bool stepPass(uint32_t droppedAtEntry) {
  WakeScope wake;
  evtNow = devClock();
  // Ctrl+C and the like: the quit is asked for here, on the loop's own
  // frames, and takes the queue's normal way to the top level.
  if (sMainLoop && !sEnding) applCheckSignal();
  bool syncDone = false, polled = false, handled = false;
  int r;
  if (sHead) {
    syncDone = dispatchHead();
    r = evtState;
  } else if (scriptsWaiting()) {
    r = EVT_STOP;
  } else {
    polled = true;
    handled = shellOps()->events.pollOne();
    if (handled) ++sActivity;
    r = evtState;
  }
  // evtState is public: whoever wrote a 3 or 4 into it gets it latched.
  r = latch(r);
  // Decided before the hooks run, as they may change the result.
  bool ends = r == EVT_STOP || isEnd(r);
  if (r == EVT_ERROR) r = runErrorHook();
  if (sIdleHook && !sEnding && !sHead && !scriptsWaiting()) {
    evtState = r;
    int interrupted = deliver([] {
      sIdleHook();
      return EVT_DONE;
    });
    r = interrupted == EVT_ERROR ? runErrorHook() : latch(evtState);
  }
  // A synchronous event that was answered, failed, or was dropped by a
  // flush (here or in a nested step) releases its sender: the step ends as
  // idle, the state a finished send leaves.
  bool released = syncDone || sSyncDropped != droppedAtEntry;
  if (released && !isEnd(r)) r = EVT_STOP;
  ends = ends || released || sEnding;
  evtState = r;
  if (!ends && polled && !handled && r != EVT_STOP && !sHead && !scriptsWaiting())
    waitForInput();
  return ends;
}

// What the top level does with a latched end. The fatal end stays latched
// while Emergency_exit runs: its message box pumps the shell's messages, and
// input or a quit that arrives there must neither reach the tools nor turn
// the end into a quit. The box's nested steps count as nested, so they only
// return the 3. Only a test's exit hook comes back (by throwing); that run
// is over, and the next one starts afresh.
void finishProgram(int r) {
  if (r == EVT_QUIT) {
    evtShutdown();
  } else if (r == EVT_FATAL) {
    Nest finishing(sDeliverDepth);
    try {
      Emergency_exit(eventerror, kFatalLine, "eventmgr");
    } catch (...) {
      sEnding = 0;
      throw;
    }
  }
}

// Steps until the synchronous event of this sequence number has left the
// queue; false when the program began to end meanwhile.
bool stepUntilGone(int32_t sequence) {
  do {
    evtStep();
    if (ending()) return false;
  } while (syncQueued(sequence));
  return true;
}

// The main loop's turn at the script queue while the manager is idle.
void runScripts(void) {
  if (scriptQueueHasItems()) ++sActivity;
  int report = deliver([] { return scriptRunQueue(); });
  if (report != 0 && !ending() && gWindow)
    deliver([] {
      alrtShowError();
      return 0;
    });
  latch(evtState);
  if (evtState == EVT_STOP) evtState = EVT_DONE;
}

}  // namespace

// ---- Classes ---------------------------------------------------------------

void evtRegisterClass(FourCC classCode, EventHandler handler, int32_t priority) {
  auto* c = static_cast<EventClass*>(AllocSafe(1, sizeof(EventClass)));
  c->classCode = classCode;
  c->priority = priority;
  c->handler = handler;
  c->next = nullptr;
  if (sLastClass) sLastClass->next = c;
  else sClasses = c;
  sLastClass = c;
}

int32_t evtClassPriority(FourCC classCode) {
  for (const EventClass* c = sClasses; c; c = c->next)
    if (c->classCode == classCode) return c->priority;
  return EVT_UNKNOWN_PRIORITY;
}

int evtAcceptAll(EventRec*) { return EVT_DONE; }

// ---- Posting ---------------------------------------------------------------

int32_t evtPost(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2) {
  return post(classCode, message, param1, param2, 0, false);
}

int32_t evtPostAhead(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2,
                     FourCC priorityClass) {
  return post(classCode, message, param1, param2, priorityClass, false);
}

int32_t evtPostSync(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2) {
  return post(classCode, message, param1, param2, 0, true);
}

int32_t evtPostMsg(FourCC classCode, FourCC message) {
  return post(classCode, message, 0, 0, 0, false);
}

void evtSend(FourCC classCode, FourCC message, intptr_t param1, intptr_t param2) {
  if (ending()) return;
  if (!stepUntilGone(evtPostSync(classCode, message, param1, param2))) return;
  stepUntilGone(evtPostSync(EVT_SYST, EVM_TEMP, 0, 0));
}

int evtSendInput(FourCC code, intptr_t port) {
  if (!sInputHook) return 0;
  // After a quit or a fatal error nothing may reach the tools any more.
  if (sEnding) return sEnding;
  ++sActivity;
  int r = latch(deliver([&] { return sInputHook(code, port); }));
  evtState = r;
  return r;
}

// ---- Hooks -----------------------------------------------------------------

void evtSetInputHook(EvtInputHook fn) { sInputHook = fn; }
void evtSetErrorHook(EvtErrorHook fn) { sErrorHook = fn; }
void evtSetIdleHook(EvtIdleHook fn) { sIdleHook = fn; }

// ---- The input state ---------------------------------------------------------

void evtSetInputState(const EvtInputState* state) { sInput = state ? *state : EvtInputState{}; }

const EvtInputState* evtInputState(void) { return &sInput; }

// ---- Waiting -------------------------------------------------------------------

void evtWakeAt(int32_t when) {
  if (!sWake.asked || int32_t(uint32_t(when) - uint32_t(sWake.when)) < 0) sWake = {true, when};
}

uint32_t evtActivity(void) { return sActivity; }

// ---- The queue -------------------------------------------------------------

bool evtFindEvent(EventPredicate pred, void* data) {
  if (!pred) return false;
  for (const EventRec* e = sHead; e; e = e->next)
    if (pred(e, data)) return true;
  return false;
}

bool evtIsPending(FourCC classCode, FourCC message) {
  for (const EventRec* e = sHead; e; e = e->next)
    if (e->classCode == classCode && e->message == message) return true;
  return false;
}

void evtFlushQueue(void) {
  bool droppedSync = false;
  EventRec* e = sHead;
  sHead = nullptr;
  clearRuns();
  while (e) {
    EventRec* next = e->next;
    droppedSync = droppedSync || e->sync;
    FreeSafe(e);
    e = next;
  }
  if (droppedSync) ++sSyncDropped;
}

void evtDispatch(void) { dispatchHead(); }

// ---- Stepping and the main loop ---------------------------------------------

int evtStep(void) {
  if (!sEnding) {
    Nest nest(sStepDepth);
    const uint32_t dropped = sSyncDropped;
    while (!stepPass(dropped)) {
    }
  }
  int r = sEnding ? sEnding : evtState;
  if (sEnding && atTopLevel()) finishProgram(r);
  return r;
}

void evtShutdown(void) {
  if (!atTopLevel()) {
    // Something up the stack is still walking the queue or the classes.
    evtState = latch(EVT_QUIT);
    return;
  }
  evtFlushQueue();
  for (EventClass* c = sClasses; c;) {
    EventClass* next = c->next;
    FreeSafe(c);
    c = next;
  }
  sClasses = sLastClass = nullptr;
  scriptQueueFlush();
  sEnding = 0;
}

int evtMainLoop(int argc, char** argv) {
  if (sMainLoop) return EVT_FATAL;  // the application main runs once at a time
  evtState = EVT_DONE;
  sEnding = 0;
  evtRegisterClass(EVT_APPL, applHandleEvent, 1);
  evtRegisterClass(EVT_WIND, windHandleEvent, 1);
  evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
  evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
  evtPost(EVT_APPL, EVM_OPEN, argc, reinterpret_cast<intptr_t>(argv));
  sMainLoop = true;
  while (!ending()) {
    if (evtState == EVT_STOP) runScripts();
    else evtStep();
  }
  sMainLoop = false;
  int r = latch(evtState);
  finishProgram(r);
  return r;
}

// ---- Message classes ---------------------------------------------------------

int evtMessageClass(FourCC code) {
  switch (code) {
    case 0:
    case EVM_MDLG:
    case EVM_POPU:
      return EVT_MSG_ANSWER;
    case EVT_MSHI:
    case EVT_LBTN:
    case EVT_LREA:
    case EVT_LAZY:
    case EVT_LDBL:
    case EVT_RBTN:
    case EVT_MMOV:
      return EVT_MSG_MOUSE;
    case EVT_KEYD:
    case EVM_MESG:
      return EVT_MSG_KEY;
    case EVM_LOOP:
    case EVM_HELP:
      return EVT_MSG_IDLE;
    default:
      // 'OPEN' 'EXIT' 'CALL' 'RTRN' 'EDLG' 'ESHR' 'ESTP' 'PRST' 'PRDO'
      // 'PREN' 'temp' 'UPDT' 'RESW' 'CLOW' 'NEWW' 'CHGW' 'QUIT' 'RFRH'
      // 'RBEH' 'INWD', and every code the table does not name.
      return EVT_MSG_STRUCTURAL;
  }
}
