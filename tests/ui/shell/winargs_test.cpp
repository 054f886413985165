// Tests of the command-line splitter: blanks, quotes, options and which
// arguments are turned into program paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakeshell.h"
#include "ui/shell/winargs.h"

namespace {

std::vector<std::string> split(const char* line) {
  int count = -1;
  char** args = nullptr;
  winSplitCommandLine(line, &count, &args);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(args[i]);
  EXPECT_EQ(args[count], nullptr);
  winFreeArguments(args);
  return out;
}

using Words = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Words want;
};

class WinArgs : public ::testing::Test {
 protected:
  void SetUp() override { fakeShellInstall(); }
};

TEST_F(WinArgs, SplitsAtBlanksHonouringQuotes) {
  const std::string longName(300, 'n');
  const SplitCase cases[] = {
      {nullptr, {"ORLUN"}},
      {"", {"ORLUN"}},
      {"   \t ", {"ORLUN"}},
      {"a.x b.x", {"ORLUN", "a.x", "b.x"}},
      {"a.x  \t b.x", {"ORLUN", "a.x", "b.x"}},  // a run of blanks is one separator
      {" a.x", {"ORLUN", "a.x"}},
      {"a.x b.x ", {"ORLUN", "a.x", "b.x"}},     // no blank left on the last word
      {"\"Z:\\My Documents\\a b.x\"", {"ORLUN", "/My Documents/a b.x"}},
      {"-f \"Z:\\My Documents\\a b.x\"", {"ORLUN", "-f", "/My Documents/a b.x"}},
      {"x\"y z\"w", {"ORLUN", "xy zw"}},         // quotes may sit inside a word
      {"\"\" a.x", {"ORLUN", "", "a.x"}},        // a quoted empty argument stays
      {"\"Z:\\open end", {"ORLUN", "/open end"}},  // an unclosed quote runs to the end
      {"Z:\\scenes\\cube.x", {"ORLUN", "/scenes/cube.x"}},
      {longName.c_str(), {"ORLUN", longName}},  // a long piece is kept whole
  };
  for (const SplitCase& c : cases) EXPECT_EQ(split(c.line), c.want) << (c.line ? c.line : "(null)");
}

TEST_F(WinArgs, ConvertsOnlyFileArguments) {
  const SplitCase cases[] = {
      // Options and the values of -T and -r stay as typed.
      {"-P -T Z:\\7 -r Z:\\2.5 Z:\\a.x",
       {"ORLUN", "-P", "-T", "Z:\\7", "-r", "Z:\\2.5", "/a.x"}},
      // -f takes the next argument as a file, whatever it looks like.
      {"-f Z:\\-odd.x", {"ORLUN", "-f", "/-odd.x"}},
      {"-fx Z:\\b.x", {"ORLUN", "-fx", "/b.x"}},  // only the second character counts
      {"-Q Z:\\a.x", {"ORLUN", "-Q", "/a.x"}},
      // A path the conversion refuses (the fake knows only drive Z:) is kept.
      {"C:\\a.x", {"ORLUN", "C:\\a.x"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(split(c.line), c.want) << c.line;
}

TEST_F(WinArgs, FindsTheFileTheManagerWouldOpen) {
  struct Case {
    Words args;
    int want;
  };
  const Case cases[] = {
      {{"ORLUN"}, -1},
      {{"ORLUN", "a.x"}, 1},
      {{"ORLUN", "a.x", "-f", "b.x", "-T", "5"}, 3},
      {{"ORLUN", "-T", "a.x"}, -1},  // the value of -T
      {{"ORLUN", "-r", "2.5", "c.x"}, 3},
      {{"ORLUN", "-f"}, -1},         // -f without its file
      {{"ORLUN", "a.x", "-f", ""}, 1},
      {{"ORLUN", "a.x", ""}, 1},
      {{"ORLUN", "-P"}, -1},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    EXPECT_EQ(winLastFileArgument(int(c.args.size()), argv.data()), c.want) << c.args.size();
  }
  char* argv[] = {const_cast<char*>("ORLUN"), const_cast<char*>("-T"),
                  const_cast<char*>("x"), nullptr};
  EXPECT_EQ(winArgumentKind(3, argv, 1), WIN_ARG_OPTION);
  EXPECT_EQ(winArgumentKind(3, argv, 2), WIN_ARG_VALUE);
}

}  // namespace
