// The readers of script arguments: keywords, numbers, modes, move words,
// modifier words, key words and key names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/script_args.h"

namespace {

// Feeds words and lists to the script argument readers and compares the value written, the return
// code and the text left in the interpreter. Tcl_FindExecutable runs once for the suite, because
// Tcl has to be initialised before the first interpreter is created. A new interpreter for each
// test keeps one test's result text out of the next.
struct Args : ::testing::Test {
  static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }
  void SetUp() override { interp = Tcl_CreateInterp(); }
  void TearDown() override { Tcl_DeleteInterp(interp); }
  std::string result() const { return Tcl_GetStringResult(interp); }
  Tcl_Interp* interp = nullptr;
};

// The index counts from 1, so 0 is free to mean no match: "-edge" is the third word and gives 3. A
// prefix, a longer word, another case or a null word gives 0.
TEST_F(Args, KeywordsMatchExactlyAndWithCase) {
  const char* const words[] = {"-point", "-shape", "-edge", nullptr};
  const struct {
    const char* word;
    int index;
  } cases[] = {{"-point", 1}, {"-edge", 3}, {"-Point", 0}, {"-shap", 0}, {"-shapes", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(scriptKeywordIndexArray(c.word, words), c.index) << (c.word ? c.word : "null");
    // The list of words has no count, so a null pointer ends it; the cast gives that end marker
    // the type of the words before it.
    EXPECT_EQ(scriptKeywordIndex(c.word, "-point", "-shape", "-edge", static_cast<const char*>(nullptr)),
              c.index);
  }
}

TEST_F(Args, WrongArgsShowsTheWordsAsTclJoinsThem) {
  // The old text must be gone afterwards: the message replaces the result and is not appended to
  // it.
  Tcl_SetResult(interp, const_cast<char*>("old"), TCL_STATIC);
  // The spaces around the last word check the joining: Tcl_Concat trims each word and puts one
  // space between them.
  const char* words[] = {"find", "-point", " {1 2} "};
  scriptWrongArgs(interp, words, 3);
  EXPECT_EQ(result(), "wrong args in:\nfind -point {1 2}");
}

TEST_F(Args, NumberListsNeedTheirExactCount) {
  POINT3D p{};
  EXPECT_TRUE(scriptGetPoint(interp, "1 2.5 -3", &p));
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.5f);
  EXPECT_EQ(p.z, -3.0f);
  // Too few, too many, none at all, and an unbalanced brace that Tcl cannot split as a list.
  for (const char* bad : {"1 2", "1 2 3 4", "", "{1 2"}) EXPECT_FALSE(scriptGetPoint(interp, bad, &p)) << bad;

  Tcl_ResetResult(interp);
  EXPECT_FALSE(scriptGetPoint(interp, "1 x 3", &p));
  EXPECT_NE(result().find("\"x\""), std::string::npos) << "Tcl's own message: " << result();
  Tcl_ResetResult(interp);
  // The count of four is already wrong here, yet the message must quote the last element, so a
  // wrong count may not cut the reading short.
  EXPECT_FALSE(scriptGetPoint(interp, "1 2 3 y", &p)) << "every element is read";
  EXPECT_NE(result().find("\"y\""), std::string::npos) << result();

  float four[4] = {};
  EXPECT_TRUE(scriptGetFloat4(interp, "1 2 3 4", four));
  EXPECT_EQ(four[3], 4.0f);
  // Eight numbers are offered for six places, so a reader that stored before it checked the count
  // would replace the first 7 with 8.
  float six[8] = {0, 0, 0, 0, 0, 0, 7, 7};  // room for six, then two guards
  EXPECT_FALSE(scriptGetFloats(interp, "1 2 3 4 5 6 8 9", six, 6));
  EXPECT_EQ(six[6], 7.0f) << "nothing is written beyond the count";
  EXPECT_TRUE(scriptGetFloats(interp, "1 2 3 4 5 6", six, 6));
  EXPECT_EQ(six[5], 6.0f);

  int32_t pair[2] = {};
  EXPECT_TRUE(scriptGetIntPair(interp, "3 -4", pair));
  EXPECT_EQ(pair[0], 3);
  EXPECT_EQ(pair[1], -4);
  EXPECT_FALSE(scriptGetIntPair(interp, "3 4.5", pair));
  EXPECT_FALSE(scriptGetIntPair(interp, "3", pair));
}

// The reader returns a Tcl code, and TCL_OK is 0, so its result cannot be tested as a truth value
// like that of scriptGetPoint. 1e300 and -1e39 are valid doubles beyond the float range of about
// 3.4e38; a refusal leaves the target as it was and a message in the interpreter.
TEST_F(Args, FloatsRefuseWhatAFloatCannotHold) {
  float f = 5;
  EXPECT_EQ(scriptGetFloat(interp, "0.25", &f), TCL_OK);
  EXPECT_EQ(f, 0.25f);
  for (const char* bad : {"1e300", "-1e39", "Inf", "abc", ""}) {
    f = 5;
    Tcl_ResetResult(interp);
    EXPECT_EQ(scriptGetFloat(interp, bad, &f), TCL_ERROR) << bad;
    EXPECT_EQ(f, 5.0f) << bad;
    EXPECT_FALSE(result().empty()) << bad;
  }
}

TEST_F(Args, WriteModesAndMoveWords) {
  int32_t v = -1;
  EXPECT_TRUE(scriptGetWriteMode("xor", &v));
  EXPECT_EQ(v, 6);
  EXPECT_TRUE(scriptGetWriteMode("copy", &v));
  EXPECT_EQ(v, 3);
  EXPECT_FALSE(scriptGetWriteMode("XOR", &v));
  // A word's place in this table is its code, from 0 for "dontmove" to 19 for "shiftnorth", so the
  // order must not change.
  const char* const moves[] = {"dontmove",  "west",      "east",      "north",     "south",
                               "sidewest",  "sideeast",  "sidenorth", "sidesouth", "sideup",
                               "zoomin",    "zoomout",   "movewest",  "moveeast",  "movesouth",
                               "movenorth", "shiftwest", "shifteast", "shiftsouth", "shiftnorth"};
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(scriptGetMoveDir(moves[i], &v)) << moves[i];
    EXPECT_EQ(v, i) << moves[i];
  }
  EXPECT_FALSE(scriptGetMoveDir("up", &v));
  EXPECT_FALSE(scriptGetMoveDir("West", &v));
}

// The letters s, c and a add the bits 1, 2 and 4 in any order, and a repeated letter changes
// nothing. Four letters still pass, as in "<aaaa>", but five are refused.
TEST_F(Args, ModifierWords) {
  const struct {
    const char* word;
    int bits;  // -1: malformed
  } cases[] = {
      {"<>", 0},     {"<s>", 1},    {"<c>", 2},     {"<a>", 4},       {"<sca>", 7},  {"<acs>", 7},
      {"<cas>", 7},  {"<ss>", 1},   {"<aaaa>", 4},  {"<x>", -1},      {"<S>", -1},   {"<sca >", -1},
      {"<aaaaa>", -1}, {"sca", -1}, {"<sc", -1},    {"sc>", -1},      {"<", -1},     {"", -1},
  };
  for (const auto& c : cases) {
    uint8_t bits = 99;
    EXPECT_EQ(scriptGetModifier(c.word, &bits), c.bits >= 0) << c.word;
    if (c.bits >= 0) {
      EXPECT_EQ(bits, c.bits) << c.word;
    }
  }
  // Six characters just hold the longest word, "<sca>", and its terminating zero.
  char buf[6];
  EXPECT_STREQ(scriptModifierWord(0, buf), "<>");
  EXPECT_STREQ(scriptModifierWord(7, buf), "<sca>");
  EXPECT_STREQ(scriptModifierWord(4 | 1, buf), "<sa>");
}

// A single character is its own code, so "7" gives 55 and not 7. Longer numbers are read as
// numbers and wrap into 16 bits, so 65535 becomes -1, while 70000 is refused. F1 to F10 and F11 to
// F15 lie in two separate ranges.
TEST_F(Args, KeyWords) {
  const struct {
    const char* word;
    int code;  // INT32_MIN: no key
  } cases[] = {
      {"7", 55},       {"A", 65},          {" ", 32},       {"é", 233},     {"ÿ", 255},
      {"€", INT32_MIN}, {"300", 300},      {"0x10", 16},    {"-23", -23},   {"65535", -1},
      {"70000", INT32_MIN}, {"-32769", INT32_MIN}, {"F5", 144}, {"f5", INT32_MIN}, {"F1", 140},
      {"F10", 149},    {"F11", 279},       {"F15", 283},    {"KPAD0", 260}, {"KPAD9", 269},
      {"escape", 27},  {"return", 13},     {"enter", 272},  {"space", 32},  {"left", 133},
      {"down", 131},   {"del", 273},       {"clear", 271},  {"pgdn", 278},  {"Escape", INT32_MIN},
      {"", INT32_MIN}, {"ab", INT32_MIN},
  };
  for (const auto& c : cases) {
    int16_t code = 12345;
    // Trying a word as a number can leave a Tcl error message, so the earlier result has to
    // survive both success and refusal.
    Tcl_SetResult(interp, const_cast<char*>("kept"), TCL_STATIC);
    EXPECT_EQ(scriptGetKey(interp, c.word, &code), c.code != INT32_MIN) << c.word;
    if (c.code != INT32_MIN) {
      EXPECT_EQ(code, c.code) << c.word;
    }
    EXPECT_EQ(result(), "kept") << c.word;
  }
}

// Code 0 is named "0x0" because the one-character name "0" would read back as the character, 48.
TEST_F(Args, KeyNamesReadBackToTheirCodes) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{144, "F5"}, {32, " "},  {65, "A"},    {27, "escape"}, {8, "backspace"}, {130, "up"},
               {283, "F15"}, {260, "KPAD0"}, {233, "é"}, {300, "300"}, {-23, "-23"}, {0, "0x0"},
               {270, "270"}};
  for (const auto& c : cases) EXPECT_STREQ(scriptKeyName(c.code), c.name) << c.code;
  // Walks the whole int16_t range; the counter is an int, since an int16_t could not pass 32767 to
  // end the loop.
  for (int code = -32768; code <= 32767; ++code) {
    const std::string name = scriptKeyName(code);
    int16_t back = 0;
    ASSERT_TRUE(scriptGetKey(interp, name.c_str(), &back)) << code << " named " << name;
    ASSERT_EQ(back, code) << "named " << name;
  }
}

}  // namespace
