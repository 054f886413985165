// eventmgr.h -- the event manager: the one loop of the program's single
// thread.
//
// All work is either an event taken from one prioritised queue and offered to
// the registered handler classes in registration order, or a user event
// handed straight to the input hook. Start-up steps, window management, tool
// calls and returns, dialog hits, redraws and timers all travel as events.
//
// This header holds the queue's records; the manager's functions join them.
#ifndef CORE_EVENTMGR_H
#define CORE_EVENTMGR_H

#include <cstdint>

#include "geomkern/gk_types.h"

// The four handler classes of the program, offered every event in this order.
constexpr FourCC EVT_APPL = gkFourCC("APPL");  // application manager
constexpr FourCC EVT_WIND = gkFourCC("WIND");  // window manager
constexpr FourCC EVT_CTXT = gkFourCC("CTXT");  // context manager (tool calls)
constexpr FourCC EVT_SYST = gkFourCC("SYST");  // accepts whatever is left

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

#endif
