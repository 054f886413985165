// The control bar: the global widgets made at start-up that follow the
// running tool's help entries, over a help list given by hand, the real
// widget manager and the program's own pictures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/eventmgr.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "support/drawview.h"
#include "support/fakes/script.h"
#include "tests/ui/widgets/widget_fixture.h"
#include "ui/help/help.h"
#include "uibase/uibase.h"

namespace {

// Hands a help list to the control bar, then reads gOrlun->widgets back to see which widgets are
// active, what message they carry and what a click queues. The fixture registers three tools,
// loads the pictures and pushes the root tool; each test then calls helpInitControlBar itself, so
// the help mode can still be changed before it. The tool on top and the window's mode are set
// before the list is collected. Widgets are told apart by their order of creation, which must
// match kNames.
constexpr int32_t help(int n) { return msgId(n, MSG_CAT_HELP); }
const int32_t kSwitchAxes = help(19), kSelectPoints = help(65), kLasso = help(94),
              kOther = help(13), kOther2 = help(10);

using Items = std::vector<std::pair<int, int32_t>>;

// Does no work: the tools are only registered so that their contexts can be pushed and popped.
int idleTool(FourCC, void**, intptr_t) { return 0; }
int quietOverlay(FourCC, FourCC, void*, intptr_t) { return 0; }

// Each widget by what it shows and where, in the order they are made.
const char* const kNames[] = {"strip nurbs", "strip facets", "pal action", "pal options",
                              "pal enter",   "pal toggle",   "pal undo",   "pal redo",
                              "pal plus",    "pal minus",    "pal aside",  "corner aside",
                              "corner enter", "corner undo", "key options", "key toggle",
                              "key plus",    "key minus",    "axis H",     "axis V",
                              "axis 2"};

class ControlBar : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    view = drawViewOpen(RasterCaps(), 64, 64);
    gPrefsPtr = &prefs;
    prefs.helpMode = 1;
    // The tables come before the tools, and the root tool must be registered before pushContext
    // can look up its id below.
    extInitTables();
    ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_ROOT], idleTool, 0, nullptr, 0));
    ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_SPHERE], idleTool, 0, nullptr, 0));
    ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_DASHBOARD], idleTool, 0, nullptr, 0));
    ASSERT_EQ(applLoadIcons(), EVT_DONE);
    pushContext(toolId(UI_SLOT_ROOT));
    // Script commands are recorded here instead of run, so a click changes nothing but this list.
    fakeScript().scriptQueueCommand = [this](const char* c) { queued.push_back(c); };
  }

  void TearDown() override {
    feedCloseAll();
    helpFreeItems();
    WidgetTest::TearDown();  // the widgets before their pictures
    applFreePictures();
    extFreeTables();
    drawViewClose(view);
  }

  // The id is looked up by name at each call, so the slot's tool must already have been registered
  // in SetUp.
  static int32_t toolId(int slot) { return extFindToolId(gToolNames[slot]); }

  // Hands over a whole new list. The tests read the widgets straight afterwards, so these must be
  // up to date by the time helpEndItems returns.
  static void collect(const Items& items) {
    helpBeginItems();
    for (const auto& [slot, message] : items) helpAddItem(slot, message);
    helpEndItems();
  }

  // The control bar's widgets by name; the names run out first when fewer
  // are made.
  std::map<std::string, Widget*> made() {
    std::map<std::string, Widget*> byName;
    // The creation index picks the name, so no more widgets may be made than kNames has entries.
    // When only 11 are made they take the names from "strip nurbs" to "pal aside".
    for (int i = 0, n = arraySize(gOrlun->widgets); i < n; i++) byName[kNames[i]] = gOrlun->widgets[i];
    return byName;
  }

  // The map yields its names in alphabetical order whatever the order of creation, so the lists
  // compared with this must be sorted: "pal plus" comes before "strip nurbs".
  std::vector<std::string> active() {
    std::vector<std::string> names;
    for (const auto& [name, w] : made())
      if (widgetIsActive(w)) names.push_back(name);
    return names;
  }

  DrawView view{};
  PrefsRecord prefs{};
  std::vector<std::string> queued;
};

TEST_F(ControlBar, MakesItsWidgetsWithTheirPicturesScriptsAndSlots) {
  helpInitControlBar();
  // Stops the test here on a wrong count, before made() pairs widgets with the wrong names or runs
  // past the end of them.
  ASSERT_EQ(arraySize(gOrlun->widgets), 21);
  struct Row {
    const char* name;
    uint32_t kind;
    const char* picture;
    const char* script;
    int slot;
  };
  // Several widgets serve one slot: "pal plus" and "key plus" share slot 5 and its script. The
  // axis widgets share slot 8 with the toggles but have no script.
  const Row rows[] = {
      {"strip nurbs", 1, "WNURBS.ICN", ".orlun nurbs 0", 0},
      {"strip facets", 1, "WPOLY.ICN", ".orlun nurbs 1", 0},
      {"pal action", 64, "WLBTN.ICN", ".event leftbtn", 3},
      {"pal options", 64, "WRBTN.ICN", ".event rightbtn", 4},
      {"pal enter", 64, "WVALID.ICN", ".orlun send validate", 2},
      {"pal toggle", 64, "WTOGGLE.ICN", ".orlun send basculate", 8},
      {"pal undo", 64, "WCANCEL.ICN", ".orlun send cancel", 9},
      {"pal redo", 64, "WREDO.ICN", ".orlun send redo", 10},
      {"pal plus", 64, "WPLUS.ICN", ".orlun send plus", 5},
      {"pal minus", 64, "WMINUS.ICN", ".orlun send minus", 6},
      {"pal aside", 64, "WASIDE.ICN", ".event shift right", 1},
      {"corner aside", 2, "WASIDE.ICN", ".event shift right", 1},
      {"corner enter", 2, "WASIDE.ICN", ".orlun send validate", 2},
      {"corner undo", 2, "WASIDE.ICN", ".orlun send cancel", 9},
      {"key options", 128, "WREF.ICN", ".event rightbtn", 4},
      {"key toggle", 128, "WTOGGLE.ICN", ".orlun send basculate", 8},
      {"key plus", 128, "WPLUS.ICN", ".orlun send plus", 5},
      {"key minus", 128, "WMINUS.ICN", ".orlun send minus", 6},
      {"axis H", 128, "axeh.icn", nullptr, 8},
      {"axis V", 128, "axev.icn", nullptr, 8},
      {"axis 2", 128, "axe2.icn", nullptr, 8},
  };
  auto widgets = made();
  for (const Row& r : rows) {
    Widget* w = widgets[r.name];
    EXPECT_EQ(w->kind, r.kind) << r.name;
    EXPECT_EQ(w->classId, WIDGET_CLASS_HELP) << r.name;
    EXPECT_EQ(w->helpId, r.slot) << r.name;
    EXPECT_STREQ(w->script, r.script) << r.name;
    // Must be an assertion that ends the test, because the next lines read through bmap.
    ASSERT_NE(w->bmap, nullptr) << r.name;
    EXPECT_NE(w->bmap->dib, nullptr) << r.name;
    // Case is ignored because the table mixes upper and lower case file names.
    EXPECT_STRCASEEQ(w->bmap->name, r.picture) << r.name;
    // A widget has either a script or a click function, never both: the axis rows are the ones
    // with a function.
    EXPECT_EQ(w->clickFn != nullptr, r.script == nullptr) << r.name;
  }
  // No list has been collected yet, so these two messages were set when the widgets were made.
  EXPECT_EQ(widgets["strip nurbs"]->helpMsg, help(458));
  EXPECT_EQ(widgets["strip facets"]->helpMsg, help(459));
}

TEST_F(ControlBar, TheWidgetsFollowTheHelpEntriesOfTheRunningTool) {
  helpInitControlBar();
  struct Case {
    const char* what;
    int topSlot;  // the tool on top of the base tool; -1 none
    bool nurbs;
    Items items;
    std::vector<std::string> active;
  };
  // Slot 5 shows the pattern: over the base tool it lights "pal plus" beside the strip widget of
  // the current mode, while with the sphere on top it lights "pal plus" and "key plus" and no
  // strip widget.
  const Case cases[] = {
      {"the base tool alone: its palette keys and the mode toggle", -1, false,
       {{3, kOther}, {4, kOther}, {9, kOther}, {10, kOther}, {8, kOther}, {1, kOther}},
       {"pal action", "pal aside", "pal options", "pal redo", "pal toggle", "pal undo",
        "strip facets"}},
      {"the base tool in NURBS mode", -1, true, {{5, kOther}}, {"pal plus", "strip nurbs"}},
      {"a tool running hides the toggle", UI_SLOT_SPHERE, false, {{5, kOther}, {6, kOther}},
       {"key minus", "key plus", "pal minus", "pal plus"}},
      {"the dashboard on top is no tool running", UI_SLOT_DASHBOARD, true, {{5, kOther}},
       {"pal plus", "strip nurbs"}},
      {"put aside and undo: the put-aside corner button only", UI_SLOT_SPHERE, false,
       {{1, kOther}, {9, kOther}}, {"corner aside", "pal aside", "pal undo"}},
      {"enter and undo: the enter corner button", UI_SLOT_SPHERE, false,
       {{2, kOther}, {9, kOther}}, {"corner enter", "pal enter", "pal undo"}},
      {"undo alone: the undo corner button", UI_SLOT_SPHERE, false, {{9, kOther}},
       {"corner undo", "pal undo"}},
      {"switch axes: the axis pictures instead of the toggle key", UI_SLOT_SPHERE, false,
       {{8, kSwitchAxes}}, {"axis 2", "axis H", "axis V", "pal toggle"}},
      {"another toggle: the toggle key", UI_SLOT_SPHERE, false, {{8, kOther}},
       {"key toggle", "pal toggle"}},
      {"options that select points: no options key", UI_SLOT_SPHERE, false,
       {{4, kSelectPoints}}, {"pal options"}},
      {"options that select by lasso: no options key", UI_SLOT_SPHERE, false, {{4, kLasso}},
       {"pal options"}},
      {"other options: the options key", UI_SLOT_SPHERE, false, {{4, kOther}},
       {"key options", "pal options"}},
      {"no entries", UI_SLOT_SPHERE, false, {}, {}},
  };
  for (const Case& c : cases) {
    // The context and the mode are set before collecting, since the widgets are not asked to
    // update again before they are read.
    if (c.topSlot >= 0) pushContext(toolId(c.topSlot));
    gWindow->nurbsMode = c.nurbs;
    collect(c.items);
    EXPECT_EQ(active(), c.active) << c.what;
    // Leaves the root tool alone on the stack for the next case.
    if (c.topSlot >= 0) popContext();
  }
}

TEST_F(ControlBar, AWidgetTakesItsSlotsMessageAsItsHelp) {
  helpInitControlBar();
  // With a tool on top the key widgets are active too, so both widgets of a slot can be checked.
  // The two slots carry different messages to show that they are not mixed up.
  pushContext(toolId(UI_SLOT_SPHERE));
  collect({{5, kOther}, {6, kOther2}});
  auto widgets = made();
  for (const char* name : {"pal plus", "key plus", "pal minus", "key minus"})
    EXPECT_TRUE(widgetIsActive(widgets[name])) << name;
  EXPECT_EQ(widgets["pal plus"]->helpMsg, kOther);
  EXPECT_EQ(widgets["key plus"]->helpMsg, kOther);
  EXPECT_EQ(widgets["pal minus"]->helpMsg, kOther2);
  EXPECT_EQ(widgets["key minus"]->helpMsg, kOther2);
}

TEST_F(ControlBar, AnAxisClickSwitchesTheRubberLineToItsAxis) {
  helpInitControlBar();
  pushContext(toolId(UI_SLOT_SPHERE));
  collect({{8, kSwitchAxes}});
  const std::string b = ".orlun send basculate";
  struct Case {
    const char* axis;
    int32_t from;
    size_t words;
  };
  // The constraint goes round 0, 7, 8 and back to 0, one step for each queued toggle. H stands at
  // 7, V at 8 and "axis 2" at 0, so H from 8 takes two steps, through 0 to 7, and H from 7 takes
  // none.
  const Case cases[] = {
      {"axis H", 0, 1}, {"axis H", 7, 0}, {"axis H", 8, 2},
      {"axis V", 0, 2}, {"axis V", 7, 1}, {"axis V", 8, 0},
      {"axis 2", 0, 0}, {"axis 2", 7, 2}, {"axis 2", 8, 1},
      {"axis H", 3, 0},  // off the cycle
  };
  auto widgets = made();
  RubberLineFeedback line{};
  // The loop changes line after this call, so the feedback must read the constraint through this
  // pointer at each click.
  feedNew(FEED_RUBBER, &line, quietOverlay);
  for (const Case& c : cases) {
    line.constraint = c.from;
    // Emptied each time so that the count belongs to one click.
    queued.clear();
    widgetClick(widgets[c.axis], EVT_LBTN);
    EXPECT_EQ(queued, std::vector<std::string>(c.words, b)) << c.axis << " from " << c.from;
  }
  feedCloseAll();
  queued.clear();
  widgetClick(widgets["axis V"], EVT_LBTN);
  EXPECT_TRUE(queued.empty()) << "no rubber line, nothing to switch";
}

TEST_F(ControlBar, OnlyHelpMode1MakesTheViewsPictures) {
  for (int mode : {0, 2}) {
    // The mode is set before the widgets are made, because it decides how many there are: 11 here
    // against 21 in mode 1.
    prefs.helpMode = mode;
    helpInitControlBar();
    EXPECT_EQ(arraySize(gOrlun->widgets), 11) << "mode " << mode;
    for (const auto& [name, w] : made())
      EXPECT_EQ(w->kind & (WIDGET_KIND_CORNER | WIDGET_KIND_KEYS), 0u) << name;
    EXPECT_EQ(helpMaxSlot(), mode == 2 ? 6 : 15) << "the help window reset first";
    // Without this the second mode would add its widgets to those of the first and the count of 11
    // would fail.
    applFreeWidgets();
  }
}

}  // namespace
