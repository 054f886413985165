// Resource look-up through an added table, and the text-walking helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"

namespace {

const unsigned char kList[] = "12 3\r\n4 5\nlast";
// Only the first four bytes belong to the DECOR.F entry. Read high byte first they are 0x00000102,
// or 1 * 256 + 2 = 258.
const unsigned char kCount[] = {0x00, 0x00, 0x01, 0x02, 0x00};
const unsigned char kOther[] = "other";
const GkResource kTable[] = {
    {"Sample.LIS", kList, sizeof kList - 1},
    {nullptr, nullptr, 0},  // a terminator inside the count is skipped
    {"DECOR.F", kCount, 4},
};
// Same name as Sample.LIS but for case; its size of 5 against 14 tells which table answered.
const GkResource kShadow[] = {{"sample.lis", kOther, 5}};

// TearDown removes both tables whatever the test did, so removing one that was never added, or is
// already gone, has to be harmless.
struct Rsrc : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(rsrcAddTable(kTable, 3)); }
  void TearDown() override {
    rsrcRemoveTable(kShadow);
    rsrcRemoveTable(kTable);
  }
};

}  // namespace

TEST_F(Rsrc, NamesCompareWithoutCaseAndBlocksEndInNul) {
  char* block = rsrcGetResource("SAMPLE.lis");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, kList, sizeof kList - 1), 0);
  // The entry's size leaves out the literal's own NUL, so this zero must come from the look-up.
  EXPECT_EQ(block[sizeof kList - 1], 0);
  EXPECT_EQ(rsrcGetResourceSize("sample.LIS"), sizeof kList - 1);
  FreeSafe(block);

  char* decor = rsrcGetResource("decor.f");
  ASSERT_NE(decor, nullptr);
  EXPECT_EQ(rsrcGetInt(decor), 258);
  FreeSafe(decor);
  // Big-endian 0xFFFFFFFE is -2 in two's complement, so the result must be signed.
  const unsigned char negative[] = {0xFF, 0xFF, 0xFF, 0xFE};
  EXPECT_EQ(rsrcGetInt(negative), -2);
}

TEST_F(Rsrc, MissingNamesAndRemovedTablesGiveNothing) {
  EXPECT_EQ(rsrcGetResource("nothing.lis"), nullptr);
  EXPECT_EQ(rsrcGetResourceSize("nothing.lis"), 0u);
  EXPECT_EQ(rsrcGetResource(nullptr), nullptr);
  // A prefix of a stored name is no match.
  EXPECT_EQ(rsrcGetResource("SAMPLE.LI"), nullptr);

  ASSERT_TRUE(rsrcAddTable(kShadow, 1));  // the latest table wins
  EXPECT_EQ(rsrcGetResourceSize("SAMPLE.LIS"), 5u);
  rsrcRemoveTable(kShadow);
  EXPECT_EQ(rsrcGetResourceSize("SAMPLE.LIS"), sizeof kList - 1);
  rsrcRemoveTable(kTable);
  EXPECT_EQ(rsrcGetResource("SAMPLE.LIS"), nullptr);
}

TEST(RsrcLines, StepsPastCrLfAndLfAndStopsAtTheEnd) {
  const char* text = "12 3\r\n4 5\n\nlast";
  const char* p = rsrcGotoNextLine(text);
  EXPECT_STREQ(p, "4 5\n\nlast");
  p = rsrcGotoNextLine(p);
  // One call takes one line break, so the empty line is a stop of its own.
  EXPECT_STREQ(p, "\nlast");
  p = rsrcGotoNextLine(p);
  EXPECT_STREQ(p, "last");
  p = rsrcGotoNextLine(p);
  EXPECT_EQ(p, text + std::strlen(text));
  // At the NUL the pointer stays put, so a loop must test the character, not wait for null.
  EXPECT_EQ(rsrcGotoNextLine(p), p);
  EXPECT_EQ(rsrcGotoNextLine(static_cast<const char*>(nullptr)), nullptr);
}
