// The progress indicator: combining nested levels, pacing on the clock, the
// dialog's life, the user's interruption and the bar.
#include "core/progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/drawing.h"
#include "support/fakeshell.h"

namespace {

// What the dialog manager and the drawing layer saw.
struct DialogRig {
  std::vector<std::string> log;  // "open|title", "inval|item", "close", "fill|l,r|colour"
  // The two target fields sample gTargetContext inside the open and close calls, because a context
  // lent just for such a call is gone again by the time a test can look.
  ToolContext* targetAtOpen = nullptr;
  ToolContext* targetAtClose = nullptr;
  int polls = 0;
  int dialog = 0;  // the dialog's address
};
DialogRig gRig;

// Gives the code under test an opaque handle. The fakes compare it but do not read through it, so
// the address of a plain int is enough.
NdlgDialog* rigDialog() { return reinterpret_cast<NdlgDialog*>(&gRig.dialog); }

// The progress dialog is dialog 319 of focus kind 3, its bar drawn by
// DrawWaitBar: anything else is logged as it is.
NdlgDialog* rigOpen(int number, int focusKind) {
  gRig.log.push_back(number == WAIT_DIALOG_ID && focusKind == 3 ? "open|(none)" : "open|?");
  gRig.targetAtOpen = gTargetContext;
  return rigDialog();
}
// A correct attachment leaves no entry, so the expected logs list just openings, redraws, closings
// and fills; a wrong dialog or item adds a line that breaks the comparison.
void rigAttach(NdlgDialog* d, int32_t item, NdlgDrawMethod, void*) {
  if (d != rigDialog() || item != WAIT_BAR_ITEM) gRig.log.push_back("attach|?");
}
// Rewrites the newest entry instead of adding one, so it relies on the title being set straight
// after rigOpen. A dialog that gets no title keeps "open|(none)".
void rigTitle(NdlgDialog*, const char* title) { gRig.log.back() = std::string("open|") + title; }
void rigInval(NdlgDialog*, int32_t item) { gRig.log.push_back("inval|" + std::to_string(item)); }
void rigClose(NdlgDialog* d) {
  gRig.log.push_back(d == rigDialog() ? "close" : "close|?");
  gRig.targetAtClose = gTargetContext;
}
BOITE_2D rigRect(NdlgDialog*, int32_t) { return BOITE_2D{10, 5, 110, 20}; }  // 100 pixels wide
int gRigColour = 0;
// Logs left and right edges rather than a width, together with the colour last set through
// devSetColor: x 10 and width 37 under colour 3 give "fill|10,47|3".
void rigFill(int x, int, int width, int) {
  gRig.log.push_back("fill|" + std::to_string(x) + "," + std::to_string(x + width) + "|" +
                     std::to_string(gRigColour));
}

void installRig() {
  FakeDialogs& d = fakeDialogs();
  d.ndlgGetNewDialog = rigOpen;
  d.ndlgAttachMethodUserItem = rigAttach;
  d.ndlgSetDialogTitle = rigTitle;
  d.ndlgInvalItem = rigInval;
  d.ndlgDisposeDialog = rigClose;
  d.ndlgGetItemRect = rigRect;
  fakeDrawing().devSetColor = [](int index) { gRigColour = index; };
  fakeDrawing().devFillRect = rigFill;
}
// The count shows when an update was due, since calls that come too early do not poll. The answer
// is whatever the test put in the fake shell's interrupt flag.
bool countingPoll() {
  ++gRig.polls;
  return fakeShell().interrupt;
}

class Progress : public ::testing::Test {
 protected:
  WindowRec window_{};
  ToolContext top_{};

  void SetUp() override {
    fakeShellInstall();
    devSetAbortPoll(countingPoll);
    gRig = DialogRig{};
    installRig();
    fakeShell().clock = 1000;
    gWindow = &window_;
    gTopContext = &top_;
    gTargetContext = nullptr;
    eventerror[0] = '\0';
  }
  void TearDown() override {
    // The levels hang from window_, so they are dropped while gWindow and gTopContext still point
    // at the fixture's objects; the pointers are cleared last.
    ResetWait();
    arrayFreeArray(top_.dialogs);  // the progress dialog joined the top tool's list
    gWindow = nullptr;
    gTopContext = nullptr;
    gTargetContext = nullptr;
    eventerror[0] = '\0';
  }
  static void tick(int32_t counts) { fakeShell().clock += counts; }
  // Needs at least one open level: with waitCount at 0, waitLevels is null and the index would be
  // -1.
  const WaitLevel& innermost() const { return window_.waitLevels[window_.waitCount - 1]; }
};

TEST_F(Progress, NestedLevelsCombineIntoOneBar) {
  struct Level {
    bool determinate;
    int32_t total, current;
  };
  // An outer step is worth the product of the totals inside it. For totals 2, 3, 5 at 1, 2, 4 the
  // whole is 30 and the done part is 1*15 + 2*5 + 4 = 29. Levels without a known total are left
  // out of both numbers.
  struct Case {
    const char* name;
    std::vector<Level> levels;  // outermost first; each current reported
    int32_t whole, done;
  } cases[] = {
      {"4 and 10 steps at 1 and 5", {{true, 4, 1}, {true, 10, 5}}, 40, 15},
      {"an indeterminate inner level", {{true, 4, 1}, {false, 0, 7}}, 4, 1},
      {"a total of 0 counts as unknown", {{true, 0, 3}, {true, 10, 3}}, 10, 3},
      {"a step past the total", {{true, 10, 12}}, 10, 12},
      {"three levels", {{true, 2, 1}, {true, 3, 2}, {true, 5, 4}}, 30, 15 + 10 + 4},
      // The product 10^10 does not fit: scaled onto INT32_MAX, half done.
      {"a product past int32", {{true, 100000, 50000}, {true, 100000, 0}}, INT32_MAX,
       INT32_MAX / 2},
  };
  for (const auto& c : cases) {
    for (const auto& l : c.levels) {
      InitWait(0, l.determinate, l.total, false);
      DoWait(l.current);
    }
    // The reports above come in the same instant as their openings, so they store the step without
    // an update. Moving the clock by a full pace makes the next DoWait due, and the combined
    // numbers are then checked.
    tick(WAIT_PACE);
    DoWait(c.levels.back().current);
    EXPECT_EQ(innermost().combinedTotal, c.whole) << c.name;
    // The tolerance of one leaves room for rounding when the numbers are scaled down to fit int32.
    EXPECT_NEAR(double(innermost().combinedDone), double(c.done), 1.0) << c.name;
    // One close per open is needed; the last one also gives back the array, which is why
    // waitLevels must be null afterwards.
    for (size_t i = 0; i < c.levels.size(); ++i) CloseWait();
    EXPECT_EQ(window_.waitCount, 0) << c.name;
    EXPECT_EQ(window_.waitLevels, nullptr) << c.name;
  }
}

TEST_F(Progress, TheDisplayIsUpdatedAtMostEveryThirtyCounts) {
  InitWait(0, true, 10, false);
  // With the flag set and no callback running, DoWait returns true when it polled and false when
  // it was too early, so the return value alone tells the two apart.
  fakeShell().interrupt = true;
  fakeShell().input = {"key", "paint"};
  EXPECT_FALSE(DoWait(1));  // the level was opened just now
  tick(WAIT_PACE - 1);
  EXPECT_FALSE(DoWait(2));
  EXPECT_EQ(gRig.polls, 0);
  EXPECT_TRUE(gRig.log.empty());
  EXPECT_EQ(innermost().current, 2);  // the step is kept all the same
  tick(1);
  EXPECT_TRUE(DoWait(3));  // due: polled, the bar shown, the input pumped
  EXPECT_EQ(gRig.polls, 1);
  EXPECT_EQ(gRig.log, (std::vector<std::string>{"open|(none)"}));
  EXPECT_EQ(fakeShellLog("poll|"), (std::vector<std::string>{"poll|key", "poll|paint"}));
  // The update at the previous call restarted the pace, so a call in the same instant is early
  // again.
  EXPECT_FALSE(DoWait(4));
  tick(WAIT_PACE);
  EXPECT_TRUE(DoWait(5));
  // The first due update opens the dialog; later ones invalidate the bar item and leave the
  // drawing to the dialog.
  EXPECT_EQ(gRig.log, (std::vector<std::string>{"open|(none)", "inval|1"}));
}

TEST_F(Progress, PacingSurvivesTheClockWrapping) {
  fakeShell().clock = INT32_MAX - 10;
  InitWait(0, true, 10, false);
  // Ten counts reach INT32_MAX, one more wraps to INT32_MIN and 18 follow: 29 in all. Comparing
  // the two clock values directly would see time running backwards, so the elapsed time has to
  // come from a difference that survives the wrap.
  fakeShell().clock = INT32_MIN + 18;  // 29 counts later
  DoWait(1);
  EXPECT_EQ(gRig.polls, 0);
  tick(1);
  DoWait(2);
  EXPECT_EQ(gRig.polls, 1);
}

TEST_F(Progress, AnIndeterminateLevelAlonePollsAtOnceButOpensNoDialog) {
  fakeShell().input = {"key"};
  InitWait(0, false, 0, false);
  EXPECT_EQ(gRig.polls, 1);
  // An unknown total is stored as -1 whatever total was passed in, and it leaves combinedTotal at
  // 0, so there is no bar to show.
  EXPECT_EQ(innermost().total, -1);
  DoWait(1);
  // The poll made by InitWait starts the pace too: 29 counts later is still early, and the 30th
  // brings the second poll.
  tick(WAIT_PACE - 1);
  DoWait(2);
  EXPECT_EQ(gRig.polls, 1);
  tick(1);
  DoWait(3);
  EXPECT_EQ(gRig.polls, 2);
  EXPECT_TRUE(gRig.log.empty());           // no dialog
  EXPECT_TRUE(fakeShellLog("poll|").empty());  // and no pump
  EXPECT_EQ(innermost().combinedTotal, 0);
}

TEST_F(Progress, TheDialogIsTitledOnceAndClosesWithTheLastLevel) {
  const int32_t first = msgAddExtMessage("Reading the scene");
  const int32_t second = msgAddExtMessage("Smoothing");
  // The outermost level has no message, so the title comes from the second one. The third level
  // opens when the dialog is already up, and its message changes nothing.
  InitWait(0, true, 4, false);
  InitWait(first, true, 10, false);
  tick(WAIT_PACE);
  DoWait(1);
  InitWait(second, true, 5, false);
  tick(WAIT_PACE);
  DoWait(1);
  EXPECT_EQ(gRig.log, (std::vector<std::string>{"open|Reading the scene", "inval|1"}));
  // Opened outside a callback: the top context was lent, and is no more.
  EXPECT_EQ(gRig.targetAtOpen, &top_);
  EXPECT_EQ(gTargetContext, nullptr);
  CloseWait();
  CloseWait();
  // Closing the two inner levels leaves the log at its two entries, as the dialog stays while any
  // level is open.
  EXPECT_EQ(gRig.log.size(), 2u);
  CloseWait();
  EXPECT_EQ(gRig.log.back(), "close");
  EXPECT_EQ(gRig.targetAtClose, &top_);
  EXPECT_EQ(gTargetContext, nullptr);
  EXPECT_EQ(window_.waitDialog, nullptr);
  CloseWait();  // one too many: nothing
  EXPECT_EQ(gRig.log.size(), 3u);
}

TEST_F(Progress, TheUserInterruptsOnlyAGuardedCallbackUnderALevelThatAllowsIt) {
  struct Case {
    const char* name;
    bool inCallback, noAbort;
    bool raised;
  } cases[] = {
      {"in a callback", true, false, true},
      {"under a no-abort level", true, true, false},
      {"outside a callback", false, false, false},
  };
  for (const auto& c : cases) {
    gTargetContext = c.inCallback ? &top_ : nullptr;
    fakeShell().interrupt = true;
    bool answer = false;
    // A guard is on the stack in every case: outside a callback the lent
    // target must not make the raise look guarded.
    bool finished = garbyGuarded([&] {
      InitWait(0, true, 10, c.noAbort);
      tick(WAIT_PACE);
      answer = DoWait(1);
    });
    EXPECT_EQ(!finished, c.raised) << c.name;
    if (c.raised) {
      EXPECT_STREQ(eventerror, "User interruption.") << c.name;
    } else {
      EXPECT_TRUE(answer) << c.name;
    }
    // Whatever was lent for the dialog must be taken back on both ways out, by return and by
    // raise.
    EXPECT_EQ(gTargetContext, c.inCallback ? &top_ : nullptr) << c.name;
    // A raise skips any CloseWait, so the level is still open here and would nest under the next
    // case's level.
    ResetWait();
    eventerror[0] = '\0';
  }
}

TEST_F(Progress, AnIndeterminateLevelOpenedInACallbackRaisesAtOnce) {
  gTargetContext = &top_;
  fakeShell().interrupt = true;
  // No DoWait and no clock tick are needed: the poll that InitWait makes for an indeterminate
  // level alone is what raises.
  EXPECT_FALSE(garbyGuarded([] { InitWait(0, false, 0, false); }));
  EXPECT_STREQ(eventerror, "User interruption.");
}

// A window procedure run by the pump records an interruption meant for the
// running callback; the callback's work is then abandoned.
bool pollThatInterrupts() {
  // The toggle makes the pump handle one event and then find the queue empty: the first call
  // returns true, the second false, and a later pump starts over.
  static bool once = false;
  once = !once;
  // garbyBoundary stops the raise from unwinding through the pump and leaves it pending; DoWait
  // must raise it again once the pump is done.
  if (once) garbyBoundary([] { garbyTryToRaise("Stopped in the pump"); });
  return once;
}

TEST_F(Progress, AnInterruptionCaughtDuringThePumpGoesOnToTheCallbacksGuard) {
  ShellOps ops = *shellOps();
  ops.events.pollOne = pollThatInterrupts;
  shellInstall(&ops);
  devSetAbortPoll(countingPoll);
  gTargetContext = &top_;
  bool after = false;
  EXPECT_FALSE(garbyGuarded([&] {
    InitWait(0, true, 10, false);
    tick(WAIT_PACE);
    DoWait(1);
    after = true;
  }));
  // DoWait did not return, so the rest of the callback was skipped. The pending mark must be used
  // up as well, or the same interruption could be raised twice.
  EXPECT_FALSE(after);
  EXPECT_STREQ(eventerror, "Stopped in the pump");
  EXPECT_FALSE(garbyTakePending());
}

TEST_F(Progress, WithoutARunningToolNothingHappens) {
  gTopContext = nullptr;
  // An indeterminate level would normally poll at once, so the zero polls below show that InitWait
  // itself stops when no context is running.
  InitWait(0, false, 0, false);
  tick(WAIT_PACE);
  fakeShell().interrupt = true;
  EXPECT_FALSE(DoWait(1));
  CloseWait();
  EXPECT_EQ(window_.waitCount, 0);
  EXPECT_EQ(window_.waitLevels, nullptr);
  EXPECT_EQ(gRig.polls, 0);
}

TEST_F(Progress, LevelsOutliveThePoolThatWasCurrentAndResetForgetsThem) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  InitWait(0, true, 4, false);
  InitWait(0, true, 10, false);
  // The array must belong to no pool although one is current; otherwise garbyRemove below would
  // free it while window_ still points to it.
  EXPECT_EQ(garbyPoolOf(window_.waitLevels), nullptr);
  garbyRemove(pool);  // the tool that opened them ends
  gGarbage = nullptr;
  tick(WAIT_PACE);
  DoWait(5);
  // The outer level has reported nothing, so the done part is 0*10 + 5.
  EXPECT_EQ(innermost().combinedDone, 5);
  const size_t live = garbyLiveBlocks();
  ResetWait();
  // Both levels share one array, so exactly one block goes away.
  EXPECT_EQ(garbyLiveBlocks(), live - 1);
  EXPECT_EQ(window_.waitCount, 0);
  EXPECT_EQ(window_.waitDialog, nullptr);
  EXPECT_EQ(gRig.log, (std::vector<std::string>{"open|(none)"}));  // not closed here
}

TEST_F(Progress, TheBarFillsItsDonePartAndNoFurther) {
  struct Case {
    int32_t total, current;
    std::vector<std::string> fills;
  } cases[] = {
      {40, 15, {"fill|10,110|9", "fill|10,47|3"}},   // 15 of 40 of 100 pixels
      {10, 12, {"fill|10,110|9", "fill|10,110|3"}},  // past the whole: full
      {10, -3, {"fill|10,110|9"}},
      {10, 0, {"fill|10,110|9"}},
  };
  for (const auto& c : cases) {
    InitWait(0, true, c.total, false);
    tick(WAIT_PACE);
    DoWait(c.current);
    // Drops the entry made by opening the dialog, so that just the fills of the direct call
    // remain.
    gRig.log.clear();
    DrawWaitBar(window_.waitDialog, WAIT_BAR_ITEM);
    EXPECT_EQ(gRig.log, c.fills) << c.total << " " << c.current;
    ResetWait();
  }
  gRig.log.clear();
  DrawWaitBar(nullptr, WAIT_BAR_ITEM);  // no level: the background alone
  EXPECT_EQ(gRig.log, (std::vector<std::string>{"fill|10,110|9"}));
  // A total of 0 must give an empty bar instead of a division by zero.
  EXPECT_EQ(waitBarWidth(5, 0, 100), 0);
}

TEST_F(Progress, TheKernelReachesTheLevelsThroughItsHooks) {
  // The hook table is global, so it is put back at the end; the hooks take and return plain
  // integers where the functions use bool.
  const GkProgramHooks saved = gkProgram;
  applExportTable();
  gkProgram.InitWait(0, 1, 10, 0);
  tick(WAIT_PACE);
  fakeShell().interrupt = true;
  EXPECT_EQ(gkProgram.DoWait(3), 1);
  EXPECT_EQ(innermost().current, 3);
  gkProgram.CloseWait();
  EXPECT_EQ(window_.waitCount, 0);
  gkProgram = saved;
}

}  // namespace
