// The event manager: queue order, class offering, nested synchronous sends,
// quit and fatal results inside nested steps, the error and idle hooks, the
// idle wait and the main loop's script turn.
#include "core/eventmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "core/protocol.h"
#include "support/fakes/script.h"
#include "support/fakeshell.h"
#include "uibase/uibase.h"

namespace {

std::string code(FourCC c) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((c >> (24 - 8 * i)) & 0xFF);
  return s;
}
FourCC fcc(const std::string& s) {
  return (FourCC(uint8_t(s[0])) << 24) | (FourCC(uint8_t(s[1])) << 16) |
         (FourCC(uint8_t(s[2])) << 8) | FourCC(uint8_t(s[3]));
}

// What the recording handler classes do, by message code.
struct Rig {
  std::vector<std::string> log;                         // messages as delivered
  std::map<FourCC, int> result;                         // default 0
  std::map<FourCC, std::function<void(EventRec*)>> act;  // run before answering
  std::string joined() const {
    std::string s;
    for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
    return s;
  }
};
Rig gRig;

// Takes the events of its own class only, like the program's first three.
template <FourCC Class>
int recorder(EventRec* e) {
  if (e->classCode != Class) return EVT_NOT_MINE;
  gRig.log.push_back(code(e->message));
  auto a = gRig.act.find(e->message);
  if (a != gRig.act.end()) a->second(e);
  auto r = gRig.result.find(e->message);
  return r == gRig.result.end() ? EVT_DONE : r->second;
}

struct ExitCalled {
  std::string text;
};

// Stops a test that would otherwise wait for input forever.
void watchdogIdle() {
  static int passes = 0;
  if (++passes > 1000) {
    passes = 0;
    throw std::runtime_error("the loop never stopped");
  }
}

class EventMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    gRig = Rig{};
    reset();
    fakeShell().onExit = [](const char* text, bool) { throw ExitCalled{text}; };
    evtRegisterClass(EVT_APPL, recorder<EVT_APPL>, 1);
    evtRegisterClass(EVT_WIND, recorder<EVT_WIND>, 1);
    evtRegisterClass(EVT_CTXT, recorder<EVT_CTXT>, 1);
    evtRegisterClass(EVT_SYST, recorder<EVT_SYST>, 2);
  }
  void TearDown() override {
    reset();
    fakeShell().onExit = nullptr;
    gWindow = nullptr;
  }
  static void reset() {
    evtState = 0;
    evtShutdown();
    evtSetInputHook(nullptr);
    evtSetErrorHook(nullptr);
    evtSetIdleHook(watchdogIdle);
    evtState = 0;
  }
  static void drain() {
    while (evtIsPendingAny()) evtDispatch();
  }
  static bool evtIsPendingAny() {
    return evtFindEvent([](const EventRec*, void*) { return true; }, nullptr);
  }
};

// ---- Queue order ------------------------------------------------------------

TEST_F(EventMgr, QueueOrderFollowsPriorityThenPostingOrderAndAheadPosts) {
  struct Post {
    const char* cls;
    const char* msg;
    const char* ahead;  // null: evtPost; otherwise evtPostAhead ("" is class 0)
  };
  struct Case {
    const char* what;
    std::vector<Post> posts;
    const char* order;
  } cases[] = {
      {"equal priority: first in, first out",
       {{"APPL", "ev01", nullptr}, {"WIND", "ev02", nullptr}, {"CTXT", "ev03", nullptr}},
       "ev01 ev02 ev03"},
      {"lower value first",
       {{"SYST", "ev01", nullptr}, {"APPL", "ev02", nullptr}, {"SYST", "ev03", nullptr},
        {"WIND", "ev04", nullptr}},
       "ev02 ev04 ev01 ev03"},
      {"two ahead posts of equal priority: newest first",
       {{"APPL", "ev01", nullptr}, {"CTXT", "ev02", "APPL"}, {"CTXT", "ev03", "APPL"}},
       "ev03 ev02 ev01"},
      {"a tool call ahead with SYST priority: after priority 1, before SYST",
       {{"SYST", "ev01", nullptr}, {"APPL", "ev02", nullptr}, {"CTXT", "ev03", "SYST"},
        {"WIND", "ev04", nullptr}},
       "ev02 ev04 ev03 ev01"},
      {"ahead with class 0 is a plain post",
       {{"APPL", "ev01", nullptr}, {"APPL", "ev02", ""}},
       "ev01 ev02"},
      {"an unregistered class goes behind everything",
       {{"NONE", "ev01", nullptr}, {"SYST", "ev02", nullptr}, {"APPL", "ev03", nullptr}},
       "ev03 ev02"},
  };
  for (const auto& c : cases) {
    gRig.log.clear();
    for (const auto& p : c.posts) {
      if (!p.ahead) evtPost(fcc(p.cls), fcc(p.msg), 0, 0);
      else evtPostAhead(fcc(p.cls), fcc(p.msg), 0, 0, *p.ahead ? fcc(p.ahead) : 0);
    }
    drain();
    EXPECT_EQ(gRig.joined(), c.order) << c.what;
  }
}

int logParam(EventRec* e) {
  gRig.log.push_back(std::to_string(e->param1));
  return EVT_DONE;
}

// Checks the queue against the ordering rule itself, on a long random mix of
// plain and ahead posts, dispatches and flushes, with the program's
// priorities and with more distinct priorities than the manager indexes.
TEST_F(EventMgr, AFloodOfMixedPostsKeepsTheOrderingRule) {
  const std::vector<int32_t> priorityTables[] = {
      {1, 1, 1, 2},
      {5, -3, 8, 0, 11, 2, 7, -1, 4, 9, 3, 6},
  };
  for (const auto& priorities : priorityTables) {
    evtShutdown();
    gRig.log.clear();
    const int n = int(priorities.size());
    for (int c = 0; c < n; ++c) evtRegisterClass(FourCC(0x43000000u + c), logParam, priorities[c]);
    std::mt19937 rng(1234);
    std::vector<std::pair<int32_t, int>> model;  // (priority, id) in dispatch order
    std::vector<std::string> expected;
    for (int id = 0; id < 20000; ++id) {
      unsigned roll = rng() % 100;
      if (roll < 70) {
        int cls = int(rng() % unsigned(n));
        bool ahead = rng() % 4 == 0;
        int by = int(rng() % unsigned(n));
        int32_t p = priorities[size_t(ahead ? by : cls)];
        auto at = std::find_if(model.begin(), model.end(), [&](const auto& m) {
          return ahead ? m.first >= p : m.first > p;
        });
        model.insert(at, {p, id});
        if (ahead) evtPostAhead(FourCC(0x43000000u + cls), 0, id, 0, FourCC(0x43000000u + by));
        else evtPost(FourCC(0x43000000u + cls), 0, id, 0);
      } else if (roll < 98) {
        if (model.empty()) continue;
        expected.push_back(std::to_string(model.front().second));
        model.erase(model.begin());
        evtDispatch();
      } else {
        model.clear();
        evtFlushQueue();
      }
    }
    for (const auto& m : model) expected.push_back(std::to_string(m.second));
    drain();
    EXPECT_EQ(gRig.log, expected) << priorities.size() << " classes";
  }
}

TEST_F(EventMgr, QueueQueriesAndFlushFreeTheRecordsOnly) {
  size_t before = garbyLiveBlocks();
  void* block = AllocSafe(1, 16);  // an argument block the handler would free
  int32_t s1 = evtPost(EVT_SYST, fcc("UPDT"), 0, reinterpret_cast<intptr_t>(block));
  int32_t s2 = evtPostMsg(EVT_APPL, fcc("IPRF"));
  EXPECT_EQ(s2, s1 + 1);
  EXPECT_TRUE(evtIsPending(EVT_SYST, fcc("UPDT")));
  EXPECT_FALSE(evtIsPending(EVT_APPL, fcc("UPDT")));
  int32_t wanted = s1;
  EXPECT_TRUE(evtFindEvent(
      [](const EventRec* e, void* d) { return e->sequence == *static_cast<int32_t*>(d); },
      &wanted));
  EXPECT_EQ(evtClassPriority(EVT_SYST), 2);
  EXPECT_EQ(evtClassPriority(fcc("NONE")), EVT_UNKNOWN_PRIORITY);

  evtFlushQueue();
  EXPECT_FALSE(evtIsPending(EVT_SYST, fcc("UPDT")));
  EXPECT_EQ(garbyLiveBlocks(), before + 1);  // the block lives on
  FreeSafe(block);
  evtDispatch();  // an empty queue: nothing happens
  EXPECT_TRUE(gRig.log.empty());
}

// ---- Offering ---------------------------------------------------------------

std::vector<std::string> gOffers;
int declineAll(EventRec*) {
  gOffers.push_back("decline");
  return EVT_NOT_MINE;
}
int takeWithOne(EventRec*) {
  gOffers.push_back("take");
  return EVT_STOP;
}

TEST_F(EventMgr, ClassesAreOfferedInRegistrationOrderUntilOneAnswers) {
  evtShutdown();
  evtRegisterClass(fcc("AAAA"), declineAll, 1);
  evtRegisterClass(fcc("BBBB"), nullptr, 1);  // a missing handler declines
  evtRegisterClass(fcc("CCCC"), takeWithOne, 1);
  evtRegisterClass(fcc("DDDD"), declineAll, 1);
  evtPost(fcc("DDDD"), fcc("ev01"), 0, 0);
  evtDispatch();
  EXPECT_EQ(gOffers, (std::vector<std::string>{"decline", "take"}));
  EXPECT_EQ(evtState, EVT_STOP);

  // Declined by everyone: the last answer, -1, stays the state.
  evtShutdown();
  gOffers.clear();
  evtRegisterClass(fcc("AAAA"), declineAll, 1);
  evtPost(fcc("AAAA"), fcc("ev01"), 0, 0);
  evtDispatch();
  EXPECT_EQ(gOffers, (std::vector<std::string>{"decline"}));
  EXPECT_EQ(evtState, EVT_NOT_MINE);
  gOffers.clear();
}

TEST_F(EventMgr, AnEventTheFirstClassesDeclineReachesTheAcceptAllClass) {
  evtShutdown();
  evtRegisterClass(EVT_APPL, recorder<EVT_APPL>, 1);
  evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
  evtPost(EVT_SYST, fcc("LOOP"), 0, 0);
  evtState = 7;
  evtDispatch();
  EXPECT_EQ(evtState, EVT_DONE);
  EXPECT_TRUE(gRig.log.empty());
}

// ---- Synchronous sends ----------------------------------------------------

TEST_F(EventMgr, ASyncEventAnsweredWithZeroStopsTheStepAtOnce) {
  evtPostSync(EVT_APPL, fcc("ev01"), 0, 0);
  evtPost(EVT_APPL, fcc("ev02"), 0, 0);
  EXPECT_EQ(evtStep(), EVT_STOP);
  EXPECT_EQ(gRig.joined(), "ev01");
  EXPECT_TRUE(evtIsPending(EVT_APPL, fcc("ev02")));
}

TEST_F(EventMgr, NestedSendReturnsAfterItsEventAndEverythingQueuedBeforeTheMarker) {
  evtPost(EVT_SYST, fcc("sy01"), 0, 0);  // queued before the send
  gRig.act[fcc("outr")] = [](EventRec*) {
    evtSend(EVT_WIND, fcc("send"), 0, 0);
    gRig.log.push_back("back");
    evtPost(EVT_SYST, fcc("stop"), 0, 0);
  };
  gRig.act[fcc("send")] = [](EventRec*) {
    evtPost(EVT_SYST, fcc("sy02"), 0, 0);  // in front of the marker
    evtSend(EVT_CTXT, fcc("deep"), 0, 0);  // a send inside a send
  };
  gRig.result[fcc("stop")] = EVT_STOP;
  evtPost(EVT_APPL, fcc("outr"), 0, 0);
  EXPECT_EQ(evtStep(), EVT_STOP);
  EXPECT_EQ(gRig.joined(), "outr send deep sy01 sy02 temp temp back stop");
}

TEST_F(EventMgr, ASyncSendWhoseEventErrsReturns) {
  int errors = 0;
  static int* sErrors = &errors;
  evtSetErrorHook([]() -> int {
    ++*sErrors;
    return EVT_DONE;
  });
  gRig.result[fcc("fail")] = EVT_ERROR;
  evtSend(EVT_APPL, fcc("fail"), 0, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(gRig.joined(), "fail temp");
}

TEST_F(EventMgr, ASyncSendWhoseEventAFlushDropsReturnsAtEveryLevel) {
  // As the context manager's error hook does: empty the queue, post a
  // switch and a redraw.
  evtSetErrorHook([]() -> int {
    evtFlushQueue();
    evtPost(EVT_CTXT, fcc("SCXT"), 0, 0);
    evtPost(EVT_SYST, fcc("UPDT"), 0, 0);
    return EVT_DONE;
  });
  // The outer send's event waits behind 'high', whose handler sends an
  // event that fails: the flush drops the outer event before it ran.
  gRig.act[fcc("high")] = [](EventRec*) { evtSend(EVT_WIND, fcc("fail"), 0, 0); };
  gRig.result[fcc("fail")] = EVT_ERROR;
  evtPost(EVT_APPL, fcc("high"), 0, 0);
  evtSend(EVT_SYST, fcc("lost"), 0, 0);
  EXPECT_EQ(gRig.joined(), "high fail SCXT UPDT temp temp");
}

// ---- Quit and fatal inside nested steps ----------------------------------------

TEST_F(EventMgr, QuitInsideANestedSendShutsDownOnlyAtTopLevel) {
  gRig.act[fcc("outr")] = [](EventRec*) {
    evtSend(EVT_SYST, fcc("QUIT"), 0, 0);
    // Back in the outer handler: nothing is freed yet, the quit holds.
    gRig.log.push_back("back");
    EXPECT_EQ(evtClassPriority(EVT_SYST), 2);
    evtSend(EVT_WIND, fcc("more"), 0, 0);  // refused while quitting
    evtShutdown();                          // too early: only asks for the quit
    EXPECT_EQ(evtClassPriority(EVT_SYST), 2);
    evtPost(EVT_APPL, fcc("late"), 0, 0);  // never delivered
  };
  gRig.result[fcc("QUIT")] = EVT_QUIT;
  evtPost(EVT_APPL, fcc("outr"), 0, 0);  // answers 0 after the nested quit
  EXPECT_EQ(evtStep(), EVT_QUIT);
  EXPECT_EQ(gRig.joined(), "outr QUIT back");
  EXPECT_EQ(evtClassPriority(EVT_SYST), EVT_UNKNOWN_PRIORITY);  // shut down now
  EXPECT_FALSE(evtIsPending(EVT_APPL, fcc("late")));
}

TEST_F(EventMgr, AFatalResultEndsTheProgramOnceBackAtTopLevel) {
  std::strcpy(eventerror, "Cannot open dialog manager");
  gRig.act[fcc("outr")] = [](EventRec*) {
    evtSend(EVT_APPL, fcc("boom"), 0, 0);
    gRig.log.push_back("back");
  };
  gRig.result[fcc("boom")] = EVT_FATAL;
  evtPost(EVT_APPL, fcc("outr"), 0, 0);
  try {
    evtStep();
    FAIL() << "Emergency_exit was not reached";
  } catch (const ExitCalled& e) {
    EXPECT_EQ(e.text, "Cannot open dialog manager line:765 module:eventmgr");
  }
  EXPECT_EQ(gRig.joined(), "outr boom back");
  EXPECT_EQ(fakeShellLog("box|"),
            (std::vector<std::string>{
                "box|Error|Cannot open dialog manager line:765 module:eventmgr|48"}));
  eventerror[0] = '\0';
}

// What the message box of a fatal end lets through: the program's box runs
// a modal loop, in which the frame still hands on input and the close box
// still asks for a quit.
int boxThatPumps(const char* text, const char* caption, unsigned flags) {
  gRig.log.push_back("box");
  gRig.log.push_back("input " + std::to_string(evtSendInput(EVT_LBTN, 0)));
  evtPostMsg(EVT_SYST, fcc("QUIT"));
  gRig.log.push_back("step " + std::to_string(evtStep()));
  gRig.log.push_back(evtClassPriority(EVT_SYST) == 2 ? "classes kept" : "shut down");
  (void)text, (void)caption, (void)flags;
  return SHELL_IDOK;
}

TEST_F(EventMgr, AQuitAfterAFatalResultStillEndsAsFatal) {
  std::strcpy(eventerror, "Cannot open dialog manager");
  ShellOps ops = *shellOps();
  ops.box.show = boxThatPumps;
  shellInstall(&ops);
  evtSetInputHook([](FourCC, intptr_t) -> int {
    gRig.log.push_back("tool");
    return EVT_QUIT;  // as "bye -all" answers
  });
  // The outer handler goes on after the fatal result and answers quit.
  gRig.act[fcc("outr")] = [](EventRec*) {
    evtSend(EVT_APPL, fcc("boom"), 0, 0);
    evtShutdown();
  };
  gRig.result[fcc("outr")] = EVT_QUIT;
  gRig.result[fcc("boom")] = EVT_FATAL;
  gRig.result[fcc("QUIT")] = EVT_QUIT;
  evtPost(EVT_APPL, fcc("outr"), 0, 0);
  try {
    evtStep();
    FAIL() << "Emergency_exit was not reached";
  } catch (const ExitCalled& e) {
    EXPECT_EQ(e.text, "Cannot open dialog manager line:765 module:eventmgr");
  }
  // Nothing reached the tools or the quit while the box was up.
  EXPECT_EQ(gRig.joined(), "outr boom box input 3 step 3 classes kept");
  EXPECT_EQ(evtState, EVT_FATAL);
  eventerror[0] = '\0';
}

TEST(EmergencyExit, CutsALongTextOnACharacterBoundary) {
  fakeShellInstall();
  fakeShell().onExit = [](const char* text, bool) { throw ExitCalled{text}; };
  // "x line:1 module:" is 16 bytes; the box shows at most 199.
  struct {
    std::string module, shown;
  } cases[] = {
      {std::string(181, 'b') + "\xC3\xA9", std::string(181, 'b') + "\xC3\xA9"},  // fits
      {std::string(182, 'b') + "\xC3\xA9", std::string(182, 'b')},  // would split it
      {std::string(300, 'b'), std::string(183, 'b')},
  };
  for (const auto& c : cases) {
    try {
      Emergency_exit("x", 1, c.module.c_str());
      ADD_FAILURE() << "returned";
    } catch (const ExitCalled& e) {
      EXPECT_EQ(e.text, "x line:1 module:" + c.shown);
    }
  }
  fakeShell().onExit = nullptr;
}

// ---- Error hook, interruptions, input ----------------------------------------

TEST_F(EventMgr, AnErrorOrAnEscapedInterruptionRunsTheErrorHookAndGoesOn) {
  static std::vector<int> sSeen;
  sSeen.clear();
  evtSetErrorHook([]() -> int {
    sSeen.push_back(evtState);  // the hook runs in the error state
    return EVT_DONE;
  });
  gRig.result[fcc("fail")] = EVT_ERROR;
  gRig.act[fcc("thrw")] = [](EventRec*) { throw GarbyInterrupt{0}; };
  gRig.result[fcc("stop")] = EVT_STOP;
  evtPost(EVT_APPL, fcc("fail"), 0, 0);
  evtPost(EVT_APPL, fcc("thrw"), 0, 0);
  evtPost(EVT_APPL, fcc("next"), 0, 0);
  evtPost(EVT_SYST, fcc("stop"), 0, 0);
  EXPECT_EQ(evtStep(), EVT_STOP);
  EXPECT_EQ(gRig.joined(), "fail thrw next stop");
  EXPECT_EQ(sSeen, (std::vector<int>{EVT_ERROR, EVT_ERROR}));
}

TEST_F(EventMgr, UserInputGoesStraightToTheInputHook) {
  evtState = 5;
  EXPECT_EQ(evtSendInput(fcc("LBTN"), 0), 0);  // no hook: state untouched
  EXPECT_EQ(evtState, 5);

  static std::vector<std::string> sInput;
  sInput.clear();
  evtSetInputHook([](FourCC c, intptr_t port) -> int {
    sInput.push_back(code(c) + " " + std::to_string(port));
    if (c == gkFourCC("KEYD")) throw GarbyInterrupt{0};
    return EVT_STOP;
  });
  evtPost(EVT_APPL, fcc("ev01"), 0, 0);  // queued events are not involved
  EXPECT_EQ(evtSendInput(fcc("MMOV"), -1), EVT_STOP);
  EXPECT_EQ(evtState, EVT_STOP);
  EXPECT_EQ(evtSendInput(fcc("KEYD"), 0), EVT_ERROR);
  EXPECT_EQ(sInput, (std::vector<std::string>{"MMOV -1", "KEYD 0"}));
  EXPECT_TRUE(gRig.log.empty());
}

// ---- Idle work and waiting ------------------------------------------------

std::vector<int32_t> gIdleAt;
// Asks to be woken at each unit until 5, then stops the stepping.
void idleUntilFive() {
  gIdleAt.push_back(evtNow);
  if (gIdleAt.size() > 100) throw std::runtime_error("the clock never moved");
  if (evtNow >= 5 && gRig.log.empty() && !evtIsPending(EVT_SYST, gkFourCC("ESTP")))
    evtPost(EVT_SYST, gkFourCC("ESTP"), 0, 0);
  else
    evtWakeAt(evtNow + 1);
}

TEST_F(EventMgr, IdlePassesRunTheIdleHookAndWaitUntilTheUnitItAskedFor) {
  gRig.result[fcc("ESTP")] = EVT_STOP;
  gIdleAt.clear();
  evtSetIdleHook(idleUntilFive);
  fakeShell().clock = 2;
  fakeShell().input = {"paint"};  // one message waiting: no wait on that pass
  EXPECT_EQ(evtStep(), EVT_STOP);
  EXPECT_EQ(gIdleAt, (std::vector<int32_t>{2, 2, 3, 4, 5, 5}));
  EXPECT_EQ(fakeShellLog("poll|").size(), 1u);
  EXPECT_EQ(fakeShellLog("wait|"),
            (std::vector<std::string>{"wait|3", "wait|4", "wait|5"}));
  EXPECT_EQ(gRig.joined(), "ESTP");
}

// What the idle passes ask for: the case's function gets the pass's number;
// the stepping stops at the first pass it answers false.
std::function<bool(int)> gAsk;
int gPasses = 0;
void askByPass() {
  if (!gAsk(++gPasses)) evtPost(EVT_SYST, gkFourCC("ESTP"), 0, 0);
}

TEST_F(EventMgr, TheWaitEndsAtTheEarliestUnitAskedForWithinItsBounds) {
  gRig.result[fcc("ESTP")] = EVT_STOP;
  evtSetIdleHook(askByPass);
  auto once = [](std::function<void()> ask) {
    return [ask](int pass) {
      if (pass == 1 && ask) ask();
      return pass == 1;
    };
  };
  const struct {
    const char* what;
    int32_t now;  // the clock when the step begins
    std::function<bool(int)> ask;
    int32_t deadline;
  } cases[] = {
      {"nothing asked: the longest wait", 100, once(nullptr), 100 + EVT_WAIT_MAX},
      {"a later unit", 100, once([] { evtWakeAt(107); }), 107},
      {"the earliest of several", 100,
       once([] { evtWakeAt(110); evtWakeAt(103); evtWakeAt(108); }), 103},
      {"beyond the longest wait", 100, once([] { evtWakeAt(100 + 3600); }), 100 + EVT_WAIT_MAX},
      {"a unit already reached: one unit", 100, once([] { evtWakeAt(90); }), 101},
      {"across the clock's wrap", INT32_MAX - 2, once([] { evtWakeAt(INT32_MIN + 3); }),
       INT32_MIN + 3},
      {"a nested pass keeps its own asks", 100,
       [](int pass) {
         if (pass == 1) {
           evtWakeAt(112);
           evtPostSync(EVT_SYST, fcc("nest"), 0, 0);
           evtStep();  // its own pass (the second) asks for 101 and does not wait
           evtState = EVT_DONE;  // the outer pass goes on to its wait
         } else if (pass == 2) {
           evtWakeAt(101);
         }
         return pass <= 2;
       },
       112},
  };
  for (const auto& c : cases) {
    fakeShellInstall();
    fakeShell().clock = c.now;
    gAsk = c.ask;
    gPasses = 0;
    evtState = 0;
    evtStep();
    drain();
    EXPECT_EQ(fakeShellLog("wait|"), std::vector<std::string>{"wait|" + std::to_string(c.deadline)})
        << c.what;
  }
  gAsk = nullptr;
  fakeShell().clock = 0;
}

TEST_F(EventMgr, WaitingScriptsMakeTheStepReturnWithoutIdleWork) {
  static bool sIdled;
  sIdled = false;
  fakeScript().scriptQueueHasItems = [] { return true; };
  evtSetIdleHook([] { sIdled = true; });
  EXPECT_EQ(evtStep(), EVT_STOP);
  EXPECT_FALSE(sIdled);
  EXPECT_TRUE(fakeShellLog("poll|").empty());
  EXPECT_TRUE(fakeShellLog("wait|").empty());
}

// ---- The main loop -----------------------------------------------------------

// The application manager's class as the main loop sees it: its own events,
// and ('SYST','QUIT'), which it answers with 4.
int applLike(EventRec* e) {
  if (e->message == gkFourCC("QUIT")) {
    gRig.log.push_back("QUIT");
    return EVT_QUIT;
  }
  return recorder<EVT_APPL>(e);
}

struct Scripts {
  std::vector<std::string> queue;
  std::vector<std::string> log;
};
Scripts gScripts;

int runScripts() {
  while (!gScripts.queue.empty()) {
    std::string s = gScripts.queue.front();
    gScripts.queue.erase(gScripts.queue.begin());
    gScripts.log.push_back(s);
    if (s == "fail") return 1;
    if (s == "bye") {
      // A tool-name command: posts the tool call and steps until answered.
      evtPostSync(EVT_SYST, gkFourCC("QUIT"), 0, 0);
      int r = evtStep();
      gScripts.log.push_back("stepped " + std::to_string(r));
      if (r == EVT_QUIT) return 1;
    }
  }
  return 0;
}

// The three managers' classes as the main loop sees them, registered ahead
// of the program's own (which the main loop registers after them, so they
// see nothing these take).
int managersLike(EventRec* e) {
  if (e->classCode == EVT_WIND) return recorder<EVT_WIND>(e);
  if (e->classCode == EVT_CTXT) return recorder<EVT_CTXT>(e);
  return applLike(e);
}

TEST_F(EventMgr, TheMainLoopRunsScriptsWhenIdleAndQuitsAtTopLevel) {
  evtShutdown();  // the main loop registers its own classes
  gScripts = Scripts{};
  static char* sArgv[] = {const_cast<char*>("ORLUN"), nullptr};
  evtRegisterClass(gkFourCC("TEST"), managersLike, 1);
  fakeScript().scriptQueueHasItems = [] { return !gScripts.queue.empty(); };
  fakeScript().scriptRunQueue = runScripts;
  fakeScript().scriptQueueFlush = [] { gScripts.log.push_back("flushed"); };
  gRig.act[fcc("OPEN")] = [](EventRec* e) {
    EXPECT_EQ(e->param1, 1);
    EXPECT_EQ(reinterpret_cast<char**>(e->param2), sArgv);
    gScripts.queue = {"fail"};
    evtPostMsg(EVT_APPL, gkFourCC("IPRF"));
  };
  gRig.act[fcc("IPRF")] = [](EventRec*) {
    for (const char* s : {"init", "bye", "never"}) gScripts.queue.push_back(s);
  };
  gWindow = nullptr;  // no document window: a failed script shows nothing

  EXPECT_EQ(evtMainLoop(1, sArgv), EVT_QUIT);
  EXPECT_EQ(gRig.joined(), "OPEN IPRF QUIT");
  EXPECT_EQ(gScripts.log,
            (std::vector<std::string>{"fail", "init", "bye", "stepped 4", "flushed"}));
  EXPECT_EQ(evtClassPriority(EVT_APPL), EVT_UNKNOWN_PRIORITY);
}

// The alert tool's launch ('CTXT','PCCT' for the tool of slot 7, "BREAK")
// is taken here, ahead of the context manager; everything else goes as to
// applLike.
int alertWatch(EventRec* e) {
  if (e->classCode != EVT_CTXT || e->message != gkFourCC("PCCT")) return applLike(e);
  auto* m = reinterpret_cast<ToolMessage*>(e->param2);
  const std::string text = protoMessageText(m);
  gScripts.log.push_back(text == std::string(gToolNames[7]) + " " ? "alert" : "launch " + text);
  FreeSafe(m);
  evtPostMsg(EVT_SYST, gkFourCC("QUIT"));
  return EVT_DONE;
}

TEST_F(EventMgr, AFailedScriptLaunchesTheAlertWhenAWindowIsOpen) {
  evtShutdown();
  gScripts = Scripts{};
  evtRegisterClass(gkFourCC("TEST"), alertWatch, 1);
  fakeScript().scriptQueueHasItems = [] { return !gScripts.queue.empty(); };
  fakeScript().scriptRunQueue = runScripts;
  gRig.act[fcc("OPEN")] = [](EventRec*) { gScripts.queue = {"fail"}; };
  alignas(8) static char someWindow[64];
  gWindow = reinterpret_cast<WindowRec*>(someWindow);
  EXPECT_EQ(evtMainLoop(0, nullptr), EVT_QUIT);
  EXPECT_EQ(gScripts.log, (std::vector<std::string>{"fail", "alert"}));
  EXPECT_EQ(gRig.joined(), "OPEN QUIT");
}

// ---- Message classes ------------------------------------------------------

TEST(EventMessageClass, TableAndDefaults) {
  struct {
    const char* code;
    int cls;
  } cases[] = {
      {"OPEN", 1}, {"temp", 1}, {"INWD", 1}, {"QUIT", 1}, {"xyzw", 1},  // missing: 1
      {"LBTN", 2}, {"LAZY", 2}, {"MMOV", 2}, {"KEYD", 4}, {"MESG", 4},
      {"LOOP", 8}, {"HELP", 8}, {"MDLG", 0}, {"POPU", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(evtMessageClass(fcc(c.code)), c.cls) << c.code;
  EXPECT_EQ(evtMessageClass(0), 0);
}

}  // namespace
