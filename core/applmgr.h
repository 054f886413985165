// applmgr.h -- the application manager: handler of the 'APPL' events and of
// the 'SYST' messages that concern the whole program.
//
// It builds the application record, installs the context manager's hooks,
// hands the program's function tables to the kernel and the interface
// library, reads the command line, posts the start-up chain and frees
// everything at quit.
//
// This header holds the application record; the manager's functions join it.
#ifndef CORE_APPLMGR_H
#define CORE_APPLMGR_H

#include <cstdint>

#include "core/bindings.h"

struct WindowRec;
struct Widget;
struct Tcl_HashTable;

// Document windows open at once, at most.
constexpr int APPL_MAX_WINDOWS = 8;

// The application record behind the kernel's global gOrlun, from
// ('APPL','OPEN') to quit.
struct ApplRecord {
  uint8_t optP;               // 1 after the option "-P"; read by nothing
  int32_t optT;               // the integer given with "-T"; read by nothing
  char programName[44];       // the first command-line argument, cut to fit
  int32_t windowCount;        // open document windows
  WindowRec* windows[APPL_MAX_WINDOWS];  // the document windows by slot
  KeyBindingTable bindings;   // the global key bindings
  uint8_t closeAll;           // set: the next user event queues "bye -all"
  // The tool registry's tables, keyed by tool name. Held by pointer so that
  // this header needs no Tcl header (the Win32 shell includes it).
  Tcl_HashTable* tools;       // ordinary tools, preference panels, print drivers
  Tcl_HashTable* ioTools;     // import and export tools
  Tcl_HashTable* grabTools;   // grab plug-ins
  Widget** widgets;           // the global widgets (null-terminated array)
};

#endif
