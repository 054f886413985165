// The menu bar as built: the bar's order, items by position with their
// commands and captions, the accelerators and the captions' keys, the
// items' pictures, and the removal that leaves nothing.
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "geomkern/gk_rsrc.h"
#include "tests/ui/menu/menu_fixture.h"

namespace {

constexpr uint8_t kCtrl = MENU_FVIRTKEY | MENU_FCONTROL;
constexpr uint8_t kCtrlShift = kCtrl | MENU_FSHIFT;

// A 24-bit BMP file two pixels wide and one high: red, then blue.
std::vector<unsigned char> redBlue() {
  std::vector<unsigned char> b(54 + 8, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  b[26] = 1, b[28] = 24;
  b[54 + 2] = 0xFF;  // blue, green, red
  b[57] = 0xFF;
  return b;
}

TEST_F(MenuTest, TheBarHoldsItsMenusInOrderInTheFrame) {
  build();
  RecordedMenu* bar = menu(MENU_BAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(menuRecorder().frameMenu, bar);
  std::vector<std::string> captions;
  for (const RecordedMenuItem& item : bar->items) captions.push_back(item.text);
  EXPECT_EQ(captions, (std::vector<std::string>{"&File", "&Edit", "&Tools", "&Render", "&Macros",
                                                "Animation", "&Help", "&Toolbars"}));
  EXPECT_EQ(bar->items[4].popup, menu(MENU_POP_MACROS));
  EXPECT_EQ(bar->items[5].popup, menu(MENU_POP_ANIMATION));
  EXPECT_EQ(bar->items[7].popup, menu(MENU_POP_TOOLBARS));
  EXPECT_EQ(menuPopupHandle(23), nullptr) << "index 23 holds no pop-up";
}

// Items by position: the command is the group plus the position, the
// caption the catalogue's with the key, separators between.
TEST_F(MenuTest, ItemsStandAtTheirPositionsWithCommandsCaptionsAndPopups) {
  build();
  struct Case {
    int popup, position, command;
    const char* text;
  } cases[] = {
      {MENU_POP_FILE, 0, 100, "&New\tCtrl N"},
      {MENU_POP_FILE, 7, 107, "Catalog...\tCtrl K"},
      {MENU_POP_FILE, 12, 112, "Page Set&up..."},
      {MENU_POP_FILE, 15, 115, "&Quit\tCtrl Q"},
      {MENU_POP_EDIT, 0, 200, "&Undo\tCtrl Z"},
      {MENU_POP_EDIT, 6, 206, "Clea&r"},
      {MENU_POP_EDIT, 19, 219, "MicroScribe Camera"},
      {MENU_POP_TOOLS, 7, 307, "&Reenter last tool"},
      {MENU_POP_CONSTRUCTION, 2, 902, "&Cube"},
      {MENU_POP_DRAW, 7, 1007, "Mirror 2D curve"},
      {MENU_POP_MODELING, 9, 1109, "Fillet"},
      {MENU_POP_ASSEMBLY, 0, 1200, "Move"},
      {MENU_POP_UTILITIES, 3, 1403, "Show\tCtrl 4"},
      {MENU_POP_UTILITIES, 10, 1410, "Perspective\tCtrl \""},
      {MENU_POP_SHAPES, 3, 803, "Assign &Name\tCtrl -"},
      {MENU_POP_RENDER, 14, 414, "Render file"},
      {MENU_POP_NEWLIGHT, 2, 1302, "S&pot"},
      {MENU_POP_ANIMATION, 5, 605, "Play Animation"},
      {MENU_POP_MACROS, 0, 500, "Shortcuts &editor\tCtrl D"},
      {MENU_POP_HELP, 3, 703, "About &Orlun..."},
      {MENU_POP_HELPLEVEL, 1, 2101, "Help &line"},
      {MENU_POP_TOOLBARS, 4, 2404, "&View"},
  };
  for (const Case& c : cases) {
    const RecordedMenuItem& item = at(c.popup, c.position);
    EXPECT_EQ(item.command, c.command) << c.text;
    EXPECT_EQ(item.text, c.text);
  }
  struct Entry {
    int popup, position, opens;
    const char* text;
  } entries[] = {
      {MENU_POP_FILE, 9, MENU_POP_IMPORT, "&Import"},
      {MENU_POP_EDIT, 9, MENU_POP_PREFERENCES, "Pre&ferences"},
      {MENU_POP_EDIT, 11, MENU_POP_WINDOWS, "&Windows"},
      {MENU_POP_TOOLS, 5, MENU_POP_SHAPES, "&Shapes"},
      {MENU_POP_CONSTRUCTION, 0, MENU_POP_DRAW, "Draw"},
      {MENU_POP_RENDER, 5, MENU_POP_NEWLIGHT, "New &light"},
      {MENU_POP_MACROS, 5, MENU_POP_MACROLIST, "&Macros"},
      {MENU_POP_HELP, 1, MENU_POP_TUTORIAL, "&Tutorial"},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(at(e.popup, e.position).popup, menu(e.opens)) << e.text;
    EXPECT_EQ(at(e.popup, e.position).text, e.text);
  }
  // Separators count as positions; the last position ends the pop-up.
  for (auto [popup, position] : {std::pair{MENU_POP_FILE, 6}, {MENU_POP_EDIT, 17},
                                 {MENU_POP_SHAPES, 2}, {MENU_POP_RENDER, 13}})
    EXPECT_TRUE(at(popup, position).separator) << popup << " " << position;
  EXPECT_EQ(menu(MENU_POP_FILE)->items.size(), 16u);
  EXPECT_EQ(menu(MENU_POP_UTILITIES)->items.size(), 19u);
  EXPECT_EQ(menu(MENU_POP_HELPLEVEL)->items.size(), 2u);
  // The lists start empty.
  for (int list : {MENU_POP_IMPORT, MENU_POP_WINDOWS, MENU_POP_MORETOOLS, MENU_POP_TUTORIAL})
    EXPECT_TRUE(menu(list)->items.empty()) << list;
}

TEST_F(MenuTest, CtrlKRunsTheCatalogAndATakenCharacterGivesNoKey) {
  build();
  EXPECT_EQ(menuRecorderCommandOf(kCtrl, 'K'), 107);
  EXPECT_EQ(at(MENU_POP_ANIMATION, 5).text, "Play Animation") << "no key that never works";
  EXPECT_EQ(menuRecorderCommandOf(kCtrl, 'N'), 100);
  EXPECT_EQ(menuRecorderCommandOf(kCtrlShift, 'N'), -1) << "a letter needs no Shift";
}

// Every caption that names a key has exactly the entries of the key that
// types its character (and the keypad's for digits, "+" and "*"), and every
// entry belongs to a caption that names it.
TEST_F(MenuTest, EveryCaptionNamesTheKeysItsEntriesHave) {
  build();
  std::map<int, char> named;  // command -> the character its caption names
  for (const auto& m : menuRecorder().menus)
    for (const RecordedMenuItem& item : m->items) {
      const size_t tab = item.text.find("\tCtrl ");
      if (tab == std::string::npos) continue;
      ASSERT_EQ(item.text.size(), tab + 7) << item.text;
      named[item.command] = item.text.back();
    }
  EXPECT_EQ(named.size(), 31u);
  std::map<int, std::set<std::pair<int, int>>> entries;
  for (const MenuAccel& a : menuRecorder().accelerators) entries[a.cmd].insert({a.fVirt, a.key});
  EXPECT_EQ(entries.size(), named.size()) << "every entry's item names its key";
  auto keys = [](std::initializer_list<std::pair<int, int>> l) {
    return std::set<std::pair<int, int>>(l);
  };
  EXPECT_EQ(entries[803], keys({{kCtrl, 0xBD}})) << "Ctrl - is the minus key, not Insert";
  EXPECT_EQ(entries[1410], keys({{kCtrlShift, 0xDE}})) << "Ctrl \" is Ctrl Shift '";
  EXPECT_EQ(entries[1407], keys({{kCtrl, 0xBB}})) << "Ctrl = has a key";
  EXPECT_EQ(entries[1403], keys({{kCtrl, '4'}, {kCtrl, 0x64}})) << "4 on both keys";
  EXPECT_EQ(entries[1406], keys({{kCtrlShift, 0xBB}, {kCtrl, 0x6B}}));
  EXPECT_EQ(entries[804], keys({{kCtrlShift, '8'}, {kCtrl, 0x6A}}));
  for (const auto& [command, c] : named) {
    const int16_t scan = menuRecorderUsKeyScan(c);
    const bool letter = std::isalpha(static_cast<unsigned char>(c));
    const int key = letter ? std::toupper(c) : scan & 0xFF;
    const int fVirt = (scan & 0x100) && !letter ? kCtrlShift : kCtrl;
    EXPECT_TRUE(entries[command].count({fVirt, key})) << "Ctrl " << c << " of " << command;
  }
}

// On a layout where a character needs AltGr its item gets no key, and so
// its caption names none.
TEST_F(MenuTest, ACharacterNoPlainKeyTypesGetsNoEntryNorCaptionKey) {
  menuRecorder().keyScan = [](char c) -> int16_t {
    if (c == '"' || c == '-') return int16_t(0x600 | 0x33);  // Ctrl+Alt: AltGr
    return menuRecorderUsKeyScan(c);
  };
  build();
  EXPECT_EQ(at(MENU_POP_UTILITIES, 10).text, "Perspective");
  EXPECT_EQ(at(MENU_POP_SHAPES, 3).text, "Assign &Name");
  for (const MenuAccel& a : menuRecorder().accelerators) {
    EXPECT_NE(a.cmd, 1410);
    EXPECT_NE(a.cmd, 803);
  }
}

// Pictures go beside the items of their command, and beside the entries of
// Import and Export (File) and Draw (Construction) by position; an item
// whose picture cannot be loaded shows none. The program's own pictures
// are there for the other items; the test's own stand in front of three of
// them, and a damaged one in front of two.
TEST_F(MenuTest, ItemPicturesAreResampledToTheCheckMarkAndDeletedWithTheMenus) {
  const std::vector<unsigned char> bmp = redBlue();
  const unsigned char damaged[] = "BM";
  const GkResource pictures[] = {{"SPHERE.ICN", bmp.data(), unsigned(bmp.size())},
                                 {"IMPORT.ICN", bmp.data(), unsigned(bmp.size())},
                                 {"FEUILLE.ICN", bmp.data(), unsigned(bmp.size())},
                                 {"CUBE.ICN", damaged, 2},
                                 {"EXPORT.ICN", damaged, 2}};
  ASSERT_TRUE(rsrcAddTable(pictures, 5));
  menuRecorder().checkWidth = 16;
  menuRecorder().checkHeight = 8;
  const int objects = rasterLiveObjects();
  build();
  rsrcRemoveTable(pictures);
  struct Case {
    int popup, position;
    bool shown;
  };
  const Case cases[] = {
      {MENU_POP_CONSTRUCTION, 1, true},  {MENU_POP_FILE, 9, true},
      {MENU_POP_CONSTRUCTION, 0, true},  {MENU_POP_CONSTRUCTION, 2, false},
      {MENU_POP_FILE, 10, false},        {MENU_POP_FILE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pop-up " << c.popup << ", position " << c.position);
    DevBitmap bitmap = at(c.popup, c.position).bitmap;
    ASSERT_EQ(bitmap != nullptr, c.shown);
    if (!bitmap) continue;
    // 16 by 8, the left half red: not 8 by 16.
    const std::vector<uint32_t> pixels = rasterBitmapPixels(bitmap);
    ASSERT_EQ(pixels.size(), 128u);
    EXPECT_EQ(pixels[5], pixels[0]);
    EXPECT_EQ(pixels[10], pixels[15]);
    EXPECT_NE(pixels[0], pixels[15]);
  }
  int shown = 0;
  for (const auto& m : menuRecorder().menus)
    for (const RecordedMenuItem& item : m->items) shown += item.bitmap != nullptr;
  EXPECT_EQ(shown, 45) << "the 47 pictures of the menus but the two damaged";
  EXPECT_EQ(rasterLiveObjects(), objects + shown);
  menuDestroy(0);
  EXPECT_EQ(rasterLiveObjects(), objects) << "every picture deleted";
}

TEST_F(MenuTest, DestroyingRemovesTheBarEveryMenuAndTheAccelerators) {
  openWindow();
  ASSERT_TRUE(extAddTool("plain", idleTool, 0, nullptr, msgAddExtMessage("Plain")));
  const size_t blocks = garbyLiveBlocks();
  build();
  menuUpdateState(1);
  const size_t made = menuRecorder().menus.size();
  EXPECT_EQ(made, 25u) << "the bar and 24 pop-ups";
  EXPECT_TRUE(menuRecorder().hasAccelerators);
  EXPECT_EQ(menuDestroy(0), 0);
  EXPECT_EQ(menuRecorder().frameMenu, nullptr);
  EXPECT_EQ(menuRecorderLiveMenus(), 0);
  EXPECT_EQ(menuRecorderLog("destroy|").size(), made) << "each menu destroyed once";
  EXPECT_FALSE(menuRecorder().hasAccelerators);
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "the MenuStates and the lists given back";
  EXPECT_EQ(menuPopupHandle(MENU_BAR), nullptr);
  EXPECT_FALSE(menuUpdateState(1)) << "no menus, nothing to update";
  EXPECT_EQ(menuDestroy(0), 0) << "a second destroy does nothing";
}

}  // namespace
