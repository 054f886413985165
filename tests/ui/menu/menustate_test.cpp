// The menus' state: the enabling rules and check marks from the change
// summary, applying only what changed, and the summary read from the
// program, so that a change made by a key or a script shows at once.
#include <algorithm>
#include <cstring>
#include <functional>

#include "core/undo.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_shape.h"
#include "support/fakes/digi.h"
#include "support/fakes/render.h"
#include "support/fakes/script.h"
#include "support/testscene.h"
#include "tests/ui/menu/menu_fixture.h"
#include "uibase/uibase.h"

namespace {

void noStep(intptr_t, void*) {}

bool has(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST_F(MenuTest, WithoutAWindowOnlyNewOpenAndQuitAreEnabled) {
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_CATALOG], idleTool, 0, nullptr, 0));
  build();
  apply(noWindow());
  EXPECT_EQ(enabledCodes(), (std::vector<int>{100, 101, 115}));
  // The catalogue tool running without a window keeps its own command.
  MenuSummary s = noWindow();
  s.topTool = extFindToolId(gToolNames[UI_SLOT_CATALOG]);
  apply(s);
  EXPECT_EQ(enabledCodes(), (std::vector<int>{100, 101, 107, 115}));
}

// A tool above the base tool: New, Open, Merge and every construction,
// modelling and assembly item go grey; what needs only a window stays.
TEST_F(MenuTest, ARunningToolGreysNewOpenMergeAndTheKits) {
  build();
  MenuSummary s = baseTool(3);
  s.hasCurrent = 1;
  apply(s);
  std::vector<int> idle = enabledCodes();
  s.baseOnly = 0;
  s.contextCount = 2;
  apply(s);
  std::vector<int> busy = enabledCodes();
  for (int code : {100, 101, 102}) {
    EXPECT_TRUE(has(idle, code)) << code;
    EXPECT_FALSE(has(busy, code)) << code;
  }
  for (int popup : {MENU_POP_CONSTRUCTION, MENU_POP_DRAW, MENU_POP_MODELING, MENU_POP_ASSEMBLY})
    for (int i = 0; i < int(menu(popup)->items.size()); ++i) {
      EXPECT_FALSE(enabled(popup, i)) << popup << " " << i;
      if (popup != MENU_POP_DRAW || i != 7) EXPECT_TRUE(has(idle, menuCommandOf(popup, i)));
    }
  for (int code : {103, 200, 201, 1407, 1404, 800})
    EXPECT_TRUE(has(busy, code)) << code << " needs only the window or its scene";
  EXPECT_FALSE(has(idle, 1007)) << "Mirror 2D curve is always grey";
}

TEST_F(MenuTest, TheHelpLevelChecksFollowTheHelpMode) {
  build();
  for (int mode : {0, 1, 2}) {
    MenuSummary s = baseTool();
    s.helpMode = mode;
    apply(s);
    EXPECT_EQ(checked(MENU_POP_HELPLEVEL, 0), mode == 0) << mode;
    EXPECT_EQ(checked(MENU_POP_HELPLEVEL, 1), mode == 1) << mode;
  }
}

// The rules that read more than the window and its tools, one case each.
TEST_F(MenuTest, RulesAndChecksReadTheirOwnInputs) {
  build();
  struct Case {
    const char* what;
    std::function<void(MenuSummary&)> change;
    int popup, position;
    bool enabledBefore, enabledAfter;
  } cases[] = {
      {"save needs a history", [](MenuSummary& s) { s.undoNotEmpty = 1; }, MENU_POP_FILE, 4, false, true},
      {"print needs a driver", [](MenuSummary& s) { s.printDriver = 1; }, MENU_POP_FILE, 13, false, true},
      {"paste needs the clipboard",
       [](MenuSummary& s) { s.clipboard = reinterpret_cast<const GEN3D*>(&s); }, MENU_POP_EDIT, 5,
       false, true},
      {"select all needs two shapes", [](MenuSummary& s) { s.shapeCount = 2; }, MENU_POP_EDIT, 8,
       false, true},
      {"the camera needs the digitizer", [](MenuSummary& s) { s.digiConnected = 1; },
       MENU_POP_EDIT, 19, false, true},
      {"recording closes the macros", [](MenuSummary& s) { s.recording = 1; }, MENU_POP_MACROS, 3,
       true, false},
      {"the render kit", [](MenuSummary& s) { s.renderKit = 1; }, MENU_POP_TOOLBARS, 0, false, true},
      {"the render kit's other side", [](MenuSummary& s) { s.renderKit = 1; }, MENU_POP_TOOLBARS, 1,
       true, false},
  };
  for (const Case& c : cases) {
    MenuSummary s = baseTool(1);
    apply(s);
    EXPECT_EQ(enabled(c.popup, c.position), c.enabledBefore) << c.what;
    c.change(s);
    apply(s);
    EXPECT_EQ(enabled(c.popup, c.position), c.enabledAfter) << c.what;
  }
  struct Check {
    const char* what;
    std::function<void(MenuSummary&)> change;
    int popup, position;
    bool before, after;
  } checks[] = {
      {"absolute while relative coordinates are off", [](MenuSummary& s) { s.relCoords = 1; },
       MENU_POP_EDIT, 13, true, false},
      {"NURBS mode", [](MenuSummary& s) { s.nurbsMode = 1; }, MENU_POP_EDIT, 14, false, true},
      {"perspective", [](MenuSummary& s) { s.perspective = 1; }, MENU_POP_UTILITIES, 10, false, true},
      {"working plane", [](MenuSummary& s) { s.workPlaneOn = 1; }, MENU_POP_UTILITIES, 13, false, true},
      {"view class", [](MenuSummary& s) { s.viewClassShown = 1; }, MENU_POP_TOOLBARS, 4, false, true},
  };
  for (const Check& c : checks) {
    MenuSummary s = baseTool(1);
    apply(s);
    EXPECT_EQ(checked(c.popup, c.position), c.before) << c.what;
    c.change(s);
    apply(s);
    EXPECT_EQ(checked(c.popup, c.position), c.after) << c.what;
  }
}

// The first application sets every managed position (every current byte is
// unknown) and each pop-up as a whole; a second with nothing changed calls
// nothing.
TEST_F(MenuTest, TheFirstApplySetsEveryItemASecondCallsNothing) {
  build();
  menuRecorder().log.clear();
  EXPECT_TRUE(menuUpdateState(1));
  int managed = 0;
  for (int p : menuStatePopups) managed += menuGetState(p)->count;
  EXPECT_EQ(managed, 149);
  EXPECT_EQ(int(menuRecorderLog("enable|").size()), managed + MENU_STATES);
  // Help level manages four positions and holds two: the calls for the
  // missing ones change nothing.
  const std::string help = std::to_string(menuRecordedNumber(menu(MENU_POP_HELPLEVEL)));
  EXPECT_EQ(menuRecorderLog("enable|" + help + "|").size(), 5u);
  EXPECT_EQ(menuRecorderLog("enable|" + help + "|-1|").size(), 1u) << "the pop-up as a whole";

  menuRecorder().log.clear();
  EXPECT_TRUE(menuUpdateState(1));
  EXPECT_TRUE(menuRecorderLog("enable|").empty());
  menuRecorder().log.clear();
  EXPECT_FALSE(menuUpdateState(0)) << "nothing changed";
  EXPECT_TRUE(menuRecorder().log.empty());
}

// Every input a rule reads is in the summary: a change made by a key, a
// script or a plug-in (no forced update) shows at the next update.
TEST_F(MenuTest, AnyInputTheRulesReadMakesTheNextUpdateRecompute) {
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_DASHBOARD], idleTool, 0, nullptr, 0));
  GEN3D* shape = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  build();
  WindowRec* w = openWindow();
  PrefsRecord prefs = {};
  gPrefsPtr = &prefs;
  WidgetClass classes[] = {{3, 0, 0}};
  widgetClasses = classes;
  widgetNumClasses = 1;
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a tool called", [&] { w->contextCount = 2; }},
      {"the tool on top", [&] { base.toolId = extFindToolId(gToolNames[UI_SLOT_DASHBOARD]); }},
      {"a shape checked in", [&] { testSetScene(w, {shape}); w->shapeCount = 1; }},
      {"the current shape", [&] { w->currentShape = shape; }},
      {"the scene changed (hidden)", [&] { w->sceneTime = 5; }},
      {"the undo history", [&] {
         w->undo = undoNew();
         undoRecord(w->undo, noStep, noStep, nullptr, nullptr, nullptr, nullptr, nullptr);
       }},
      {"relative coordinates", [&] { w->relCoords = 1; }},
      {"NURBS mode", [&] { w->nurbsMode = 1; }},
      {"working plane", [&] { w->workPlaneOn = 1; }},
      {"help mode", [&] { prefs.helpMode = 2; }},
      {"print driver", [&] { std::strcpy(prefs.defaultDriver, "pdf"); }},
      {"macro recording", [&] { fakeScript().scriptIsRecording = [] { return true; }; }},
      {"view class", [&] { classes[0].shown = 1; }},
      {"digitizer", [&] { fakeDigi().digiConnected = [] { return true; }; }},
  };
  EXPECT_TRUE(menuUpdateState(0));
  EXPECT_FALSE(menuUpdateState(0));
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(menuUpdateState(0)) << c.what;
    EXPECT_FALSE(menuUpdateState(0)) << c.what << ", once";
  }
  EXPECT_FALSE(enabled(MENU_POP_TOOLBARS, 3)) << "the dashboard on top";
  EXPECT_FALSE(checked(MENU_POP_EDIT, 13)) << "relative coordinates: not absolute";
  EXPECT_TRUE(checked(MENU_POP_EDIT, 14));
  EXPECT_TRUE(checked(MENU_POP_TOOLBARS, 4));
  widgetClasses = nullptr;
  widgetNumClasses = 0;
  undoFree(w->undo);
  w->undo = nullptr;
  Free_Array_GEN3D(w->shapes);
  w->shapes = nullptr;
}

// What the rules read of the scene itself, read when the summary changed:
// shown shapes, the hidden scene, groups, lights and cameras.
TEST_F(MenuTest, TheScenesContentsGiveGroupShowAndTheLightsCommand) {
  GEN3D* a = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  GEN3D* b = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  WindowRec* w = openWindow();
  testSetScene(w, {a, b});
  build();
  w->shapeCount = 2;
  menuUpdateState(1);
  EXPECT_TRUE(enabled(MENU_POP_UTILITIES, 0)) << "group: two shown shapes";
  EXPECT_FALSE(enabled(MENU_POP_UTILITIES, 1)) << "ungroup: no group";
  EXPECT_FALSE(enabled(MENU_POP_UTILITIES, 3)) << "show: nothing hidden";
  EXPECT_FALSE(enabled(MENU_POP_RENDER, 7)) << "no light nor camera";

  b->status &= ~uint32_t(GK_ST_SHOWN);
  a->status |= GK_KIND_GROUP;
  fakeRender().Get_lights = [light](GEN3D** shapes) {
    EXPECT_EQ(shapes, nullptr) << "the whole scene, shown and hidden";
    return reinterpret_cast<GEN3D**>(arrayAddEntry(nullptr, light));
  };
  w->sceneTime = 7;
  EXPECT_TRUE(menuUpdateState(0));
  EXPECT_FALSE(enabled(MENU_POP_UTILITIES, 0)) << "one shown shape";
  EXPECT_TRUE(enabled(MENU_POP_UTILITIES, 1)) << "a shown group";
  EXPECT_TRUE(enabled(MENU_POP_UTILITIES, 3)) << "a hidden shape";
  EXPECT_TRUE(enabled(MENU_POP_RENDER, 7));
  Free_GEN3D(light);
  Free_Array_GEN3D(w->shapes);
  w->shapes = nullptr;
}

// Two scene changes in one clock tick leave the same time stamp: after an
// update in that tick the next ones look again until the clock moves on.
TEST_F(MenuTest, AChangeInTheTickOfTheLastUpdateIsNotMissed) {
  build();
  WindowRec* w = openWindow();
  fakeShell().clock = 100;
  w->sceneTime = 100;
  EXPECT_TRUE(menuUpdateState(0));
  EXPECT_TRUE(menuUpdateState(0)) << "the scene may change again within tick 100";
  fakeShell().clock = 101;
  EXPECT_TRUE(menuUpdateState(0)) << "once more, after the tick";
  EXPECT_FALSE(menuUpdateState(0));
}

}  // namespace
