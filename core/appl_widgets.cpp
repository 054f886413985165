// appl_widgets.cpp -- the permanent widgets and the default key bindings,
// made at 'IWID'.
//
// The widgets made here belong to the application, not to a tool: the
// Render, View and Utilities palettes' buttons, the group buttons and the
// dashboard button in the view's corner, and the View palette's navigation
// buttons. Their pictures are the program's own (loaded by name and owned
// by the widget) or the tools' icons. A missing list or picture leaves out
// the buttons that need it, silently: the program runs without them.
//
// The steps run in a fixed order because later bindings replace earlier
// ones of the same key: the palettes' shortcuts first, then the defaults,
// then the user's "bind.30". So h, given to hideline and hide by the lists,
// ends bound to the help command.
#include <cstring>
#include <string>

#include "core/above/group.h"
#include "core/above/menucmd.h"
#include "core/above/navigate.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/applmgr.h"
#include "core/bindings.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "uibase/uibase.h"

namespace {

// ---- The lists ------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The line at p as it is read: up to its end or its comment, a carriage
// return read as a blank (so that it never joins what it stands between).
std::string lineAt(const char* p) {
  std::string line;
  for (; *p && *p != '\n' && *p != '#'; ++p) line += *p == '\r' ? ' ' : *p;
  return line;
}

// A decimal integer in 32 bits at line[*at] after blanks; *at moves past it.
bool readInt(const std::string& line, size_t* at, int32_t* out) {
  size_t i = *at;
  while (i < line.size() && isBlank(line[i])) ++i;
  const size_t start = i;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
  const size_t digits = i;
  int64_t v = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    v = v * 10 + (line[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return false;
    ++i;
  }
  if (i == digits || (i < line.size() && !isBlank(line[i]))) return false;
  if (line[start] == '-') v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  *out = int32_t(v);
  *at = i;
  return true;
}

// The first word of the line; false for none or one that is too long.
bool readName(const std::string& line, size_t* at, char* name) {
  size_t i = *at;
  while (i < line.size() && isBlank(line[i])) ++i;
  const size_t start = i;
  while (i < line.size() && !isBlank(line[i])) ++i;
  const size_t n = i - start;
  if (n == 0 || n > size_t(APPL_LIST_NAME_MAX)) return false;
  std::memcpy(name, line.data() + start, n);
  name[n] = '\0';
  *at = i;
  return true;
}

bool onlyBlanks(const std::string& line, size_t at) {
  for (; at < line.size(); ++at)
    if (!isBlank(line[at])) return false;
  return true;
}

// ---- Building option texts --------------------------------------------------------------

// An option text built option by option; a value that cannot be written
// spoils the whole text, which then makes no widget.
struct Spec {
  char* text = nullptr;
  bool ok = true;
  Spec() = default;
  Spec(const Spec&) = delete;
  Spec& operator=(const Spec&) = delete;
  ~Spec() { Free(text); }
  Spec& integer(const char* name, int32_t value) {
    ok = ok && protoAppendValue(&text, name, PROTO_INT, &value);
    return *this;
  }
  Spec& string(const char* name, const char* value) {
    ok = ok && protoAppendValue(&text, name, PROTO_STRING, value);
    return *this;
  }
  // The text to make a widget from, or null when it is spoilt.
  const char* get() const { return ok ? (text ? text : "") : nullptr; }
};

// ---- Activity and clicks ------------------------------------------------------------------

// No tool runs above the root tool in the current window.
bool rootAlone() { return gWindow && gWindow->contextCount == 1; }

// The Render palette's buttons: each runs the menu command of its caption.
struct RenderButton {
  const char* picture;
  int32_t help;
  int group;
  int item;
};
const RenderButton kRenderButtons[] = {
    {"sun.icn", msgId(82, MSG_CAT_ORLMENUS), 1300, 1},
    {"bulb.icn", msgId(83, MSG_CAT_ORLMENUS), 1300, 2},
    {"spot.icn", msgId(84, MSG_CAT_ORLMENUS), 1300, 3},
    {"camera.icn", msgId(114, MSG_CAT_ORLMENUS), 400, 7},
    {"invisibl.icn", msgId(126, MSG_CAT_ORLMENUS), 400, 8},
};

void renderClick(Widget*, void* data) {
  const auto* b = static_cast<const RenderButton*>(data);
  menuDoCommand(b->group, b->item);
}

const char kGroupOutScript[] = "group -goout";
const char kGroupInScript[] = "group -goin";

bool groupOutActive(Widget*, void*) { return rootAlone() && gWindow->groupDepth != 0; }

// An empty level is left at once; otherwise the group tool leaves it.
void groupOutClick(Widget*, void*) {
  if (gWindow && gWindow->groupDepth != 0 && gWindow->shapeCount == 0)
    groupGooutEmpty();
  else
    scriptQueueCommand(kGroupOutScript);
}

// Tested whenever the bars are drawn, it also keeps the root tool's corner
// icon in step with the group depth: inside a group it shows this button's
// picture, at the top level none. A tool running above the root keeps its
// own icon.
bool groupInActive(Widget* widget, void*) {
  if (rootAlone() && gTopContext == &gWindow->contexts[0]) {
    const bool inside = gWindow->groupDepth != 0;
    if (inside && !gTopContext->icon)
      ctxtSetIcon(widgetPicture(widget));
    else if (!inside && gTopContext->icon)
      ctxtSetIcon(nullptr);
  }
  const GEN3D* current = gWindow ? gWindow->currentShape : nullptr;
  return rootAlone() && current && (current->status & GK_KIND_GROUP);
}

// The Utilities palette's buttons launch their tool; the close-window tool
// closes every window when only one is open.
void utilsClick(Widget*, void* data) {
  const char* name = static_cast<const char*>(data);
  if (std::strcmp(name, gToolNames[UI_SLOT_BYE]) == 0 && gOrlun && gOrlun->windowCount == 1)
    protoAppendCmd("all", PROTO_FLAG, nullptr);
  protoLaunch(name);
}

bool dashboardActive(Widget*, void*) {
  const int32_t id = extFindToolId(gToolNames[UI_SLOT_DASHBOARD]);
  return !gTopContext || gTopContext->toolId != id;
}

void dashboardClick(Widget*, void*) {
  widgetRedraw(WIDGET_KIND_CORNER);
  protoLaunch(gToolNames[UI_SLOT_DASHBOARD]);
}

// ---- The steps ---------------------------------------------------------------------------

void makeRenderButtons() {
  for (const RenderButton& b : kRenderButtons) {
    Spec spec;
    spec.integer("help", b.help).integer("ctxtid", mainToolId);
    Widget* w = spec.get() ? widgetNewGlobalNamed(spec.get(), b.picture, nullptr, nullptr,
                                                  WIDGET_KIND_RENDER_PAL, 0)
                           : nullptr;
    widgetSetClick(w, renderClick, const_cast<RenderButton*>(&b));
  }
}

void makeGroupButtons() {
  Spec out;
  out.integer("help", msgId(462, MSG_CAT_HELP)).string("script", kGroupOutScript);
  Widget* w = out.get() ? widgetNewGlobalNamed(out.get(), "groupout.icn", groupOutActive, nullptr,
                                               WIDGET_KIND_CORNER, 2)
                        : nullptr;
  widgetSetClick(w, groupOutClick, nullptr);
  Spec in;
  in.integer("help", msgId(463, MSG_CAT_HELP)).string("script", kGroupInScript);
  if (in.get())
    widgetNewGlobalNamed(in.get(), "groupin.icn", groupInActive, nullptr, WIDGET_KIND_CORNER, 2);
}

// What a list's button becomes.
struct ListRun {
  uint32_t kind;
  bool utilities;  // the Utilities palette: under the root tool, launched
};

// The tool a button of the Utilities list stands for: the print tool's
// entry is the preferences' default driver, with the print tool's picture.
const ToolDescriptor* listTool(const ApplListButton* b, bool utilities, Bmap** picture) {
  const ToolDescriptor* d = extFindToolByName(b->name);
  if (!d) return nullptr;
  *picture = d->icon;
  if (!utilities || std::strcmp(b->name, gToolNames[UI_SLOT_PRINT]) != 0) return d;
  const char* driver = gPrefsPtr && gPrefsPtr->defaultDriver[0] ? gPrefsPtr->defaultDriver : nullptr;
  return driver ? extFindToolByName(driver) : nullptr;
}

void makeListButton(const ApplListButton* b, void* data) {
  const auto* run = static_cast<const ListRun*>(data);
  Bmap* picture = nullptr;
  const ToolDescriptor* d = listTool(b, run->utilities, &picture);
  if (!d || !picture || !b->made) return;
  Spec spec;
  spec.integer("help", d->nameMsg);
  if (run->utilities) spec.integer("ctxtid", mainToolId);
  spec.string("script", d->name).integer("key", b->key);
  Widget* w = spec.get() ? widgetNewGlobalPicture(spec.get(), picture, nullptr, nullptr, run->kind, 0)
                         : nullptr;
  if (run->utilities) widgetSetClick(w, utilsClick, const_cast<char*>(d->name));
}

void makeCornerButton(const ApplListButton* b, void*) {
  const ToolDescriptor* d = extFindToolByName(b->name);
  if (!d) return;
  Spec spec;
  if (d->nameMsg) spec.integer("help", d->nameMsg);
  spec.string("script", d->name);
  if (spec.get()) widgetNewGlobalPicture(spec.get(), d->icon, nullptr, nullptr, WIDGET_KIND_CORNER, 0);
}

void readList(const char* name, bool withKeys, ApplListFn fn, void* data) {
  char* text = rsrcGetResource(name);
  if (text) applReadPaletteList(text, withKeys, fn, data);
  FreeSafe(text);
}

// The navigation buttons drag the view; the drag value says how.
struct NavButton {
  const char* picture;
  int32_t help;
  int32_t value;
};
const NavButton kNavButtons[] = {
    {"wview2.icn", msgId(466, MSG_CAT_HELP), -2},
    {"wview1.icn", msgId(465, MSG_CAT_HELP), -1},
    {"wview3.icn", msgId(467, MSG_CAT_HELP), -3},
};

void makeNavButtons() {
  for (const NavButton& b : kNavButtons) {
    Spec spec;
    spec.integer("help", b.help);
    Widget* w = spec.get() ? widgetNewGlobalNamed(spec.get(), b.picture, nullptr, nullptr,
                                                  WIDGET_KIND_VIEW_PAL, 3)
                           : nullptr;
    if (w) widgetSetDrag(w, winNavigateView, nullptr, b.value, 0);
  }
}

// The utilities dashboard's button, while the dashboard is registered.
void makeDashboardButton() {
  if (extFindToolId(gToolNames[UI_SLOT_DASHBOARD]) < 0) return;
  Spec spec;
  spec.integer("help", msgId(90, MSG_CAT_ORLMENUS));
  Widget* w = spec.get() ? widgetNewGlobalNamed(spec.get(), "wtdb.icn", dashboardActive, nullptr,
                                                WIDGET_KIND_CORNER, 0)
                         : nullptr;
  widgetSetActsAtOnce(w);
  widgetSetClick(w, dashboardClick, nullptr);
}

// Key codes of the arrows.
enum { KEY_UP = 130, KEY_DOWN = 131, KEY_RIGHT = 132, KEY_LEFT = 133 };

struct DefaultBinding {
  int key;
  int modifiers;
  const char* script;  // null: the name of the tool of slot toolSlot
  int toolSlot;
};

// The global table's bindings before the user's own, in the order they are
// made. h sends "help" to the running tool alone: there is no drawing
// command to follow it.
const DefaultBinding kDefaults[] = {
    {KEY_LEFT, 0, ".orlun move3d west", 0},
    {KEY_RIGHT, 0, ".orlun move3d east", 0},
    {KEY_UP, 0, ".orlun move3d north", 0},
    {KEY_DOWN, 0, ".orlun move3d south", 0},
    {KEY_LEFT, BIND_SHIFT, ".orlun move3d shiftwest", 0},
    {KEY_RIGHT, BIND_SHIFT, ".orlun move3d shifteast", 0},
    {KEY_UP, BIND_SHIFT, ".orlun move3d shiftnorth", 0},
    {KEY_DOWN, BIND_SHIFT, ".orlun move3d shiftsouth", 0},
    {KEY_LEFT, BIND_CTRL, ".orlun move3d movewest", 0},
    {KEY_RIGHT, BIND_CTRL, ".orlun move3d moveeast", 0},
    {KEY_UP, BIND_CTRL, ".orlun move3d movenorth", 0},
    {KEY_DOWN, BIND_CTRL, ".orlun move3d movesouth", 0},
    {'4', 0, ".orlun move3d sidewest", 0},
    {'6', 0, ".orlun move3d sideeast", 0},
    {'8', 0, ".orlun move3d sidenorth", 0},
    {'2', 0, ".orlun move3d sidesouth", 0},
    {'5', 0, ".orlun move3d sideup", 0},
    {'.', 0, ".orlun move3d zoomout", 0},
    {',', 0, ".orlun move3d zoomout", 0},
    {'3', 0, ".orlun move3d zoomin", 0},
    {'0', 0, "fitview", 0},
    {'1', 0, "zoom", 0},
    {10, 0, ".orlun send validate", 0},
    {13, 0, ".orlun send validate", 0},
    {9, 0, ".orlun send edit", 0},
    {8, 0, ".orlun send cancel", 0},
    {8, BIND_CTRL, ".orlun send redo", 0},
    {'+', 0, ".orlun send plus", 0},
    {'-', 0, ".orlun send minus", 0},
    {' ', 0, ".orlun send basculate", 0},
    {'h', 0, ".orlun send help", 0},
    {'2', BIND_CTRL, nullptr, UI_SLOT_MSETTINGS},
    {'4', BIND_CTRL, "mcalibr -2DCalibration", 0},
    {'1', BIND_CTRL, nullptr, UI_SLOT_MCAMERA},
    {'5', BIND_CTRL, "msettings -toggleMouse", 0},
};
static_assert(sizeof kDefaults / sizeof kDefaults[0] == 35, "the default bindings");

void bindDefaults() {
  for (const DefaultBinding& d : kDefaults)
    ctxtBindGlobal(d.key, d.modifiers, d.script ? d.script : gToolNames[d.toolSlot]);
}

// The widget classes, by id, with the catalogue message of each name.
const int32_t kClassNames[] = {
    msgId(335, MSG_CAT_NEWMSG), msgId(336, MSG_CAT_NEWMSG), msgId(337, MSG_CAT_NEWMSG),
    msgId(338, MSG_CAT_NEWMSG), msgId(339, MSG_CAT_NEWMSG)};

}  // namespace

int applReadPaletteList(const char* text, bool withKeys, ApplListFn fn, void* data) {
  if (!text) return 0;
  const char* p = text;
  std::string line = lineAt(p);
  size_t at = 0;
  int32_t count = 0;
  if (!readInt(line, &at, &count) || count < 0 || !onlyBlanks(line, at)) return 0;
  int called = 0;
  for (int32_t i = 0; i < count; ++i) {
    ApplListButton b{};
    b.made = 1;
    if (withKeys) {
      p = rsrcGotoNextLine(p);
      if (!*p) break;
      line = lineAt(p);
      const unsigned char c = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
      b.key = (c > ' ' && c < 127 && c != '0') ? c : 0;
    }
    p = rsrcGotoNextLine(p);
    if (!*p) break;
    line = lineAt(p);
    at = 0;
    if (!readName(line, &at, b.name)) continue;
    if (withKeys && !readInt(line, &at, &b.made)) continue;
    if (fn) fn(&b, data);
    ++called;
  }
  return called;
}

int applInitWidgets(void) {
  for (int32_t id = 0; id < 5; ++id) widgetAddClass(id, kClassNames[id]);
  widgetReadHelpPos();  // a damaged list leaves the help line without positions
  makeRenderButtons();
  makeGroupButtons();
  ListRun view{WIDGET_KIND_VIEW_PAL, false};
  readList("VIEW.LIS", true, makeListButton, &view);
  makeNavButtons();
  readList("WIDGETS.LIS", false, makeCornerButton, nullptr);
  ListRun utilities{WIDGET_KIND_UTILS_PAL, true};
  readList("UTILS.LIS", true, makeListButton, &utilities);
  makeDashboardButton();
  bindDefaults();
  // The user's bindings come last, over the defaults of the same key.
  if (gOrlun) bindLoadFile(&gOrlun->bindings);
  return EVT_DONE;
}
