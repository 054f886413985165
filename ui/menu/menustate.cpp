// menustate.cpp -- the menus' state: the change summary, the enabling
// rules and check marks, and applying them to the pop-ups.
//
// The update runs after every message the event source takes, so when
// nothing changed it only reads the summary and compares it with the one
// it remembers. The scene's contents (shown shapes, hidden ones, groups,
// lights) are read only when something did change: the summary holds the
// scene's time stamp instead, which every check-in, check-out, hide and
// show moves on.
#include <cstring>

#include "core/above/render.h"
#include "core/above/script.h"
#include "core/ctxtmgr.h"
#include "core/datascene.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "io/digitizer/digi.h"
#include "ui/menu/menu_priv.h"
#include "ui/shell/menucmd.h"
#include "ui/widget.h"
#include "ui/widgets/widgetmgr.h"
#include "uibase/uibase.h"

namespace {

// What the rules read of the scene, beyond the summary.
struct SceneFacts {
  int shown;        // shapes with the shown status
  bool hidden;      // a shape of the hidden scene
  bool shownGroup;  // a shown group
  bool lights;      // a light or camera, shown or hidden
};

bool anyOf(GEN3D** shapes) {
  const bool any = arraySize(reinterpret_cast<void**>(shapes)) > 0;
  arrayFreeArray(reinterpret_cast<void**>(shapes));
  return any;
}

SceneFacts readScene(const MenuSummary& s) {
  SceneFacts f = {};
  WindowRec* w = gWindow;
  if (!s.windowOpen || !w) return f;
  for (int i = 0; w->shapes && i < w->shapeCount && w->shapes[i]; ++i) {
    GEN3D* shape = w->shapes[i];
    if (shape->status & GK_ST_SHOWN) ++f.shown;
    else f.hidden = true;
    if (!f.shownGroup && dataGroupHasStatus(shape, GK_KIND_GROUP | GK_ST_SHOWN))
      f.shownGroup = true;
  }
  f.lights = anyOf(Get_lights(nullptr)) || anyOf(Get_cameras(nullptr));
  return f;
}

bool topToolIs(const MenuSummary& s, int slot) {
  const char* name = gToolNames[slot];
  return s.topTool >= 0 && name && extFindToolId(name) == s.topTool;
}

bool ruleHolds(MenuRule rule, const MenuSummary& s, const SceneFacts& f) {
  const bool W = s.windowOpen != 0;
  const bool I = W && s.baseOnly;
  const bool S = W && s.shapeCount > 0;
  const bool C = W && s.hasCurrent;
  const bool H = W && s.undoNotEmpty;
  const bool P = s.printDriver != 0;
  switch (rule) {
    case MENU_RULE_ALWAYS: return true;
    case MENU_RULE_NEVER: return false;
    case MENU_RULE_W: return W;
    case MENU_RULE_I: return I;
    case MENU_RULE_S: return S;
    case MENU_RULE_C: return C;
    case MENU_RULE_NEW: return !W || I;
    case MENU_RULE_SAVE: return H && S;
    case MENU_RULE_CATALOG: return I || topToolIs(s, UI_SLOT_CATALOG);
    case MENU_RULE_I_P: return I && P;
    case MENU_RULE_I_S_P: return I && S && P;
    case MENU_RULE_I_C: return I && C;
    case MENU_RULE_I_CLIP: return I && s.clipboard;
    case MENU_RULE_I_MANY: return I && s.shapeCount > 1;
    case MENU_RULE_I_S: return I && S;
    case MENU_RULE_GROUP: return I && f.shown > 1;
    case MENU_RULE_UNGROUP: return I && S && f.shownGroup;
    case MENU_RULE_SHOW: return W && f.hidden;
    case MENU_RULE_W_DIGI: return W && s.digiConnected;
    case MENU_RULE_LIGHTS: return I && f.lights;
    case MENU_RULE_W_NOREC: return W && !s.recording;
    case MENU_RULE_I_NOREC: return I && !s.recording;
    case MENU_RULE_RENDERKIT: return I && s.renderKit;
    case MENU_RULE_NOT_RENDERKIT: return I && !s.renderKit;
    case MENU_RULE_NOT_DASHBOARD: return W && !topToolIs(s, UI_SLOT_DASHBOARD);
  }
  return false;
}

bool checkHolds(MenuCheck check, const MenuSummary& s) {
  const bool W = s.windowOpen != 0;
  switch (check) {
    case MENU_CHECK_NONE: return false;
    // The window's flag is "relative coordinates shown"; the item names
    // the other mode.
    case MENU_CHECK_ABSOLUTE: return W && !s.relCoords;
    case MENU_CHECK_NURBS: return W && s.nurbsMode;
    case MENU_CHECK_DIGI: return W && s.digiConnected;
    case MENU_CHECK_PERSPECTIVE: return W && s.perspective;
    case MENU_CHECK_WORKPLANE: return W && s.workPlaneOn;
    case MENU_CHECK_LIGHTS_HIDDEN: return s.lightsHidden != 0;
    case MENU_CHECK_HELP_NONE: return s.helpMode == 0;
    case MENU_CHECK_HELP_LINE: return s.helpMode == 1;
    case MENU_CHECK_VIEW_CLASS: return W && s.viewClassShown;
  }
  return false;
}

// The wanted bytes of one MenuState (positions without an item, the
// separators and those past the last item, are greyed) and the check marks
// of its items.
void computeOne(MenuState* state, const MenuPopupDef* def, const MenuSummary& s,
                const SceneFacts& f) {
  for (int i = 1; i <= state->count; ++i) state->pairs[i][1] = 0;
  for (int i = 0; i < def->itemCount; ++i) {
    const MenuItemDef& item = def->items[i];
    if (item.position < state->count)
      state->pairs[item.position + 1][1] = ruleHolds(item.rule, s, f) ? 1 : 0;
    if (item.check != MENU_CHECK_NONE)
      menuBackend()->checkItem(state->popup, item.position, checkHolds(item.check, s));
  }
}

}  // namespace

void menuReadSummary(MenuSummary* s) {
  std::memset(s, 0, sizeof *s);
  const WindowRec* w = gWindow;
  s->windowOpen = w != nullptr;
  s->contextCount = w ? w->contextCount : -1;
  s->baseOnly = w && w->contextCount <= 1;
  s->topTool = gTopContext ? gTopContext->toolId : -1;
  s->clipboard = clipContent();
  if (w) {
    s->shapeCount = w->shapeCount;
    s->hasCurrent = w->currentShape != nullptr;
    s->undoNotEmpty = !undoIsEmpty(w->undo);
    s->sceneTime = w->sceneTime;
    s->relCoords = w->relCoords;
    s->nurbsMode = w->nurbsMode;
    s->workPlaneOn = w->workPlaneOn;
    s->perspective = w->viewDepth > 0 && GET_VIEW()->perspective;
  }
  s->helpMode = gPrefsPtr ? gPrefsPtr->helpMode : -1;
  s->printDriver = gPrefsPtr && gPrefsPtr->defaultDriver[0];
  s->recording = scriptIsRecording();
  s->viewClassShown = widgetClassShown(WIDGET_CLASS_VIEW);
  s->digiConnected = digiConnected();
  s->lightsHidden = menuLightsHidden();
  s->renderKit = menuRenderKitShown();
}

MenuState* menuGetState(int popup) {
  for (int i = 0; i < MENU_STATES; ++i)
    if (menuStatePopups[i] == popup) return menuBar.states[i];
  return nullptr;
}

void menuComputeState(const MenuSummary* summary) {
  if (menuBar.fillLists) {
    menuFillLists();
    menuBar.fillLists = false;
  }
  const SceneFacts facts = readScene(*summary);
  for (int i = 0; i < MENU_STATES; ++i)
    if (MenuState* state = menuBar.states[i])
      computeOne(state, menuPopupDef(menuStatePopups[i]), *summary, facts);
}

void menuApplyState(MenuState* state) {
  if (!state) return;
  const MenuBackend& b = *menuBackend();
  uint8_t any = 0;
  for (int i = 1; i <= state->count; ++i) {
    uint8_t* pair = state->pairs[i];
    any |= pair[1];
    if (pair[1] == pair[0]) continue;
    pair[0] = pair[1];
    b.enableItem(state->popup, i - 1, pair[1] != 0);
  }
  if (any == state->pairs[0][0]) return;
  state->pairs[0][0] = state->pairs[0][1] = any;
  b.enableItem(state->popup, -1, any != 0);
}

bool menuUpdateState(int force) {
  if (!menuBar.built) return false;
  MenuSummary now;
  menuReadSummary(&now);
  if (!force && menuBar.haveLast && !menuBar.sceneFresh &&
      std::memcmp(&now, &menuBar.last, sizeof now) == 0)
    return false;
  std::memcpy(&menuBar.last, &now, sizeof now);
  menuBar.haveLast = true;
  // A second change within this clock tick would leave the same stamp: the
  // next update looks again until the clock has moved past it.
  menuBar.sceneFresh = now.windowOpen && now.sceneTime == devClock();
  menuComputeState(&now);
  for (MenuState* state : menuBar.states) menuApplyState(state);
  return true;
}

bool menuRenderKitShown(void) {
  ToolContext* ctx = gTargetContext ? gTargetContext : gTopContext;
  const char* camera = gToolNames[UI_SLOT_CAMERA];
  if (!ctx || !camera) return false;
  // It runs at every update: the first byte rules out most scripts without
  // a call.
  for (int i = 0, n = arraySize(reinterpret_cast<void**>(ctx->widgets)); i < n; ++i) {
    Widget* w = ctx->widgets[i];
    if (!w || !w->script || w->script[0] != camera[0] || std::strcmp(w->script, camera) != 0)
      continue;
    // The activity test runs the widget's own test too, in its memory
    // context.
    return widgetIsActive(w);
  }
  return false;
}
