// The idle work between two waits of the loop: each duty asks to be woken
// when it is next due, so that the loop sleeps while nothing is, and
// everything still happens at its clock unit.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "geomkern/gk_clock.h"
#include "uibase/uibase.h"
#include "support/fakes/helpline.h"
#include "support/fakes/widgetplace.h"
#include "support/fakes/widgets.h"
#include "tests/core/ctxt_fixture.h"
#include "ui/widget.h"

namespace {

int32_t gUntil = 0;
std::vector<std::string> gSeen;  // what reached the top tool, with the clock

// The loop's idle hook in these tests: the idle work, and once the clock
// has reached gUntil the stepping stops (without an event, which would count
// as something happening).
void idleThenStop() {
  ctxtOnIdle();
  if (int32_t(uint32_t(devClock()) - uint32_t(gUntil)) >= 0) evtState = EVT_STOP;
}

class CtxtIdle : public CtxtTest {
 protected:
  void SetUp() override {
    CtxtTest::SetUp();
    ctxtResetIdle();
    gSeen.clear();
    prefsDefaults(&prefs_);
    prefs_.helpMode = 0;
    prefs_.backupInterval = 0;
    gPrefsPtr = &prefs_;
  }
  void TearDown() override {
    evtSetIdleHook(nullptr);
    gPrefsPtr = nullptr;
    CtxtTest::TearDown();
  }

  // A tool that notes the 'LOOP's and command words it gets, with the clock.
  void noteTool(const char* name) {
    addTool(0, name);
    for (FourCC c : {EVM_LOOP, EVM_MESG})
      tool(0).on[c] = [c](void**, intptr_t argument) {
        std::string what = c == EVM_LOOP ? "LOOP" : reinterpret_cast<const char*>(argument);
        gSeen.push_back(what + "@" + std::to_string(evtNow));
        return 0;
      };
  }

  // Steps the loop from clock `from` until it reaches `until`; the units at
  // which its waits ended.
  std::vector<int32_t> idle(int32_t from, int32_t until) {
    fakeShell().clock = from;
    fakeShell().log.clear();
    gUntil = until;
    evtSetIdleHook(idleThenStop);
    evtState = 0;
    evtStep();
    drain();
    evtSetIdleHook(nullptr);
    std::vector<int32_t> waits;
    for (const std::string& line : fakeShellLog("wait|")) waits.push_back(std::stoi(line.substr(5)));
    return waits;
  }

  // The gaps between the waits' ends, from the n-th wait on.
  static std::vector<int32_t> gaps(const std::vector<int32_t>& waits, size_t from) {
    std::vector<int32_t> out;
    for (size_t i = from + 1; i < waits.size(); ++i) out.push_back(waits[i] - waits[i - 1]);
    return out;
  }

  PrefsRecord prefs_;
};

TEST_F(CtxtIdle, WithNothingDueTheLoopSleepsItsLongestWait) {
  noteTool("note");
  send("note");
  const std::vector<int32_t> waits = idle(10000, 10300);
  // The tool opening was something happening: one 'LOOP', ten units on.
  EXPECT_EQ(gSeen, std::vector<std::string>{"LOOP@10010"});
  ASSERT_GE(waits.size(), 3u);
  EXPECT_EQ(waits[0], 10010);
  EXPECT_EQ(gaps(waits, 0), std::vector<int32_t>(waits.size() - 1, EVT_WAIT_MAX));
}

TEST_F(CtxtIdle, AToolThatAsksForTheTickGetsItEveryTenUnits) {
  noteTool("ticks");
  tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
    ctxtSetTicking(true);
    return 0;
  };
  tool(0).on[EVM_MESG] = [](void**, intptr_t argument) {
    gSeen.push_back(std::string(reinterpret_cast<const char*>(argument)) + "@" +
                    std::to_string(evtNow));
    ctxtSetTicking(false);
    return 0;
  };
  send("ticks");
  const std::vector<int32_t> waits = idle(20000, 20050);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"LOOP@20010", "LOOP@20020", "LOOP@20030",
                                             "LOOP@20040", "LOOP@20050"}));
  EXPECT_EQ(waits, (std::vector<int32_t>{20010, 20020, 20030, 20040, 20050}));
  // Asked no more: one 'LOOP' for the word it got, then none.
  say("enough");
  gSeen.clear();
  idle(20100, 20200);
  EXPECT_EQ(gSeen, std::vector<std::string>{"LOOP@20100"});
}

TEST_F(CtxtIdle, TheLazyHelpComesFortyUnitsAfterSomethingHappened) {
  prefs_.helpMode = 1;
  noteTool("help");
  send("help");
  const std::vector<int32_t> waits = idle(30000, 30200);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"LOOP@30010", "help@30040"}));
  EXPECT_NE(std::find(waits.begin(), waits.end(), 30040), waits.end());
  // Asked again only after something happened: the word below.
  say("word");
  gSeen.clear();
  idle(30500, 30600);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"LOOP@30500", "help@30540"}));
}

TEST_F(CtxtIdle, TheHelpLineFollowsTheToolsAnswer) {
  // Whenever the lazy help falls due, the help line is shown again once the
  // tool has answered, not only before its answer came.
  prefs_.helpMode = 1;
  noteTool("help");
  fakeHelpline().helpUpdateStatus = [] { gSeen.push_back("status@" + std::to_string(evtNow)); };
  send("help");
  for (int32_t start : {40000, 40001, 40002, 40003, 40004, 40005}) {
    say("word");
    gSeen.clear();
    idle(start, start + 200);
    const auto help = std::find_if(gSeen.begin(), gSeen.end(),
                                   [](const std::string& s) { return s.rfind("help@", 0) == 0; });
    ASSERT_NE(help, gSeen.end()) << start;
    EXPECT_NE(std::find_if(help, gSeen.end(),
                           [](const std::string& s) { return s.rfind("status@", 0) == 0; }),
              gSeen.end())
        << "from " << start << ": no help line after the answer in " << ::testing::PrintToString(gSeen);
  }
}

TEST_F(CtxtIdle, TheAutomaticBackupComesAtItsUnitWhileTheLoopSleeps) {
  prefs_.backupInterval = 1;  // 3600 units
  static std::vector<int32_t> sSaves;
  sSaves.clear();
  addTool(1, gIOToolNames[0]);
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    sSaves.push_back(evtNow);
    protoReturn();
    return 0;
  };
  idle(40000, 40000 + 2 * 3601 + 20);
  EXPECT_EQ(sSaves, (std::vector<int32_t>{40000, 40000 + 3601, 40000 + 2 * 3601}));
}

TEST_F(CtxtIdle, ACutShortRedrawIsRedoneTwentyUnitsOn) {
  ctxtSetRedrawInterrupted(true);
  const std::vector<int32_t> waits = idle(50000, 50100);
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(waits[0], 50000 + EVT_WAIT_MAX);  // the longest wait comes first
  EXPECT_EQ(waits[1], 50020);
  EXPECT_FALSE(ctxtRedrawIsInterrupted());
}

TEST_F(CtxtIdle, TheHoverLooksAgainWhileWhatItFindsActs) {
  static Widget* sUnder;
  static int sCell;
  static std::vector<int32_t> sClicks;
  sClicks.clear();
  sUnder = reinterpret_cast<Widget*>(&sCell);
  fakeWidgetplace().widgetFindAt = [](int, const intptr_t*) { return sUnder; };
  fakeWidgets().widgetFlags = [](const Widget*) { return uint32_t(WIDGET_FLAG_ACTS_AT_ONCE); };
  fakeWidgets().widgetClick = [](Widget*, FourCC) { sClicks.push_back(evtNow); };
  idle(60000, 60050);
  EXPECT_EQ(sClicks, (std::vector<int32_t>{60000, 60010, 60020, 60030, 60040, 60050}));
  // Nothing under the pointer any more: it looks once more, then waits for
  // something to happen.
  sUnder = nullptr;
  const std::vector<int32_t> waits = idle(60100, 60200);
  EXPECT_EQ(gaps(waits, 0), std::vector<int32_t>(waits.size() - 1, EVT_WAIT_MAX));
}

TEST_F(CtxtIdle, TheHelpWindowsTimersComeAtTheirUnit) {
  static std::vector<std::string> sTimers;
  sTimers.clear();
  fakeHelpline().helpOpenWindow = [](bool) { sTimers.push_back("open@" + std::to_string(evtNow)); };
  fakeHelpline().helpCloseWindow = [] { sTimers.push_back("close@" + std::to_string(evtNow)); };
  // In help mode 2 the window opens 300 units after the last activity.
  prefs_.helpMode = 2;
  ctxtLastActivity = 70000 - 100;
  idle(70000, 70400);
  // (They run twice with each input, before and after its routing.)
  EXPECT_EQ(sTimers, (std::vector<std::string>{"open@70200", "open@70200"}));
  // Shown, it closes 1500 units after its last repaint.
  sTimers.clear();
  fakeHelpline().helpWindowShown = [] { return true; };
  fakeHelpline().helpLastRepaint = [] { return int32_t(80000); };
  idle(80000, 81600);
  EXPECT_EQ(sTimers, (std::vector<std::string>{"close@81500", "close@81500"}));
  ctxtLastActivity = 0;
}

}  // namespace
