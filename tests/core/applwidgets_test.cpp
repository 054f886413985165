// The permanent widgets and default key bindings made at start-up: the
// global table's defaults, and the user's "bind.30" read over them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/bindings.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/widgets.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"

namespace {

// Gives each test an empty ApplRecord behind gOrlun and a fresh data folder. applInitWidgets takes
// no arguments, so the tests see its work by reading appl_.bindings afterwards through script().
class ApplWidgets : public ::testing::Test, protected TempDataFolder {
 protected:
  void SetUp() override {
    fakeShellInstall();
    ASSERT_TRUE(openDataFolder("iwid"));
    appl_ = ApplRecord{};
    gOrlun = &appl_;
    // Taken last, so that TearDown compares with the state just before the test body; a block that
    // start-up leaves outside the bindings table then shows as a leak.
    live_ = garbyLiveBlocks();
  }
  void TearDown() override {
    bindFreeTable(&appl_.bindings);
    EXPECT_EQ(garbyLiveBlocks(), live_);
    gOrlun = nullptr;
    closeDataFolder();
  }
  // Writes a 4-byte count, then the records as they lie in memory, with nothing between or after
  // them. Two records give 4 + 2 * sizeof(BindFileRecord) bytes.
  void writeBindFile(const std::vector<BindFileRecord>& recs) {
    int32_t count = int32_t(recs.size());
    std::string bytes(reinterpret_cast<const char*>(&count), 4);
    bytes.append(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof recs[0]);
    write(BIND_FILE_NAME, bytes.data(), bytes.size());
  }
  const char* script(int key, int modifiers) {
    return bindGetScript(&appl_.bindings, key, modifiers);
  }
  ApplRecord appl_;
  size_t live_ = 0;
};

struct Expected { int key; int modifiers; const char* script; };

TEST_F(ApplWidgets, ClassesHelpPositionsThenTheDefaultBindings) {
  const Expected table[] = {
      {133, 0, ".orlun move3d west"},         {132, 0, ".orlun move3d east"},
      {130, 0, ".orlun move3d north"},        {131, 0, ".orlun move3d south"},
      {133, 1, ".orlun move3d shiftwest"},    {132, 1, ".orlun move3d shifteast"},
      {130, 1, ".orlun move3d shiftnorth"},   {131, 1, ".orlun move3d shiftsouth"},
      {133, 2, ".orlun move3d movewest"},     {132, 2, ".orlun move3d moveeast"},
      {130, 2, ".orlun move3d movenorth"},    {131, 2, ".orlun move3d movesouth"},
      {'4', 0, ".orlun move3d sidewest"},     {'6', 0, ".orlun move3d sideeast"},
      {'8', 0, ".orlun move3d sidenorth"},    {'2', 0, ".orlun move3d sidesouth"},
      {'5', 0, ".orlun move3d sideup"},       {'.', 0, ".orlun move3d zoomout"},
      {',', 0, ".orlun move3d zoomout"},      {'3', 0, ".orlun move3d zoomin"},
      {'0', 0, "fitview"},                    {'1', 0, "zoom"},
      {10, 0, ".orlun send validate"},        {13, 0, ".orlun send validate"},
      {9, 0, ".orlun send edit"},             {8, 0, ".orlun send cancel"},
      {8, 2, ".orlun send redo"},             {'+', 0, ".orlun send plus"},
      {'-', 0, ".orlun send minus"},          {' ', 0, ".orlun send basculate"},
      {'h', 0, ".orlun send help"},           {'2', 2, "msettings"},
      {'4', 2, "mcalibr -2DCalibration"},     {'1', 2, "mcamera"},
      {'5', 2, "msettings -toggleMouse"},
  };
  std::vector<std::pair<int32_t, int32_t>> classes;
  int helpPos = 0;
  fakeWidgets().widgetAddClass = [&](int32_t id, int32_t value) { classes.push_back({id, value}); };
  // The comma counts the call and then answers false, the failure case; applInitWidgets must still
  // return 0 and set up the bindings.
  fakeWidgets().widgetReadHelpPos = [&]() { return ++helpPos, false; };
  EXPECT_EQ(applInitWidgets(), 0) << "a damaged help list changes nothing else";
  // The hooks hold references to classes and helpPos, so they are dropped before those locals go
  // out of scope.
  fakeWidgets() = FakeWidgets{};
  const std::vector<std::pair<int32_t, int32_t>> names = {
      {0, msgId(335, MSG_CAT_NEWMSG)}, {1, msgId(336, MSG_CAT_NEWMSG)},
      {2, msgId(337, MSG_CAT_NEWMSG)}, {3, msgId(338, MSG_CAT_NEWMSG)},
      {4, msgId(339, MSG_CAT_NEWMSG)}};
  EXPECT_EQ(classes, names);
  EXPECT_EQ(helpPos, 1);
  // The loop below finds missing or altered entries but not extra ones; matching the count of 35
  // covers those.
  EXPECT_EQ(appl_.bindings.count, int(sizeof table / sizeof table[0]));
  for (const Expected& e : table)
    EXPECT_STREQ(script(e.key, e.modifiers), e.script) << e.key << " " << e.modifiers;
}

TEST_F(ApplWidgets, TheUsersBindingsReplaceTheDefaultsOfTheirKey) {
  // The braces zero the record, so palette stays 0 and it loads as a key binding, not a palette
  // button.
  BindFileRecord redo{};
  redo.key = 8;
  redo.modifier = 2;
  std::strcpy(redo.script, "undo -all");
  BindFileRecord added{};
  added.key = 'q';
  std::strcpy(added.script, "bye");
  writeBindFile({redo, added});
  applInitWidgets();
  EXPECT_STREQ(script(8, 2), "undo -all");
  // A binding is matched on key and modifier together: the user's 8 with modifier 2 leaves the
  // plain 8 at its default.
  EXPECT_STREQ(script(8, 0), ".orlun send cancel");
  EXPECT_STREQ(script('q', 0), "bye");
  // 35 defaults plus one for 'q'; the redo record takes over an existing entry and adds none.
  EXPECT_EQ(appl_.bindings.count, 36);
}

}  // namespace
