// Tests of the input translator: each case is a short run of Windows input
// records and the user events that must reach the input hook, with the
// input state the hook saw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/eventmgr.h"
#include "support/fakes/helpline.h"
#include "support/fakeshell.h"
#include "ui/shell/wininput.h"

namespace {

std::vector<std::string> gSeen;

std::string four(FourCC c) {
  return {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
}

// What the input hook saw: the code, the port and the state it reads (the
// core's copy, handed over by the translator).
int recordInput(FourCC code, intptr_t port) {
  const EvtInputState* in = evtInputState();
  char line[96];
  if (code == gkFourCC("KEYD"))
    std::snprintf(line, sizeof line, "KEYD %d m%d", int(in->keyCode), int(in->modifiers));
  else
    std::snprintf(line, sizeof line, "%s %ld %d,%d m%d", four(code).c_str(), long(port),
                  int(in->mouseX), int(in->mouseY), int(in->modifiers));
  gSeen.push_back(line);
  return EVT_DONE;
}

int gHelpOpened = 0;
void openHelp(bool) { ++gHelpOpened; }

constexpr int kWidth = 400, kHeight = 300;

WinInputRecord mouse(int kind, int x, int y, intptr_t port = 0, int time = 0, int mods = 0) {
  WinInputRecord r{};
  r.kind = kind;
  r.port = port;
  r.x = x;
  r.y = y;
  r.modifiers = mods;
  r.time = time;
  r.viewWidth = kWidth;
  r.viewHeight = kHeight;
  return r;
}

WinInputRecord key(int kind, int code, int mods = 0) {
  WinInputRecord r{};
  r.kind = kind;
  r.key = code;
  r.modifiers = mods;
  return r;
}

using Events = std::vector<std::string>;

class WinInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    winResetInput();
    evtSetInputHook(recordInput);
    fakeHelpline().helpOpenWindow = openHelp;
    gSeen.clear();
    gHelpOpened = 0;
  }
  void TearDown() override {
    evtSetInputHook(nullptr);
  }
  // Feeds the records, returns the events seen, and forgets them.
  Events run(const std::vector<WinInputRecord>& records) {
    for (const WinInputRecord& r : records) {
      if (r.kind >= WIN_IN_KEYDOWN) winTranslateKey(&r);
      else winTranslateMouse(&r);
    }
    Events seen = gSeen;
    gSeen.clear();
    return seen;
  }
};

// ---- Clicks and holds -----------------------------------------------------------

TEST_F(WinInput, AClickIsDeliveredAtTheReleaseAtThePressPoint) {
  struct Case {
    const char* what;
    std::vector<WinInputRecord> records;
    Events want;
  };
  const Case cases[] = {
      {"still click",
       {mouse(WIN_IN_MOVE, 100, 100), mouse(WIN_IN_LDOWN, 100, 100), mouse(WIN_IN_LUP, 100, 100)},
       {"MMOV 0 100,100 m0", "LBTN 0 100,100 m0"}},
      {"press elsewhere than last reported, release after moving on",
       {mouse(WIN_IN_MOVE, 50, 50), mouse(WIN_IN_LDOWN, 100, 100),
        mouse(WIN_IN_LUP, 120, 110, 0, 0, WIN_MOD_SHIFT)},
       {"MMOV 0 50,50 m0", "MMOV 0 100,100 m1", "LBTN 0 100,100 m1"}},
      {"moves while the button is down are reported as usual",
       {mouse(WIN_IN_LDOWN, 100, 100), mouse(WIN_IN_MOVE, 150, 120), mouse(WIN_IN_LUP, 150, 120)},
       {"MMOV 0 150,120 m0", "MMOV 0 100,100 m0", "LBTN 0 100,100 m0"}},
      {"the release's port", {mouse(WIN_IN_LDOWN, 5, 6, -1), mouse(WIN_IN_LUP, 5, 6, -1)},
       {"MMOV -1 5,6 m0", "LBTN -1 5,6 m0"}},
      {"a release without a press is no click", {mouse(WIN_IN_LUP, 100, 100)}, {}},
      {"double click: the second release is no click",
       {mouse(WIN_IN_MOVE, 20, 30), mouse(WIN_IN_LDOWN, 20, 30), mouse(WIN_IN_LUP, 20, 30),
        mouse(WIN_IN_LDBL, 20, 30, 0, 0, WIN_MOD_CTRL), mouse(WIN_IN_LUP, 20, 30)},
       {"MMOV 0 20,30 m0", "LBTN 0 20,30 m0", "LDBL 0 20,30 m2"}},
      {"right button at once", {mouse(WIN_IN_RDOWN, 7, 8, 42, 0, WIN_MOD_ALT)},
       {"RBTN 42 0,0 m4"}},
  };
  for (const Case& c : cases) {
    winResetInput();
    EXPECT_EQ(run(c.records), c.want) << c.what;
  }
}

// A click moved a little before its release is still a click at the press
// point; the state then follows the pointer again at the next message,
// with an 'MMOV' to where the pointer is.
TEST_F(WinInput, AfterAQuickDragTheStateFollowsThePointerAgain) {
  // A full-size view, so that the points lie in no edge band.
  auto at = [](int kind, int x, int y) {
    WinInputRecord r = mouse(kind, x, y);
    r.viewWidth = 1280;
    r.viewHeight = 1024;
    return r;
  };
  const std::vector<WinInputRecord> drag = {at(WIN_IN_MOVE, 600, 381), at(WIN_IN_LDOWN, 600, 381),
                                            at(WIN_IN_MOVE, 700, 481), at(WIN_IN_LUP, 700, 481)};
  const Events click = {"MMOV 0 600,381 m0", "MMOV 0 700,481 m0", "MMOV 0 600,381 m0",
                        "LBTN 0 600,381 m0"};
  auto with = [](std::vector<WinInputRecord> a, std::vector<WinInputRecord> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto then = [&](Events more) {
    Events e = click;
    e.insert(e.end(), more.begin(), more.end());
    return e;
  };
  struct Case {
    const char* what;
    std::vector<WinInputRecord> records;
    Events want;
    int x, y;  // the state at the end
  };
  const Case cases[] = {
      {"the click alone", drag, click, 600, 381},
      {"then a right click", with(drag, {at(WIN_IN_RDOWN, 700, 481)}),
       then({"MMOV 0 700,481 m0", "RBTN 0 700,481 m0"}), 700, 481},
      {"then a key", with(drag, {key(WIN_IN_CHAR, 'a')}), then({"MMOV 0 700,481 m0", "KEYD 97 m0"}),
       700, 481},
      {"a key-down left to Windows waits for its character",
       with(drag, {key(WIN_IN_KEYDOWN, 'A')}), click, 600, 381},
      {"then a move where the pointer was released", with(drag, {at(WIN_IN_MOVE, 700, 481)}),
       then({"MMOV 0 700,481 m0"}), 700, 481},
      {"then a move on", with(drag, {at(WIN_IN_MOVE, 710, 490), at(WIN_IN_RDOWN, 710, 490)}),
       then({"MMOV 0 710,490 m0", "RBTN 0 710,490 m0"}), 710, 490},
      {"then another press",
       with(drag, {at(WIN_IN_LDOWN, 700, 481), at(WIN_IN_LUP, 700, 481), key(WIN_IN_CHAR, 'a')}),
       then({"MMOV 0 700,481 m0", "LBTN 0 700,481 m0", "KEYD 97 m0"}), 700, 481},
      {"a click released where it was pressed leaves nothing behind",
       {at(WIN_IN_LDOWN, 600, 381), at(WIN_IN_LUP, 600, 381), at(WIN_IN_RDOWN, 600, 381)},
       {"MMOV 0 600,381 m0", "LBTN 0 600,381 m0", "RBTN 0 600,381 m0"}, 600, 381},
  };
  for (const Case& c : cases) {
    winResetInput();
    EXPECT_EQ(run(c.records), c.want) << c.what;
    EXPECT_EQ(evtInputState()->mouseX, c.x) << c.what;
    EXPECT_EQ(evtInputState()->mouseY, c.y) << c.what;
  }
}

TEST_F(WinInput, AHeldPressBecomesLazyThenEndsWithLrea) {
  run({mouse(WIN_IN_MOVE, 100, 100), mouse(WIN_IN_LDOWN, 100, 100, -1, 1000)});
  EXPECT_FALSE(winCheckHold(1020));  // 20 counts: not yet
  EXPECT_TRUE(winCheckHold(1021));
  EXPECT_EQ(run({}), Events({"LAZY -1 100,100 m0"}));  // at the press point, to the press port
  EXPECT_FALSE(winCheckHold(1100));  // once
  EXPECT_EQ(run({mouse(WIN_IN_LUP, 130, 140)}), Events({"MMOV 0 130,140 m0", "LREA 0 130,140 m0"}));
  EXPECT_EQ(run({mouse(WIN_IN_LUP, 130, 140)}), Events{});  // the press is over

  // Released where it was pressed: no move first. The clock may wrap.
  run({mouse(WIN_IN_LDOWN, 130, 140, 0, INT32_MAX - 5)});
  EXPECT_TRUE(winCheckHold(INT32_MIN + 20));
  EXPECT_EQ(run({mouse(WIN_IN_LUP, 130, 140)}), Events({"LAZY 0 130,140 m0", "LREA 0 130,140 m0"}));

  // Dragged out of the view under capture: negative positions stay negative.
  run({mouse(WIN_IN_LDOWN, 10, 10, 0, 0)});
  winCheckHold(30);
  EXPECT_EQ(run({mouse(WIN_IN_LUP, -5, -3)}),
            Events({"LAZY 0 10,10 m0", "MMOV 0 -5,-3 m0", "LREA 0 -5,-3 m0"}));
}

// The loop sleeps between polls: a pending press tells it when it becomes
// 'LAZY', and nothing is due without one.
TEST_F(WinInput, APendingPressIsDueAtItsHoldTime) {
  int32_t when = 0;
  EXPECT_FALSE(winHoldDue(&when));
  run({mouse(WIN_IN_LDOWN, 100, 100, 0, 1000)});
  ASSERT_TRUE(winHoldDue(&when));
  EXPECT_EQ(when, 1000 + WIN_HOLD_TIME + 1);
  EXPECT_FALSE(winCheckHold(when - 1));
  EXPECT_TRUE(winCheckHold(when));
  EXPECT_FALSE(winHoldDue(&when)) << "held: 'LAZY' was sent";
  run({mouse(WIN_IN_LUP, 100, 100), mouse(WIN_IN_LDOWN, 100, 100, 0, INT32_MAX - 3)});
  ASSERT_TRUE(winHoldDue(&when));
  EXPECT_EQ(when, INT32_MIN + WIN_HOLD_TIME - 3) << "across the clock's wrap";
  run({mouse(WIN_IN_LUP, 100, 100)});
  EXPECT_FALSE(winHoldDue(&when)) << "released: a click";
}

// The pointer test runs every few units while its answer may change unseen,
// and waits for a message once it has found the pointer over the program
// or its exit reported.
TEST_F(WinInput, ThePointerTestWaitsForAMessageOnceThePointerIsSettled) {
  int32_t when = 0;
  EXPECT_TRUE(winPointerTestDue(100)) << "at start";
  winPointerTested(100, true);  // over the program
  EXPECT_FALSE(winPointerNextTest(&when));
  EXPECT_FALSE(winPointerTestDue(500));

  winPointerNoteMessage();  // the pointer may be leaving
  ASSERT_TRUE(winPointerNextTest(&when));
  EXPECT_EQ(when, 100 + WIN_POINTER_TICKS);
  EXPECT_TRUE(winPointerTestDue(500));
  winPointerTested(500, false);  // outside, to the left: nothing tells of its moves
  EXPECT_FALSE(winPointerTestDue(500 + WIN_POINTER_TICKS - 1));
  ASSERT_TRUE(winPointerNextTest(&when));
  EXPECT_EQ(when, 500 + WIN_POINTER_TICKS);

  // Out to the right: reported once, then nothing more to see until the
  // pointer is back over the program, which comes as a message.
  EXPECT_TRUE(winPointerLeftState(false, true));
  winPointerTested(503, false);
  EXPECT_FALSE(winPointerNextTest(&when));
  EXPECT_EQ(run({}), Events({"MSHI 0 0,0 m0"}));
}

TEST_F(WinInput, APressOnAnImmediateWidgetAsksForItsReleaseAtOnce) {
  WinInputRecord r = mouse(WIN_IN_LDOWN, 3, 4, 77);
  EXPECT_EQ(winTranslateMouse(&r).actions, 0);
  r.actsAtOnce = true;
  WinInputResult got = winTranslateMouse(&r);
  EXPECT_TRUE(got.taken);
  EXPECT_EQ(got.actions, WIN_ACT_RELEASE_NOW);
  EXPECT_EQ(run({}), Events{});  // a press alone sends nothing
}

// ---- Moves and edge bands ----------------------------------------------------------

TEST_F(WinInput, EnteringAnEdgeBandSendsMshiOnce) {
  EXPECT_EQ(run({mouse(WIN_IN_MOVE, 200, 100), mouse(WIN_IN_MOVE, 395, 100),
                 mouse(WIN_IN_MOVE, 396, 100), mouse(WIN_IN_MOVE, 200, 100),
                 mouse(WIN_IN_MOVE, 390, 100)}),
            Events({"MMOV 0 200,100 m0", "MSHI 0 200,100 m0", "MMOV 0 396,100 m0",
                    "MMOV 0 200,100 m0", "MSHI 0 200,100 m0"}));
  EXPECT_EQ(winPointerEdge, 1);

  struct Band {
    int x, y, edge;
  };
  const Band bands[] = {{395, 295, 1}, {200, 290, 2}, {10, 290, 2}, {10, 100, 3},
                        {-4, 100, 3},  {200, 10, 4},  {11, 11, 0},  {389, 289, 0}};
  for (const Band& b : bands) {
    winResetInput();
    WinInputRecord r = mouse(WIN_IN_MOVE, b.x, b.y);
    winTranslateMouse(&r);
    EXPECT_EQ(winPointerEdge, b.edge) << b.x << "," << b.y;
  }
  gSeen.clear();

  // Each new band is entered with its own MSHI.
  winResetInput();
  EXPECT_EQ(run({mouse(WIN_IN_MOVE, 395, 100), mouse(WIN_IN_MOVE, 200, 295)}),
            Events({"MSHI 0 0,0 m0", "MSHI 0 0,0 m0"}));
}

TEST_F(WinInput, MovesOutsideTheViewOrInPlaceAreNotEvents) {
  WinInputRecord r = mouse(WIN_IN_MOVE, 100, 100, 9);
  EXPECT_FALSE(winTranslateMouse(&r).taken);  // a palette's port
  r.port = 0;
  EXPECT_TRUE(winTranslateMouse(&r).taken);
  WinInputResult again = winTranslateMouse(&r);
  EXPECT_FALSE(again.taken);
  EXPECT_EQ(again.actions, WIN_ACT_HIDE_CURSOR);
  r.kind = WIN_IN_MOUSE_OTHER;
  EXPECT_FALSE(winTranslateMouse(&r).taken);
  EXPECT_EQ(run({}), Events({"MMOV 0 100,100 m0"}));
}

TEST_F(WinInput, LeavingTheViewToTheRightSendsMshiOncePerExit) {
  EXPECT_TRUE(winPointerLeftState(false, true));
  EXPECT_EQ(winPointerEdge, 1);
  EXPECT_FALSE(winPointerLeftState(false, true));
  EXPECT_FALSE(winPointerLeftState(false, false));
  EXPECT_EQ(winPointerEdge, 0);
  EXPECT_FALSE(winPointerLeftState(false, true));  // still the same exit
  EXPECT_FALSE(winPointerLeftState(true, false));  // back over the program
  EXPECT_TRUE(winPointerLeftState(false, true));
  EXPECT_EQ(run({}), Events({"MSHI 0 0,0 m0", "MSHI 0 0,0 m0"}));
}

// ---- Keys ----------------------------------------------------------------------------

TEST_F(WinInput, KeysGiveTheirCodes) {
  struct Case {
    const char* what;
    std::vector<WinInputRecord> records;
    Events want;
  };
  const Case cases[] = {
      {"arrows",
       {key(WIN_IN_KEYDOWN, 0x25), key(WIN_IN_KEYDOWN, 0x26), key(WIN_IN_KEYDOWN, 0x27),
        key(WIN_IN_KEYDOWN, 0x28, WIN_MOD_SHIFT)},
       {"KEYD 133 m0", "KEYD 130 m0", "KEYD 132 m0", "KEYD 131 m1"}},
      {"F2 to F10", {key(WIN_IN_KEYDOWN, 0x71), key(WIN_IN_KEYDOWN, 0x79)},
       {"KEYD 141 m0", "KEYD 149 m0"}},
      {"F11 and a letter key-down are left to Windows",
       {key(WIN_IN_KEYDOWN, 0x7A), key(WIN_IN_KEYDOWN, 'A')}, {}},
      {"a letter by its character", {key(WIN_IN_KEYDOWN, 'A'), key(WIN_IN_CHAR, 'a', WIN_MOD_CTRL)},
       {"KEYD 97 m2"}},
      {"pad 7 by its key-down, its character dropped",
       {key(WIN_IN_KEYDOWN, 0x67), key(WIN_IN_CHAR, '7')}, {"KEYD 55 m0"}},
      {"pad operators",
       {key(WIN_IN_KEYDOWN, 0x6A), key(WIN_IN_KEYDOWN, 0x6B), key(WIN_IN_KEYDOWN, 0x6D),
        key(WIN_IN_KEYDOWN, 0x6E), key(WIN_IN_KEYDOWN, 0x6F)},
       {"KEYD 42 m0", "KEYD 43 m0", "KEYD 45 m0", "KEYD 46 m0", "KEYD 47 m0"}},
      {"separator and delete: taken, no event",
       {key(WIN_IN_KEYDOWN, 0x6C), key(WIN_IN_KEYDOWN, 0x2E)}, {}},
      {"an arrow's character is dropped", {key(WIN_IN_KEYDOWN, 0x25), key(WIN_IN_CHAR, '%')},
       {"KEYD 133 m0"}},
      {"a character after another key-down passes",
       {key(WIN_IN_KEYDOWN, 0x25), key(WIN_IN_KEYDOWN, '5'), key(WIN_IN_CHAR, '%')},
       {"KEYD 133 m0", "KEYD 37 m0"}},
      {"characters above 127 by their code, as scripts name them",
       {key(WIN_IN_CHAR, 128), key(WIN_IN_CHAR, 233), key(WIN_IN_CHAR, 255)},
       {"KEYD 128 m0", "KEYD 233 m0", "KEYD 255 m0"}},
      {"a character beyond 255 has no key code", {key(WIN_IN_CHAR, 0x20AC)}, {}},
  };
  for (const Case& c : cases) {
    winResetInput();
    EXPECT_EQ(run(c.records), c.want) << c.what;
  }
  EXPECT_EQ(gHelpOpened, 0);
}

TEST_F(WinInput, SomeKeysActBesidesTheirEvent) {
  struct Case {
    WinInputRecord record;
    bool taken;
    int actions;
    int helpOpened;
    Events want;
  };
  const Case cases[] = {
      {key(WIN_IN_KEYDOWN, 0x70), true, WIN_ACT_OPEN_HELP, 1, {}},  // F1: help, no event
      {key(WIN_IN_CHAR, 'p'), true, WIN_ACT_OPEN_HELP, 1, {"KEYD 112 m0"}},
      {key(WIN_IN_CHAR, 178), true, WIN_ACT_FULL_FRAME, 0, {"KEYD 178 m0"}},
      {key(WIN_IN_CHAR, 0xFFB2), false, 0, 0, {}},  // beyond 255, though its low byte is 178
      {key(WIN_IN_CHAR, 'q'), true, 0, 0, {"KEYD 113 m0"}},
  };
  for (const Case& c : cases) {
    winResetInput();
    gHelpOpened = 0;
    WinInputResult got = winTranslateKey(&c.record);
    EXPECT_EQ(got.taken, c.taken) << c.record.key;
    EXPECT_EQ(got.actions, c.actions) << c.record.key;
    EXPECT_EQ(gHelpOpened, c.helpOpened) << c.record.key;
    EXPECT_EQ(run({}), c.want) << c.record.key;
  }
  EXPECT_EQ(winKeypadChar(0x60), '0');
  EXPECT_EQ(winKeypadChar(0x41), 0);
}

// ---- Hooks and the log -----------------------------------------------------------------

TEST_F(WinInput, TheCoreHasTheStateAsTheTranslatorLeftIt) {
  run({mouse(WIN_IN_MOVE, 12, 34, 0, 0, WIN_MOD_SHIFT), key(WIN_IN_CHAR, 'z', WIN_MOD_ALT)});
  const EvtInputState* in = evtInputState();
  EXPECT_EQ(in->mouseX, 12);
  EXPECT_EQ(in->mouseY, 34);
  EXPECT_EQ(in->modifiers, WIN_MOD_ALT);
  EXPECT_EQ(in->keyCode, 'z');
  EXPECT_EQ(in->pointerEdge, 0);
  // A press sends nothing yet, but its modifiers are known at once; a move
  // into the bottom band sets the edge.
  run({mouse(WIN_IN_LDOWN, 12, 34, 0, 0, WIN_MOD_CTRL), mouse(WIN_IN_MOVE, 12, kHeight - 2)});
  EXPECT_EQ(in->pointerEdge, 2);
  run({mouse(WIN_IN_LDOWN, 20, 30, 0, 0, WIN_MOD_CTRL)});
  EXPECT_EQ(in->modifiers, WIN_MOD_CTRL);
  winResetInput();
  EXPECT_EQ(in->mouseX, 0);
  EXPECT_EQ(in->keyCode, 0);
  EXPECT_EQ(in->modifiers, 0);
}

TEST_F(WinInput, TheInputLogRecordsEachEventSent) {
  const std::string path = ::testing::TempDir() + "wininput_test.log";
  std::remove(path.c_str());
  setenv("ORLUN_INPUT_LOG", path.c_str(), 1);
  winInputLogOpen();
  unsetenv("ORLUN_INPUT_LOG");
  ASSERT_TRUE(winInputLogOn());
  winInputLogLine("in LDOWN");
  run({mouse(WIN_IN_LDOWN, 8, 9, 0, 0, WIN_MOD_CTRL), mouse(WIN_IN_LUP, 8, 9, 0, 0, WIN_MOD_CTRL)});
  winInputLogClose();
  EXPECT_FALSE(winInputLogOn());
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, std::vector<std::string>(
                       {"in LDOWN", "evt MMOV port=0 x=8 y=9 key=0 mods=2 edge=0 -> 0",
                        "evt LBTN port=0 x=8 y=9 key=0 mods=2 edge=0 -> 0"}));
}

}  // namespace
