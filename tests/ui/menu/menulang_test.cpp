// The language switch: the menus destroyed and built again in the new
// language, the language kept by the preferences and the settings file,
// the lists filled again, the open windows back in the Windows pop-up and
// the state brought up to date at once.
#include <cstring>

#include "geomkern/gk_mem.h"
#include "support/tempfolder.h"
#include "tests/ui/menu/menu_fixture.h"
#include "ui/shell/winviews.h"
#include "uibase/uibase.h"

namespace {

class MenuLangTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(data.openDataFolder("menulang"));
    gPrefsPtr = &prefs;
    *winWindowMenuList() = WinMenuList{};
  }
  void TearDown() override {
    *winWindowMenuList() = WinMenuList{};
    MenuTest::TearDown();
    data.closeDataFolder();
  }
  TempDataFolder data;
  PrefsRecord prefs = {};
};

std::string fr(int number) { return msgGetMessage(msgId(number, MSG_CAT_ORLMENUS)); }

TEST_F(MenuLangTest, TheSwitchRebuildsTheMenusInTheNewLanguage) {
  ASSERT_TRUE(extAddTool("plain", idleTool, 0, nullptr, msgAddExtMessage("Plain")));
  // Two windows, the second current, as the shell lists them.
  openWindow();
  auto second = std::make_unique<WindowRec>();
  second->contextCount = 1;
  appl->windows[1] = second.get();
  appl->windowCount = 2;
  gWindow = second.get();
  winMenuListAdd(winWindowMenuList(), "Untitled_1");
  winMenuListAdd(winWindowMenuList(), "scene");
  build();
  menuUpdateState(1);
  ASSERT_EQ(at(MENU_BAR, 1).text, "&Edit");

  // Called from a tool's callback: nothing of the menus goes into its pool.
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  menuToggleLang(MSG_LANG_FR);
  gGarbage = nullptr;
  EXPECT_EQ(garbyPoolBlocks(pool), 0u);
  garbyRemove(pool);

  EXPECT_EQ(msgGetLanguage(), MSG_LANG_FR);
  EXPECT_EQ(menuLanguage, MSG_LANG_FR);
  EXPECT_EQ(menuRecorderLiveMenus(), 25) << "the old menus destroyed, new ones made";
  EXPECT_EQ(at(MENU_BAR, 1).text, "É&dition");
  const int barCaptions[] = {1, 14, 86, 110, 94, 134, 102, 124};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(at(MENU_BAR, i).text, fr(barCaptions[i])) << i;
  const int editCaptions[][2] = {{0, 15}, {1, 16}, {3, 17}, {6, 20}, {9, 22}, {11, 23},
                                 {13, 24}, {14, 25}, {16, 26}, {18, 143}, {19, 144}};
  for (const auto& [position, number] : editCaptions)
    EXPECT_EQ(at(MENU_POP_EDIT, position).text.compare(0, fr(number).size(), fr(number)), 0)
        << at(MENU_POP_EDIT, position).text << " is not " << fr(number);
  EXPECT_EQ(at(MENU_POP_EDIT, 0).text, "&Annuler\tCtrl Z");
  EXPECT_EQ(menuRecorderCommandOf(MENU_FVIRTKEY | MENU_FCONTROL, 'K'), 107)
      << "the keys do not change with the language";

  // Kept for the next start: the settings file and "prefs.30".
  EXPECT_EQ(fakeShell().settings["ORLUN/LANGUAGE"], "FR");
  EXPECT_EQ(prefs.language, MSG_LANG_FR);
  const auto saved = data.read("prefs.30");
  ASSERT_EQ(saved.size(), sizeof(PrefsRecord));
  int32_t language = -1;
  std::memcpy(&language, saved.data() + offsetof(PrefsRecord, language), sizeof language);
  EXPECT_EQ(language, MSG_LANG_FR);

  // Brought up to date at once: the lists filled, items greyed, the
  // windows entered with the current one checked.
  EXPECT_EQ(menu(MENU_POP_MORETOOLS)->items.size(), 1u);
  EXPECT_TRUE(enabled(MENU_POP_EDIT, 0));
  EXPECT_FALSE(enabled(MENU_POP_EDIT, 3)) << "no current shape to cut";
  const RecordedMenu* windows = menu(MENU_POP_WINDOWS);
  ASSERT_EQ(windows->items.size(), 2u);
  EXPECT_EQ(windows->items[0].text, "Untitled_1");
  EXPECT_EQ(windows->items[1].command, 1501);
  EXPECT_EQ(windows->items[1].text, "scene");
  EXPECT_FALSE(windows->items[0].checked);
  EXPECT_TRUE(windows->items[1].checked);

  // A language the catalogues do not have changes nothing.
  menuRecorder().log.clear();
  menuToggleLang(MSG_LANG_COUNT);
  EXPECT_TRUE(menuRecorder().log.empty());
  EXPECT_EQ(msgGetLanguage(), MSG_LANG_FR);
  gWindow = window.get();
  appl->windows[1] = nullptr;
  appl->windowCount = 1;
}

}  // namespace
