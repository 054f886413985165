// Alerts: the options each one gives the alert tool and how it starts it.
// The emergency exit: crash save, box, shutdown and end, once and twice.
#include "core/alerts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/scenefile.h"
#include "support/fakeshell.h"

namespace {

// ---- Alerts -----------------------------------------------------------------

struct Posted {
  FourCC message;
  std::string text;
};

bool takePosted(const EventRec* e, void* data) {
  auto* out = static_cast<std::vector<Posted>*>(data);
  if (e->classCode == EVT_CTXT) {
    auto* m = reinterpret_cast<ToolMessage*>(e->param2);
    out->push_back({e->message, protoMessageText(m)});
    FreeSafe(m);
  }
  return false;
}

class Alerts : public ::testing::Test {
 protected:
  ToolContext top_{};
  void SetUp() override {
    fakeShellInstall();
    evtFlushQueue();
    gTopContext = &top_;
  }
  void TearDown() override {
    posted();
    Free(top_.commandText);
    gTopContext = nullptr;
    gTargetContext = nullptr;
  }
  // The tool calls posted since the last look; the queue is emptied.
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    evtFindEvent(takePosted, &out);
    evtFlushQueue();
    return out;
  }
};

TEST_F(Alerts, EachAlertGivesItsOptionsInItsOrder) {
  struct Case {
    const char* name;
    void (*make)(void);
    FourCC message;
    const char* text;
  } cases[] = {
      {"one button", [] { alrtMakeAlert1("Disk full", "Saving", "OK"); }, EVM_PCCT,
       "BREAK  -verbose  -text ''Disk full'' -title ''Saving'' -yes ''OK''"},
      {"one button, nothing but the kind", [] { alrtMakeAlert1(nullptr, nullptr, nullptr); },
       EVM_PCCT, "BREAK  -verbose "},
      {"yes and no", [] { alrtMakeAlert2("Replace it?", "Save", "Yes", "No"); }, EVM_CTXT,
       "BREAK  -alert  -text ''Replace it?'' -no ''No'' -title ''Save'' -yes ''Yes''"},
      {"yes and no, no title", [] { alrtMakeAlert2("Replace it?", nullptr, "Yes", "No"); },
       EVM_CTXT, "BREAK  -alert  -text ''Replace it?'' -no ''No'' -yes ''Yes''"},
      {"three buttons",
       [] { alrtMakeAlert3("Save changes?", "Quit", "Save", "Discard", "Stay"); }, EVM_CTXT,
       "BREAK  -ask  -text ''Save changes?'' -no ''Discard'' -title ''Quit'' -yes ''Save'' "
       "-cancel ''Stay''"},
      {"three buttons, default texts", [] { alrtMakeAlert3("Sure?", nullptr, nullptr, nullptr, nullptr); },
       EVM_CTXT, "BREAK  -ask  -text ''Sure?''"},
      // The closing quote would end the value early: shown as an apostrophe.
      {"a quoted name", [] { alrtMakeAlert1("Cannot open 'DECOR.F'", nullptr, nullptr); },
       EVM_PCCT, "BREAK  -verbose  -text ''Cannot open 'DECOR.F\xE2\x80\x99''"},
  };
  for (const auto& c : cases) {
    c.make();
    auto p = posted();
    ASSERT_EQ(p.size(), 1u) << c.name;
    EXPECT_EQ(p[0].message, c.message) << c.name;
    EXPECT_EQ(p[0].text, c.text) << c.name;
    EXPECT_EQ(top_.commandText, nullptr) << c.name;
  }
}

TEST_F(Alerts, TheOptionsFollowThoseAlreadyComposedForTheRunningTool) {
  ToolContext target{};
  gTargetContext = &target;
  ASSERT_TRUE(protoSetCmd("-from ''name box''"));
  alrtAlert(msgAddExtMessage("Nothing selected"));
  auto p = posted();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "BREAK -from ''name box'' -verbose  -text ''Nothing selected''");
  EXPECT_EQ(target.commandText, nullptr);
  EXPECT_EQ(top_.commandText, nullptr);
}

// Without a running tool no question can be answered; a one-button alert
// (a window's library script failing before the window's main tool runs)
// carries its options in its launch.
TEST_F(Alerts, WithoutARunningToolOnlyAOneButtonAlertStarts) {
  gTopContext = nullptr;
  alrtMakeAlert2("Replace it?", nullptr, "Yes", "No");
  alrtMakeAlert3("Sure?", nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(posted().empty());
  alrtMakeAlert1("wrong args in:\nm -nosuch 1", nullptr, nullptr);
  auto p = posted();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].message, EVM_PCCT);
  EXPECT_EQ(p[0].text, "BREAK  -verbose  -text ''wrong args in:\nm -nosuch 1''");
}

// ---- The emergency exit ---------------------------------------------------------

struct ExitCalled {
  std::string text;
};

std::vector<std::string> gSteps;
bool gSaveAgain = false;      // the crash save meets a second fatal error
bool gSaveInterrupts = false;  // the crash save is interrupted

bool recordSave(GEN3D** shapes, int32_t count, const char* path, int flags) {
  gSteps.push_back("save|" + std::to_string(count) + "|" + path + "|" + std::to_string(flags) +
                   "|abort asked:" + (devAbortIsInQueue() ? "yes" : "no"));
  if (gSaveAgain) Emergency_exit("Not enough memory", 58, "gk_mem");
  if (gSaveInterrupts) garbyTryToRaise("User interruption.");
  return true;
}
void recordShutdown(const std::string& line) {
  if (line == "shutdown") gSteps.push_back(line);
}
void recordExit(const char* text, bool) {
  gSteps.push_back(std::string("exit|") + text);
  throw ExitCalled{text};
}

class EmergencyPath : public ::testing::Test {
 protected:
  WindowRec window_{};
  PrefsRecord prefs_{};
  int shapes_[2] = {};

  void SetUp() override {
    fakeShellInstall();
    gSteps.clear();
    gSaveAgain = gSaveInterrupts = false;
    fakeScenefile().scnWriteFile = recordSave;
    fakeShell().onLog = recordShutdown;
    fakeShell().onExit = recordExit;
    std::strcpy(prefs_.crashPath, "/data/Crash");
    gPrefsPtr = &prefs_;
    for (int& s : shapes_)
      window_.shapes = reinterpret_cast<GEN3D**>(
          arrayAddEntry(reinterpret_cast<void**>(window_.shapes), &s));
    window_.shapeCount = 2;
    gWindow = &window_;
  }
  void TearDown() override {
    fakeShell().onLog = nullptr;
    fakeShell().onExit = nullptr;
    arrayFreeArray(reinterpret_cast<void**>(window_.shapes));
    gWindow = nullptr;
    gPrefsPtr = nullptr;
  }
  // Runs Emergency_exit and gives the text its end was called with.
  static std::string run(const char* message, int line, const char* module) {
    try {
      Emergency_exit(message, line, module);
    } catch (const ExitCalled& e) {
      return e.text;
    }
    return "returned";
  }
};

// The program's notes fill their catalogue texts' "%s" in order and read
// nothing else, whatever the text holds.
TEST(Notes, AFormatReadsOnlyItsTextsAndShowsInAWarningBox) {
  const struct {
    const char* format;
    std::vector<const char*> args;
    const char* text;
  } cases[] = {
      {"File \"%s\" and \"%s\".", {"a.30", "b"}, "File \"a.30\" and \"b\"."},
      {"%s then %s", {"one"}, "one then "},        // missing texts are empty
      {"%s", {nullptr}, ""},
      {"100%% of %d %n %x%", {"x"}, "100% of %d %n %x%"},  // only %s and %% are read
      {"no fields", {"unused"}, "no fields"},
  };
  for (const auto& c : cases) {
    const int32_t id = msgAddExtMessage(c.format);
    std::string text;
    switch (c.args.size()) {
      case 1: text = alrtFormat(id, {c.args[0]}); break;
      case 2: text = alrtFormat(id, {c.args[0], c.args[1]}); break;
    }
    EXPECT_EQ(text, c.text) << c.format;
  }
  fakeShellInstall();
  msgSetLanguage(MSG_LANG_US);
  msgMgr_Init();
  alrtNote("Careful.");
  EXPECT_EQ(fakeShellLog("box|"), std::vector<std::string>{"box|Orlun|Careful.|48"});
}

TEST_F(EmergencyPath, SavesTheSceneShowsTheTextShutsDownAndEnds) {
  fakeShell().interrupt = true;  // the user's request is not heard by the save
  EXPECT_EQ(run("Internal Error", 616, "applmgr"), "Internal Error line:616 module:applmgr");
  EXPECT_EQ(gSteps, (std::vector<std::string>{
                        "save|2|/data/Crash|0|abort asked:no", "shutdown",
                        "exit|Internal Error line:616 module:applmgr"}));
  EXPECT_EQ(fakeShellLog("box|"),
            (std::vector<std::string>{"box|Error|Internal Error line:616 module:applmgr|48"}));
  EXPECT_TRUE(devAbortIsInQueue());  // heard again afterwards
}

TEST_F(EmergencyPath, NothingIsSavedWithoutShapesOrACrashPath) {
  struct Case {
    const char* name;
    void (*arrange)(WindowRec& w, PrefsRecord& p);
  } cases[] = {
      {"empty scene", [](WindowRec& w, PrefsRecord&) { w.shapeCount = 0; }},
      {"no window", [](WindowRec&, PrefsRecord&) { gWindow = nullptr; }},
      {"no preferences", [](WindowRec&, PrefsRecord&) { gPrefsPtr = nullptr; }},
      {"no crash path", [](WindowRec&, PrefsRecord& p) { p.crashPath[0] = '\0'; }},
  };
  for (const auto& c : cases) {
    gSteps.clear();
    c.arrange(window_, prefs_);
    run("x", 1, "m");
    EXPECT_EQ(gSteps, (std::vector<std::string>{"shutdown", "exit|x line:1 module:m"})) << c.name;
    gWindow = &window_;
    gPrefsPtr = &prefs_;
    window_.shapeCount = 2;
  }
}

TEST_F(EmergencyPath, AnInterruptionInTheCrashSaveDoesNotEscapeIt) {
  gSaveInterrupts = true;
  ToolContext tool{};
  gTargetContext = &tool;
  // The running tool's guard must not get control back.
  bool reachedGuard = false;
  std::string ended;
  reachedGuard = !garbyGuarded([&] { ended = run("Internal Error", 616, "applmgr"); });
  gTargetContext = nullptr;
  EXPECT_FALSE(reachedGuard);
  EXPECT_EQ(ended, "Internal Error line:616 module:applmgr");
  EXPECT_EQ(gSteps.back(), "exit|Internal Error line:616 module:applmgr");
}

TEST_F(EmergencyPath, ASecondFatalErrorWhileItRunsEndsAtOnce) {
  gSaveAgain = true;
  EXPECT_EQ(run("Internal Error", 616, "applmgr"), "Internal Error line:616 module:applmgr");
  // The second ends at once: no second save, no box, no shutdown of its own.
  // (The test's end of the second comes back into the save, which swallows
  // it; a real end never returns.)
  EXPECT_EQ(gSteps, (std::vector<std::string>{
                        "save|2|/data/Crash|0|abort asked:no",
                        "exit|Not enough memory line:58 module:gk_mem", "shutdown",
                        "exit|Internal Error line:616 module:applmgr"}));
  EXPECT_EQ(fakeShellLog("box|").size(), 1u);
  // Once over, a later run starts afresh.
  gSaveAgain = false;
  gSteps.clear();
  run("x", 1, "m");
  EXPECT_EQ(gSteps.front(), "save|2|/data/Crash|0|abort asked:no");
}

TEST_F(EmergencyPath, TheKernelReachesItAndTheAlertsThroughItsHooks) {
  const GkProgramHooks saved = gkProgram;
  applExportTable();
  try {
    gkProgram.Emergency_exit("Not enough memory", 58, "gk_mem");
    ADD_FAILURE() << "returned";
  } catch (const ExitCalled& e) {
    EXPECT_EQ(e.text, "Not enough memory line:58 module:gk_mem");
  }
  EXPECT_EQ(gkProgram.alrtAlert, &alrtAlert);
  gkProgram = saved;
}

}  // namespace
