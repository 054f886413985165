// script_orlun.cpp -- .orlun: the document windows and the current view, and
// the object command of a private message catalogue (loadmsg).
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/applmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "script/script.h"
#include "script/script_args.h"
#include "script/script_cmds.h"

namespace {

// ---- The view ---------------------------------------------------------------------------

int move3d(Tcl_Interp*, int, const char* argv[]) {
  // An unknown direction word leaves before the view is touched; the redraw follows only a real
  // move.
  int32_t direction = 0;
  if (!scriptGetMoveDir(argv[2], &direction)) return SCRIPT_WRONG_ARGS;
  Move3D(direction);
  ctxtRefreshScreen();
  return TCL_OK;
}

int plane(Tcl_Interp* interp, int, const char*[]) {
  static const char* const kPlanes[] = {"planexy", "planexz", "planeyz"};
  const view* v = GET_VIEW();
  std::string text;
  // Plane values 4 to 6 index the three names; any other value gives no "-plane" part. With plane
  // 4 and only frontFlag set the result is "-plane ''planexy'' -viewfront ", trailing space
  // included.
  if (v->plane >= 4 && v->plane <= 6) text = std::string("-plane ''") + kPlanes[v->plane - 4] + "'' ";
  if (v->upFlag) text += "-viewup ";
  if (v->frontFlag) text += "-viewfront ";
  // TCL_VOLATILE makes Tcl copy the text, which dies with this function.
  Tcl_SetResult(interp, const_cast<char*>(text.c_str()), TCL_VOLATILE);
  return TCL_OK;
}

int eye(Tcl_Interp* interp, int, const char*[]) {
  scriptSetPointResult(interp, GET_VIEW()->eye);
  return TCL_OK;
}

int target(Tcl_Interp* interp, int, const char*[]) {
  scriptSetPointResult(interp, GET_VIEW()->target);
  return TCL_OK;
}

// "-plane" and any other word leave the view as it is.
int setPlane(Tcl_Interp*, int, const char* argv[]) {
  view* v = GET_VIEW();
  // An unmatched word yields index 0, which has no case here, so the call still succeeds.
  switch (scriptKeywordIndex(argv[2], "-viewup", "-viewfront", static_cast<const char*>(nullptr))) {
    case 1:
      v->upFlag = 1;
      v->frontFlag = 1;
      v->plane = 5;
      break;
    case 2:
      v->upFlag = 0;
      v->frontFlag = 1;
      v->plane = 4;
      break;
  }
  return TCL_OK;
}

// ---- The window ---------------------------------------------------------------------------

int current(Tcl_Interp* interp, int, const char*[]) {
  scriptSetShapeResult(interp, gWindow->currentShape);
  return TCL_OK;
}

int scene(Tcl_Interp* interp, int, const char*[]) {
  // Builds a Tcl list of "@handle" words, one for each shape whose shown bit is set. It appends to
  // the interpreter's result, so it relies on scriptOrlunCmd having cleared that first.
  for (int i = 0, n = arraySize(gWindow->shapes); i < n; ++i) {
    const GEN3D* s = gWindow->shapes[i];
    if (!(s->status & GK_ST_SHOWN)) continue;
    char handle[16];
    std::snprintf(handle, sizeof handle, "@%d", int(s->handle));
    Tcl_AppendElement(interp, handle);
  }
  return TCL_OK;
}

int nurbs(Tcl_Interp* interp, int argc, const char* argv[]) {
  const bool on = winNurbsMode();
  if (argc == 2) {
    Tcl_SetResult(interp, const_cast<char*>(on ? "1" : "0"), TCL_STATIC);
    return TCL_OK;
  }
  // The keyword index counts from 1 with 0 for no match, so "0" gives 0, "1" gives 1 and any other
  // word -1.
  const int wanted = scriptKeywordIndex(argv[2], "0", "1", static_cast<const char*>(nullptr)) - 1;
  if (wanted < 0) return SCRIPT_WRONG_ARGS;
  // The message carries no value, so it is sent only when the wanted mode differs from the current
  // one; asking for the mode already on sends nothing.
  if (wanted != int(on)) scriptSendMsg(interp, EVT_WIND, EVM_TNUR);
  return TCL_OK;
}

int getSystem(Tcl_Interp* interp, int, const char*[]) {
  Tcl_SetResult(interp, const_cast<char*>("windows"), TCL_STATIC);
  return TCL_OK;
}

// The word reaches the top tool as 'MESG', in a copy the input hook frees.
int send(Tcl_Interp* interp, int, const char* argv[]) {
  const size_t n = std::strlen(argv[2]) + 1;
  // The words of argv belong to Tcl and need not outlive this command, so the event cannot point
  // at them.
  auto* word = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(word, argv[2], n);
  scriptSend(interp, EVT_SYST, EVM_MESG, 0, reinterpret_cast<intptr_t>(word));
  return TCL_OK;
}

int newWindow(Tcl_Interp* interp, int, const char*[]) {
  scriptSendMsg(interp, EVT_SYST, EVM_NEWW);
  return TCL_OK;
}

int closeWindow(Tcl_Interp* interp, int, const char*[]) {
  scriptSendMsg(interp, EVT_SYST, EVM_CLOW);
  return TCL_OK;
}

// Windows are counted from 1, slots from 0.
int changeWindow(Tcl_Interp* interp, int, const char* argv[]) {
  int n = 0;
  // Testing gOrlun first keeps windowCount from being read through null. With three windows, "3"
  // passes and sends slot 2, while "0" and "4" are refused.
  if (std::sscanf(argv[2], "%d", &n) != 1 || !gOrlun || n < 1 || n > gOrlun->windowCount)
    return SCRIPT_WRONG_ARGS;
  scriptSend(interp, EVT_SYST, EVM_CHGW, n - 1, 0);
  return TCL_OK;
}

int sizeWindow(Tcl_Interp* interp, int, const char* argv[]) {
  int width = 0, height = 0;
  if (Tcl_GetInt(interp, argv[2], &width) != TCL_OK || Tcl_GetInt(interp, argv[3], &height) != TCL_OK)
    return SCRIPT_WRONG_ARGS;
  // Packs the width into the high 16 bits and the height into the low 16: 800 by 600 gives 800 *
  // 65536 + 600 = 52429400. Unsigned arithmetic wraps instead of overflowing, and the mask keeps a
  // negative height from spilling into the width.
  const uint32_t size = uint32_t(width) * 65536u + (uint32_t(height) & 0xFFFFu);
  scriptSend(interp, EVT_SYST, EVM_RESW, 0, intptr_t(int32_t(size)));
  return TCL_OK;
}

int error(Tcl_Interp* interp, int argc, const char* argv[]) {
  // Joins the words after the sub-command into one new string. Tcl_SetResult must copy it before
  // Tcl_Free releases it, so these calls keep this order.
  char* text = Tcl_Concat(argc - 2, argv + 2);
  Tcl_SetResult(interp, text, TCL_VOLATILE);
  Tcl_Free(text);
  return TCL_ERROR;
}

// ---- A private catalogue -------------------------------------------------------------------

// Its object command: "-ref n" gives message n, "-free" deletes the command,
// which releases the catalogue.
int catalogCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  int n = 0;
  if (argc == 3 && std::strcmp(argv[1], "-ref") == 0 && std::sscanf(argv[2], "%d", &n) == 1) {
    const char* text = msgrefGet(static_cast<MsgRef*>(data), n);
    // A null text becomes an empty result, and the call still succeeds.
    Tcl_SetResult(interp, const_cast<char*>(text ? text : ""), TCL_VOLATILE);
    return TCL_OK;
  }
  if (argc == 2 && std::strcmp(argv[1], "-free") == 0) {
    // Deleting the command runs releaseCatalog, so data must not be used after this line.
    Tcl_DeleteCommand(interp, argv[0]);
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  return scriptArgsError(interp, argc, argv);
}

// Tcl calls this whenever the command goes away: through "-free", when another command takes its
// name, or when the interpreter is deleted.
void releaseCatalog(ClientData data) { msgrefRelease(static_cast<MsgRef*>(data)); }

int loadMsg(Tcl_Interp* interp, int, const char* argv[]) {
  MsgRef* ref = msgrefLoad(scriptFilePath(interp, argv[2]).c_str());
  if (!ref) return SCRIPT_WRONG_ARGS;
  // From here the command owns the catalogue; a failed load has returned earlier and creates no
  // command.
  Tcl_CreateCommand(interp, argv[3], scriptGuarded<catalogCmd>, ref, releaseCatalog);
  return TCL_OK;
}

// ---- The table -------------------------------------------------------------------------------

constexpr int kAny = INT_MAX;

struct OrlunSub {
  const char* name;
  int minWords, maxWords;  // counting ".orlun" and the sub-command
  bool window;             // reads the document window or its view
  // Called only after the word count and any window requirement are checked, so it may index argv
  // up to minWords and, where window is set, use gWindow directly.
  int (*run)(Tcl_Interp* interp, int argc, const char* argv[]);
};

const OrlunSub kSubs[] = {
    {"move3d", 3, 3, true, move3d},
    {"getsystem", 2, 2, false, getSystem},
    {"plane", 2, kAny, true, plane},
    {"eye", 2, kAny, true, eye},
    {"target", 2, kAny, true, target},
    {"send", 3, 3, false, send},
    {"newwindow", 2, 2, false, newWindow},
    {"closewindow", 2, 2, false, closeWindow},
    {"changewindow", 3, 3, false, changeWindow},
    {"current", 2, kAny, true, current},
    {"scene", 2, 2, true, scene},
    {"nurbs", 2, 3, true, nurbs},
    {"error", 3, kAny, false, error},
    {"sizewindow", 4, 4, false, sizeWindow},
    {"setplane", 3, 3, true, setPlane},
    {"loadmsg", 4, 4, false, loadMsg},
};

}  // namespace

int scriptOrlunCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  for (const OrlunSub& s : kSubs) {
    // With no sub-command word every row is skipped before argv[1] is compared, and the call ends
    // in the arguments error.
    if (argc < 2 || std::strcmp(argv[1], s.name) != 0) continue;
    // Names are unique in the table, so a failed check ends the search: ".orlun sizewindow 800"
    // has 3 words where 4 are needed and goes straight to the error.
    if (argc < s.minWords || argc > s.maxWords || (s.window && !gWindow)) break;
    Tcl_ResetResult(interp);
    return scriptAnswer(interp, s.run(interp, argc, argv), argc, argv);
  }
  return scriptArgsError(interp, argc, argv);
}
