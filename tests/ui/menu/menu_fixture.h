// menu_fixture.h -- the menu bar built on the recording menu backend, over
// an application record with the registry's real tables and, when a test
// opens one, a document window made by hand.
#ifndef TESTS_UI_MENU_MENU_FIXTURE_H
#define TESTS_UI_MENU_MENU_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakeshell.h"
#include "support/menurecorder.h"
#include "support/rasterdev.h"
#include "ui/menu/menu.h"

class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  void SetUp() override {
    fakeShellInstall();
    fakeShell().clock = 1000;  // later than any scene change the tests stamp
    rasterReset();
    drawDevInstall(rasterDevice());
    menuRecorderInstall();
    savedOrlun = gOrlun;
    savedWindow = gWindow;
    savedPrefs = gPrefsPtr;
    savedTop = gTopContext;
    appl = std::make_unique<ApplRecord>();
    gOrlun = appl.get();
    gWindow = nullptr;
    gPrefsPtr = nullptr;
    gTopContext = nullptr;
    extInitTables();
  }

  void build() { ASSERT_EQ(menuBuild(0), 0); }

  void TearDown() override {
    menuDestroy(0);
    EXPECT_EQ(menuRecorderLiveMenus(), 0) << "menus left";
    EXPECT_FALSE(menuRecorder().hasAccelerators);
    EXPECT_EQ(menuRecorder().frameMenu, nullptr);
    extFreeTables();
    gOrlun = savedOrlun;
    gWindow = savedWindow;
    gPrefsPtr = savedPrefs;
    gTopContext = savedTop;
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  // A document window in slot 0, current, with only its base tool.
  WindowRec* openWindow() {
    window = std::make_unique<WindowRec>();
    appl->windows[0] = window.get();
    appl->windowCount = 1;
    gWindow = window.get();
    window->contextCount = 1;
    base.toolId = 1000;  // no tool the rules look for
    gTopContext = &base;
    return gWindow;
  }

  // A summary: no window, or a window with only its base tool.
  static MenuSummary noWindow() {
    MenuSummary s = {};
    s.contextCount = -1;
    s.topTool = -1;
    s.helpMode = -1;
    return s;
  }
  static MenuSummary baseTool(int shapes = 0) {
    MenuSummary s = {};
    s.windowOpen = 1;
    s.baseOnly = 1;
    s.contextCount = 1;
    s.shapeCount = shapes;
    return s;
  }

  // Computes and applies the state of that summary.
  static void apply(const MenuSummary& s) {
    menuComputeState(&s);
    for (int i = 0; i < MENU_STATES; ++i) menuApplyState(menuGetState(menuStatePopups[i]));
  }

  static RecordedMenu* menu(int popup) { return menuRecorded(menuPopupHandle(popup)); }
  static const RecordedMenuItem& at(int popup, int position) {
    return menu(popup)->items.at(size_t(position));
  }
  static bool enabled(int popup, int position) { return at(popup, position).enabled; }
  static bool checked(int popup, int position) { return at(popup, position).checked; }

  // The codes (group + position) of every enabled item of the 15 MenuStates'
  // pop-ups, separators left out.
  static std::vector<int> enabledCodes() {
    std::vector<int> out;
    for (int p : menuStatePopups) {
      const RecordedMenu* m = menu(p);
      for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].enabled && !m->items[i].separator) out.push_back(menuCommandOf(p, int(i)));
    }
    return out;
  }

  std::unique_ptr<ApplRecord> appl;
  std::unique_ptr<WindowRec> window;
  ToolContext base = {};
  ApplRecord* savedOrlun = nullptr;
  WindowRec* savedWindow = nullptr;
  PrefsRecord* savedPrefs = nullptr;
  ToolContext* savedTop = nullptr;
};

// A tool callback that does nothing, for tools only registered.
inline int idleTool(FourCC, void**, intptr_t) { return 0; }

#endif
