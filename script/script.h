// script.h -- the script layer: Tcl interpreters with the program's commands,
// the queue of scripts that run when the program is idle, and the commands
// named after the tools.
//
// One main interpreter, made at start-up, runs what the user triggers as a
// script (menus, palettes, key bindings, macros, "init.tcl"). Those scripts
// are not run where they are triggered: they are queued and run by
// scriptRunQueue when the event manager is idle. Other interpreters (scripted
// tools, per-window library scripts) get the same commands.
//
// Every registered tool's name is a command: in the main interpreter it
// launches the tool and steps the event loop until that tool ends, so the
// tool's result text becomes the command's result. Each such command waits
// under a number of its own; the launch carries it, the context keeps it, and
// the tool's return (or abort) comes back through the queue to that wait
// alone, so nested waits never take each other's answers.
//
// Interruptions: every command procedure runs under garbyBoundary (an
// interruption never unwinds through Tcl's C frames); scriptEval raises it
// again once Tcl_Eval is back, and scriptRunQueue counts it as the failure of
// the script that raised it.
#ifndef SCRIPT_SCRIPT_H
#define SCRIPT_SCRIPT_H

#include <tcl.h>

#include <cstdint>

#include "core/above/script.h"  // what the core calls of this layer
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_types.h"

struct ToolMessage;

// ---- The queue ----------------------------------------------------------------

// Kinds of ScriptItem.
enum {
  SCRIPT_ITEM_MACRO = 2,    // source a macro file: data is the path
  SCRIPT_ITEM_COMMAND = 3,  // evaluate a command: data is its text
  SCRIPT_ITEM_RETURN = 4,   // a tool's end for a waiting command: data is a
                            // ToolMessage whose fromScript is the wait number
  SCRIPT_ITEM_RESUME = 5,   // ends the wait of .passevent: no data
  SCRIPT_ITEM_HELP = 6,     // source a help script: data is the path
};

// One queued script. Items and their data are blocks of AllocSafe, owned by
// the queue.
struct ScriptItem {
  int32_t kind;
  void* data;
  ScriptItem* next;  // the next newer item
};

// scriptQueueMacro, scriptQueueHelp, scriptQueueCommand and
// scriptQueueReturn are in core/above/script.h.
// A resume goes ahead of every queued item: the next run of the queue
// reports it (5) before it runs any script.
void scriptQueueResume(void);

// Pushes a heap copy of the item (its data moves to the queue) as the newest.
void scriptQueuePush(const ScriptItem* item);
// Takes the oldest item off the queue (the caller frees it and its data with
// FreeSafe), or null.
ScriptItem* scriptQueuePop(void);

// ---- Waits of tool-name commands --------------------------------------------------

// One command waiting for its tool, a record on that command's stack.
struct ScriptWait {
  int32_t number;       // what the launch's fromScript carries, > 0
  ToolMessage* answer;  // the tool's end once it came (a block of AllocSafe)
  ScriptWait* outer;    // the wait this one runs inside, or null
};

// Opens a wait under a fresh number (never 0, never one in use); the caller
// must end it. Ends it: its answer, if any, is the caller's to free.
void scriptWaitBegin(ScriptWait* wait);
void scriptWaitEnd(ScriptWait* wait);

// ---- Interpreters ---------------------------------------------------------------

// scriptNewInterp (declared with scriptMainInterp in core/above/script.h)
// makes an interpreter with the program's 27 commands, one command per tool
// registered now (but sub-tools, and names that already are commands), Tcl's
// "exit" and "vwait" hidden, the variables PI, HELPWD, ORLUNWD, PLUGINSWD and
// MACROSWD; the macros folder is left current. Tcl's library is loaded when
// it can be found. When a document window is open, the main interpreter's
// CATWD is refreshed. Null when Tcl cannot make an interpreter.

// Sets CATWD in the interpreter: the path of the current window's catalogue
// address, or the window's folder. Nothing without a window.
void scriptSetCatWD(Tcl_Interp* interp);

// Makes a folder current (restore is one of the kernel's dirRestore...WD),
// both for the kernel and for Tcl's relative file names.
void scriptEnterFolder(void (*restore)(void));

// Tcl_Eval, then an interruption that a command recorded is raised again:
// for scripts evaluated inside a tool callback, whose guard then aborts the
// tool.
int scriptEval(Tcl_Interp* interp, const char* script);

// Sources a file read as UTF-8, whatever the locale.
int scriptEvalFile(Tcl_Interp* interp, const char* path);

// The shape of every command procedure: runs proc under garbyBoundary; an
// interruption escaping it becomes TCL_ERROR with the interruption's text
// as the result, and stays pending for whoever called Tcl.
template <Tcl_CmdProc* Proc>
int scriptGuarded(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  int result = TCL_ERROR;
  if (garbyBoundary([&] { result = Proc(data, interp, argc, argv); })) return result;
  Tcl_SetResult(interp, eventerror, TCL_VOLATILE);
  return TCL_ERROR;
}

// ---- Posting from commands ---------------------------------------------------------

// Posts an event on behalf of a command: from the main interpreter it is sent
// (evtSend: handled, with what was queued before it, when this returns); from
// another interpreter only posted. Returns 0.
int scriptSend(Tcl_Interp* interp, FourCC classCode, FourCC message, intptr_t param1,
               intptr_t param2);
int scriptSendMsg(Tcl_Interp* interp, FourCC classCode, FourCC message);

// ---- Tool commands ---------------------------------------------------------------

// The command of every tool name (words: the name, then its options). From
// the main interpreter it launches the tool and waits for its end: the
// result is the tool's result text; an aborted tool, no document window or
// a failure of the queue give "error in macro:" and the name. From another
// interpreter it calls the tool as a sub-tool of the running one and returns
// at once.
int applToolCommand(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// .background tool [options...]: launches the tool without waiting for it.
int scriptBackgroundCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
