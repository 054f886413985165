// The help window collects the entries of every tool of the current window,
// from the base upwards, so that it shows the top tool's; a tool that runs
// alone closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ctxtserv.h"
#include "core/prefs.h"
#include "tests/core/ctxt_fixture.h"
#include "ui/help/help.h"

namespace {

const int32_t kLower = msgId(13, MSG_CAT_HELP), kUpper = msgId(10, MSG_CAT_HELP);

// 26 letters and an "é", so that the title's 51st byte falls inside it
// (after the 24 bytes of "Contextual help on tool ").
const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";
int32_t gLongName = 0;

class HelpRefresh : public CtxtTest {
 protected:
  static void SetUpTestSuite() {
    CtxtTest::SetUpTestSuite();
    // A permanent message: made once, before the tests count their blocks.
    if (!gLongName) gLongName = msgAddExtMessage((kLetters + "\xC3\xA9xyz").c_str());
  }
  void SetUp() override {
    CtxtTest::SetUp();
    prefs.helpMode = 2;
    gPrefsPtr = &prefs;
    helpResetWindow();
    addTool(0, "lower");
    addTool(1, "upper");
    addTool(2, "alone", CTXT_CALL_ALONE);
    tool(0).on[gkFourCC("MESG")] = [](void**, intptr_t) {
      helpAddItem(3, kLower);
      return 0;
    };
    tool(1).on[gkFourCC("MESG")] = [](void**, intptr_t word) {
      if (std::string(reinterpret_cast<const char*>(word)) == "quit") {
        protoReturn();
        return 0;
      }
      helpAddItem(5, kUpper);
      helpAddItem(6, kUpper);
      return 0;
    };
  }
  void TearDown() override {
    helpCloseWindow();
    helpFreeItems();
    gPrefsPtr = nullptr;
    CtxtTest::TearDown();
  }

  PrefsRecord prefs{};

  static std::vector<std::pair<int, int32_t>> shown() {
    int n = 0;
    const HelpItem* items = helpItems(&n);
    std::vector<std::pair<int, int32_t>> out;
    for (int i = 0; i < n; i++) out.emplace_back(items[i].slot, items[i].message);
    return out;
  }
};

TEST_F(HelpRefresh, TheTopToolsListIsShown) {
  send("lower");
  send("upper");
  ASSERT_EQ(window->contextCount, 3);
  gToolLog.clear();
  helpOpenWindow(true);
  ASSERT_TRUE(helpWindowShown());
  EXPECT_EQ(log(), "lower:MESG[help] upper:MESG[help]");
  EXPECT_EQ(shown(), (std::vector<std::pair<int, int32_t>>{{5, kUpper}, {6, kUpper}}));
  EXPECT_EQ(helpWindowOwner(), -1);
  EXPECT_EQ(fakeShellLog("help|place"), (std::vector<std::string>{"help|place|50|50|200|92"}));
  // The window's list follows the top tool when it ends.
  fakeShell().log.clear();
  say("quit");
  ASSERT_EQ(window->contextCount, 2);
  helpRefreshWindow();
  EXPECT_EQ(shown(), (std::vector<std::pair<int, int32_t>>{{3, kLower}}));
  EXPECT_EQ(fakeShellLog("help|place"), (std::vector<std::string>{"help|place|50|50|200|48"}));
}

TEST_F(HelpRefresh, AToolThatRunsAloneClosesTheWindow) {
  send("lower");
  helpOpenWindow(true);
  ASSERT_TRUE(helpWindowShown());
  send("alone");
  fakeShell().log.clear();
  helpRefreshWindow();
  EXPECT_FALSE(helpWindowShown());
  EXPECT_EQ(fakeShellLog("help|"), (std::vector<std::string>{"help|destroy"}));
}

TEST_F(HelpRefresh, ALongToolNameIsCutAtACharacterBoundary) {
  ASSERT_TRUE(extAddTool("long", fakeCallback(3), 0, nullptr, gLongName));
  gFakeTools[3].name = "long";
  send("long");
  helpOpenWindow(true);
  EXPECT_EQ(fakeShellLog("help|title"),
            (std::vector<std::string>{"help|title|Contextual help on tool " + kLetters}));
}

}  // namespace
