// The menu commands: what each row of the table starts, sends, queues or
// posts; the file commands through the fake shell's file chooser; Hide
// cameras and lights; the help level and the toolbars.
#include <gtest/gtest.h>
#include <tcl.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/undo.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_prim.h"
#include "support/fakes/catalog.h"
#include "support/fakes/digi.h"
#include "support/fakes/helpline.h"
#include "support/fakes/script.h"
#include "support/testscene.h"
#include "tests/ui/menu/menu_fixture.h"
#include "ui/shell/menucmd.h"
#include "ui/shell/menufiles.h"
#include "ui/widgets/widgetmgr.h"
#include "uibase/uibase.h"
#include "winhttp/winhttp.h"

namespace {

// The log that the hooks and the record handler append to. MenuCommandTest clears it in SetUp, and
// run() clears it before a command, so a returned list holds the effects of a single command.
std::vector<std::string> gDone;

// Unpacks a four character code from the high byte down, so the text reads in the order in which
// the code is written: bits 24 to 31 give the first letter and bits 0 to 7 the last.
std::string code(FourCC c) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((c >> (24 - 8 * i)) & 0xFF);
  return s;
}

// Tool starts as "launch|name options", "switch|..." or "call|..."; every
// other event as "post|CLASS|MSG|param1", or "send|..." when synchronous.
int record(EventRec* e) {
  // For tool events param2 carries a pointer to a ToolMessage instead of a number. Any message
  // other than EVM_PCCT and EVM_SCXT is logged as a call.
  if (e->classCode == EVT_CTXT) {
    auto* m = reinterpret_cast<ToolMessage*>(e->param2);
    const char* how = e->message == EVM_PCCT ? "launch|" : e->message == EVM_SCXT ? "switch|" : "call|";
    gDone.push_back(how + std::string(protoGetResult(m)));
    // This handler stands where the tool manager would be, so it has to release the message. The
    // text was copied into gDone one line earlier, and that order must stay.
    FreeSafe(m);
  } else if (e->message != EVM_TEMP) {
    // EVM_TEMP events fall through both branches and leave no line, so they do not disturb the
    // exact comparisons in the tests.
    gDone.push_back(std::string(e->sync ? "send|" : "post|") + code(e->classCode) + "|" +
                    code(e->message) + "|" + std::to_string(e->param1));
  }
  // Reports the event as handled whether or not a line was written for it.
  return EVT_DONE;
}

std::string name(int slot) { return gToolNames[slot]; }
// The launch text has a space after the tool name, and a flag brings its own space before and
// after it. With the flag "all" the name is therefore followed by two spaces, "-all" and one more
// space; without a flag it is followed by one space.
std::string launched(int slot, const char* flag = nullptr) {
  return "launch|" + name(slot) + " " + (flag ? std::string(" -") + flag + " " : "");
}
// Switches and calls carry no options in these tests, but the space after the tool name is still
// part of the text and must be matched.
std::string switched(int slot) { return "switch|" + name(slot) + " "; }
std::string called(int slot) { return "call|" + name(slot) + " "; }
std::string queued(const std::string& text) { return "queue|" + text; }
// Words sent to the running tool travel as a script command, so sent("redo") expects the line
// "queue|.orlun send redo", the same form that the scriptQueueCommand hook writes.
std::string sent(const char* word) { return queued(std::string(".orlun send ") + word); }

// The alert tool started with that text.
bool alerted(const std::vector<std::string>& done, const char* text) {
  // The rfind with position 0 is a prefix test. Requiring a single line also proves that the
  // command did nothing besides starting the alert; the text must stand between doubled single
  // quotes.
  return done.size() == 1 && done[0].rfind("launch|" + std::string(gToolNames[UI_SLOT_BREAK]), 0) == 0 &&
         done[0].find(std::string("''") + text + "''") != std::string::npos;
}
// The alert text expected when an address cannot be fetched or when no import tool takes its
// extension.
constexpr char kCannotOpen[] = "Cannot open file used with the filter";

// Replaces the event handlers and the script hooks with recorders, so a menu command can be judged
// by the lines it leaves in gDone while no real tool runs. Tests open their window themselves,
// because some of them need the state before there is one.
class MenuCommandTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The event manager is shut down before the recorders are registered, so that record is what
    // receives the four classes used here.
    evtShutdown();
    gDone.clear();
    for (FourCC c : {EVT_APPL, EVT_CTXT, EVT_WIND}) evtRegisterClass(c, record, 1);
    evtRegisterClass(EVT_SYST, record, 2);
    // The script hooks write to the same log as the events. A hook writes its line when it is
    // called, while an event still waiting in the queue gets its line when run() drains it, so
    // queued scripts come before posted events in the result.
    fakeScript().scriptQueueCommand = [](const char* t) { gDone.push_back(queued(t)); };
    fakeScript().scriptQueueMacro = [](const char* p) { gDone.push_back(std::string("macro|") + p); };
    fakeScript().scriptQueueHelp = [](const char* p) { gDone.push_back(std::string("help|") + p); };
  }
  void TearDown() override {
    // Draining while record is still registered lets it free the messages of events that are still
    // waiting. After evtShutdown it would no longer be called for them.
    drain();
    evtShutdown();
    if (gWindow) {
      // This frees the array and not the shapes in it; a test that makes shapes frees them itself.
      // Clearing the pointer and the count keeps the base TearDown from meeting a freed array.
      arrayFreeArray(gWindow->shapes);
      gWindow->shapes = nullptr;
      gWindow->shapeCount = 0;
    }
    // The catalogue test points this at a ToolContext on its own stack, which is gone by now, so
    // the pointer has to be dropped before the base class cleans up.
    gTopContext = nullptr;
    MenuTest::TearDown();
  }
  // The predicate accepts any event, so the loop goes on until the queue is empty and also takes
  // in events posted by a handler on the way.
  static void drain() {
    while (evtFindEvent([](const EventRec*, void*) { return true; }, nullptr)) evtDispatch();
  }
  // Runs the command and answers what it did, in order.
  static std::vector<std::string> run(int group, int item) {
    // Clearing first drops what opening the window or an earlier command recorded. The drain after
    // the command is what turns its posted events into lines; without it they would be missing
    // here and would show up in a later result.
    gDone.clear();
    menuDoCommand(group, item);
    drain();
    return gDone;
  }
  // The file chooser's calls in the fake shell's log.
  static std::vector<std::string> dialogs() { return fakeShellLog("file|"); }

  // A window with the list pop-ups filled.
  void openWithMenus() {
    // Tools and catalogue hooks have to be in place before this call, since menuUpdateState fills
    // the lists from them. That is why the tests register first and open afterwards.
    openWindow();
    build();
    menuUpdateState(1);
  }

};

// ---- The table ---------------------------------------------------------------------------

struct Row {
  // The group and the item are the two numbers given to menuDoCommand; items count from 1.
  int group, item;
  // The exact lines expected, in order. An empty list means that the command must do nothing.
  std::vector<std::string> done;
};

// Every row that starts a tool, sends a word, queues a script or posts an
// event, on a window with only its base tool.
TEST_F(MenuCommandTest, EveryRowDoesItsWork) {
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_BYE], idleTool, 0, nullptr, 0));
  openWithMenus();
  // The preferences live on this test's stack, so gPrefsPtr must be cleared again before the test
  // returns. The driver name set here is what the two print rows start, one with "-setup" and one
  // without.
  PrefsRecord prefs = {};
  std::strcpy(prefs.defaultDriver, "pdfdriver");
  gPrefsPtr = &prefs;
  const std::vector<Row> rows = {
      {100, 1, {"post|SYST|NEWW|0"}},
      {100, 4, {launched(UI_SLOT_BYE)}},
      {100, 13, {"launch|pdfdriver  -setup "}},
      {100, 14, {"launch|pdfdriver "}},
      {100, 16, {launched(UI_SLOT_BYE, "all")}},
      {200, 1, {sent("cancel")}},
      {200, 2, {sent("redo")}},
      {200, 9, {queued("if {[llength [.orlun scene]] > 1} {group -shapes [.orlun scene]}")}},
      {200, 14, {"send|WIND|TABS|0"}},
      {200, 15, {"send|WIND|TNUR|0"}},
      {200, 20, {launched(UI_SLOT_MCAMERA)}},
      {400, 1, {called(UI_SLOT_RENDERSETUP)}},
      {400, 3, {called(UI_SLOT_SHADER)}},
      {400, 4, {called(UI_SLOT_TEXPOS)}},
      {400, 12, {sent("validate")}},
      {400, 13, {launched(UI_SLOT_RENDERSELECT)}},
      {400, 15, {launched(UI_SLOT_RENDERSELECT, "file")}},
      {500, 1, {launched(UI_SLOT_BINDEDIT, "edit")}},
      {500, 2, {launched(UI_SLOT_BINDEDIT, "del")}},
      {600, 1, {"launch|applanim "}},
      {600, 3, {launched(UI_SLOT_TRAJ)}},
      {600, 4, {launched(UI_SLOT_KEYS)}},
      {600, 6, {launched(UI_SLOT_PLAYSC)}},
      {600, 7, {launched(UI_SLOT_PLAYSC, "file")}},
      {700, 4, {launched(UI_SLOT_ABOUT)}},
      {800, 1, {launched(UI_SLOT_ORIENT, "invert")}},
      {800, 2, {launched(UI_SLOT_ORIENT)}},
      {800, 4, {launched(UI_SLOT_RENAMESHAPE)}},
      {800, 5, {launched(UI_SLOT_PAINT)}},
      {900, 2, {switched(UI_SLOT_SPHERE)}},
      {900, 3, {switched(UI_SLOT_CUBE)}},
      {900, 4, {switched(UI_SLOT_GRILLE)}},
      {900, 5, {switched(UI_SLOT_EXTRUDE)}},
      {900, 6, {switched(UI_SLOT_SWEEP)}},
      {900, 7, {switched(UI_SLOT_RULEDSURF)}},
      {900, 8, {switched(UI_SLOT_HULL)}},
      {900, 9, {switched(UI_SLOT_EXTRACTCURVE)}},
      {900, 10, {switched(UI_SLOT_FACET)}},
      {900, 11, {switched(UI_SLOT_THICKNESS)}},
      {1000, 1, {queued(name(UI_SLOT_CIRCLE))}},
      {1000, 2, {queued(name(UI_SLOT_POLYLINE))}},
      {1000, 3, {queued(name(UI_SLOT_BCURVE))}},
      {1000, 4, {queued(name(UI_SLOT_ARC))}},
      {1000, 5, {queued(name(UI_SLOT_RECT))}},
      {1000, 6, {queued(name(UI_SLOT_NURBSCURVE))}},
      {1000, 7, {queued(name(UI_SLOT_NURBSINTER))}},
      {1000, 8, {queued(name(UI_SLOT_MIRROR2D))}},
      {1100, 1, {switched(UI_SLOT_STRECH)}},
      {1100, 2, {switched(UI_SLOT_MOLD)}},
      {1100, 3, {switched(UI_SLOT_BEND)}},
      {1100, 4, {switched(UI_SLOT_DELFACET)}},
      {1100, 5, {switched(UI_SLOT_CUT)}},
      {1100, 6, {switched(UI_SLOT_PUNCH)}},
      {1100, 7, {switched(UI_SLOT_SCALE)}},
      {1100, 8, {switched(UI_SLOT_AXESCALE)}},
      {1100, 9, {switched(UI_SLOT_SMOOTH)}},
      {1100, 10, {switched(UI_SLOT_FILET)}},
      {1200, 1, {switched(UI_SLOT_MOVE)}},
      {1200, 2, {switched(UI_SLOT_ROTATE)}},
      {1200, 3, {switched(UI_SLOT_SNAP)}},
      {1200, 4, {switched(UI_SLOT_LAYON)}},
      {1200, 5, {switched(UI_SLOT_WELD)}},
      {1200, 6, {switched(UI_SLOT_DUPLICATE)}},
      {1200, 7, {switched(UI_SLOT_MIRROR)}},
      {1200, 8, {switched(UI_SLOT_UNFOLD)}},
      {1400, 1, {launched(UI_SLOT_GROUP)}},
      {1400, 2, {launched(UI_SLOT_UNGROUP)}},
      {1400, 4, {launched(UI_SLOT_SHOW)}},
      {1400, 5, {launched(UI_SLOT_HIDE)}},
      {1400, 7, {launched(UI_SLOT_ZOOM)}},
      {1400, 8, {launched(UI_SLOT_FITVIEW)}},
      {1400, 9, {launched(UI_SLOT_VIEW)}},
      {1400, 11, {launched(UI_SLOT_PERS)}},
      {1400, 12, {launched(UI_SLOT_HIDELINE)}},
      {1400, 14, {launched(UI_SLOT_WORKPLANE)}},
      {1400, 16, {launched(UI_SLOT_MEASURE)}},
      {1400, 17, {launched(UI_SLOT_SHAPEINFO)}},
      {1400, 19, {launched(UI_SLOT_LASER)}},
      {1500, 1, {"post|SYST|CHGW|0"}},
      {1500, 3, {"post|SYST|CHGW|2"}},
      {2400, 1, {sent("basculate")}},
      {2400, 2, {sent("basculate")}},
      {2400, 4, {launched(UI_SLOT_DASHBOARD)}},
      // Items with no row, and a group with none.
      {100, 99, {}},
      {300, 1, {}},
      {4200, 1, {}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the streamed group and item tell
  // which row failed.
  for (const Row& r : rows) EXPECT_EQ(run(r.group, r.item), r.done) << r.group << " " << r.item;

  // Every row of the table is met by a case here or by the tests below.
  const std::set<int> elsewhere = {101, 102, 104, 105, 107, 203, 204, 205, 206, 216, 218, 307,
                                   406, 407, 503, 608, 1300, 1600, 1700, 1800, 1900, 2000,
                                   2100, 2101, 2200, 2404, 2500};
  // A table row is reduced to one number, the group plus the item less 1: item 2 of group 100
  // becomes 101, and item 16 becomes 115. The numbers in elsewhere use the same form.
  std::set<int> covered = elsewhere;
  for (const Row& r : rows) covered.insert(r.group + r.item - 1);
  int count = 0;
  // Walking the real table makes a newly added row fail here until it gets a case above or a
  // number in elsewhere. A row with item 0 counts as its bare group number, so 1600 stands for the
  // whole list of group 1600.
  const MenuCommandRow* table = menuCommandTable(&count);
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(covered.count(table[i].group + (table[i].item ? table[i].item - 1 : 0)))
        << table[i].group << " " << int(table[i].item);
  gPrefsPtr = nullptr;
}

// Quit without a window quits at once; Print without a driver in the
// preferences starts nothing.
TEST_F(MenuCommandTest, QuitAndPrintWithoutWhatTheyNeed) {
  // This must run before openWindow. With a window open the same item starts a tool with "-all"
  // instead, as the table test shows.
  EXPECT_EQ(run(100, 16), std::vector<std::string>{"post|SYST|QUIT|0"});
  openWindow();
  // Zeroed preferences name no driver, so both print items find nothing to start.
  PrefsRecord prefs = {};
  gPrefsPtr = &prefs;
  EXPECT_TRUE(run(100, 13).empty());
  EXPECT_TRUE(run(100, 14).empty());
  gPrefsPtr = nullptr;
}

// ---- The list pop-ups ----------------------------------------------------------------------

TEST_F(MenuCommandTest, ListEntriesStartTheirToolOrQueueTheirScript) {
  // The kind given here decides the list: the two tools of kind EXT_KIND_PREFS are reached through
  // group 1600, and the one of kind 0 through group 1900.
  ASSERT_TRUE(extAddTool(gPrefsToolNames[0], idleTool, EXT_KIND_PREFS, nullptr, msgAddExtMessage("General")));
  ASSERT_TRUE(extAddTool("units", idleTool, EXT_KIND_PREFS, nullptr, msgAddExtMessage("Units")));
  ASSERT_TRUE(extAddTool("plain", idleTool, 0, nullptr, msgAddExtMessage("Plain")));
  // Builds a heap array of separately allocated strings, the form in which the list hooks hand out
  // their results. It has exactly as many entries as the list and no null entry at the end, so the
  // hooks must return a matching count.
  auto texts = [](std::initializer_list<const char*> l) {
    auto** a = static_cast<char**>(AllocSafe(l.size(), sizeof(char*)));
    size_t i = 0;
    for (const char* t : l) {
      a[i] = static_cast<char*>(AllocSafe(std::strlen(t) + 1, 1));
      std::strcpy(a[i++], t);
    }
    return a;
  };
  // The hook fills three parallel arrays and returns their length. A null picture array is
  // allowed; the entries still work.
  fakeCatalog().catGetMacroList = [&](char*** names, char*** paths, Bmap*** pictures) {
    *names = texts({"spiral", "stairs"});
    *paths = texts({"/m/spiral.tcl", "/m/stairs.tcl"});
    *pictures = nullptr;
    return 2;
  };
  fakeCatalog().catGetHelpList = [&](char*** titles, char*** paths) {
    *titles = texts({"First steps"});
    *paths = texts({"/h/first.tcl"});
    return 1;
  };
  // Opened after the tools and the hooks are set, or the lists would be filled without them.
  openWithMenus();
  EXPECT_EQ(run(1600, 1), std::vector<std::string>{"launch|" + std::string(gPrefsToolNames[0]) + " "});
  EXPECT_EQ(run(1600, 2), std::vector<std::string>{"launch|units "});
  EXPECT_EQ(run(1900, 1), std::vector<std::string>{"launch|plain "});
  // Items count from 1, so item 2 picks the second path. The path is queued, not the name "stairs"
  // shown in the list.
  EXPECT_EQ(run(2500, 2), std::vector<std::string>{"macro|/m/stairs.tcl"});
  EXPECT_EQ(run(2200, 1), std::vector<std::string>{"help|/h/first.tcl"});
  // Past the end of a list: nothing.
  EXPECT_TRUE(run(1600, 3).empty());
  // The hook returned 2, so item 3 is the first one past the end.
  EXPECT_TRUE(run(2500, 3).empty());
  EXPECT_TRUE(run(2200, 2).empty());
}

// ---- Hide cameras and lights -----------------------------------------------------------------

GEN3D* makeShape(uint32_t kind) { return Init_GEN3D(kind | GK_ST_SHOWN, nullptr); }

// The command gathers the cameras and lights of the window, starts the hide or the show tool on
// them and flips a flag kept for that window.
TEST_F(MenuCommandTest, HideCamerasAndLightsHidesThenShowsPerWindow) {
  openWindow();
  GEN3D* light = makeShape(GK_KIND_LIGHT);
  GEN3D* camera = makeShape(GK_KIND_CAMERA);
  GEN3D* cube = makeShape(GK_KIND_FACETS);
  GEN3D* hiddenLight = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  // The hidden light stands before the camera and the cube between them, so the expected text can
  // tell whether the order and the choice of shapes are right.
  testSetScene(gWindow, {light, hiddenLight, cube, camera});
  // Shapes are named by handle, the visible ones first in scene order and then the hidden ones:
  // light, camera, hidden light. The cube is left out because it is neither a camera nor a light.
  const std::string shapes = " -shapes {@" + std::to_string(light->handle) + "} {@" +
                             std::to_string(camera->handle) + "} {@" +
                             std::to_string(hiddenLight->handle) + "}";
  EXPECT_FALSE(menuLightsHidden());
  EXPECT_EQ(run(400, 8), std::vector<std::string>{"launch|" + name(UI_SLOT_HIDE) + " " + shapes});
  EXPECT_TRUE(menuLightsHidden());
  // The first launch was merely recorded, so the shapes still have their old status and the list
  // is the same. The window's flag alone turns the second command into a show.
  EXPECT_EQ(run(400, 8), std::vector<std::string>{"launch|" + name(UI_SLOT_SHOW) + " " + shapes});
  EXPECT_FALSE(menuLightsHidden());
  // A third run sets the flag again, so that the check after the second window has a true value to
  // find.
  EXPECT_EQ(run(400, 8).size(), 1u);

  // A second window keeps its own flag; with nothing to hide it changes
  // nothing.
  WindowRec* first = gWindow;
  // A zeroed record has no shapes, so the command has nothing to start and must leave the flag
  // unset.
  WindowRec other = {};
  gWindow = &other;
  EXPECT_FALSE(menuLightsHidden());
  EXPECT_TRUE(run(400, 8).empty());
  EXPECT_FALSE(menuLightsHidden());
  // TearDown frees the shapes of gWindow, so the real window has to be put back before the test
  // ends.
  gWindow = first;
  EXPECT_TRUE(menuLightsHidden());

  // The scene is emptied before the shapes are freed, so that the window is not left holding dead
  // pointers.
  testSetScene(gWindow, {});
  for (GEN3D* s : {light, camera, cube, hiddenLight}) Free_GEN3D(s);
}

// ---- Help level and toolbars --------------------------------------------------------------------

// No help empties the help lists and closes the window; the help line
// closes the window and has the line drawn again.
TEST_F(MenuCommandTest, HelpLevelSetsTheMode) {
  // Item 1 of the group gives mode 0 and item 2 gives mode 1.
  openWindow();
  std::vector<std::string> calls;
  fakeHelpline().helpFreeItems = [&] { calls.push_back("free"); };
  fakeHelpline().helpCloseWindow = [&] { calls.push_back("close"); };
  fakeHelpline().helpForceRefresh = [&] { calls.push_back("refresh"); };
  PrefsRecord prefs = {};
  // Starting from 2 makes both results real changes; starting from 0 would let the first check
  // pass even if the command did nothing.
  prefs.helpMode = 2;
  gPrefsPtr = &prefs;
  run(2100, 1);
  EXPECT_EQ(prefs.helpMode, 0);
  run(2100, 2);
  EXPECT_EQ(prefs.helpMode, 1);
  // One list for all three hooks checks their order too: "free" and "close" belong to the first
  // command, "close" and "refresh" to the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"free", "close", "close", "refresh"}));
  gPrefsPtr = nullptr;
}

TEST_F(MenuCommandTest, ToolbarsViewSwitchesTheViewButtons) {
  openWindow();
  // The class has to exist before it can be switched. The check that follows confirms that it
  // starts out shown, so the first run must hide it.
  widgetAddClass(WIDGET_CLASS_VIEW, 0);
  ASSERT_TRUE(widgetClassShown(WIDGET_CLASS_VIEW));
  run(2400, 5);
  EXPECT_FALSE(widgetClassShown(WIDGET_CLASS_VIEW));
  run(2400, 5);
  EXPECT_TRUE(widgetClassShown(WIDGET_CLASS_VIEW));
}

// ---- The digitizer and the catalogue ---------------------------------------------------------

TEST_F(MenuCommandTest, DigitizerSwitchOpensAndCalibratesOrCloses) {
  openWindow();
  std::vector<std::string> calls;
  // The hook just notes the call and connects nothing, so the second run below opens again instead
  // of closing.
  fakeDigi().digiOpen = [&] { calls.push_back("open"); };
  fakeDigi().digiClose = [&] { calls.push_back("close"); };
  PrefsRecord prefs = {};
  gPrefsPtr = &prefs;
  EXPECT_EQ(run(200, 19), std::vector<std::string>{queued("mcalibr -auto")});
  // With the digiMouse preference set, a second calibration for 2D is queued in the same script
  // after the first.
  prefs.digiMouse = 1;
  EXPECT_EQ(run(200, 19),
            std::vector<std::string>{queued("mcalibr -auto; mcalibr -auto -2DCalibration")});
  // Once the digitizer reports that it is connected, the same item closes it and queues no
  // calibration.
  fakeDigi().digiConnected = [] { return true; };
  EXPECT_TRUE(run(200, 19).empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "open", "close"}));
  gPrefsPtr = nullptr;
}

TEST_F(MenuCommandTest, CatalogAsksForAFolderOrTogglesTheCatalogueTool) {
  std::vector<std::string> locations;
  fakeCatalog().catSetLocation = [&](const char* l) { locations.push_back(l); };
  openWindow();
  // Each dialog takes the next path; the empty one stands for a cancelled dialog. Two dialogs
  // therefore give a single new location.
  fakeShell().chosenPaths = {"/samples/", ""};
  run(100, 8);
  run(100, 8);  // cancelled
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"file|folder|-|1", "file|folder|-|1"}));
  EXPECT_EQ(locations, std::vector<std::string>{"/samples/"});

  // With a tool running: "basculate" only when the catalogue tool is on top.
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_CATALOG], idleTool, 0, nullptr, 0));
  // A count of 2 means that a tool runs above the base tool, and the command then turns from
  // asking for a folder to toggling the catalogue tool.
  gWindow->contextCount = 2;
  ToolContext top = {};
  top.toolId = extFindToolId(gToolNames[UI_SLOT_CATALOG]);
  gTopContext = &top;
  EXPECT_EQ(run(100, 8), std::vector<std::string>{sent("basculate")});
  // An id other than the catalogue tool's makes it look as if a different tool were on top, and
  // the command must leave that tool alone.
  top.toolId = 1000;
  EXPECT_TRUE(run(100, 8).empty());
  // Still the two dialogs from the start of the test: neither of the later runs asked for a
  // folder.
  EXPECT_EQ(dialogs().size(), 2u);
}

// ---- Files ------------------------------------------------------------------------------------

class MenuFileTest : public MenuCommandTest {
 protected:
  void SetUp() override {
    MenuCommandTest::SetUp();
    caption = [](const char* t) { return msgAddExtMessage(t); };
  }
  // The native scene tool, an OBJ import, a DXF import and export, an STL
  // export and a print driver sorted before the export tools.
  void registerTools() {
    // The native tool heads the lists and the others follow by caption. Import is therefore scene,
    // DXF, OBJ although OBJ is registered before DXF, and Export is scene, A printer, DXF, STL.
    ASSERT_TRUE(extAddIOTool(gIOToolNames[0], idleTool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr,
                             caption("Orlun scene"), ".x", 0, 0, nullptr));
    ASSERT_TRUE(extAddIOTool("objin", idleTool, EXT_KIND_IMPORT, nullptr, caption("OBJ"), ".obj",
                             0, 0, nullptr));
    ASSERT_TRUE(extAddIOTool("dxfio", idleTool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr,
                             caption("DXF"), ".dxf", 0, 0, nullptr));
    ASSERT_TRUE(extAddIOTool("stlout", idleTool, EXT_KIND_EXPORT, nullptr, caption("STL"), ".stl",
                             0, 0, nullptr));
    ASSERT_TRUE(extAddDriver("aprinter", idleTool, caption("A printer"), nullptr, ".prn"));
  }
  // A pointer to a function that turns a caption into the message number the registration calls
  // want.
  int32_t (*caption)(const char*) = nullptr;
};

// Open queues the chosen tool's command: into the current window when it is
// empty, else with a new window first; Merge ends with "-merge".
TEST_F(MenuFileTest, OpenAndMergeQueueTheToolOfTheChosenFilter) {
  registerTools();
  openWithMenus();
  const std::string native = gIOToolNames[0];
  fakeShell().chosenPaths = {"/s/a.x"};
  // The filter counts from 0 in the order the dialog offers: 0 is the native tool, 1 is DXF and 2
  // is OBJ.
  fakeShell().chosenFilter = 0;
  EXPECT_EQ(run(100, 2), std::vector<std::string>{queued(native + " -open ''/s/a.x''")});
  EXPECT_EQ(dialogs(), std::vector<std::string>{"file|open|-|3|.x,.dxf,.obj|Orlun scene,DXF,OBJ|"
                                                "00000000,00000000,00000000|00000000,00000000,00000000|1"});

  GEN3D* shape = makeShape(GK_KIND_FACETS);
  // One shape is enough for the window to count as in use, so Open has to put ".orlun newwindow"
  // before the tool's command. Merge adds to the current window and leaves that out.
  testSetScene(gWindow, {shape});
  fakeShell().chosenPaths = {"/s/b.obj", "/s/c.obj", ""};
  fakeShell().chosenFilter = 2;
  EXPECT_EQ(run(100, 2), std::vector<std::string>{queued(".orlun newwindow; objin -open ''/s/b.obj''")});
  EXPECT_EQ(run(100, 3), std::vector<std::string>{queued("objin -open ''/s/c.obj'' -merge")});
  EXPECT_TRUE(run(100, 2).empty()) << "a cancelled dialog";
  testSetScene(gWindow, {});
  Free_GEN3D(shape);
}

// A name that holds Tcl's special characters reaches the tool whole and
// runs nothing.
TEST_F(MenuFileTest, APathIsOneWordOfTheScript) {
  registerTools();
  openWithMenus();
  // If the path were not quoted, the bracketed part or the part after the semicolon would set the
  // variable "ran" when the script is evaluated.
  const char* path = "/s/x[set ran 1]$ran;set ran 2 {a\"b}.obj";
  fakeShell().chosenPaths = {path};
  fakeShell().chosenFilter = 2;
  // Merge is used because its script starts directly with objin. The interpreter below has no
  // .orlun command.
  const std::vector<std::string> done = run(100, 3);
  ASSERT_EQ(done.size(), 1u);
  Tcl_Interp* interp = Tcl_CreateInterp();
  Tcl_Eval(interp, "proc objin args { set ::got $args }");
  const std::string script = done[0].substr(std::strlen("queue|"));
  ASSERT_EQ(Tcl_Eval(interp, script.c_str()), TCL_OK) << Tcl_GetStringResult(interp);
  EXPECT_EQ(Tcl_GetVar(interp, "ran", TCL_GLOBAL_ONLY), nullptr);
  Tcl_Eval(interp, "lindex $::got 1");
  EXPECT_EQ(std::string(Tcl_GetStringResult(interp)), std::string("''") + path + "''");
  Tcl_Eval(interp, "lindex $::got 2");
  EXPECT_STREQ(Tcl_GetStringResult(interp), "-merge");
  Tcl_DeleteInterp(interp);
}

// An address is fetched into the cache's temporary file and opened by the
// import tool of its extension; a failed fetch, or an extension no tool
// takes, gives the alert and opens nothing.
TEST_F(MenuFileTest, AnAddressIsFetchedAndOpenedByItsExtension) {
  registerTools();
  openWithMenus();
  char tmp[] = "/tmp/orlun-menuXXXXXX";
  ASSERT_NE(mkdtemp(tmp), nullptr);
  fakeCatalog().tmpFileName = std::string(tmp) + "/__tmp.htp";
  std::vector<std::string> fetched;
  int done = 0;
  // Counts the end of a download; the total of 3 below shows that it is reported for the failed
  // and the unfetched address too.
  fakeCatalog().catDownloadDone = [&] { ++done; };
  fakeCatalog().catFetchURL = [&](const URLParts* parts, int) -> Document* {
    fetched.push_back(std::string(parts->host) + parts->path);
    if (std::strstr(parts->path, "gone")) return nullptr;
    auto* d = static_cast<Document*>(AllocSafe(1, sizeof(Document)));
    // The document gets its own copy of the address parts, since the parts passed in belong to the
    // caller.
    d->urlParts = DupURLParts(parts);
    // Six bytes hold the five characters and the closing null. The length is 5, so the null must
    // not reach the temporary file, which the fread below confirms.
    d->body = static_cast<char*>(AllocSafe(6, 1));
    std::memcpy(d->body, "v 1 2", 6);
    d->length = 5;
    return d;
  };
  // The capitals in the scheme and in ".OBJ" check that both are matched without regard to case.
  fakeShell().chosenPaths = {"HTTPS://example.org/m/a.OBJ", "http://example.org/gone.obj",
                             "http://example.org/a.png"};
  // The tool gets the temporary file and not the address. No filter is chosen here, since the
  // extension of the address decides.
  EXPECT_EQ(run(100, 2),
            std::vector<std::string>{queued("objin -open ''" + fakeCatalog().tmpFileName + "''")});
  FILE* f = std::fopen(fakeCatalog().tmpFileName.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char body[16] = {};
  EXPECT_EQ(std::fread(body, 1, sizeof body, f), 5u);
  std::fclose(f);
  EXPECT_STREQ(body, "v 1 2");
  EXPECT_TRUE(alerted(run(100, 2), kCannotOpen));
  EXPECT_TRUE(alerted(run(100, 2), kCannotOpen));
  EXPECT_EQ(fetched, (std::vector<std::string>{"example.org/m/a.OBJ", "example.org/gone.obj"}))
      << "an address no tool takes is not fetched";
  EXPECT_EQ(done, 3);
  // The file has to go first, because rmdir removes only an empty folder.
  std::remove(fakeCatalog().tmpFileName.c_str());
  rmdir(tmp);
}

// Save writes into the window's file through the native tool; Save as asks
// among the export tools only, so the chosen filter names an export tool
// even with a print driver sorted before them.
TEST_F(MenuFileTest, SaveAndSaveAs) {
  registerTools();
  openWithMenus();
  std::strcpy(gWindow->name, "cubes.x");
  // The folder has no slash at its end; one is put between it and the name.
  std::strcpy(gWindow->folder, "/work/scenes");
  // With this set, Save writes without asking, which is why the log below holds the dialog of Save
  // as alone.
  gWindow->hasFile = 1;
  const std::string native = gIOToolNames[0];
  EXPECT_EQ(run(100, 5), std::vector<std::string>{"launch|" + native + "  -save ''/work/scenes/cubes.x''"});
  fakeShell().chosenPaths = {"/out/cubes.stl", ""};
  // Among the offered filters scene, DXF, STL, number 2 is STL. Counted in the full Export list,
  // where the printer stands second, it would be DXF.
  fakeShell().chosenFilter = 2;
  EXPECT_EQ(run(100, 6), std::vector<std::string>{"launch|stlout  -save ''/out/cubes.stl''"});
  EXPECT_EQ(dialogs(), std::vector<std::string>{"file|save|-|cubes.x|3|.x,.dxf,.stl|Orlun scene,DXF,STL"});
  EXPECT_TRUE(run(100, 6).empty()) << "a cancelled dialog";
}

// Import and Export: one tool's filter; a print driver of the Export list
// starts without a dialog.
TEST_F(MenuFileTest, ImportAndExportOneTool) {
  registerTools();
  openWithMenus();
  std::strcpy(gWindow->name, "Untitled_1");
  // Two paths serve three commands, because the printer takes none. If it opened a dialog, it
  // would use up the STL path.
  fakeShell().chosenPaths = {"/s/d.dxf", "/o/u.stl"};
  EXPECT_EQ(run(1700, 2), std::vector<std::string>{"launch|dxfio  -open ''/s/d.dxf''"});
  // Export: the native tool, the printer, DXF, STL.
  EXPECT_EQ(run(1800, 2), std::vector<std::string>{"launch|aprinter "});
  // The suggested file name is the window's name with the tool's extension added, as the dialog
  // line below shows.
  EXPECT_EQ(run(1800, 4), std::vector<std::string>{"launch|stlout  -save ''/o/u.stl''"});
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"file|open|-|1|.dxf|DXF|00000000|00000000|1",
                                                 "file|save|-|Untitled_1.stl|1|.stl|STL"}));
}

// A movie goes to the player; a player that cannot start gives an alert.
TEST_F(MenuFileTest, ViewAnimationPlaysTheChosenMovie) {
  openWindow();
  fakeShell().chosenPaths = {"/films/my film.avi", "/films/b.avi"};
  run(600, 9);
  // The path with a space reaches the player as it was chosen, without quotes.
  EXPECT_EQ(fakeShellLog("openwith|"), std::vector<std::string>{"openwith|mplay32|/films/my film.avi"});
  fakeShell().openWithStarts = false;
  EXPECT_TRUE(alerted(run(600, 9), "The movie player \"mplay32\" could not be started."));
}

// Open a macro: a ".tcl" file of the macros folder, queued as a macro.
TEST_F(MenuFileTest, OpenAMacroQueuesIt) {
  openWindow();
  fakeShell().chosenPaths = {"/m/spiral.tcl"};
  EXPECT_EQ(run(500, 4), std::vector<std::string>{"macro|/m/spiral.tcl"});
  // This has to stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_NE(dialogs()[0].find("|1|.tcl|"), std::string::npos) << dialogs()[0];
}

}  // namespace

namespace {

// ---- The scene and the clipboard ----------------------------------------------------------

class MenuSceneTest : public MenuCommandTest {
 protected:
  void SetUp() override {
    MenuCommandTest::SetUp();
    openWindow();
    window->contextCount = 0;  // no tool runs: every change is a step at once
    gTopContext = nullptr;
    notifyInit();
    window->undo = undoNew();
    undoSetLimit(window->undo, 5);
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    // A single triangle, so that the shape has a face for the commands to copy.
    POINT3D pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    dataAddFaceInRep3D(s, pts, 0, 3);
    testSetScene(window.get(), {s});
    window->currentShape = s;
  }
  void TearDown() override {
    clipFlush();
    undoFree(window->undo);
    window->undo = nullptr;
    // This frees the shapes along with their array, unlike the base TearDown, which frees just the
    // array. The pointer is then cleared so that the base does not free it a second time.
    Free_Array_GEN3D(window->shapes);
    window->shapes = nullptr;
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    notifyExit();
    MenuCommandTest::TearDown();
  }
  // Joins the status bits of the whole scene. A set bit says that at least one shape has it, and a
  // clear bit that none has.
  static uint32_t kinds() {
    uint32_t k = 0;
    for (int i = 0, n = arraySize(gWindow->shapes); i < n; ++i) k |= gWindow->shapes[i]->status;
    return k;
  }
};

// The commands build on one another, so their order matters: the scene goes from 1 shape to 2 with
// Paste, back to 1 with Cut and to 0 with Clear, then to 1 with the camera and to 4 with three
// lights.
TEST_F(MenuSceneTest, ClipboardClearCameraAndLights) {
  run(200, 5);  // Copy
  ASSERT_NE(clipContent(), nullptr);
  EXPECT_EQ(arraySize(gWindow->shapes), 1);
  run(200, 6);  // Paste
  EXPECT_EQ(arraySize(gWindow->shapes), 2);
  run(200, 4);  // Cut: the current shape
  EXPECT_EQ(arraySize(gWindow->shapes), 1);
  // Clear works on the current shape, so the test names the remaining one itself.
  gWindow->currentShape = gWindow->shapes[0];
  run(200, 7);  // Clear
  EXPECT_EQ(arraySize(gWindow->shapes), 0);
  gWindow->currentShape = nullptr;
  run(200, 7);  // Clear without a current shape: nothing
  run(400, 7);  // New camera
  // The scene was empty before, so the mask proves that the new shape is a visible camera and that
  // no light or faceted shape came with it.
  EXPECT_EQ(kinds() & (GK_KIND_CAMERA | GK_KIND_LIGHT | GK_KIND_FACETS | GK_ST_SHOWN),
            GK_KIND_CAMERA | GK_ST_SHOWN);
  for (int item = 1; item <= 3; ++item) run(1300, item);
  EXPECT_EQ(arraySize(gWindow->shapes), 4);
  EXPECT_TRUE(kinds() & GK_KIND_LIGHT);
  // The group has three kinds of light; a fourth item must neither record anything nor add a
  // shape.
  EXPECT_TRUE(run(1300, 4).empty());
  EXPECT_EQ(arraySize(gWindow->shapes), 4);
}

}  // namespace
