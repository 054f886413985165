// Bounded copies and the heap texts of strcatvar and dumpstr.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_str.h"

namespace {

// Copies the text before freeing it, so a heap result can be compared inline without leaking. Null
// reads as "(null)", which keeps it distinct from an empty text.
std::string take(char* heapText) {
  std::string s = heapText ? heapText : "(null)";
  FreeSafe(heapText);
  return s;
}

const char* fakeCatalogue(int32_t id) {
  switch (id) {
    case 57 * 256 + 3: return "Shift";
    case 58 * 256 + 3: return "Ctrl";
    default: return nullptr;  // unknown: counts as empty
  }
}

}  // namespace

// The size counts the terminator: size 3 leaves two bytes, enough for "a" and only half of the
// two-byte "é", so just "a" stays.
TEST(Strcpymax, CutsToFitAndNeverSplitsACharacter) {
  struct Case {
    const char* src;
    int size;
    const char* expect;
  } cases[] = {
      {"abc", 10, "abc"},
      {"abcdef", 4, "abc"},
      {"abc", 4, "abc"},
      {"abc", 1, ""},
      {nullptr, 4, ""},
      {"a\xC3\xA9z", 3, "a"},          // "é" would be cut in half
      {"a\xC3\xA9z", 4, "a\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},  // "€€"
  };
  for (const Case& c : cases) {
    char dst[16];
    // The fill makes dst[c.size] a sentinel; every size in the table must stay below 16.
    std::memset(dst, 'X', sizeof dst);
    EXPECT_EQ(strcpymax(dst, c.src, c.size), dst);
    EXPECT_STREQ(dst, c.expect) << (c.src ? c.src : "null") << " / " << c.size;
    EXPECT_EQ(dst[c.size], 'X') << "wrote past size";
  }
  // Size 0 has no room even for a terminator, so nothing may be written.
  char untouched[2] = {'Q', 0};
  strcpymax(untouched, "abc", 0);
  EXPECT_EQ(untouched[0], 'Q');
}

TEST(Strcatvar, JoinsTextsAndMessages) {
  gkMessageResolver = nullptr;
  EXPECT_EQ(take(strcatvar({gkStrText("Move"), gkStrMsg(57 * 256 + 3), gkStrText(")")})), "Move)");

  // The unknown id 99 * 256 + 3 and the null text both add nothing, so ")" directly follows
  // "Ctrl".
  gkMessageResolver = fakeCatalogue;
  EXPECT_EQ(take(strcatvar({gkStrText("Move ("), gkStrMsg(57 * 256 + 3), gkStrText(" "),
                            gkStrMsg(58 * 256 + 3), gkStrMsg(99 * 256 + 3), gkStrText(nullptr),
                            gkStrText(")")})),
            "Move (Shift Ctrl)");
  GkStrItem items[] = {gkStrMsg(58 * 256 + 3), gkStrText("+K")};
  EXPECT_EQ(take(strcatvar(items, 2)), "Ctrl+K");
  EXPECT_EQ(take(strcatvar(nullptr, 3)), "");
  // The resolver is global and would otherwise stay set for later tests.
  gkMessageResolver = nullptr;
}

TEST(Dumpstr, CopiesOrAnswersNull) {
  const char* s = "r\xC3\xA9seau";
  char* copy = dumpstr(s);
  // Must stop here on failure, since take() would free the literal.
  ASSERT_NE(copy, s);
  EXPECT_EQ(take(copy), s);
  EXPECT_EQ(dumpstr(nullptr), nullptr);
}
