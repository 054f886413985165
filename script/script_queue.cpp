// script_queue.cpp -- the queue of scripts run when the program is idle, and
// the waits of tool-name commands that its returns are handed to.
//
// The queue is a list from the oldest item to the newest, each item linking
// to the next newer one: pushing and taking are both immediate.
#include <cstring>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "script/script.h"
#include "script/script_macro.h"

namespace {

ScriptItem* sOldest = nullptr;
ScriptItem* sNewest = nullptr;

ScriptWait* sInnermost = nullptr;  // the waits open now, innermost first
int32_t sLastNumber = 0;

char* copyText(const char* text) {
  const size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(copy, text, n);
  return copy;
}

void queue(int32_t kind, void* data) {
  ScriptItem item{kind, data, nullptr};
  scriptQueuePush(&item);
}

ScriptWait* findWait(int32_t number) {
  for (ScriptWait* w = sInnermost; w; w = w->outer)
    if (w->number == number) return w;
  return nullptr;
}

// Gives a tool's end to the command waiting for it; true when one waits (the
// message is then its), false when none does (the caller frees it).
bool handOver(ToolMessage* message) {
  ScriptWait* w = message ? findWait(message->fromScript) : nullptr;
  if (!w) return false;
  FreeSafe(w->answer);  // a tool answers once; a second answer replaces it
  w->answer = message;
  return true;
}

void freeItem(ScriptItem* item) {
  FreeSafe(item->data);
  FreeSafe(item);
}

// Runs a script item (kinds 2, 3 and 6) in the main interpreter; false when
// it failed, its message then being the kernel's error text.
bool runScript(const ScriptItem* item) {
  Tcl_Interp* interp = scriptMainInterp;
  if (!interp) return true;  // before start-up made it, nothing can run
  if (gWindow) scriptSetCatWD(interp);
  scriptEnterFolder(item->kind == SCRIPT_ITEM_HELP ? dirRestoreHelpWD : dirRestoreMacrosWD);
  const char* text = static_cast<const char*>(item->data);
  Tcl_Preserve(interp);
  const int r = item->kind == SCRIPT_ITEM_COMMAND ? Tcl_Eval(interp, text) : scriptEvalFile(interp, text);
  // An interruption of one of its commands is this script's failure; it
  // goes no further than the queue.
  const bool interrupted = garbyTakePending();
  const bool failed = r == TCL_ERROR || interrupted;
  if (failed) errSetStrError(interrupted && r != TCL_ERROR ? eventerror : Tcl_GetStringResult(interp));
  Tcl_Release(interp);
  return !failed;
}

}  // namespace

// ---- Queueing ---------------------------------------------------------------------

void scriptQueuePush(const ScriptItem* item) {
  auto* copy = static_cast<ScriptItem*>(AllocSafe(1, sizeof(ScriptItem)));
  copy->kind = item->kind;
  copy->data = item->data;
  copy->next = nullptr;
  if (sNewest) sNewest->next = copy;
  else sOldest = copy;
  sNewest = copy;
}

ScriptItem* scriptQueuePop(void) {
  ScriptItem* item = sOldest;
  if (!item) return nullptr;
  sOldest = item->next;
  if (!sOldest) sNewest = nullptr;
  item->next = nullptr;
  return item;
}

bool scriptQueueHasItems(void) { return sOldest != nullptr; }

void scriptQueueMacro(const char* path) {
  if (path) queue(SCRIPT_ITEM_MACRO, copyText(path));
}

void scriptQueueHelp(const char* path) {
  if (path) queue(SCRIPT_ITEM_HELP, copyText(path));
}

void scriptQueueCommand(const char* command) {
  if (!command) return;
  queue(SCRIPT_ITEM_COMMAND, copyText(command));
  scriptJournalCommand(command);
}

// Ahead of every queued script: the wait it ends returns before scripts
// queued meanwhile run, so they run in the caller's wait, with its filter.
void scriptQueueResume(void) {
  auto* item = static_cast<ScriptItem*>(AllocSafe(1, sizeof(ScriptItem)));
  item->kind = SCRIPT_ITEM_RESUME;
  item->data = nullptr;
  item->next = sOldest;
  sOldest = item;
  if (!sNewest) sNewest = item;
}

void scriptQueueReturn(const ToolMessage* message) {
  ToolMessage* copy = protoCopyMessage(message);
  if (copy) queue(SCRIPT_ITEM_RETURN, copy);
}

void scriptQueueFlush(void) {
  while (ScriptItem* item = scriptQueuePop()) {
    if (item->kind == SCRIPT_ITEM_RETURN && handOver(static_cast<ToolMessage*>(item->data)))
      item->data = nullptr;
    freeItem(item);
  }
}

// ---- Waits ----------------------------------------------------------------------------

void scriptWaitBegin(ScriptWait* wait) {
  do {
    sLastNumber = sLastNumber == INT32_MAX ? 1 : sLastNumber + 1;
  } while (findWait(sLastNumber));
  wait->number = sLastNumber;
  wait->answer = nullptr;
  wait->outer = sInnermost;
  sInnermost = wait;
}

void scriptWaitEnd(ScriptWait* wait) {
  for (ScriptWait** link = &sInnermost; *link; link = &(*link)->outer) {
    if (*link == wait) {
      *link = wait->outer;
      break;
    }
  }
  wait->outer = nullptr;
}

// ---- Running ----------------------------------------------------------------------------

int scriptRunQueue(void) {
  if (evtState != EVT_STOP) {
    scriptQueueFlush();
    return 1;
  }
  if (gOrlun && gOrlun->closeAll) {
    scriptQueueFlush();
    return 0;
  }
  while (ScriptItem* item = scriptQueuePop()) {
    switch (item->kind) {
      case SCRIPT_ITEM_RETURN: {
        const bool taken = handOver(static_cast<ToolMessage*>(item->data));
        if (taken) item->data = nullptr;
        freeItem(item);
        if (taken) return 4;
        continue;  // its command no longer waits
      }
      case SCRIPT_ITEM_RESUME:
        freeItem(item);
        return 5;
      case SCRIPT_ITEM_MACRO:
      case SCRIPT_ITEM_COMMAND:
      case SCRIPT_ITEM_HELP: {
        // The item leaves the queue before it runs: what it queues goes
        // behind the rest.
        const bool ok = runScript(item);
        freeItem(item);
        if (!ok) {
          scriptQueueFlush();
          return 1;
        }
        continue;
      }
      default:
        freeItem(item);
        continue;
    }
  }
  return 0;
}
