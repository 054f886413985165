// The file-dialog tool in the tool harness, on the fake shell's file
// chooser: each mode with what it hands the dialog and what it answers, the
// calls it refuses, the creator and type codes, a cancel, and its script
// form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakeshell.h"
#include "support/toolharness.h"

namespace {

using std::string;
using Lines = std::vector<string>;

void expectClosedClean(ToolHarness& h) {
  h.close();
  EXPECT_EQ(h.leakedBlocks(), 0) << "kernel blocks left alive";
  EXPECT_EQ(h.leakedHandles(), 0) << "handles left alive";
}

// The file chooser's and the cursor's calls, in order.
Lines dialogCalls() {
  Lines out;
  for (const string& l : fakeShell().log)
    if (l.rfind("file|", 0) == 0 || l.rfind("cursor|", 0) == 0) out.push_back(l);
  return out;
}

TEST(FileDialog, EachModeRunsItsDialogAndAnswersWithThePath) {
  struct Case {
    const char* options;
    const char* chosen;  // the path the user picks
    int filter;          // the filter number picked
    const char* dialog;  // the dialog's call as the fake logs it
    const char* result;
  } cases[] = {
      {"-open -ext ''.x|.3ds'' -name ''Orlun|3D Studio''", "/data/a.3ds", 1,
       "file|open|-|2|.x,.3ds|Orlun,3D Studio|00000000,00000000|00000000,00000000|0",
       " -file ''/data/a.3ds'' -format 1"},
      {"-open -url -defpath ''/data/'' -ext ''.x'' -name ''Orlun''", "http://example.com/a.x", 0,
       "file|open|/data/|1|.x|Orlun|00000000|00000000|1", " -file ''http://example.com/a.x'' -format 0"},
      {"-save -ext ''.x'' -name ''Orlun'' -defname ''Untitled_1.x''", "/data/b.x", 0,
       "file|save|-|Untitled_1.x|1|.x|Orlun", " -file ''/data/b.x'' -format 0"},
      // No "ext": the save dialog runs without filters.
      {"-save", "/data/notes.txt", -1, "file|save|-|-|0||", " -file ''/data/notes.txt'' -format -1"},
      // A folder has no format.
      {"-getdir -defpath ''/data/'' -url", "/data/scenes/", 0, "file|folder|/data/|1",
       " -file ''/data/scenes/''"},
      // "open" wins over "save", which wins over "getdir".
      {"-getdir -save -open", "/data/c", 0, "file|open|-|0|||||0", " -file ''/data/c'' -format 0"},
      {"-getdir -save", "/data/c", 0, "file|save|-|-|0||", " -file ''/data/c'' -format 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    ToolHarness h;
    fakeShell().chosenPaths = {c.chosen};
    fakeShell().chosenFilter = c.filter;
    h.call(string("filedialog ") + c.options);
    EXPECT_EQ(dialogCalls(), (Lines{"cursor|show", c.dialog, "cursor|hide"}));
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].tool, "filedialog");
    EXPECT_EQ(h.results[0].text, c.result);
    EXPECT_EQ(h.contexts(), 1) << "the tool has ended";
    EXPECT_TRUE(h.alerts().empty());
    expectClosedClean(h);
  }
}

TEST(FileDialog, NoModeOrListsOfUnequalLengthAreRefused) {
  for (const char* options : {"", "-url -ext ''.x''", "-open -ext ''.x|.3ds'' -name ''Orlun|3D|More''",
                              "-save -name ''a'' -type ''TEXT|TEXT''", "-getdir -ext ''.x'' -creator ''A|B''"}) {
    SCOPED_TRACE(options);
    ToolHarness h;
    fakeShell().chosenPaths = {"/data/a.x"};
    h.call(string("filedialog ") + options);
    EXPECT_TRUE(dialogCalls().empty()) << "no dialog was shown";
    ASSERT_EQ(h.alerts().size(), 1u);
    EXPECT_NE(h.alerts()[0].find("Wrongs args"), string::npos) << h.alerts()[0];
    EXPECT_EQ(h.contexts(), 1) << "the call was aborted";
    expectClosedClean(h);
  }
}

TEST(FileDialog, FourCharacterWordsBecomeCodesAndOthersZero) {
  ToolHarness h;
  fakeShell().chosenPaths = {"/data/a.x"};
  h.call("filedialog -open -ext ''.x|.tcl|.y|'' -name ''a|b|c|d'' -creator ''ORLN|ORLN|AB|ORLUN'' "
         "-type ''TEXT||a bc|TEXT''");
  EXPECT_EQ(fakeShellLog("file|"),
            Lines{"file|open|-|4|.x,.tcl,.y,|a,b,c,d|4F524C4E,4F524C4E,00000000,00000000|"
                  "54455854,00000000,61206263,54455854|0"});
  expectClosedClean(h);
}

TEST(FileDialog, ACancelEndsWithAnEmptyResult) {
  for (const char* options : {"-open -ext ''.x'' -name ''Orlun''", "-save", "-getdir"}) {
    SCOPED_TRACE(options);
    ToolHarness h;
    h.call(string("filedialog ") + options);  // no path: the user cancels
    ASSERT_EQ(fakeShellLog("file|").size(), 1u);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].text, "");
    EXPECT_EQ(fakeShellLog("cursor|"), (Lines{"cursor|show", "cursor|hide"}));
    EXPECT_TRUE(h.alerts().empty());
    expectClosedClean(h);
  }
}

TEST(FileDialog, AScriptGetsTheAnswerAsTheCommandsResult) {
  ToolHarnessOptions options;
  options.scripts = true;
  ToolHarness h(options);
  fakeShell().chosenPaths = {"/data/my scenes/{a} [b].x", ""};
  fakeShell().chosenFilter = 0;
  EXPECT_EQ(h.script("filedialog -save -ext ''.x'' -name ''Orlun''"),
            " -file ''/data/my scenes/{a} [b].x'' -format 0");
  EXPECT_EQ(h.script("filedialog -getdir"), "") << "cancelled";
  EXPECT_EQ(h.script("filedialog -ext ''.x''").rfind("error: ", 0), 0u);
  expectClosedClean(h);
}

}  // namespace
