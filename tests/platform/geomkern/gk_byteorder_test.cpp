// Big-endian conversions: values read from file order, written back, and the
// explicit field helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "geomkern/gk_byteorder.h"

// Reverse_read reorders the bytes in place. memcpy then takes the value out, because a byte buffer
// need not be aligned for the wider types.
TEST(ByteOrder, ReadTurnsFileOrderIntoValues) {
  unsigned char b2[] = {0x12, 0x34};
  unsigned char b4[] = {0xFF, 0xFF, 0xFF, 0xFE};
  unsigned char b8[] = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0};  // 1.5
  ASSERT_TRUE(Reverse_read(b2, 2));
  ASSERT_TRUE(Reverse_read(b4, 4));
  ASSERT_TRUE(Reverse_read(b8, 8));
  uint16_t v2;
  int32_t v4;
  double v8;
  std::memcpy(&v2, b2, 2);
  std::memcpy(&v4, b4, 4);
  std::memcpy(&v8, b8, 8);
  EXPECT_EQ(v2, 0x1234);
  EXPECT_EQ(v4, -2);
  EXPECT_EQ(v8, 1.5);
}

TEST(ByteOrder, WriteThenReadGivesTheValueBack) {
  int16_t a = -300;
  float b = -2.25f;
  int64_t c = 0x0102030405060708LL;
  const void* values[] = {&a, &b, &c};
  int sizes[] = {2, 4, 8};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Reverse_write(values[i], sizes[i]));
    unsigned char file[8];
    // Reverse_write leaves its result in the shared __dosBuf and its source unchanged, so the
    // bytes are copied out before the next write replaces them. All 8 are copied, but only the
    // first sizes[i] count.
    std::memcpy(file, __dosBuf, 8);
    ASSERT_TRUE(Reverse_read(file, sizes[i]));
    EXPECT_EQ(std::memcmp(file, values[i], size_t(sizes[i])), 0) << "size " << sizes[i];
  }
  Reverse_write(&c, 8);
  const unsigned char expect[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(std::memcmp(__dosBuf, expect, 8), 0);
}

TEST(ByteOrder, OtherSizesAreRefusedAndTouchNothing) {
  unsigned char b[3] = {1, 2, 3};
  EXPECT_FALSE(Reverse_read(b, 3));
  EXPECT_EQ(b[0], 1);
  Reverse_write(b, 2);
  unsigned char before[8];
  std::memcpy(before, __dosBuf, 8);
  // The buffer is filled by a valid write first, so a change would show. b has only 3 bytes, so
  // the size must be refused before anything is read.
  EXPECT_FALSE(Reverse_write(b, 16));
  EXPECT_EQ(std::memcmp(before, __dosBuf, 8), 0);
}

TEST(ByteOrder, WordsAndFieldHelpers) {
  unsigned char words[12] = {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
  // The count is in words, not bytes: 3 covers all 12 bytes. Each word is turned by itself and
  // keeps its place.
  Reverse_byte_order(words, 3);
  uint32_t w[3];
  std::memcpy(w, words, 12);
  EXPECT_EQ(w[0], 1u);
  EXPECT_EQ(w[1], 0xFFFFFFFFu);
  EXPECT_EQ(w[2], 0x01020304u);

  unsigned char p[8];
  gkWriteBE32(p, 0xA1B2C3D4u);
  EXPECT_EQ(p[0], 0xA1);
  EXPECT_EQ(gkReadBE32(p), 0xA1B2C3D4u);
  gkWriteBEFloat(p, 0.75f);
  EXPECT_EQ(gkReadBEFloat(p), 0.75f);
  gkWriteBE64(p, 0x1122334455667788ULL);
  EXPECT_EQ(p[7], 0x88);
  EXPECT_EQ(gkReadBE64(p), 0x1122334455667788ULL);
  gkWriteBE16(p, 0xBEEF);
  EXPECT_EQ(gkReadBE16(p), 0xBEEF);
}
