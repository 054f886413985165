// menucmd.cpp -- the menu bar's commands: one const table from every
// (group, item) to what it does, and the commands that act by themselves
// (the scene, the clipboard, the digitizer, the help level, the toolbars,
// the list pop-ups). The file commands are in menufiles.cpp.
#include "ui/shell/menucmd.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/above/catalog.h"
#include "core/above/helpline.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "io/digitizer/digi.h"
#include "ui/menu/menu.h"
#include "ui/shell/menufiles.h"
#include "ui/widgets/widgetmgr.h"
#include "uibase/uibase.h"
#include "winhttp/winhttp.h"

namespace {

// The window's menu-state word: its bit set while Hide cameras and lights
// has hidden them.
constexpr int32_t kLightsHiddenBit = 0x1;

// The group code that rows carry is the menu command of the pop-up's item 0, narrowed to 16 bits.
// menuFindCommand compares it with the caller's groupCode as an int, so both must be the same
// signed value.
constexpr int16_t group(int popup) { return int16_t(menuCommandOf(popup, 0)); }

// ---- Starting tools -------------------------------------------------------------------

void addFlag(const char* option) {
  // A null option appends nothing, so rows without an option start their tool bare.
  if (option) protoAppendCmd(option, PROTO_FLAG, nullptr);
}

// Wraps one word as a script command, for example "redo" becomes ".orlun send redo", and queues
// it. The word is appended to a std::string, so it must not be null; rows made by send() carry it
// in their text field.
void queueSend(const char* word) {
  std::string text = ".orlun send ";
  text += word;
  scriptQueueCommand(text.c_str());
}

// Starts what a launch, switch, call or script row names. A slot of 0 or more takes the name from
// gToolNames when the command is chosen; slot -1 takes the row's own text, as for "applanim".
void startTool(const MenuCommandRow& row) {
  const char* name = row.slot >= 0 ? gToolNames[row.slot] : row.text;
  // A script row's text wins over the slot's name. Select all has slot -1 and a text, so its text
  // is queued; the Draw rows have a slot and no text, so the tool's name itself is the command.
  // The option field is not used on this path.
  if (row.action == MENU_DO_SCRIPT) {
    scriptQueueCommand(row.text ? row.text : name);
    return;
  }
  // Tested before the option is appended, so that a row whose slot has no name leaves no flag
  // behind without a launch to go with it.
  if (!name) return;
  // The flag has to be appended before the tool is started, since the start calls below take only
  // the name.
  addFlag(row.option);
  switch (row.action) {
    case MENU_DO_LAUNCH: protoLaunch(name); break;
    case MENU_DO_SWITCH: protoSwitch(name); break;
    case MENU_DO_CALL: protoSend(name); break;
    default: break;
  }
}

// Starts the tool of a slot outside the table's own path; a slot without a name does nothing.
void launchSlot(int slot) {
  if (const char* name = gToolNames[slot]) protoLaunch(name);
}

// ---- File ---------------------------------------------------------------------------------

bool baseOnly(void) { return gWindow && gWindow->contextCount <= 1; }

// Compares tool ids, not names: the slot's name is looked up and its id matched with that of the
// top context. False when there is no context or the slot has no name.
bool topToolIs(int slot) {
  const char* name = gToolNames[slot];
  return gTopContext && name && extFindToolId(name) == gTopContext->toolId;
}

// Catalog...: with only the base tool, a folder or an address for the
// window's catalogue; with the catalogue tool on top, "basculate" to it.
void catalogCommand(int) {
  if (!gWindow) return;
  // With any other tool on top of the base one the command does nothing, so the catalogue's
  // location cannot be changed under a running tool from here.
  if (!baseOnly()) {
    if (topToolIs(UI_SLOT_CATALOG)) queueSend("basculate");
    return;
  }
  // A window without URL parts gives the chooser no starting place: initial stays null.
  char* initial = gWindow->urlParts ? MakeURL(gWindow->urlParts, 0) : nullptr;
  char* chosen = shellChooseFolder(initial, true);
  // The two strings are released differently: the one from MakeURL by FreeSafe, the chooser's
  // answer by std::free. Keep the pairs as they are.
  FreeSafe(initial);
  // No answer leaves the catalogue where it was. The location is set before chosen is freed, and
  // std::free accepts null.
  if (chosen) catSetLocation(chosen);
  std::free(chosen);
}

// Null both without preferences and with an empty driver name, so that the two print commands need
// a single test.
const char* printDriverName(void) {
  return gPrefsPtr && gPrefsPtr->defaultDriver[0] ? gPrefsPtr->defaultDriver : nullptr;
}

// Setup and printing launch the same driver; only the "setup" flag, appended before the launch,
// tells them apart.
void printSetup(int) {
  const char* driver = printDriverName();
  if (!driver) return;
  protoAppendCmd("setup", PROTO_FLAG, nullptr);
  protoLaunch(driver);
}

void printNow(int) {
  if (const char* driver = printDriverName()) protoLaunch(driver);
}

// The functions from here on share the signature the table's function rows need. Those with an
// unnamed parameter serve a single item and ignore its number.
void quit(int) { menuQuit(); }

void openFile(int) { menuOpenFile(false); }
void mergeFile(int) { menuOpenFile(true); }
void save(int) { menuSaveFile(false); }
void saveAs(int) { menuSaveFile(true); }
// The item number is passed on because the import and export pop-ups are lists: one row with item
// 0 serves all their entries.
void importFile(int item) { menuImportExport(item, true); }
void exportFile(int item) { menuImportExport(item, false); }
void viewAnimation(int) { menuViewAnimation(); }
void openMacro(int) { menuOpenMacro(); }

// ---- Edit ---------------------------------------------------------------------------------

void cut(int) { clipCut(); }
void copy(int) { clipCopy(); }
void paste(int) { clipPaste(); }

// Takes the current shape out through CheckOut_GEN3D; without a window or a current shape nothing
// happens.
void clearCurrent(int) {
  if (gWindow && gWindow->currentShape) CheckOut_GEN3D(gWindow->currentShape);
}

void refreshScreen(int) { ctxtRefreshScreen(); }

// The digitizer's switch: closed when open; opened otherwise and then
// calibrated (in the plane too when the preferences let it drive the
// mouse). The frame starts or stops its timer after the command.
void digitizerSwitch(int) {
  // The switch follows the connection itself and keeps no flag of its own, so it cannot disagree
  // with the digitizer's state.
  if (digiConnected()) {
    digiClose();
    return;
  }
  digiOpen();
  // The calibration is queued as script commands after the open call. Without preferences only the
  // plain calibration is asked for, as when digiMouse is off.
  scriptQueueCommand(gPrefsPtr && gPrefsPtr->digiMouse
                         ? "mcalibr -auto; mcalibr -auto -2DCalibration"
                         : "mcalibr -auto");
}

void runPendingAction(int) { ctxtRunPendingAction(); }

// ---- Render -------------------------------------------------------------------------------

void newCamera(int) {
  // A camera is checked in only when one was made; a null from New_CAMERA3D ends the command
  // quietly.
  if (!gWindow) return;
  if (GEN3D* camera = New_CAMERA3D()) CheckIn_GEN3D(camera);
}

// The item number is itself the light kind handed to New_SPOT3D, so the entries of the pop-up must
// keep the order of the GK_LIGHT codes. The range test is needed because the table's row has item
// 0 and lets any positive number through.
void newLight(int item) {
  if (!gWindow || item < GK_LIGHT_SUN || item > GK_LIGHT_SPOT) return;
  if (GEN3D* light = New_SPOT3D(item)) CheckIn_GEN3D(light);
}


// Hide cameras and lights: the window's cameras and lights, shown and
// hidden, handed to show while the window's flag says they are hidden,
// else to hide. Only a window that has some changes its flag, so the check
// mark and the next action always follow what was done.
void hideLights(int) {
  if (!gWindow) return;
  // The scene array holds the shown and the hidden shapes: the shown ones
  // first, then the hidden.
  std::vector<int32_t> handles;
  GEN3D** shapes = gWindow->shapes;
  // One pass for each state: the first keeps shapes with the shown bit set, the second those
  // without it. With a hidden light of handle 5 ahead of a shown camera of handle 7 in the array,
  // the list becomes 7, 5.
  for (const uint32_t shown : {uint32_t(GK_ST_SHOWN), 0u})
    for (int i = 0, n = arraySize(shapes); i < n; ++i)
      if ((shapes[i]->status & (GK_KIND_CAMERA | GK_KIND_LIGHT)) &&
          (shapes[i]->status & GK_ST_SHOWN) == shown)
        handles.push_back(shapes[i]->handle);
  // Leaves before the flag is touched: a window without cameras or lights must not have its check
  // mark changed.
  if (handles.empty()) return;
  // Handle 0 ends the list, as protoAppendCmd is given no length. It must come after the empty
  // test, which it would otherwise defeat.
  handles.push_back(0);
  protoAppendCmd("shapes", PROTO_HANDLES, handles.data());
  // The flag is read here and flipped on the next line. In the other order the command would
  // launch the opposite tool: a clear bit means hide now, and is then set.
  launchSlot(menuLightsHidden() ? UI_SLOT_SHOW : UI_SLOT_HIDE);
  gWindow->menuStateWord ^= kLightsHiddenBit;
}

// ---- The list pop-ups ---------------------------------------------------------------------

void windowEntry(int item) { evtPost(EVT_SYST, EVM_CHGW, item - 1, 0); }

// Menu items count from 1 and the lists from 0, so item 1 is entry 0. An entry without a
// descriptor or a name starts nothing.
void launchListTool(int popup, int item) {
  const ToolDescriptor* d = menuListTool(popup, item - 1);
  if (d && d->name) protoLaunch(d->name);
}

void preferencePanel(int item) { launchListTool(MENU_POP_PREFERENCES, item); }
void moreTools(int item) { launchListTool(MENU_POP_MORETOOLS, item); }

// Unlike the other tool lists, this one hands the descriptor itself to ctxtOpenGrab and does not
// launch by name.
void viewer(int item) {
  if (ToolDescriptor* d = menuListTool(MENU_POP_VIEWER, item - 1)) ctxtOpenGrab(d);
}

// The path goes to the help queue, while macroEntry sends its own to the macro queue; a null path
// queues nothing in either.
void tutorial(int item) {
  if (const char* path = menuListPath(MENU_POP_TUTORIAL, item - 1)) scriptQueueHelp(path);
}

void macroEntry(int item) {
  if (const char* path = menuListPath(MENU_POP_MACROLIST, item - 1)) scriptQueueMacro(path);
}

// ---- Help level and toolbars --------------------------------------------------------------

void noHelp(int) {
  // The level lives in the preferences, so without them neither help command does anything. The
  // new mode is stored first and the preferences are saved last.
  if (!gPrefsPtr) return;
  gPrefsPtr->helpMode = 0;
  helpFreeItems();
  helpCloseWindow();
  Pref_SavePrefs();
}

void helpLine(int) {
  if (!gPrefsPtr) return;
  gPrefsPtr->helpMode = 1;
  // The help window is closed at this level too; what differs from noHelp is that the items are
  // kept and a refresh is forced.
  helpCloseWindow();
  helpForceRefresh();
  Pref_SavePrefs();
}

void dashboard(int) {
  widgetRedraw(WIDGET_KIND_HOT);
  launchSlot(UI_SLOT_DASHBOARD);
}

// A toggle: the class's present state is asked for and the opposite set, so no state is kept here.
void viewButtons(int) { widgetSetClass(WIDGET_CLASS_VIEW, widgetClassShown(WIDGET_CLASS_VIEW) ? 0 : 1); }

// ---- The table ----------------------------------------------------------------------------

constexpr MenuCommandRow launch(int popup, int item, int slot, const char* option = nullptr) {
  // The builders below fill a row's fields by position, so a change to the order of
  // MenuCommandRow's fields must be followed in each of them. The item is stored in 8 bits and
  // must not exceed 127.
  return {group(popup), int8_t(item), MENU_DO_LAUNCH, int16_t(slot), nullptr, option, 0, 0, false,
          nullptr};
}
// For a tool that has no slot: slot -1 makes startTool take the name from the text field.
constexpr MenuCommandRow launchNamed(int popup, int item, const char* name) {
  return {group(popup), int8_t(item), MENU_DO_LAUNCH, -1, name, nullptr, 0, 0, false, nullptr};
}
constexpr MenuCommandRow switchTo(int popup, int item, int slot) {
  return {group(popup), int8_t(item), MENU_DO_SWITCH, int16_t(slot), nullptr, nullptr, 0, 0, false,
          nullptr};
}
constexpr MenuCommandRow call(int popup, int item, int slot) {
  return {group(popup), int8_t(item), MENU_DO_CALL, int16_t(slot), nullptr, nullptr, 0, 0, false,
          nullptr};
}
// Give either a slot, whose tool name is then the command, or slot -1 with a text; startTool
// prefers the text when both are there.
constexpr MenuCommandRow script(int popup, int item, int slot, const char* text = nullptr) {
  return {group(popup), int8_t(item), MENU_DO_SCRIPT, int16_t(slot), text, nullptr, 0, 0, false,
          nullptr};
}
constexpr MenuCommandRow send(int popup, int item, const char* word) {
  return {group(popup), int8_t(item), MENU_DO_SEND, -1, word, nullptr, 0, 0, false, nullptr};
}
// sync chooses between evtSend and evtPost in menuDoCommand; both event codes go out with two zero
// arguments.
constexpr MenuCommandRow event(int popup, int item, FourCC cls, FourCC msg, bool sync) {
  return {group(popup), int8_t(item), MENU_DO_EVENT, -1, nullptr, nullptr, cls, msg, sync, nullptr};
}
// With item 0 the function serves the whole pop-up and learns the entry from its argument.
constexpr MenuCommandRow function(int popup, int item, void (*f)(int)) {
  return {group(popup), int8_t(item), MENU_DO_FUNCTION, -1, nullptr, nullptr, 0, 0, false, f};
}

// The test is for more than one entry in the scene list: with none or one, no group is started.
constexpr char kSelectAll[] = "if {[llength [.orlun scene]] > 1} {group -shapes [.orlun scene]}";

// A row with item 0 matches every item of its group, and the first match wins. A row for one
// particular item must therefore stand before an item 0 row of the same group. Items without a
// row, such as 7 in the File menu, do nothing when chosen.
const MenuCommandRow kCommands[] = {
    // File.
    event(MENU_POP_FILE, 1, EVT_SYST, EVM_NEWW, false),
    function(MENU_POP_FILE, 2, openFile),
    function(MENU_POP_FILE, 3, mergeFile),
    launch(MENU_POP_FILE, 4, UI_SLOT_BYE),
    function(MENU_POP_FILE, 5, save),
    function(MENU_POP_FILE, 6, saveAs),
    function(MENU_POP_FILE, 8, catalogCommand),
    function(MENU_POP_FILE, 13, printSetup),
    function(MENU_POP_FILE, 14, printNow),
    function(MENU_POP_FILE, 16, quit),
    // Edit.
    send(MENU_POP_EDIT, 1, "cancel"),
    send(MENU_POP_EDIT, 2, "redo"),
    function(MENU_POP_EDIT, 4, cut),
    function(MENU_POP_EDIT, 5, copy),
    function(MENU_POP_EDIT, 6, paste),
    function(MENU_POP_EDIT, 7, clearCurrent),
    script(MENU_POP_EDIT, 9, -1, kSelectAll),
    event(MENU_POP_EDIT, 14, EVT_WIND, EVM_TABS, true),
    event(MENU_POP_EDIT, 15, EVT_WIND, EVM_TNUR, true),
    function(MENU_POP_EDIT, 17, refreshScreen),
    function(MENU_POP_EDIT, 19, digitizerSwitch),
    launch(MENU_POP_EDIT, 20, UI_SLOT_MCAMERA),
    // Tools.
    function(MENU_POP_TOOLS, 8, runPendingAction),
    // Render.
    call(MENU_POP_RENDER, 1, UI_SLOT_RENDERSETUP),
    call(MENU_POP_RENDER, 3, UI_SLOT_SHADER),
    call(MENU_POP_RENDER, 4, UI_SLOT_TEXPOS),
    function(MENU_POP_RENDER, 7, newCamera),
    function(MENU_POP_RENDER, 8, hideLights),
    send(MENU_POP_RENDER, 12, "validate"),
    launch(MENU_POP_RENDER, 13, UI_SLOT_RENDERSELECT),
    launch(MENU_POP_RENDER, 15, UI_SLOT_RENDERSELECT, "file"),
    // Macros.
    launch(MENU_POP_MACROS, 1, UI_SLOT_BINDEDIT, "edit"),
    launch(MENU_POP_MACROS, 2, UI_SLOT_BINDEDIT, "del"),
    function(MENU_POP_MACROS, 4, openMacro),
    // Animation.
    launchNamed(MENU_POP_ANIMATION, 1, "applanim"),
    launch(MENU_POP_ANIMATION, 3, UI_SLOT_TRAJ),
    launch(MENU_POP_ANIMATION, 4, UI_SLOT_KEYS),
    launch(MENU_POP_ANIMATION, 6, UI_SLOT_PLAYSC),
    launch(MENU_POP_ANIMATION, 7, UI_SLOT_PLAYSC, "file"),
    function(MENU_POP_ANIMATION, 9, viewAnimation),
    // Help.
    launch(MENU_POP_HELP, 4, UI_SLOT_ABOUT),
    // Shapes.
    launch(MENU_POP_SHAPES, 1, UI_SLOT_ORIENT, "invert"),
    launch(MENU_POP_SHAPES, 2, UI_SLOT_ORIENT),
    launch(MENU_POP_SHAPES, 4, UI_SLOT_RENAMESHAPE),
    launch(MENU_POP_SHAPES, 5, UI_SLOT_PAINT),
    // Construction.
    switchTo(MENU_POP_CONSTRUCTION, 2, UI_SLOT_SPHERE),
    switchTo(MENU_POP_CONSTRUCTION, 3, UI_SLOT_CUBE),
    switchTo(MENU_POP_CONSTRUCTION, 4, UI_SLOT_GRILLE),
    switchTo(MENU_POP_CONSTRUCTION, 5, UI_SLOT_EXTRUDE),
    switchTo(MENU_POP_CONSTRUCTION, 6, UI_SLOT_SWEEP),
    switchTo(MENU_POP_CONSTRUCTION, 7, UI_SLOT_RULEDSURF),
    switchTo(MENU_POP_CONSTRUCTION, 8, UI_SLOT_HULL),
    switchTo(MENU_POP_CONSTRUCTION, 9, UI_SLOT_EXTRACTCURVE),
    switchTo(MENU_POP_CONSTRUCTION, 10, UI_SLOT_FACET),
    switchTo(MENU_POP_CONSTRUCTION, 11, UI_SLOT_THICKNESS),
    // Draw.
    script(MENU_POP_DRAW, 1, UI_SLOT_CIRCLE),
    script(MENU_POP_DRAW, 2, UI_SLOT_POLYLINE),
    script(MENU_POP_DRAW, 3, UI_SLOT_BCURVE),
    script(MENU_POP_DRAW, 4, UI_SLOT_ARC),
    script(MENU_POP_DRAW, 5, UI_SLOT_RECT),
    script(MENU_POP_DRAW, 6, UI_SLOT_NURBSCURVE),
    script(MENU_POP_DRAW, 7, UI_SLOT_NURBSINTER),
    script(MENU_POP_DRAW, 8, UI_SLOT_MIRROR2D),
    // Modeling.
    switchTo(MENU_POP_MODELING, 1, UI_SLOT_STRECH),
    switchTo(MENU_POP_MODELING, 2, UI_SLOT_MOLD),
    switchTo(MENU_POP_MODELING, 3, UI_SLOT_BEND),
    switchTo(MENU_POP_MODELING, 4, UI_SLOT_DELFACET),
    switchTo(MENU_POP_MODELING, 5, UI_SLOT_CUT),
    switchTo(MENU_POP_MODELING, 6, UI_SLOT_PUNCH),
    switchTo(MENU_POP_MODELING, 7, UI_SLOT_SCALE),
    switchTo(MENU_POP_MODELING, 8, UI_SLOT_AXESCALE),
    switchTo(MENU_POP_MODELING, 9, UI_SLOT_SMOOTH),
    switchTo(MENU_POP_MODELING, 10, UI_SLOT_FILET),
    // Assembly.
    switchTo(MENU_POP_ASSEMBLY, 1, UI_SLOT_MOVE),
    switchTo(MENU_POP_ASSEMBLY, 2, UI_SLOT_ROTATE),
    switchTo(MENU_POP_ASSEMBLY, 3, UI_SLOT_SNAP),
    switchTo(MENU_POP_ASSEMBLY, 4, UI_SLOT_LAYON),
    switchTo(MENU_POP_ASSEMBLY, 5, UI_SLOT_WELD),
    switchTo(MENU_POP_ASSEMBLY, 6, UI_SLOT_DUPLICATE),
    switchTo(MENU_POP_ASSEMBLY, 7, UI_SLOT_MIRROR),
    switchTo(MENU_POP_ASSEMBLY, 8, UI_SLOT_UNFOLD),
    // New light: sun, bulb, spot.
    function(MENU_POP_NEWLIGHT, 0, newLight),
    // Utilities.
    launch(MENU_POP_UTILITIES, 1, UI_SLOT_GROUP),
    launch(MENU_POP_UTILITIES, 2, UI_SLOT_UNGROUP),
    launch(MENU_POP_UTILITIES, 4, UI_SLOT_SHOW),
    launch(MENU_POP_UTILITIES, 5, UI_SLOT_HIDE),
    launch(MENU_POP_UTILITIES, 7, UI_SLOT_ZOOM),
    launch(MENU_POP_UTILITIES, 8, UI_SLOT_FITVIEW),
    launch(MENU_POP_UTILITIES, 9, UI_SLOT_VIEW),
    launch(MENU_POP_UTILITIES, 11, UI_SLOT_PERS),
    launch(MENU_POP_UTILITIES, 12, UI_SLOT_HIDELINE),
    launch(MENU_POP_UTILITIES, 14, UI_SLOT_WORKPLANE),
    launch(MENU_POP_UTILITIES, 16, UI_SLOT_MEASURE),
    launch(MENU_POP_UTILITIES, 17, UI_SLOT_SHAPEINFO),
    launch(MENU_POP_UTILITIES, 19, UI_SLOT_LASER),
    // The lists.
    function(MENU_POP_WINDOWS, 0, windowEntry),
    function(MENU_POP_PREFERENCES, 0, preferencePanel),
    function(MENU_POP_IMPORT, 0, importFile),
    function(MENU_POP_EXPORT, 0, exportFile),
    function(MENU_POP_MORETOOLS, 0, moreTools),
    function(MENU_POP_VIEWER, 0, viewer),
    // Help level.
    function(MENU_POP_HELPLEVEL, 1, noHelp),
    function(MENU_POP_HELPLEVEL, 2, helpLine),
    function(MENU_POP_TUTORIAL, 0, tutorial),
    // Toolbars.
    send(MENU_POP_TOOLBARS, 1, "basculate"),
    send(MENU_POP_TOOLBARS, 2, "basculate"),
    function(MENU_POP_TOOLBARS, 4, dashboard),
    function(MENU_POP_TOOLBARS, 5, viewButtons),
    function(MENU_POP_MACROLIST, 0, macroEntry),
};

}  // namespace

// count may be null. The table is static, so the pointer stays valid and must not be freed.
const MenuCommandRow* menuCommandTable(int* count) {
  if (count) *count = int(sizeof kCommands / sizeof kCommands[0]);
  return kCommands;
}

const MenuCommandRow* menuFindCommand(int groupCode, int item) {
  // Item 0 is the table's mark for a whole list, not a menu entry. Without this test an item of 0
  // would match the list rows and reach their functions, where item - 1 would give -1.
  if (item < 1) return nullptr;
  // Searched in table order. Item 3 of the new light pop-up matches its item 0 row, while item 3
  // of the Render menu matches only the row numbered 3.
  for (const MenuCommandRow& row : kCommands)
    if (row.group == groupCode && (row.item == item || row.item == 0)) return &row;
  return nullptr;
}

// The application manager's quit: through the close tool while windows are
// open, so that each can be asked about first.
void menuQuit(void) { applRequestQuit(); }

// Reads the current window's own bit, so the answer can change with the window; without a window
// it is false.
bool menuLightsHidden(void) { return gWindow && (gWindow->menuStateWord & kLightsHiddenBit); }

void menuDoCommand(int groupCode, int item) {
  // Separators and entries not in the table find no row and are ignored.
  const MenuCommandRow* row = menuFindCommand(groupCode, item);
  if (!row) return;
  switch (row->action) {
    // These four kinds differ only in the last call, which startTool chooses from the same action
    // field.
    case MENU_DO_LAUNCH:
    case MENU_DO_SWITCH:
    case MENU_DO_CALL:
    case MENU_DO_SCRIPT:
      startTool(*row);
      break;
    case MENU_DO_SEND:
      queueSend(row->text);
      break;
    case MENU_DO_EVENT:
      // The two turn commands of the Edit menu are sent, while New window is posted.
      if (row->sync) evtSend(row->eventClass, row->eventMessage, 0, 0);
      else evtPost(row->eventClass, row->eventMessage, 0, 0);
      break;
    case MENU_DO_FUNCTION:
      // The function gets the item that was chosen, not row->item, which is 0 for lists and would
      // not tell the entries apart.
      row->function(item);
      break;
  }
}
