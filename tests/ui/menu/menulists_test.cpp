// The pop-ups filled from the tool registry and the folders, once per
// build at the first state update.
#include <cstring>

#include "support/fakes/catalog.h"
#include "ui/draw/bmap.h"
#include "tests/ui/menu/menu_fixture.h"
#include "uibase/uibase.h"

namespace {

// The registry takes captions as message ids, not as strings; the returned id is what the extAdd
// calls below receive, and 0 stands for a tool without a caption.
int32_t caption(const char* text) { return msgAddExtMessage(text); }

// Collects the captions in position order, so one comparison checks the order, the number of
// entries and that nothing else slipped in.
std::vector<std::string> texts(const RecordedMenu* m) {
  std::vector<std::string> out;
  for (const RecordedMenuItem& item : m->items) out.push_back(item.text);
  return out;
}

// Sorted by caption without case, the native scene tool (or the general
// settings) first, each entry's command its place in the list.
TEST_F(MenuTest, RegistryListsAreSortedWithoutCaseTheirFirstToolFirst) {
  // Carries both kind flags, so this one registration has to lead Import and Export alike. By
  // caption alone "Orlun scene" would stand between "beta STL" and "zeta DXF" in Import.
  ASSERT_TRUE(extAddIOTool(gIOToolNames[0], idleTool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr,
                           caption("Orlun scene"), ".x", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("dxfin", idleTool, EXT_KIND_IMPORT, nullptr, caption("zeta DXF"),
                           ".dxf", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("objin", idleTool, EXT_KIND_IMPORT, nullptr, caption("Alpha OBJ"),
                           ".obj", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("stlin", idleTool, EXT_KIND_IMPORT, nullptr, caption("beta STL"),
                           ".stl", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("vrmlout", idleTool, EXT_KIND_EXPORT, nullptr, caption("VRML"),
                           ".wrl", 0, 0, nullptr));
  ASSERT_TRUE(extAddDriver("psdriver", idleTool, caption("PostScript"), nullptr, ".ps"));
  ASSERT_TRUE(extAddDriver("pdfdriver", idleTool, caption("PDF"), nullptr, ".pdf"));
  ASSERT_TRUE(extAddTool("units", idleTool, EXT_KIND_PREFS, nullptr, caption("units")));
  // Registered after "units" and later in the alphabet than "Colours", so its first place can come
  // neither from registration order nor from sorting.
  ASSERT_TRUE(extAddTool(gPrefsToolNames[0], idleTool, EXT_KIND_PREFS, nullptr, caption("General")));
  ASSERT_TRUE(extAddTool("colours", idleTool, EXT_KIND_PREFS, nullptr, caption("Colours")));
  ASSERT_NE(extAddGrabTool("tablet", idleTool, caption("Tablet"), nullptr), nullptr);
  ASSERT_NE(extAddGrabTool("glove", idleTool, caption("glove"), nullptr), nullptr);
  PrefsRecord prefs = {};
  // The driver is matched by its registered name, not by its caption "PDF". The preferences must
  // be in place before the first update, because that is when Export is filled.
  std::strcpy(prefs.defaultDriver, "pdfdriver");
  gPrefsPtr = &prefs;
  const int32_t later = caption("3DS");

  build();
  menuUpdateState(1);
  EXPECT_EQ(texts(menu(MENU_POP_IMPORT)),
            (std::vector<std::string>{"Orlun scene", "Alpha OBJ", "beta STL", "zeta DXF"}));
  EXPECT_EQ(texts(menu(MENU_POP_EXPORT)),
            (std::vector<std::string>{"Orlun scene", "PostScript", "VRML"}))
      << "the preferences' own driver is not listed";
  EXPECT_EQ(texts(menu(MENU_POP_PREFERENCES)),
            (std::vector<std::string>{"General", "Colours", "units"}));
  // This pair is what shows that case is ignored: by character code "Tablet" would come before
  // "glove", as capitals precede small letters.
  EXPECT_EQ(texts(menu(MENU_POP_VIEWER)), (std::vector<std::string>{"glove", "Tablet"}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(at(MENU_POP_IMPORT, k).command, 1700 + k);
  EXPECT_EQ(at(MENU_POP_VIEWER, 1).command, 2001);
  // The index is the sorted position, the same number that is added to the group for the command:
  // "objin" was registered third but stands at 1, behind the native scene tool. Index 4 is one
  // past the four entries and gives null.
  EXPECT_STREQ(menuListTool(MENU_POP_IMPORT, 1)->name, "objin");
  EXPECT_STREQ(menuListTool(MENU_POP_EXPORT, 0)->name, gIOToolNames[0]);
  EXPECT_EQ(menuListTool(MENU_POP_IMPORT, 4), nullptr);

  // Once per build: a tool registered later waits for the next one.
  ASSERT_TRUE(extAddIOTool("3dsin", idleTool, EXT_KIND_IMPORT, nullptr, later, ".3ds", 0, 0,
                           nullptr));
  // Even a forced update only recomputes the state; the list keeps its four entries although the
  // registry now has a fifth import tool.
  menuUpdateState(1);
  EXPECT_EQ(menu(MENU_POP_IMPORT)->items.size(), 4u);
  // The record is a local of this test, while TearDown still destroys the menus after the body has
  // returned, so the global must not keep pointing at it.
  gPrefsPtr = nullptr;
}

// More tools: every tool but preference panels, import and export tools,
// sub-tools, print drivers and the palettes' own; a tool without a caption
// cannot be named and is left out.
TEST_F(MenuTest, MoreToolsLeavesOutTheExcludedKinds) {
  // The kind is a set of flags, and having one does not by itself exclude a tool: "nopool" and
  // "rawkeys" are listed, while "panel", "sub" and "palette" are not.
  struct Tool {
    const char* name;
    uint32_t kind;
    const char* caption;
  } tools[] = {
      {"plain", 0, "Plain"},
      {"nopool", EXT_KIND_NO_POOL, "No pool"},
      {"rawkeys", EXT_KIND_RAW_KEYS, "raw keys"},
      {"panel", EXT_KIND_PREFS, "Panel"},
      {"sub", EXT_KIND_SUBTOOL, "Sub"},
      {"palette", EXT_KIND_PALETTE, "Palette"},
      {"nameless", 0, nullptr},
  };
  for (const Tool& t : tools)
    ASSERT_TRUE(extAddTool(t.name, idleTool, t.kind, nullptr, t.caption ? caption(t.caption) : 0));
  ASSERT_TRUE(extAddIOTool("imp", idleTool, EXT_KIND_IMPORT, nullptr, caption("Imp"), ".i", 0, 0,
                           nullptr));
  ASSERT_TRUE(extAddDriver("drv", idleTool, caption("Drv"), nullptr, ".d"));
  build();
  menuUpdateState(1);
  EXPECT_EQ(texts(menu(MENU_POP_MORETOOLS)),
            (std::vector<std::string>{"No pool", "Plain", "raw keys"}));
  // Positions count only the tools that were kept: "raw keys" is third in the list, so its command
  // is 1900 + 2.
  EXPECT_EQ(at(MENU_POP_MORETOOLS, 2).command, 1902);
}

// The folders' lists: names shown, paths kept, pictures freed at once.
TEST_F(MenuTest, MacrosAndHelpScriptsComeFromTheFolders) {
  // Builds a list in the form the catalogue hands over: the array and each string are separate
  // AllocSafe blocks, which the menus take over and must free. No null entry ends the array; the
  // returned count alone gives its length.
  auto texts2 = [](std::initializer_list<const char*> l) {
    auto** a = static_cast<char**>(AllocSafe(l.size(), sizeof(char*)));
    size_t i = 0;
    for (const char* t : l) {
      a[i] = static_cast<char*>(AllocSafe(std::strlen(t) + 1, 1));
      std::strcpy(a[i++], t);
    }
    return a;
  };
  fakeCatalog().catGetMacroList = [&](char*** names, char*** paths, Bmap*** pictures) {
    *names = texts2({"spiral", "stairs"});
    *paths = texts2({"/m/spiral.tcl", "/m/stairs.tcl"});
    *pictures = static_cast<Bmap**>(AllocSafe(2, sizeof(Bmap*)));
    (*pictures)[1] = static_cast<Bmap*>(AllocSafe(1, sizeof(Bmap)));
    return 2;
  };
  fakeCatalog().catGetHelpList = [&](char*** titles, char*** paths) {
    *titles = texts2({"First steps"});
    *paths = texts2({"/h/first.tcl"});
    return 1;
  };
  // Taken before the build, so the menus' own blocks are measured along with the lists handed over
  // by the two fakes.
  const size_t blocks = garbyLiveBlocks();
  build();
  menuUpdateState(1);
  EXPECT_EQ(texts(menu(MENU_POP_MACROLIST)), (std::vector<std::string>{"spiral", "stairs"}));
  EXPECT_EQ(at(MENU_POP_MACROLIST, 1).command, 2501);
  // Names and paths share one index, so position 1 must give the path that came with "stairs".
  EXPECT_STREQ(menuListPath(MENU_POP_MACROLIST, 1), "/m/stairs.tcl");
  EXPECT_EQ(texts(menu(MENU_POP_TUTORIAL)), (std::vector<std::string>{"First steps"}));
  EXPECT_EQ(at(MENU_POP_TUTORIAL, 0).command, 2200);
  EXPECT_STREQ(menuListPath(MENU_POP_TUTORIAL, 0), "/h/first.tcl");
  EXPECT_EQ(menuListPath(MENU_POP_TUTORIAL, 1), nullptr);
  // Destroyed here and not left to TearDown, because the block count can only be compared once the
  // lists are released. The later call in TearDown then finds no menus and does nothing.
  menuDestroy(0);
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "names, paths and pictures given back";
}

}  // namespace
