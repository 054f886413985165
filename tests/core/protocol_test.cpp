// Tests of option texts: the writer and reader of every value kind, the
// running context's texts, message copies and the MESG words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <algorithm>

#include "core/ctxtmgr.h"
#include "core/protocol.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"

namespace {

// The handle table needs distinct addresses, not contents, so plain ints serve as shapes.
int gShapes[3];
int gDeadShape;

class Protocol : public ::testing::Test {
 protected:
  int32_t h[3] = {};
  int32_t dead = 0;
  size_t blocksAtStart = 0;

  void SetUp() override {
    for (int i = 0; i < 3; i++) h[i] = gkHandleNew(&gShapes[i], GK_HANDLE_SHAPE);
    // Making and releasing a handle yields a number that was once valid, so the reader can be
    // tested on a stale handle as well as on malformed ones.
    dead = gkHandleNew(&gDeadShape, GK_HANDLE_SHAPE);
    gkHandleRelease(dead);
    // The expected texts depend on these settings: with centimetres, 15 world units are written as
    // 1.5, and with degrees, a right angle is written as 90.
    unitChangeUnit(UNIT_CM, UNIT_CM);
    unitChangeAngle(UNIT_DEGREE);
    blocksAtStart = garbyLiveBlocks();
  }
  void TearDown() override {
    // Clearing the context pointers here matters because tests point them at local contexts, which
    // no longer exist when TearDown runs.
    for (int32_t x : h) gkHandleRelease(x);
    gTargetContext = gTopContext = nullptr;
    EXPECT_EQ(garbyLiveBlocks(), blocksAtStart) << "blocks leaked";
  }

  // "$1".."$3" become the live handles' numbers, "$D" the dead one's.
  std::string expand(const std::string& s) const {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
      // A dollar sign at the very end is copied as it is. Otherwise the next character must be 1,
      // 2, 3 or D, as the digit indexes h directly: '1' gives h[0].
      if (s[i] == '$' && i + 1 < s.size()) {
        char c = s[++i];
        out += std::to_string(c == 'D' ? dead : h[c - '1']);
      } else {
        out += s[i];
      }
    }
    return out;
  }

  // The value read, as a text to compare; "FAIL" when protoMatch says false.
  std::string readAs(const std::string& text, const char* name, int kind) {
    // One piece of storage serves every kind, with three floats for the points and a pointer for
    // the kinds that allocate; kind decides which member is read back.
    union {
      int32_t i[2];
      float f[3];
      int32_t* list;
      char* str;
    } v;
    std::memset(&v, 0, sizeof v);
    // Leaves without freeing anything, so it counts on a failed read having allocated nothing that
    // stays; the leak check in TearDown would show otherwise.
    if (!protoMatch(text.c_str(), name, kind, &v)) return "FAIL";
    char buf[128];
    switch (kind) {
      case PROTO_INT: return std::to_string(v.i[0]);
      case PROTO_INT2: return std::to_string(v.i[0]) + " " + std::to_string(v.i[1]);
      case PROTO_LENGTH:
      case PROTO_REAL:
      case PROTO_ANGLE: std::snprintf(buf, sizeof buf, "%g", v.f[0]); return buf;
      case PROTO_POINT:
      case PROTO_VECTOR: std::snprintf(buf, sizeof buf, "%g %g %g", v.f[0], v.f[1], v.f[2]); return buf;
      case PROTO_HANDLE: return "@" + std::to_string(v.i[0]);
      case PROTO_HANDLES: {
        std::string s;
        // Lists end with a 0, which is not a valid handle. The list and the string kinds hand
        // their memory to the caller, hence the Free in both cases.
        for (int32_t* p = v.list; *p; p++) s += (s.empty() ? "@" : " @") + std::to_string(*p);
        Free(v.list);
        return s;
      }
      case PROTO_STRING: {
        std::string s = "[" + std::string(v.str) + "]";
        Free(v.str);
        return s;
      }
      default: return "yes";
    }
  }

  // What one append gives, on a null text or on one holding " -keep ".
  std::string written(const char* name, int kind, const void* value, bool onKeep = false) {
    // Starting from null shows that the append creates the text itself. After a refusal the
    // remaining text is returned behind "REFUSED:", so one comparison checks both the answer and
    // that the old text was kept.
    char* text = nullptr;
    if (onKeep) protoAppendValue(&text, "keep", PROTO_FLAG, nullptr);
    bool ok = protoAppendValue(&text, name, kind, value);
    std::string s = ok ? (text ? text : "<null>") : "REFUSED:" + std::string(text ? text : "<null>");
    Free(text);
    return s;
  }
};

// ---- Writer ---------------------------------------------------------------------

TEST_F(Protocol, WriterFormatsEveryKind) {
  int32_t i = -42, ii[2] = {3, -4}, list[] = {h[0], h[1], 0}, empty[] = {0};
  float p[3] = {1.0f, 2.5f, -3.0f}, r = 0.5f, len = 15.0f, ang = float(M_PI / 2);
  std::string H0 = std::to_string(h[0]), H1 = std::to_string(h[1]);
  // Flags and words end with a blank, while options with a value end with the value. A null name
  // writes the value alone, and an empty handle list writes just the name. A handle travels inside
  // the pointer argument through protoHandleValue instead of being pointed at.
  struct Case {
    const char* name;
    int kind;
    const void* value;
    std::string expect;
  } cases[] = {
      {"adjust", PROTO_FLAG, nullptr, " -adjust "},
      {"count", PROTO_INT, &i, " -count -42"},
      {"radius", PROTO_LENGTH, &len, std::string(" -radius ") + unitWorldToUnitString(15.0)},
      {"center", PROTO_POINT, p, " -center 1.000000 2.500000 -3.000000"},
      {"size", PROTO_INT2, ii, " -size 3 -4"},
      {"shape", PROTO_HANDLE, protoHandleValue(h[0]), " -shape @" + H0},
      {nullptr, PROTO_HANDLE, protoHandleValue(h[0]), " @" + H0},
      {"shapes", PROTO_HANDLES, list, " -shapes {@" + H0 + "} {@" + H1 + "}"},
      {"shapes", PROTO_HANDLES, empty, " -shapes "},
      {"file", PROTO_STRING, "it's", " -file ''it's''"},
      {"file", PROTO_STRING, "", " -file ''''"},
      {"file", PROTO_STRING, "C:/a b/é.tcl", " -file ''C:/a b/é.tcl''"},
      {"scale", PROTO_REAL, &r, " -scale 0.500000"},
      {"vector", PROTO_VECTOR, p, " -vector 1.000000 2.500000 -3.000000"},
      {"angle", PROTO_ANGLE, &ang, " -angle 90"},
      {"word", PROTO_WORD, nullptr, " -word "},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.name, c.kind, c.value), c.expect) << c.expect;
  // The radius row builds its expectation with the same conversion it tests, so the actual digits
  // are pinned here.
  EXPECT_EQ(std::string(unitWorldToUnitString(15.0)), "1.5");  // cm: the fixture's unit
}

TEST_F(Protocol, WriterRefusesWhatWouldNotReadBackAndKeepsTheText) {
  int32_t i = 1, badList[] = {h[0], -1, 0};
  float nan = NAN, inf[3] = {0, INFINITY, 0}, huge = 3e38f;
  // The strings are refused because a quote, any blanks and another quote read as the closing
  // pair. A quote at the end joins the closing pair and ends the string too early. The last handle
  // is -2^32 + 5: cut to 32 bits it would look like the valid number 5, so the check has to be
  // made at full pointer width.
  struct Case {
    const char* name;
    int kind;
    const void* value;
  } cases[] = {
      {"a b", PROTO_INT, &i},        {"", PROTO_INT, &i},           {"it's", PROTO_INT, &i},
      {"tab\t", PROTO_INT, &i},      {"x", -1, &i},                 {"x", PROTO_KIND_COUNT, &i},
      {"x", PROTO_INT, nullptr},     {"x", PROTO_POINT, nullptr},   {"x", PROTO_STRING, nullptr},
      {"x", PROTO_STRING, "a''b"},   {"x", PROTO_STRING, "ends'"},  {"x", PROTO_STRING, "a' 'b"},
      {"x", PROTO_STRING, "a'  "},   {"x", PROTO_REAL, &nan},       {"x", PROTO_POINT, inf},
      {"x", PROTO_LENGTH, &huge},    {"x", PROTO_ANGLE, &nan},      {"x", PROTO_HANDLE, protoHandleValue(0)},
      {"x", PROTO_HANDLE, protoHandleValue(-3)}, {"x", PROTO_HANDLES, badList},
      {"x", PROTO_HANDLE, reinterpret_cast<const void*>(intptr_t(-(int64_t(1) << 32) + 5))},
  };
  for (const Case& c : cases) {
    // On a text that already holds an option, and on a null text.
    EXPECT_EQ(written(c.name, c.kind, c.value, true), "REFUSED: -keep ") << c.kind;
    EXPECT_EQ(written(c.name, c.kind, c.value), "REFUSED:<null>") << c.kind;
  }
}

// The writer refuses exactly the strings that would not read back: every
// short string over a hostile alphabet either round-trips or is refused, and
// a refused one, quoted naively, indeed reads back different.
TEST_F(Protocol, StringWriterAgreesWithTheReader) {
  const char alphabet[] = {'a', '\'', ' ', '-', '@', '{'};
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  int accepted = 0;
  for (int n = 0; n < 4000; n++) {
    std::string s;
    // Lengths run from 0 to 6, enough for quotes and blanks to meet each other and the closing
    // pair in many ways.
    for (size_t len = rng() % 7; len; len--) s += alphabet[rng() % sizeof alphabet];
    char* text = nullptr;
    if (protoAppendValue(&text, "s", PROTO_STRING, s.c_str())) {
      accepted++;
      EXPECT_EQ(readAs(text, "s", PROTO_STRING), "[" + s + "]") << text;
    } else {
      // This direction catches a writer that is too strict: if the naively quoted string did read
      // back equal, the refusal was wrong.
      EXPECT_NE(readAs(" -s ''" + s + "''", "s", PROTO_STRING), "[" + s + "]") << s;
    }
    Free(text);
  }
  // Keeps the test from passing on a writer that refuses nearly everything.
  EXPECT_GT(accepted, 1000);
}

TEST_F(Protocol, EveryKindRoundTrips) {
  // The integers are the two ends of the int32 range, and the handle list is out of order to show
  // that order is kept.
  int32_t i = 2147483647, ii[2] = {-2147483647 - 1, 7}, list[] = {h[2], h[0], h[1], 0};
  float p[3] = {-0.25f, 1e6f, 3.0f}, r = -12.125f, len = 1234.5f, ang = 0.5f;
  char* text = nullptr;
  // The arguments come in threes of name, kind and value, ended by a null name; of the two nulls
  // at the end, the first is the flag's value. One bad triple refuses the whole list, including
  // the good options before it.
  ASSERT_TRUE(protoAppendVarString(&text, "i", PROTO_INT, &i, "ii", PROTO_INT2, ii, "p", PROTO_POINT, p,
                                   "v", PROTO_VECTOR, p, "r", PROTO_REAL, &r, "len", PROTO_LENGTH, &len,
                                   "ang", PROTO_ANGLE, &ang, "h", PROTO_HANDLE, protoHandleValue(h[1]),
                                   "hs", PROTO_HANDLES, list, "s", PROTO_STRING, "-i 5 ''", "f", PROTO_FLAG,
                                   nullptr, nullptr) == false);  // the string holds the closing pair
  EXPECT_EQ(text, nullptr);  // nothing of the refused list was kept
  // The same list with a lone quote in the string, which is no closing pair and is accepted.
  ASSERT_TRUE(protoAppendVarString(&text, "i", PROTO_INT, &i, "ii", PROTO_INT2, ii, "p", PROTO_POINT, p,
                                   "v", PROTO_VECTOR, p, "r", PROTO_REAL, &r, "len", PROTO_LENGTH, &len,
                                   "ang", PROTO_ANGLE, &ang, "h", PROTO_HANDLE, protoHandleValue(h[1]),
                                   "hs", PROTO_HANDLES, list, "s", PROTO_STRING, "-i 5 ' x", "f", PROTO_FLAG,
                                   nullptr, nullptr));
  EXPECT_EQ(readAs(text, "i", PROTO_INT), "2147483647");
  EXPECT_EQ(readAs(text, "ii", PROTO_INT2), "-2147483648 7");
  EXPECT_EQ(readAs(text, "p", PROTO_POINT), "-0.25 1e+06 3");
  EXPECT_EQ(readAs(text, "v", PROTO_VECTOR), "-0.25 1e+06 3");
  EXPECT_EQ(readAs(text, "r", PROTO_REAL), "-12.125");
  EXPECT_EQ(readAs(text, "len", PROTO_LENGTH), "1234.5");
  float a = 0;
  ASSERT_TRUE(protoMatch(text, "ang", PROTO_ANGLE, &a));
  // 0.5 radians is written as 28.6479 degrees, so the value cannot come back exact and is compared
  // with a tolerance.
  EXPECT_NEAR(a, 0.5f, 1e-5f);  // degrees with 4 decimals
  EXPECT_EQ(readAs(text, "h", PROTO_HANDLE), expand("@$2"));
  EXPECT_EQ(readAs(text, "hs", PROTO_HANDLES), expand("@$3 @$1 @$2"));
  EXPECT_EQ(readAs(text, "s", PROTO_STRING), "[-i 5 ' x]");
  EXPECT_EQ(readAs(text, "f", PROTO_FLAG), "yes");
  Free(text);
}

// Reals are "%f": the writer's own formatting must give printf's digits for
// every float, rounding ties to even, across both of its paths.
TEST_F(Protocol, RealsAreWrittenAsPrintfWould) {
  // Holds ties at the sixth decimal: 1/128 is 0.0078125 and goes down to 0.007812, while 3/128 is
  // 0.0234375 and goes up to 0.023438, each to the even digit. Negative zero, a denormal and
  // values near the largest float are here as well.
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-7f, -1e-7f, 5e-7f, 1.0f / 128, 3.0f / 128,
                               -5.0f / 128, 0.0000005f, 1e-45f, 123456.789f, 1099511627776.0f, 3.4e38f,
                               -3.4e38f, 16777216.0f, 8388607.5f};
  std::mt19937 rng(11);
  for (int i = 0; i < 20000; i++) {
    // Keeps a random sign and mantissa and clears the exponent field. The exponent set next stays
    // below 200, so the field of all ones, which means infinity or NaN, does not occur.
    uint32_t bits = rng() & 0x807FFFFFu;
    bits |= uint32_t(rng() % 200) << 23;  // exponents from denormals to about 2^72
    float f;
    std::memcpy(&f, &bits, sizeof f);
    values.push_back(f);
  }
  for (float f : values) {
    char expect[80];
    std::snprintf(expect, sizeof expect, " -r %f", double(f));
    ASSERT_EQ(written("r", PROTO_REAL, &f), expect) << f;
  }
}

// The finder against a plain word-by-word walk of the same rules, on random
// texts of dashes, letters, blanks and quotes, so the sixteen-byte scan is
// checked at every offset and across string boundaries.
namespace walk {
// The end of the string opened at p, or npos.
size_t stringEnd(const std::string& t, size_t p) {
  // Matches a quote, any number of blanks and a quote at q, and returns the position just behind
  // them. Opening and closing pairs follow the same rule, so one helper serves both.
  auto pairAt = [&](size_t q) -> size_t {
    if (q >= t.size() || t[q] != '\'') return std::string::npos;
    q++;
    while (q < t.size() && t[q] == ' ') q++;
    return q < t.size() && t[q] == '\'' ? q + 1 : std::string::npos;
  };
  size_t text = pairAt(p);
  if (text == std::string::npos) return text;
  // The search starts right behind the opening pair, so '''' is an empty string, and it stops at
  // the first closing pair it meets.
  for (size_t q = text; q < t.size(); q++) {
    size_t after = pairAt(q);
    if (after != std::string::npos) return after;
  }
  return std::string::npos;
}

bool finds(const std::string& t, const std::string& name, bool bare) {
  for (size_t p = 0;;) {
    while (p < t.size() && t[p] == ' ') p++;
    if (p >= t.size()) return false;
    // A string is looked for just at the start of a word. One that has no end is not skipped but
    // treated as an ordinary word, so an option behind it can still be found.
    size_t after = t[p] == '\'' ? stringEnd(t, p) : std::string::npos;
    if (after != std::string::npos) {
      // The next word may begin directly behind the closing pair: in ''x''-a the walk finds the
      // option a although no blank comes before it.
      p = after;
      continue;
    }
    size_t end = std::min(t.find(' ', p), t.size());
    // Compares the whole word, so neither "-ab" nor "x-a" matches the name a.
    if (t.compare(p, end - p, bare ? name : "-" + name) == 0) return true;
    p = end;
  }
}
}  // namespace walk

TEST_F(Protocol, FinderAgreesWithAWordWalk) {
  // The blank is listed twice, so that blanks are frequent and words short enough to match the
  // names often.
  const char alphabet[] = {'-', 'a', 'b', ' ', ' ', '\'', 'x'};
  std::mt19937 rng(5);
  for (int n = 0; n < 30000; n++) {
    std::string t;
    // Up to 69 characters, so a text can span several sixteen-byte steps and end at any offset
    // within one.
    for (size_t len = rng() % 70; len; len--) t += alphabet[rng() % sizeof alphabet];
    // One name is the beginning of another, which would expose a search that matches prefixes.
    for (const char* name : {"a", "ab", "b"}) {
      for (bool bare : {false, true}) {
        bool expect = walk::finds(t, name, bare);
        ASSERT_EQ(protoMatch(t.c_str(), name, bare ? PROTO_WORD : PROTO_FLAG, nullptr), expect)
            << "text \"" << t << "\" name " << name << (bare ? " bare" : "");
      }
    }
  }
}

TEST_F(Protocol, WriterIsBoundedByTheTextCapacity) {
  // The option's own characters are four for " -s " and four quotes, so alone it comes to
  // PROTO_TEXT_MAX exactly; the four characters of " -a " already in the text push it over.
  std::string big(PROTO_TEXT_MAX - 8, 'x');  // fits alone, not with " -a  -s "
  char* text = nullptr;
  ASSERT_TRUE(protoAppendValue(&text, "a", PROTO_FLAG, nullptr));
  EXPECT_FALSE(protoAppendValue(&text, "s", PROTO_STRING, big.c_str()));
  EXPECT_STREQ(text, " -a ");
  big.resize(PROTO_TEXT_MAX / 2);
  EXPECT_TRUE(protoAppendValue(&text, "s", PROTO_STRING, big.c_str()));
  // Two strings of half the capacity leave no room for names and quotes, so the second is refused
  // and the length below counts just the first.
  EXPECT_FALSE(protoAppendValue(&text, "t", PROTO_STRING, big.c_str()));
  // Four characters for " -a ", four for " -s " and four quotes around the string.
  EXPECT_EQ(std::strlen(text), 4 + 4 + 4 + big.size());
  Free(text);
}

TEST_F(Protocol, FormatHandles) {
  int32_t list[] = {h[0], h[1], 0}, empty[] = {0}, bad[] = {h[0], -2, 0};
  char* s = protoFormatHandles(list);
  EXPECT_EQ(std::string(s), expand("{@$1} {@$2}"));
  Free(s);
  // An empty list and a null list both give an allocated empty string, which the caller frees.
  // Null is kept for failure, as with the bad list below.
  for (const int32_t* a : {empty, static_cast<int32_t*>(nullptr)}) {
    s = protoFormatHandles(a);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    Free(s);
  }
  EXPECT_EQ(protoFormatHandles(bad), nullptr);
}

// ---- Reader ---------------------------------------------------------------------

TEST_F(Protocol, ReaderTable) {
  // Both the text and the expected answer go through expand, so handle numbers may differ from run
  // to run. With centimetres set, "-len 2" reads as 20 world units. 2147483648 is one past the
  // int32 range and 1e39 is beyond a float; both fail instead of being clamped. A list keeps to
  // the form it began with, so "{@$1} @$2" gives one handle.
  struct Case {
    const char* text;
    const char* name;
    int kind;
    const char* expect;
  } cases[] = {
      // An option is found only as a whole word at a word start.
      {" -shapes {@$1} {@$2}", "shape", PROTO_HANDLE, "FAIL"},
      {" -shapes {@$1} {@$2}", "shape", PROTO_FLAG, "FAIL"},
      {" -shapes {@$1} {@$2}", "shapes", PROTO_HANDLES, "@$1 @$2"},
      {" -shapes {@$1} {@$2}", "shapes", PROTO_FLAG, "yes"},
      {"x-n 5", "n", PROTO_INT, "FAIL"},
      {" -n 1 -n 2", "n", PROTO_INT, "1"},
      {" -a -b 3", "b", PROTO_INT, "3"},
      {"sphere -adjust ", "adjust", PROTO_FLAG, "yes"},
      {"sphere -adjusted ", "adjust", PROTO_FLAG, "FAIL"},
      // Values that look like options are not options.
      {" -name ''x -radius 9'' -radius 2", "radius", PROTO_INT, "2"},
      {" -name ''x -flag''", "flag", PROTO_FLAG, "FAIL"},
      {" -name ''it's -flag''", "flag", PROTO_FLAG, "FAIL"},
      {" -name ''unclosed -flag", "flag", PROTO_FLAG, "yes"},
      // Bare words.
      {"render -x 1", "render", PROTO_WORD, "yes"},
      {"axescale -copy ", "axescale", PROTO_WORD, "yes"},
      {"rendering -x 1", "render", PROTO_WORD, "FAIL"},
      {" -render ", "render", PROTO_WORD, "FAIL"},
      {" -t ''render''", "render", PROTO_WORD, "FAIL"},
      // Numbers.
      {" -n 12", "n", PROTO_INT, "12"},
      {" -n +7", "n", PROTO_INT, "7"},
      {" -n    -7 ", "n", PROTO_INT, "-7"},
      {" -n 1.5", "n", PROTO_INT, "FAIL"},
      {" -n 2147483648", "n", PROTO_INT, "FAIL"},
      {" -n abc", "n", PROTO_INT, "FAIL"},
      {" -n", "n", PROTO_INT, "FAIL"},
      {" -n \t5", "n", PROTO_INT, "FAIL"},
      {" -ii 3 4", "ii", PROTO_INT2, "3 4"},
      {" -ii 3", "ii", PROTO_INT2, "FAIL"},
      {" -p 1 2 3", "p", PROTO_POINT, "1 2 3"},
      {" -p 1 2", "p", PROTO_POINT, "FAIL"},
      {" -p 1 2 x", "p", PROTO_POINT, "FAIL"},
      {" -p nan 0 0", "p", PROTO_POINT, "FAIL"},
      {" -p 1e39 0 0", "p", PROTO_POINT, "FAIL"},
      {" -p 1,5 0 0", "p", PROTO_POINT, "FAIL"},
      {" -r 0.5", "r", PROTO_REAL, "0.5"},
      {" -r inf", "r", PROTO_REAL, "FAIL"},
      {" -len 2", "len", PROTO_LENGTH, "20"},  // 2 cm
      {" -len 2 -p 0 0 0", "len", PROTO_LENGTH, "20"},
      {" -len 2cm", "len", PROTO_LENGTH, "FAIL"},
      {" -ang 180", "ang", PROTO_ANGLE, "3.14159"},
      {" -ang x", "ang", PROTO_ANGLE, "FAIL"},
      // Handles and lists: every handle must be live.
      {" -shape @$1", "shape", PROTO_HANDLE, "@$1"},
      {" -shape @$1-2@3", "shape", PROTO_HANDLE, "@$1"},
      {" -shape @$D", "shape", PROTO_HANDLE, "FAIL"},
      {" -shape @0", "shape", PROTO_HANDLE, "FAIL"},
      {" -shape @-1", "shape", PROTO_HANDLE, "FAIL"},
      {" -shape @99999999999", "shape", PROTO_HANDLE, "FAIL"},
      {" -shape $1", "shape", PROTO_HANDLE, "FAIL"},
      {" -s @$1 @$2 @$3", "s", PROTO_HANDLES, "@$1 @$2 @$3"},
      {" -s {@$1} {@$2} {@$3}", "s", PROTO_HANDLES, "@$1 @$2 @$3"},
      {" -s {@$1} @$2", "s", PROTO_HANDLES, "@$1"},
      {" -s @$1 @$D", "s", PROTO_HANDLES, "FAIL"},
      {" -s {@$1} {@$D}", "s", PROTO_HANDLES, "FAIL"},
      {" -s {@$1", "s", PROTO_HANDLES, "FAIL"},
      {" -s {}", "s", PROTO_HANDLES, "FAIL"},
      {" -s ", "s", PROTO_HANDLES, "FAIL"},
      // Strings.
      {" -t ''it's''", "t", PROTO_STRING, "[it's]"},
      {" -t ''a''b''", "t", PROTO_STRING, "[a]"},
      {" -t ' 'x''", "t", PROTO_STRING, "[x]"},
      {" -t ''a' 'b''", "t", PROTO_STRING, "[a]"},
      {" -t '' x ''", "t", PROTO_STRING, "[ x ]"},
      {" -t ''''", "t", PROTO_STRING, "[]"},
      {" -t ''abc", "t", PROTO_STRING, "FAIL"},
      {" -t abc", "t", PROTO_STRING, "FAIL"},
      {" -t 'abc'", "t", PROTO_STRING, "FAIL"},
      // Unnamed values are read at the start of the text.
      {" @$1", nullptr, PROTO_HANDLE, "@$1"},
      {"  1 2 3 -shape @$1", nullptr, PROTO_VECTOR, "1 2 3"},
      {" {@$2}", nullptr, PROTO_HANDLES, "@$2"},
      // Texts, names and kinds that cannot be read.
      {"", "n", PROTO_FLAG, "FAIL"},
      {" -n 1", "", PROTO_INT, "FAIL"},
      {" -a b 1", "a b", PROTO_INT, "FAIL"},
      {" -n 1", "n", PROTO_KIND_COUNT, "FAIL"},
      {" -n 1", "n", -1, "FAIL"},
  };
  for (const Case& c : cases) {
    std::string text = expand(c.text);
    EXPECT_EQ(readAs(text, c.name, c.kind), expand(c.expect))
        << "text \"" << text << "\" name " << (c.name ? c.name : "(none)") << " kind " << c.kind;
  }
  EXPECT_FALSE(protoMatch(nullptr, "n", PROTO_FLAG, nullptr));
  // The option is present and its value is good, so the missing destination alone makes this fail.
  EXPECT_FALSE(protoMatch(" -n 1", "n", PROTO_INT, nullptr));  // no out to store into
}

// In both texts the first numbers are good and a later one is bad or absent, so a reader that
// stored values as it went would leave a 3 or a 1 behind.
TEST_F(Protocol, ReaderWritesOutOnlyOnSuccess) {
  int32_t v[2] = {111, 222};
  EXPECT_FALSE(protoMatch(" -ii 3 x", "ii", PROTO_INT2, v));
  EXPECT_EQ(v[0], 111);
  EXPECT_EQ(v[1], 222);
  float p[3] = {9, 9, 9};
  EXPECT_FALSE(protoMatch(" -p 1 2", "p", PROTO_POINT, p));
  EXPECT_EQ(p[0], 9);
}

TEST_F(Protocol, HandleOfAPictureReadsWhileLiveAndNotAfter) {
  int picture;
  int32_t b = gkHandleNew(&picture, GK_HANDLE_BMAP);
  char* text = nullptr;
  // The text holds just a number, not the handle's type, so the reader accepts any live handle;
  // the type is checked by gkHandleLookup, which gives null for the wrong one.
  ASSERT_TRUE(protoAppendValue(&text, "bmap", PROTO_HANDLE, protoHandleValue(b)));
  int32_t got = 0;
  ASSERT_TRUE(protoMatch(text, "bmap", PROTO_HANDLE, &got));
  EXPECT_EQ(gkHandleLookup(got, GK_HANDLE_BMAP), &picture);
  EXPECT_EQ(gkHandleLookup(got, GK_HANDLE_SHAPE), nullptr);
  gkHandleRelease(b);
  // The text is unchanged, but its number stopped being valid with the release, so a text must not
  // be relied on beyond the life of the handles in it.
  EXPECT_FALSE(protoMatch(text, "bmap", PROTO_HANDLE, &got));
  Free(text);
}

TEST_F(Protocol, CursorReaders) {
  // The first read takes the leading blanks, the handle and its "@9" tail, and leaves the cursor
  // on the blank before the brace. The list then stops at "rest", which is not a handle, without
  // failing.
  std::string s = expand("  @$1@9 {@$2} rest");
  const char* c = s.c_str();
  int32_t one = 0;
  ASSERT_TRUE(protoParseHandle(&c, &one));
  EXPECT_EQ(one, h[0]);
  EXPECT_STREQ(c, expand(" {@$2} rest").c_str());
  int32_t* list = nullptr;
  ASSERT_TRUE(protoParseHandles(&c, &list));
  EXPECT_EQ(list[0], h[1]);
  EXPECT_EQ(list[1], 0);
  EXPECT_STREQ(c, " rest");
  Free(list);
  EXPECT_FALSE(protoParseHandle(&c, &one));
  EXPECT_STREQ(c, " rest");  // a failed read does not move the cursor

  const char* q = " ''a b'' -next";
  char* str = nullptr;
  ASSERT_TRUE(protoParseQuoted(&q, &str));
  EXPECT_STREQ(str, "a b");
  // The cursor ends right behind the closing pair, and the blank that follows is left for the next
  // read.
  EXPECT_STREQ(q, " -next");
  Free(str);
  EXPECT_FALSE(protoParseHandles(nullptr, &list));
  EXPECT_FALSE(protoParseQuoted(&q, nullptr));
}

// ---- The running context's texts ----------------------------------------------

TEST_F(Protocol, AppendsGoToTheRunningContext) {
  ToolContext top{}, target{};
  int32_t i = 4;
  // With neither context set there is nowhere to keep a text, so the calls answer false instead of
  // using a null pointer.
  EXPECT_FALSE(protoAppendResult("n", PROTO_INT, &i));  // no context at all
  EXPECT_FALSE(protoSetCmd("x"));

  gTopContext = &top;
  float radius = 15.0f;
  ASSERT_TRUE(protoAppendCmd("radius", PROTO_LENGTH, &radius));
  EXPECT_EQ(std::string(top.commandText), std::string(" -radius ") + unitWorldToUnitString(15.0));

  gTargetContext = &target;  // a callback runs: its context takes the texts
  ASSERT_TRUE(protoAppendResult("n", PROTO_INT, &i));
  EXPECT_STREQ(target.resultText, " -n 4");
  // The target context wins over the top one for as long as it is set, so nothing may arrive in
  // top.
  EXPECT_EQ(top.resultText, nullptr);

  // The null name makes the handle the unnamed first value. Of the two nulls that end the call,
  // the first is the flag's value and the second ends the list.
  ASSERT_TRUE(protoAppendVarCmd(nullptr, PROTO_HANDLE, protoHandleValue(h[0]), "adjust", PROTO_FLAG, nullptr,
                                nullptr));
  EXPECT_EQ(std::string(target.commandText), expand(" @$1 -adjust "));
  // A failing triple leaves the command text as it was.
  EXPECT_FALSE(protoAppendVarCmd("a", PROTO_INT, &i, "b", PROTO_STRING, "x''", nullptr));
  EXPECT_EQ(std::string(target.commandText), expand(" @$1 -adjust "));

  ASSERT_TRUE(protoSetResult("yes"));
  EXPECT_STREQ(target.resultText, "yes");
  // Setting an empty text stores null rather than an empty string, so later code has a single form
  // of "no result" to test for.
  ASSERT_TRUE(protoSetResult(""));
  EXPECT_EQ(target.resultText, nullptr);
  ASSERT_TRUE(protoSetCmd(nullptr));
  EXPECT_EQ(target.commandText, nullptr);
  // The target's texts were released when they were set to empty and to null; top's command text
  // was not, and would count as a leak.
  Free(top.commandText);
}

TEST_F(Protocol, TextsBelongToTheCurrentPool) {
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  char* text = nullptr;
  ASSERT_TRUE(protoAppendValue(&text, "a", PROTO_FLAG, nullptr));
  int32_t* list = nullptr;
  std::string s = expand(" @$1");
  const char* c = s.c_str();
  ASSERT_TRUE(protoParseHandles(&c, &list));
  // No pool is current from here on, so the growth below can keep the text in its pool just by
  // asking the block itself where it belongs.
  gGarbage = nullptr;
  EXPECT_EQ(garbyPoolOf(text), pool);
  EXPECT_EQ(garbyPoolOf(list), pool);
  // A text keeps to its pool as it grows, whatever pool is current.
  std::string big(1000, 'y');
  ASSERT_TRUE(protoAppendValue(&text, "s", PROTO_STRING, big.c_str()));
  EXPECT_EQ(garbyPoolOf(text), pool);
  // Removing the pool frees the text and the list, so neither is freed by hand; doing that as well
  // would free them twice.
  garbyRemove(pool);  // an aborted tool: its texts go with it
}

// ---- Messages and MESG words -----------------------------------------------------

TEST_F(Protocol, CopyMessageIsMadeOutsidePools) {
  const char body[] = "sphere  -radius 2";
  // A message is one block with the text behind the header; sizeof body includes the ending zero,
  // so the text fits exactly.
  auto* m = static_cast<ToolMessage*>(AllocSafe(sizeof(ToolMessage) + sizeof body, 1));
  m->toolId = 12;
  m->fromScript = 1;
  std::memcpy(protoMessageText(m), body, sizeof body);
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  ToolMessage* copy = protoCopyMessage(m);
  gGarbage = nullptr;
  ASSERT_NE(copy, nullptr);
  // The copy must belong to no pool although one was current, so that it outlives the tool that
  // made it. It therefore has to be freed by hand below, after the pool is gone.
  EXPECT_EQ(garbyPoolOf(copy), nullptr);
  EXPECT_EQ(copy->toolId, 12);
  EXPECT_EQ(copy->fromScript, 1);
  EXPECT_STREQ(protoGetResult(copy), body);
  EXPECT_EQ(protoCopyMessage(nullptr), nullptr);
  EXPECT_STREQ(protoGetResult(nullptr), "");
  // A block whose text has no end is not copied.
  std::memset(protoMessageText(m), 'x', sizeof body);
  EXPECT_EQ(protoCopyMessage(m), nullptr);
  garbyRemove(pool);
  Free(copy);
  Free(m);
}

TEST(ProtocolMesg, WordTable) {
  const char* words[] = {"cancel", "validate", "plus", "minus", "edit", "basculate", "redo", "help"};
  // Codes count from 1 in the order of the table, which leaves 0 for an unknown word. The match is
  // exact: a capital letter or a trailing blank is enough to miss.
  for (int i = 0; i < 8; i++) EXPECT_EQ(ctxtGetMesgCode(words[i]), i + 1) << words[i];
  for (const char* w : {"Cancel", "cancel ", "", "change_current", "lasso_valid"}) EXPECT_EQ(ctxtGetMesgCode(w), 0) << w;
  EXPECT_EQ(ctxtGetMesgCode(nullptr), 0);
}

}  // namespace
