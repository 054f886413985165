// A widget's help text with its key, and the help line's positions read
// from "WHELP.LIS".
#include <string>
#include <utility>
#include <vector>

#include "geomkern/gk_rsrc.h"
#include "tests/ui/widgets/widget_fixture.h"

namespace {

using Table = std::vector<std::pair<int32_t, int32_t>>;

class WidgetHelpTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    pushContext(3);
  }
  // The help text of a new widget made from spec, and its slot.
  std::string helpOf(const std::string& spec, int* slot = nullptr) {
    // Each call makes a widget of its own and disposes it, so no key or text is carried over from
    // one case to the next.
    Widget* w = widgetNew(spec.c_str(), nullptr, nullptr, WIDGET_KIND_HOT, 0);
    char* text = widgetGetHelp(w, slot);
    // The text belongs to the caller, so it is copied before it is freed. A null result is kept
    // apart from an empty text, which is a valid answer.
    std::string s = text ? text : "<null>";
    Free(text);
    widgetDispose(w);
    return s;
  }
  static Table table() {
    // Starts at -1 so that the loop below runs zero times if no count is written.
    int32_t n = -1;
    const WidgetHelpPos* p = widgetGetHelpPos(&n);
    Table t;
    for (int32_t i = 0; i < n; ++i) t.emplace_back(p[i].x, p[i].y);
    return t;
  }
};

TEST_F(WidgetHelpTest, DescribesTheKeyAfterTheHelpMessage) {
  const std::string privateWidgets = " -help " + std::to_string(msgId(335, MSG_CAT_NEWMSG));
  // The modifier is a set of bits: 1 is Shift, 2 Ctrl and 4 Alt, so 3 reads "Shift Ctrl" and 7
  // names all three. Key 103 is the character g. Without a help message the key's part keeps its
  // leading space.
  struct Case {
    std::string spec;
    const char* text;
  } cases[] = {
      {privateWidgets, "Private widgets"},
      {privateWidgets + " -key 103 -modifier 3", "Private widgets (Shift Ctrl g)"},
      {privateWidgets + " -key 103 -modifier 2", "Private widgets (Ctrl g)"},
      {privateWidgets + " -key 144 -modifier 7", "Private widgets (Shift Ctrl Alt F5)"},
      {" -key 13", " (return)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(helpOf(c.spec), c.text) << c.spec;

  int slot = -1;
  helpOf(" -helpid 9", &slot);
  EXPECT_EQ(slot, 9) << "the help slot the widget stands for";
  EXPECT_EQ(widgetGetHelp(nullptr, &slot), nullptr);

  // The messages are loaded again after the switch. The same option text then gives French for
  // both the message and the key names, since the help is put together when it is asked for.
  msgSetLanguage(MSG_LANG_FR);
  msgMgr_Init();
  EXPECT_EQ(helpOf(privateWidgets + " -key 103 -modifier 3"), "Widgets privés (Maj Ctrl g)");
}

TEST_F(WidgetHelpTest, ReadsTheProgramsHelpPositions) {
  EXPECT_TRUE(table().empty()) << "nothing before the first read";
  ASSERT_TRUE(widgetReadHelpPos());
  EXPECT_EQ(table(), (Table{{85, 380}, {40, 360}, {12, 322}, {0, 280}}));
  gkRunTrash();  // quit frees the table
  EXPECT_TRUE(table().empty());
}

TEST_F(WidgetHelpTest, ADamagedTableKeepsTheOneRead) {
  ASSERT_TRUE(widgetReadHelpPos());
  // Kept as the answer expected after each failed read.
  const Table program = table();
  struct Case {
    const char* text;
    bool ok;
    // Compared only when ok is true; a failed read must leave the earlier table whole, with no
    // rows of the bad text in it.
    Table read;
  } cases[] = {
      {"2\n1 2\n-3 4", true, {{1, 2}, {-3, 4}}},
      {"1\r\n\t7  -8 and a comment\r\n", true, {{7, -8}}},
      {"0\n", true, {}},
      {"", false, {}},
      {"two\n1 2\n", false, {}},
      {"-1\n", false, {}},
      {"3\n1 2\n3 4\n", false, {}},    // fewer lines than the count
      {"2000000000\n1 2\n", false, {}},
      {"1\n5\n6\n", false, {}},       // one number on the line
      {"1\n1 x\n", false, {}},
      {"1\n99999999999 1\n", false, {}},
      {"99999999999\n", false, {}},
  };
  for (const Case& c : cases) {
    const GkResource entry = {"whelp.lis", reinterpret_cast<const unsigned char*>(c.text),
                              unsigned(std::char_traits<char>::length(c.text))};
    // Read before the test's entry is added, so each case starts from the four program positions
    // and not from the table of the case before.
    ASSERT_TRUE(widgetReadHelpPos());  // the program's table again
    // From here the added entry is found in place of the program's own file; it must be removed
    // again or the next round's first read would get it.
    rsrcAddTable(&entry, 1);
    EXPECT_EQ(widgetReadHelpPos(), c.ok) << c.text;
    rsrcRemoveTable(&entry);
    // For example, "3\n1 2\n3 4\n" promises three lines and has two: the read returns false and
    // the table still holds the program's four rows, not the two that could be read.
    EXPECT_EQ(table(), c.ok ? c.read : program) << c.text;
  }
}

}  // namespace
