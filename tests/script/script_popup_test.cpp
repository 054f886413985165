// newpopup: the popup list a script shows, through the dialog backend.
#include <string>
#include <vector>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "tests/script/script_fixture.h"

namespace {

// Checks newpopup without showing a menu: the fixture swaps in a dialog backend whose only hook
// writes each popup as a line of text here. A test evaluates a command, then compares these lines
// or the interpreter's error. SetUp empties the list, since it outlives a single test.
std::vector<std::string> gPopups;

void recordPopup(int32_t check, char** texts, NdlgPoint at, bool alignRight, const uint32_t* keep) {
  std::string line = std::to_string(check) + "|";
  // The texts end at a null pointer, so no count is passed; an item with a blank, such as "three
  // 3", stays one entry.
  for (char** t = texts; *t; ++t) line += (t == texts ? "" : ",") + std::string(*t);
  line += "|" + std::to_string(at.x) + "," + std::to_string(at.y) + "|" +
          (alignRight ? "right" : "left") + (keep ? "|keep" : "");
  gPopups.push_back(line);
}

class NewPopupTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Kept so that TearDown can put the real backend back before the base fixture ends its tools.
    saved = *ndlgBackend();
    NdlgBackend b = {};
    b.trackPopupList = recordPopup;
    ndlgSetBackend(&b);
    gPopups.clear();
  }
  void TearDown() override {
    ndlgSetBackend(&saved);
    ScriptTest::TearDown();
  }
  int eval(const char* script) { return Tcl_Eval(interp, script); }
  std::string result() const { return Tcl_GetStringResult(interp); }
  NdlgBackend saved = {};
};

TEST_F(NewPopupTest, ShowsTheItemsWithTheCheckedOneInAnyOptionOrder) {
  ASSERT_EQ(eval("newpopup -place 120x40 -check 2 -align right -list {one two {three 3}}"), TCL_OK)
      << result();
  EXPECT_EQ(result(), "");
  // The minus sign belongs to the number: -5x7 reads as x -5 and y 7.
  ASSERT_EQ(eval("newpopup -align left -check 0 -place -5x7 -list {a}"), TCL_OK) << result();
  EXPECT_EQ(gPopups, (std::vector<std::string>{"2|one,two,three 3|120,40|right",
                                               "0|a|-5,7|left"}));
}

TEST_F(NewPopupTest, RefusesEveryOtherForm) {
  // Every option is needed exactly once: a second -place does not make up for the missing -check.
  // The last case fails because {b}c is not a well-formed Tcl list.
  const char* wrong[] = {
      "newpopup -list {a b}",
      "newpopup -place 1x2 -check 2 -list {a}",
      "newpopup -place 1x2 -check 2 -align right -list {a} extra",
      "newpopup -place 1x2 -check 2 -align middle -list {a}",
      "newpopup -place 12 -check 2 -align right -list {a}",
      "newpopup -place 1x2 -check two -align right -list {a}",
      "newpopup -place 1x2 -place 3x4 -align right -list {a}",
      "newpopup -place 1x2 -check 2 -align right -items {a}",
      "newpopup -Place 1x2 -check 2 -align right -list {a}",
      "newpopup -place 1x2 -check 2 -align right -list {a {b}c}",
  };
  for (const char* script : wrong) {
    EXPECT_EQ(eval(script), TCL_ERROR) << script;
    EXPECT_EQ(result().rfind("wrong args in:\nnewpopup", 0), 0u) << script << ": " << result();
  }
  EXPECT_TRUE(gPopups.empty());
}

}  // namespace
