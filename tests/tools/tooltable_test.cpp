// 'ITOO' walks the built-in tool table: every row becomes a registered tool
// under its slot's name, with its callback, kind, icon and caption, in the
// table's order, and the context manager learns its two tools.
#include <gtest/gtest.h>

#include <memory>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/pictures.h"
#include "tools/tools.h"
#include "ui/draw/bmap.h"
#include "uibase/uibase.h"

namespace {

class ToolTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gOrlun;
    appl_ = std::make_unique<ApplRecord>();
    gOrlun = appl_.get();
    // The icon table holds one picture, at QUIT.ICN's entry.
    fakePictures().iconPicture = [this](int index) { return index == 32 ? &quitIcon_ : nullptr; };
  }
  void TearDown() override {
    extFreeTables();
    gOrlun = saved_;
    mainToolId = alertToolId = -1;
  }

  ApplRecord* saved_ = nullptr;
  std::unique_ptr<ApplRecord> appl_;
  Bmap quitIcon_{};
};

TEST_F(ToolTable, ITOORegistersEveryRowUnderItsSlotsName) {
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  struct Expected {
    const char* name;
    ToolCallback callback;
    uint32_t kind;
    bool icon;
    int32_t caption;
  } rows[] = {
      {"root", toolRoot, EXT_KIND_NO_POOL, false, 0},
      {"BREAK", toolBreak, EXT_KIND_PALETTE, false, 0},
      {"bye", toolBye, EXT_KIND_PALETTE, true, msgId(5, MSG_CAT_ORLMENUS)},
      {"filedialog", toolFileDialog, EXT_KIND_PALETTE, false, 0},
      {"sphere", toolSphere, EXT_KIND_PALETTE, false, msgId(28, MSG_CAT_ORLMENUS)},
      {"about", toolAbout, EXT_KIND_PALETTE, false, 0},
      {"placepoint", toolPlacepoint, EXT_KIND_SUBTOOL, false, 0},
      {"ruler", toolRuler, EXT_KIND_PALETTE, false, 0},
  };
  int32_t previousId = -1;
  for (const Expected& e : rows) {
    const ToolDescriptor* d = extFindToolByName(e.name);
    ASSERT_NE(d, nullptr) << e.name;
    EXPECT_EQ(d->callback, e.callback) << e.name;
    EXPECT_EQ(d->kind, e.kind) << e.name;
    EXPECT_EQ(d->icon, e.icon ? &quitIcon_ : nullptr) << e.name;
    EXPECT_EQ(d->nameMsg, e.caption) << e.name;
    EXPECT_GT(d->id, previousId) << e.name << ": ids follow the table's order";
    previousId = d->id;
  }
  EXPECT_EQ(extFindToolByName("root")->name, gToolNames[UI_SLOT_ROOT]) << "the slot's own name, not a copy";
  EXPECT_EQ(mainToolId, extFindToolId("root"));
  EXPECT_EQ(alertToolId, extFindToolId("BREAK"));
}

TEST_F(ToolTable, ASecondWalkKeepsTheFirstRegistrations) {
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  const int32_t root = extFindToolId("root"), bye = extFindToolId("bye");
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  EXPECT_EQ(extFindToolId("root"), root);
  EXPECT_EQ(extFindToolId("bye"), bye);
  EXPECT_EQ(mainToolId, root);
}

}  // namespace
