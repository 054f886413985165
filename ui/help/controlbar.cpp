// controlbar.cpp -- the control bar: the permanent widgets that mirror the
// running tool's help entries. Each stands for one help slot: it is active
// only while the running tool has declared that slot, shows that entry's
// message as its help text, and a click does what the slot's key or mouse
// button would.
//
// The facet/NURBS toggles sit in the title strip and the key buttons in the
// Help palette; in help mode 1 the view also gets the corner button and the
// key pictures over the help line, with three axis pictures in place of the
// toggle key for tools whose toggle switches the rubber line's axes. All are
// global widgets of the help widgets' class, made once at start-up.
#include <strings.h>

#include "core/above/script.h"
#include "core/applmgr.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"
#include "ui/draw/bmap.h"
#include "ui/help/help.h"
#include "ui/widgets/widgetmgr.h"

namespace {

enum {
  kSlotPutAside = 1, kSlotEnter = 2, kSlotAction = 3, kSlotOptions = 4, kSlotPlus = 5,
  kSlotMinus = 6, kSlotToggle = 8, kSlotUndo = 9, kSlotRedo = 10,
};

constexpr int32_t help(int n) { return msgId(n, MSG_CAT_HELP); }
constexpr int32_t kToPolyhedra = help(458);  // "Toggle into polyedric mode"
constexpr int32_t kToNurbs = help(459);      // "Toggle into nurbs mode"
constexpr int32_t kSelectPoints = help(65);  // "Selection of points"
constexpr int32_t kLassoPoints = help(94);   // "Select points by lasso"
constexpr int32_t kSwitchAxes = help(19);    // "Switch axes"

// The rubber line's constraints, in the order "basculate" cycles them.
constexpr int32_t kAxisCycle[3] = {0, 7, 8};

// ---- When a tool is running -------------------------------------------------------------

// The base tool alone, or the dashboard on top, is no tool running.
bool toolRunning(void) {
  if (!gWindow) return true;
  if (!gPrevContext) return false;
  const int32_t dashboard = extFindToolId(gToolNames[UI_SLOT_DASHBOARD]);
  return !(gTopContext && dashboard >= 0 && gTopContext->toolId == dashboard);
}

// The entry of the widget's slot, which gives the widget its help text;
// null when the running tool has not declared that slot.
const HelpItem* entryOf(Widget* w) {
  const int i = helpFindSlot(w->helpId);
  if (i < 0) return nullptr;
  const HelpItem* item = helpItems(nullptr) + i;
  w->helpMsg = item->message;
  return item;
}

bool declared(int slot) { return helpFindSlot(slot) >= 0; }

// ---- Activity tests ----------------------------------------------------------------------

bool nurbsModeOn(Widget*, void*) { return gWindow && gWindow->nurbsMode && !toolRunning(); }
bool facetModeOn(Widget*, void*) { return gWindow && !gWindow->nurbsMode && !toolRunning(); }

// Help palette keys: the slot has an entry.
bool slotDeclared(Widget* w, void*) { return entryOf(w) != nullptr; }

// The view's pictures show only while a tool runs.
bool slotDeclaredByTool(Widget* w, void*) { return entryOf(w) && toolRunning(); }

// One corner button at a time: put aside first, then enter, then undo.
bool enterInCorner(Widget* w, void*) {
  return entryOf(w) && toolRunning() && !declared(kSlotPutAside);
}
bool undoInCorner(Widget* w, void*) {
  return entryOf(w) && toolRunning() && !declared(kSlotPutAside) && !declared(kSlotEnter);
}

// The options key, but not when the right button selects points.
bool optionsKey(Widget* w, void*) {
  const HelpItem* e = entryOf(w);
  return e && toolRunning() && e->message != kSelectPoints && e->message != kLassoPoints;
}

// The toggle key, unless the toggle switches axes (the axis pictures show).
bool toggleKey(Widget* w, void*) {
  const HelpItem* e = entryOf(w);
  return e && toolRunning() && e->message != kSwitchAxes;
}
bool axisKey(Widget* w, void*) {
  const HelpItem* e = entryOf(w);
  return e && toolRunning() && e->message == kSwitchAxes;
}

// ---- The axis pictures -------------------------------------------------------------------

int cycleIndex(int32_t code) {
  for (int i = 0; i < 3; i++)
    if (kAxisCycle[i] == code) return i;
  return -1;
}

// As many "basculate" words as take the open rubber line from its
// constraint to the target along the cycle; nothing without a line or from
// a constraint off the cycle.
void switchAxisTo(int32_t target) {
  const auto* line = static_cast<const RubberLineFeedback*>(feedGetData(FEED_RUBBER));
  if (!line) return;
  const int from = cycleIndex(line->constraint), to = cycleIndex(target);
  if (from < 0 || to < 0) return;
  for (int n = (to - from + 3) % 3; n > 0; n--) scriptQueueCommand(".orlun send basculate");
}

void clickAxisH(Widget*, void*) { switchAxisTo(7); }
void clickAxisV(Widget*, void*) { switchAxisTo(8); }
void clickAxis2(Widget*, void*) { switchAxisTo(0); }

// ---- Pictures --------------------------------------------------------------------------------

// The icon table's entry loaded from the file of that name; null when the
// table has none.
Bmap* icon(const char* name) {
  for (int i = 0, n = iconTableCount(); i < n; i++) {
    Bmap* p = iconPicture(i);
    if (p && p->dib && strcasecmp(p->name, name) == 0) return p;
  }
  return nullptr;
}

// A key picture of its own, which its widget keeps; none is made when the
// picture does not load.
Widget* addLoadedPicture(const char* name, WidgetTestFn test, WidgetClickFn click) {
  Bmap picture{};
  if (!devLoadBmap(name, &picture)) return nullptr;
  Widget* w = helpAddKeyPicture(kSlotToggle, WIDGET_KIND_KEYS, &picture, test, nullptr, click);
  if (w) widgetOwnBmap(w);
  else devFreeBmap(&picture);
  return w;
}

// ---- The widgets ---------------------------------------------------------------------------

struct KeyRow {
  int slot;
  uint32_t kind;
  const char* picture;
  const char* script;
  WidgetTestFn test;
};

// The Help palette.
const KeyRow kPaletteKeys[] = {
    {kSlotAction, WIDGET_KIND_HELP_PAL, "WLBTN.ICN", ".event leftbtn", slotDeclared},
    {kSlotOptions, WIDGET_KIND_HELP_PAL, "WRBTN.ICN", ".event rightbtn", slotDeclared},
    {kSlotEnter, WIDGET_KIND_HELP_PAL, "WVALID.ICN", ".orlun send validate", slotDeclared},
    {kSlotToggle, WIDGET_KIND_HELP_PAL, "WTOGGLE.ICN", ".orlun send basculate", slotDeclared},
    {kSlotUndo, WIDGET_KIND_HELP_PAL, "WCANCEL.ICN", ".orlun send cancel", slotDeclared},
    {kSlotRedo, WIDGET_KIND_HELP_PAL, "WREDO.ICN", ".orlun send redo", slotDeclared},
    {kSlotPlus, WIDGET_KIND_HELP_PAL, "WPLUS.ICN", ".orlun send plus", slotDeclared},
    {kSlotMinus, WIDGET_KIND_HELP_PAL, "WMINUS.ICN", ".orlun send minus", slotDeclared},
    {kSlotPutAside, WIDGET_KIND_HELP_PAL, "WASIDE.ICN", ".event shift right", slotDeclared},
};

// The view's corner button and the key pictures of the help line, which
// take the help line's places in this order.
const KeyRow kViewKeys[] = {
    {kSlotPutAside, WIDGET_KIND_CORNER, "WASIDE.ICN", ".event shift right", slotDeclaredByTool},
    {kSlotEnter, WIDGET_KIND_CORNER, "WASIDE.ICN", ".orlun send validate", enterInCorner},
    {kSlotUndo, WIDGET_KIND_CORNER, "WASIDE.ICN", ".orlun send cancel", undoInCorner},
    {kSlotOptions, WIDGET_KIND_KEYS, "WREF.ICN", ".event rightbtn", optionsKey},
    {kSlotToggle, WIDGET_KIND_KEYS, "WTOGGLE.ICN", ".orlun send basculate", toggleKey},
    {kSlotPlus, WIDGET_KIND_KEYS, "WPLUS.ICN", ".orlun send plus", slotDeclaredByTool},
    {kSlotMinus, WIDGET_KIND_KEYS, "WMINUS.ICN", ".orlun send minus", slotDeclaredByTool},
};

void addRow(const KeyRow& row) {
  helpAddKeyPicture(row.slot, row.kind, icon(row.picture), row.test, row.script, nullptr);
}

void addModeToggle(const char* picture, const char* script, WidgetTestFn test, int32_t text) {
  if (Widget* w = helpAddKeyPicture(0, WIDGET_KIND_STRIP, icon(picture), test, script, nullptr))
    w->helpMsg = text;
}

}  // namespace

Widget* helpAddKeyPicture(int slot, uint32_t kind, Bmap* picture, WidgetTestFn test,
                          const char* script, WidgetClickFn click) {
  char* spec = nullptr;
  const int32_t helpId = slot;
  bool ok = protoAppendValue(&spec, "helpid", PROTO_INT, &helpId);
  if (ok && script) ok = protoAppendValue(&spec, "script", PROTO_STRING, script);
  Widget* w = ok ? widgetNewGlobalPicture(spec, picture, test, nullptr, kind, WIDGET_CLASS_HELP)
                 : nullptr;
  Free(spec);
  if (w && !script) widgetSetClick(w, click, nullptr);
  return w;
}

void helpInitControlBar(void) {
  helpResetWindow();
  addModeToggle("WNURBS.ICN", ".orlun nurbs 0", nurbsModeOn, kToPolyhedra);
  addModeToggle("WPOLY.ICN", ".orlun nurbs 1", facetModeOn, kToNurbs);
  for (const KeyRow& row : kPaletteKeys) addRow(row);
  if (!gPrefsPtr || gPrefsPtr->helpMode != 1) return;
  for (const KeyRow& row : kViewKeys) addRow(row);
  addLoadedPicture("AxeH.icn", axisKey, clickAxisH);
  addLoadedPicture("AxeV.icn", axisKey, clickAxisV);
  addLoadedPicture("Axe2.icn", axisKey, clickAxis2);
}
