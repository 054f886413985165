// The close tool `bye` in the tool harness: when it closes at once, the
// save question answered each way (by a scripted alert tool), the save
// through the scene file tool under the window's name or a name the file
// dialog asks for, what keeps the window, and "all".
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/above/script.h"
#include "core/applmgr.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"
#include "support/toolharness.h"
#include "uibase/uibase.h"

namespace {

namespace fs = std::filesystem;
using std::string;
using Lines = std::vector<string>;

std::deque<string> sAnswers;  // the alert tool's next answers

// The alert tool, answering the next scripted word.
int scriptedAlert(FourCC message, void**, intptr_t) {
  if (message != gkFourCC("OPEN")) return 0;
  const string word = sAnswers.empty() ? "" : sAnswers.front();
  if (!sAnswers.empty()) sAnswers.pop_front();
  protoSetResult(word.c_str());
  protoReturn();
  return 0;
}

class Bye : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.openDataFolder("bye"));
    dir = data.dir.string() + "/";
    h.reset(new ToolHarness);
    applRegisterIOTools();
    extFindToolByName(gToolNames[UI_SLOT_BREAK])->callback = scriptedAlert;
    sAnswers.clear();
    w = h->window();
    std::strcpy(w->name, "Untitled_1");
    std::strcpy(w->folder, dir.c_str());
    h->call("sphere -center 0 0 0 -radius 10 -points 8");  // a change
    h->calls.clear();
    h->results.clear();
  }

  // The questions asked so far.
  Lines questions() const { return h->callsOf(gToolNames[UI_SLOT_BREAK]); }

  TempDataFolder data;
  string dir;
  std::unique_ptr<ToolHarness> h;
  WindowRec* w = nullptr;
};

TEST_F(Bye, ClosesAtOnceWhenNothingWouldBeLost) {
  struct Case {
    const char* what;
    bool changed;
    bool empty;
  } cases[] = {{"saved since its last change", false, false}, {"an empty scene", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->sceneChanged = c.changed;
    const int shapes = w->shapeCount;
    if (c.empty) w->shapeCount = 0;
    h->systemMessages.clear();
    h->call("bye");
    w->shapeCount = shapes;
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(h->systemMessages, Lines{"CLOW"});
    EXPECT_EQ(h->contexts(), 1);
  }
}

TEST_F(Bye, InsideAGroupItRefuses) {
  w->groupDepth = 1;
  h->call("bye -all");
  w->groupDepth = 0;
  ASSERT_EQ(h->alerts().size(), 0u) << "the alert tool is scripted";
  EXPECT_EQ(questions().size(), 1u);
  EXPECT_NE(questions()[0].find("Cannot end while being into a group"), string::npos) << questions()[0];
  EXPECT_TRUE(h->systemMessages.empty());
}

TEST_F(Bye, TheQuestionsAnswerDecidesWhatHappens) {
  std::ofstream(dir + "kept") << "not a folder";
  struct Case {
    const char* what;
    bool hasFile;
    const char* name;
    Lines answers;         // the alert tool's answers
    const char* chosen;    // the file dialog's path, "" cancelled, null not asked
    const char* saveCall;  // the scene file tool's call, "" none
    bool closes;
  } cases[] = {
      {"don't save", true, "a.x", {"no"}, nullptr, "", true},
      {"cancel", true, "a.x", {"cancel"}, nullptr, "", false},
      {"save under its name", true, "a.x", {"yes"}, nullptr, "-save ''D/a.x''", true},
      {"save an untitled scene", false, "Untitled_1", {"yes"}, "D/new.x", "-save ''D/new.x''", true},
      {"the file dialog given up", false, "Untitled_1", {"yes"}, "", "", false},
      {"a save that fails", false, "Untitled_1", {"yes", ""}, "D/kept/b.x", "-save ''D/kept/b.x''", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto inFolder = [&](string text) {
      // Past each folder put in: its own name may hold "D/".
      for (size_t at = 0; (at = text.find("D/", at)) != string::npos; at += dir.size())
        text.replace(at, 2, dir);
      return text;
    };
    w->hasFile = c.hasFile;
    std::strcpy(w->name, c.name);
    w->sceneChanged = 1;
    sAnswers.assign(c.answers.begin(), c.answers.end());
    fakeShell().chosenPaths.clear();
    if (c.chosen && *c.chosen) fakeShell().chosenPaths = {inFolder(c.chosen)};
    h->calls.clear();
    h->systemMessages.clear();
    gOrlun->closeAll = 1;
    h->call("bye");

    ASSERT_FALSE(questions().empty());
    EXPECT_EQ(questions()[0], " -ask  -text ''Do you want to save modifications|on '" + string(c.name) +
                                  "' ?'' -no ''don't save'' -title ''Save modifications'' -yes ''Save'' "
                                  "-cancel ''cancel''");
    const Lines dialog = h->callsOf("filedialog");
    if (c.chosen) {
      ASSERT_EQ(dialog.size(), 1u);
      EXPECT_EQ(dialog[0], " -save  -defpath ''" + dir + "'' -ext ''.x'' -name ''Orlun'' -defname ''" +
                               c.name + "''");
    } else {
      EXPECT_TRUE(dialog.empty());
    }
    const Lines saves = h->callsOf("scenefile");
    if (*c.saveCall) EXPECT_EQ(saves, Lines{" " + inFolder(c.saveCall)});
    else EXPECT_TRUE(saves.empty());
    EXPECT_EQ(h->systemMessages, c.closes ? Lines{"CLOW"} : Lines{});
    if (!c.closes) EXPECT_EQ(gOrlun->closeAll, 0) << "the other windows stay too";
    EXPECT_EQ(h->contexts(), 1);
  }
  EXPECT_TRUE(fs::exists(dir + "a.x"));
  EXPECT_TRUE(fs::exists(dir + "new.x"));
}

TEST_F(Bye, AllAsksOncePerWindowAndACancelStopsTheClosing) {
  // Three changed windows: the first is not saved, the second cancels.
  gOrlun->windowCount = 3;
  sAnswers = {"no"};
  h->call("bye -all");
  EXPECT_EQ(questions().size(), 1u);
  EXPECT_EQ(h->systemMessages, Lines{"CLOW"});
  // The next window is closed the same way: the flag is set, or the input
  // hook has taken it already and queued the command.
  EXPECT_TRUE(gOrlun->closeAll || scriptQueueHasItems());
  gOrlun->closeAll = 0;
  scriptQueueFlush();
  gOrlun->windowCount = 2;
  w->sceneChanged = 1;
  h->systemMessages.clear();
  sAnswers = {"cancel"};
  h->call("bye -all");
  EXPECT_EQ(questions().size(), 2u);
  EXPECT_TRUE(h->systemMessages.empty()) << "two windows stay";
  EXPECT_EQ(gOrlun->closeAll, 0);

  // The last window closes, and then the program.
  gOrlun->windowCount = 1;
  sAnswers = {"no"};
  h->call("bye -all");
  EXPECT_EQ(questions().size(), 3u);
  EXPECT_EQ(h->systemMessages, (Lines{"CLOW", "QUIT"}));
  EXPECT_EQ(gOrlun->closeAll, 0);
}

}  // namespace
