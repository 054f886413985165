// appl_mgr.cpp -- the application manager's handler: opening, the steps of
// the start-up chain, widget-bar repaints and quit.
//
// Each start-up step is one entry of a table from message code to the
// function that does it; the steps owned by modules built on the core call
// them by name (core/above/), so the chain runs whatever is built so far.
#include "core/applmgr.h"

#include <tcl.h>

#include <csignal>
#include <cstring>

#include "core/alerts.h"
#include "core/appl_priv.h"
#include "core/above/anim.h"
#include "core/above/catalog.h"
#include "core/above/dialogs.h"
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/above/menus.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/progress.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"

namespace {

// The signals that ask the program to quit, by name: Ctrl+C in a terminal
// and the polite end of a session. The crash signals are Wine's own; their
// faults reach Emergency_exit through the shell's exception filter.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
constexpr int kQuitSignalCount = int(sizeof kQuitSignals / sizeof kQuitSignals[0]);

// The handlers that were in place before 'SIGn', given back at quit so that
// a late signal never reaches freed records.
using SignalFn = void (*)(int);
SignalFn sPrevHandlers[kQuitSignalCount] = {};
bool sSignalInstalled = false;
// The signal received and not yet acted on (0: none). Written only by the
// handler, read and cleared by the loop.
volatile std::sig_atomic_t sSignalled = 0;
// The quit was asked for once already: a second signal does not ask again.
bool sQuitAsked = false;
// A quit found windows open and had the close tool close them first.
bool sQuitClosing = false;

// Widget kinds drawn on the view itself (corner buttons, hot rectangles,
// help-line key pictures); the others live in palettes.
constexpr int32_t kViewWidgetKinds = 0x86;

// ---- Steps ----------------------------------------------------------------

int stepSignals(void) {
  if (!sSignalInstalled) {
    for (int i = 0; i < kQuitSignalCount; ++i) {
      SignalFn prev = std::signal(kQuitSignals[i], applOnSignal);
      sPrevHandlers[i] = prev == SIG_ERR ? SIG_DFL : prev;
    }
    sSignalInstalled = true;
    sQuitAsked = false;
    sQuitClosing = false;
  }
  return EVT_DONE;
}

int stepNothing(void) { return EVT_DONE; }

int stepPrefs(void) { return prefsLoad(); }

// A catalogue that cannot be found answers "" for its messages; the program
// still runs.
int stepMessages(void) {
  msgSetLanguage(gPrefsPtr ? gPrefsPtr->language : MSG_LANG_US);
  msgMgr_Init();
  // What the data folder and the preferences could not say before the
  // catalogues were there, now in the user's language.
  applShowDataFolderNote();
  prefsShowLoadNote();
  return EVT_DONE;
}

int stepMenus(void) { return menuBuild(0); }
int stepDevice(void) { return devInit(); }
int stepPalettes(void) {
  ctxtCursorWord = CTXT_CURSOR_TOOL | CTXT_CURSOR_HIDDEN;
  return shellOps()->palettes.create();
}
int stepInteract(void) { return scriptLoadInteract(); }
int stepDialogs(void) { return ndlgOpenDialogManager(); }

int stepHelpBar(void) {
  helpInitControlBar();
  return EVT_DONE;
}

int stepSplashOpen(void) {
  applShowSplash(1);
  return EVT_DONE;
}

int stepSplashClose(void) {
  applShowSplash(0);
  return EVT_DONE;
}

struct Step {
  FourCC code;
  int (*run)(void);
};

// The start-up chain, in the order it is posted.
const Step kSteps[] = {
    {EVM_SIGN, stepSignals},       {EVM_PATH, stepNothing},
    {EVM_IFIL, stepNothing},       {EVM_IPRF, stepPrefs},
    {EVM_IMSG, stepMessages},      {EVM_IMEN, stepMenus},
    {EVM_OABO, stepSplashOpen},    {EVM_IGRF, stepDevice},
    {EVM_IDEV, stepPalettes},      {EVM_IBMP, applLoadIcons},
    {EVM_ICUR, applLoadCursors},   {EVM_ITOO, applRegisterTools},
    {EVM_IIOF, applRegisterIOTools}, {EVM_IEXT, applLoadScriptTools},
    {EVM_ITCL, applInitTcl},       {EVM_INTR, stepInteract},
    {EVM_IWID, applInitWidgets},   {EVM_IDLG, stepDialogs},
    {EVM_IHLP, stepHelpBar},       {EVM_CABO, stepSplashClose},
};

const Step* findStep(FourCC code) {
  for (const Step& s : kSteps)
    if (s.code == code) return &s;
  return nullptr;
}

// ---- Quit ------------------------------------------------------------------------------

bool windowsOpen(void) { return gOrlun && gOrlun->windowCount > 0; }

// Launches the close tool for every window and then the program ("bye
// -all"); false when the tool is not registered. The option travels in the
// launch itself: a quit asked for while a window is being made, before its
// main tool runs, has no running context to compose it in, and a running
// tool's command text is not the quit's to take.
bool launchCloseAll(void) {
  const char* bye = gToolNames[UI_SLOT_BYE];
  if (!bye || extFindToolId(bye) < 0) return false;
  char* options = nullptr;
  const bool composed = protoAppendValue(&options, "all", PROTO_FLAG, nullptr);
  if (composed) protoLaunchText(bye, options);
  Free(options);
  return composed;
}

// ('SYST','QUIT'). A quit asked for before a window that was being made was
// open (Ctrl+C during start-up, a quit message from the system) finds it
// open: the close tool closes it first, as for every quit. Once only, so
// that a window that does not close cannot hold the program.
int quitOrCloseFirst(void) {
  if (!sQuitClosing && windowsOpen() && launchCloseAll()) {
    sQuitClosing = true;
    return EVT_DONE;
  }
  return applQuit();
}

// ---- 'APPL' and 'SYST' messages ------------------------------------------------

// ('SYST','INWD', kinds): repaints the widget bars whose kinds are pending.
int repaintWidgets(int32_t kinds) {
  if (evtIsPending(EVT_SYST, EVM_INWD)) return EVT_DONE;  // that one will do
  WindowRec* w = gWindow;
  if (!w || !(w->pendingWidgetKinds & kinds)) return EVT_DONE;
  if (w->inPaint) {
    evtPost(EVT_SYST, EVM_INWD, kinds, 0);
    return EVT_DONE;
  }
  w->pendingWidgetKinds &= ~kinds;
  ToolContext* c = gTargetContext ? gTargetContext : gTopContext;
  if (c && (kinds & kViewWidgetKinds)) widgetDrawContext(c, kinds & kViewWidgetKinds);
  shellOps()->palettes.invalidate(kinds);
  return EVT_DONE;
}

int handleAppl(EventRec* e) {
  switch (e->message) {
    case EVM_OPEN:
      return applOpen(int(e->param1), reinterpret_cast<char**>(e->param2));
    case EVM_ARGS:
      return applOpenArgument(reinterpret_cast<char*>(e->param2));
    case EVM_EGRB:
      ctxtCloseGrab(int32_t(e->param1));
      return EVT_DONE;
  }
  const Step* s = findStep(e->message);
  return s ? s->run() : EVT_NOT_MINE;
}

int handleSyst(EventRec* e) {
  switch (e->message) {
    case EVM_QUIT:
      return quitOrCloseFirst();
    case EVM_INWD:
      return repaintWidgets(int32_t(e->param1));
    case EVM_TEMP:
      return EVT_DONE;
  }
  return EVT_NOT_MINE;
}

// ---- Opening ------------------------------------------------------------------------

void copyProgramName(const char* name) {
  char* out = gOrlun->programName;
  const size_t room = sizeof gOrlun->programName - 1;
  size_t n = name ? std::strlen(name) : 0;
  if (n > room) {
    n = room;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;  // UTF-8
  }
  if (n) std::memcpy(out, name, n);
  out[n] = 0;
}

void installContextHooks(void) {
  evtSetInputHook(ctxtDispatchInput);
  evtSetErrorHook(ctxtOnError);
  evtSetIdleHook(ctxtOnIdle);
}

// Adds one name -> function entry to a handshake table.
template <class Fn>
void putFunction(Tcl_HashTable* table, const char* name, Fn* fn) {
  int isNew = 0;
  Tcl_HashEntry* e = Tcl_CreateHashEntry(table, name, &isNew);
  Tcl_SetHashValue(e, reinterpret_cast<ClientData>(fn));
}

// The kernel's program functions, in their order in GkProgramHooks: every one
// must have been taken from the table.
const char* const kKernelImports[] = {"InitWait",       "DoWait",         "CloseWait",
                                      "AnimDeleteAllAnimStamp",           "alrtAlert",
                                      "Emergency_exit", "dataInvalScene", "extFindToolById"};
constexpr int kKernelImportCount = int(sizeof kKernelImports / sizeof kKernelImports[0]);
static_assert(sizeof(GkProgramHooks) == kKernelImportCount * sizeof(void (*)(void)),
              "every member of GkProgramHooks is a function named in kKernelImports");

// The progress indicator in the kernel's calling shapes.
void kernelInitWait(int32_t messageId, int determinate, int32_t total, int noAbort) {
  InitWait(messageId, determinate != 0, total, noAbort != 0);
}
int kernelDoWait(int32_t value) { return DoWait(value) ? 1 : 0; }

}  // namespace

// ---- Public ---------------------------------------------------------------------------

void applPostStartChain(void) {
  for (const Step& s : kSteps) evtPostMsg(EVT_APPL, s.code);
}

int applHandleEvent(EventRec* event) {
  if (!event) return EVT_NOT_MINE;
  if (event->classCode == EVT_APPL) return handleAppl(event);
  if (event->classCode == EVT_SYST) return handleSyst(event);
  return EVT_NOT_MINE;
}

int applOpen(int argc, char** argv) {
  if (gOrlun) return EVT_DONE;
  gOrlun = static_cast<ApplRecord*>(AllocSafe(1, sizeof(ApplRecord)));
  if (!gPrefsPtr) gPrefsPtr = static_cast<PrefsRecord*>(AllocSafe(1, sizeof(PrefsRecord)));
  copyProgramName(argc > 0 && argv ? argv[0] : "");
  bindInitTable(&gOrlun->bindings);
  installContextHooks();
  applExportTable();
  applMakeToolsImport();
  return applParseCommandLine(argc, argv);
}

void applExportTable(void) {
  Tcl_HashTable table;
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
  putFunction(&table, "InitWait", &kernelInitWait);
  putFunction(&table, "DoWait", &kernelDoWait);
  putFunction(&table, "CloseWait", &CloseWait);
  putFunction(&table, "AnimDeleteAllAnimStamp", &AnimDeleteAllAnimStamp);
  putFunction(&table, "alrtAlert", &alrtAlert);
  putFunction(&table, "Emergency_exit", &Emergency_exit);
  putFunction(&table, "dataInvalScene", &dataInvalScene);
  putFunction(&table, "extFindToolById", &extFindToolById);
  OrlunImport(&table);
  Tcl_DeleteHashTable(&table);
  shellCheckTable("the kernel's program functions (OrlunImport)", &gkProgram, kKernelImportCount,
                  kKernelImports);
}

void applShowSplash(int mode) {
  if (mode) shellOps()->openSplash();
  else shellOps()->closeSplash();
}

void applOnSignal(int sig) {
  // A signal may arrive while the thread is anywhere inside the runtime, so
  // the handler only records it; the loop acts at its next pass. The default
  // action is put back (sigaction is safe here), so that a second signal
  // ends a program whose quit is stuck.
  sSignalled = sig;
  std::signal(sig, SIG_DFL);
}

bool applCheckSignal(void) {
  if (!sSignalled) return false;
  sSignalled = 0;
  if (sQuitAsked) return false;
  sQuitAsked = true;
  applRequestQuit();
  return true;
}

bool applSignalPending(void) { return sSignalled != 0; }

void applRequestQuit(void) {
  if (windowsOpen() && launchCloseAll()) return;
  evtPostMsg(EVT_SYST, EVM_QUIT);
}

void applFreeWidgets(void) {
  if (!gOrlun || !gOrlun->widgets) return;
  for (Widget** w = gOrlun->widgets; *w; ++w) widgetFree(*w);
  arrayFreeArray(gOrlun->widgets);
  gOrlun->widgets = nullptr;
}

int applQuit(void) {
  if (sSignalInstalled) {
    for (int i = 0; i < kQuitSignalCount; ++i) std::signal(kQuitSignals[i], sPrevHandlers[i]);
    sSignalInstalled = false;
  }
  sSignalled = 0;
  sQuitClosing = false;
  if (gOrlun) {
    applFreeWidgets();
    // Running grab plug-ins are stopped before the records they use go.
    while (gNumGrabTools > 0) ctxtCloseGrab(gGrabTools[0].id);
    bindFreeTable(&gOrlun->bindings);
    applFreePictures();
    extFreeTables();
  }
  scriptFreeInteract();
  menuDestroy(0);
  catFlushTmpDir();
  msgFreeMessages();
  helpFreeItems();
  tmpFlush();
  gkRunTrash();  // the quit list, temporary files included
  FreeSafe(gOrlun);
  gOrlun = nullptr;
  prefsFree();
  return EVT_QUIT;
}
