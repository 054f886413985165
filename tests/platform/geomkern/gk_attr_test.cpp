// Tests of attribute lists: the opcode table, the little-endian stamp
// payload and its refusals, and lists carried by shapes and their copies.
#include "geomkern/gk_attr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gk_shape_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Shifts instead of copying memory, so the host's byte order plays no part: 0x01020304 with size 4
// appends 4, 3, 2, 1.
void le(Bytes* b, uint64_t v, int size) {
  for (int i = 0; i < size; i++, v >>= 8) b->push_back(uint8_t(v));
}

// One attribute of each value class, with its payload bytes written out by
// hand (little-endian words, raw bytes as they stand).
struct Sample {
  int32_t opcode, type;
  Bytes value;    // host order, as handed to attrAddAttribute
  Bytes payload;  // its value's bytes in the stamp
};

Bytes hostBytes(const void* p, size_t n) {
  const auto* c = static_cast<const uint8_t*>(p);
  return Bytes(c, c + n);
}

// Covers each opcode from 0 to 8 once, though not in order. The payload test picks entries 3 and 5
// by position, so a new sample belongs at the end.
std::vector<Sample> samples() {
  std::vector<Sample> out;
  // The expected words are passed as bit patterns beside the floats, so the payload does not
  // depend on how the host stores them.
  auto point = [&](int32_t opcode, POINT3D p, uint32_t x, uint32_t y, uint32_t z) {
    Bytes pay;
    for (uint32_t w : {x, y, z}) le(&pay, w, 4);
    out.push_back({opcode, 100 + opcode, hostBytes(&p, sizeof p), pay});
  };
  point(0, {1.0f, -2.0f, 0.5f}, 0x3F800000, 0xC0000000, 0x3F000000);
  point(1, {0, 0, 1.0f}, 0, 0, 0x3F800000);
  point(5, {0.25f, 0.5f, 1.0f}, 0x3E800000, 0x3F000000, 0x3F800000);
  const int32_t i = 0x01020304;
  out.push_back({2, -7, hostBytes(&i, 4), {4, 3, 2, 1}});
  const float f = 3.0f;  // 0x40400000
  out.push_back({3, 0, hostBytes(&f, 4), {0, 0, 0x40, 0x40}});
  // The longest raw value allowed. Its bytes run from 255 down to 0, so any swapping or shifting
  // would show.
  Bytes raw(256);
  for (int k = 0; k < 256; k++) raw[size_t(k)] = uint8_t(255 - k);
  out.push_back({4, 1, raw, raw});
  const int16_t s = 0x1234;
  out.push_back({6, 2, hostBytes(&s, 2), {0x34, 0x12}});
  const double d = 1.0;  // 0x3FF0000000000000
  out.push_back({7, 3, hostBytes(&d, 8), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}});
  const uint8_t flag = 0xAB;
  out.push_back({8, 4, {flag}, {flag}});
  return out;
}

ATTRIBUTE* buildList(const std::vector<Sample>& list) {
  ATTRIBUTE* a = nullptr;
  // No length is passed: the opcode alone decides how many bytes are read from the value.
  for (const Sample& s : list) a = attrAddAttribute(a, s.opcode, s.type, s.value.data());
  return a;
}

// The layout is a 4-byte count, then for each attribute its type, its opcode and its value, with
// no padding. An int attribute takes 4 + 4 + 4 = 12 bytes.
Bytes expectedPayload(const std::vector<Sample>& list) {
  Bytes b;
  le(&b, list.size(), 4);
  for (const Sample& s : list) {
    le(&b, uint32_t(s.type), 4);
    le(&b, uint32_t(s.opcode), 4);
    b.insert(b.end(), s.payload.begin(), s.payload.end());
  }
  return b;
}

// The attributes of a list as samples (value bytes only).
std::vector<Sample> read(const ATTRIBUTE* list) {
  std::vector<Sample> out;
  attrTraversalChunk(
      list,
      [](void* data, int32_t type, int32_t opcode, const void* value) {
        // The bytes are copied out, so the samples outlive the list. The payload is left empty,
        // and expectSameValues does not compare it.
        static_cast<std::vector<Sample>*>(data)->push_back(
            {opcode, type, hostBytes(value, size_t(attrGetSizeofType(opcode))), {}});
        // Returning false lets the traversal go on to the next attribute.
        return false;
      },
      &out);
  return out;
}

void expectSameValues(const std::vector<Sample>& got, const std::vector<Sample>& want) {
  // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the shorter
  // vector; the calling test carries on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); i++) {
    EXPECT_EQ(got[i].opcode, want[i].opcode) << i;
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_EQ(got[i].value, want[i].value) << i;
  }
}

using Attributes = ShapeTest;

TEST_F(Attributes, EveryValueClassRoundTripsThroughItsLittleEndianStamp) {
  const std::vector<Sample> all = samples();
  for (const Sample& s : all) {
    const int32_t cls = attrGetOpcodeType(s.opcode);
    EXPECT_EQ(attrGetSizeofType(s.opcode), int32_t(s.value.size())) << s.opcode;
    // Holds in both directions: classes 0, 1 and 5 have point-sized values, and no other class
    // does.
    EXPECT_EQ(cls == 0 || cls == 1 || cls == 5, s.value.size() == sizeof(POINT3D)) << s.opcode;
  }
  ATTRIBUTE* list = buildList(all);
  ASSERT_EQ(attrGetCount(list), int32_t(all.size()));

  int32_t length = 0;
  uint8_t* payload = attrEncodeList(list, &length);
  EXPECT_EQ(Bytes(payload, payload + length), expectedPayload(all));
  Free(payload);

  GEN3D* shape = Init_GEN3D(GK_KIND_CAMERA, nullptr);
  ASSERT_TRUE(attrSetAttribute_GEN3D(shape, list, GK_ATTR_CLASS, GK_ATTR_CODE));
  // The list can go at once, since the shape keeps the encoded bytes and not the list. Later reads
  // decode a new list that the caller frees.
  Free(list);
  // Unlike the buffer from attrEncodeList, these bytes stay with the shape's stamp and are not
  // freed here.
  const uint8_t* stored = stampGetData(shape, GK_ATTR_CLASS, GK_ATTR_CODE, &length);
  EXPECT_EQ(Bytes(stored, stored + length), expectedPayload(all));

  // A copy shares the stamp record, and reads the same list.
  GEN3D* copy = Copy_GEN3D(shape);
  EXPECT_EQ(stampFind(copy, GK_ATTR_CLASS, GK_ATTR_CODE), stampFind(shape, GK_ATTR_CLASS, GK_ATTR_CODE));
  ATTRIBUTE* back = attrGetAttribute_GEN3D(copy, GK_ATTR_CLASS, GK_ATTR_CODE);
  expectSameValues(read(back), all);
  Free(back);

  // A null list takes the stamp off; the copy keeps its reference.
  EXPECT_TRUE(attrSetAttribute_GEN3D(shape, nullptr, GK_ATTR_CLASS, GK_ATTR_CODE));
  EXPECT_EQ(attrGetAttribute_GEN3D(shape, GK_ATTR_CLASS, GK_ATTR_CODE), nullptr);
  EXPECT_NE(stampFind(copy, GK_ATTR_CLASS, GK_ATTR_CODE), nullptr);
  Free_GEN3D(copy);
  Free_GEN3D(shape);
}

TEST_F(Attributes, UnknownOpcodesAndMissingValuesAreRefused) {
  const float v = 1;
  ATTRIBUTE* list = attrAddAttribute(nullptr, 3, 0, &v);
  // The valid opcodes are 0 to 8, so -1 and 9 lie just outside the range.
  for (int32_t opcode : {-1, 9, 1000}) {
    EXPECT_EQ(attrGetOpcodeType(opcode), -1) << opcode;
    EXPECT_EQ(attrGetSizeofType(opcode), 0) << opcode;
    // A refusal hands back the same list, so a caller that assigns the result does not lose what
    // it had.
    EXPECT_EQ(attrAddAttribute(list, opcode, 0, &v), list) << opcode;
  }
  EXPECT_EQ(attrAddAttribute(list, 3, 0, nullptr), list);
  EXPECT_EQ(attrGetCount(list), 1);
  EXPECT_FALSE(attrSetAttribute_GEN3D(nullptr, list, GK_ATTR_CLASS, GK_ATTR_CODE));
  Free(list);
}

TEST_F(Attributes, PayloadsThatDisagreeWithTheirLengthReadAsNoList) {
  // The payload is 4 + 12 + 264 = 280 bytes. The count is at offset 0, the first type at 4, the
  // first opcode at 8 and its value at 12; the raw value comes last.
  const std::vector<Sample> two = {samples()[3], samples()[5]};  // an int, 256 raw bytes
  const Bytes good = expectedPayload(two);
  // Patches the low byte of a field in a copy: 3 at offset 0 claims three attributes where two
  // follow, and 9 at offset 8 replaces opcode 2.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
    return b;
  };
  Bytes longRaw = good;
  longRaw.push_back(0);  // a raw value of 257 bytes
  // Well formed apart from its size: the loop writes as many 9-byte attributes as the count
  // states, so only the limit can refuse it.
  Bytes overCount;
  le(&overCount, GK_ATTR_MAX_COUNT + 1, 4);
  for (int k = 0; k <= GK_ATTR_MAX_COUNT; k++) {
    le(&overCount, 0, 4);
    le(&overCount, 8, 4);
    overCount.push_back(1);
  }
  // The 10-byte case ends two bytes into the first opcode, and {2, 0} ends inside the count
  // itself.
  struct Case {
    const char* what;
    Bytes payload;
  } cases[] = {
      {"short payload", Bytes(good.begin(), good.end() - 1)},
      {"cut in a header", Bytes(good.begin(), good.begin() + 10)},
      {"no count", {2, 0}},
      {"value over 256 bytes", longRaw},
      {"count too high", with(0, {3})},
      {"negative count", with(0, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"count past the limit", overCount},
      {"unknown opcode", with(8, {9})},
  };
  GEN3D* shape = Init_GEN3D(GK_KIND_CAMERA, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(attrDecodeList(c.payload.data(), int32_t(c.payload.size())), nullptr);
    // A shape carrying such a stamp has no list, and keeps the stamp.
    stampInsert(shape, GK_ATTR_CLASS, GK_ATTR_CODE, c.payload.data(), int32_t(c.payload.size()));
    EXPECT_EQ(attrGetAttribute_GEN3D(shape, GK_ATTR_CLASS, GK_ATTR_CODE), nullptr);
    EXPECT_NE(stampFind(shape, GK_ATTR_CLASS, GK_ATTR_CODE), nullptr);
  }
  // The unaltered payload still decodes, so each refusal above comes from its one change.
  ATTRIBUTE* list = attrDecodeList(good.data(), int32_t(good.size()));
  expectSameValues(read(list), two);
  Free(list);
  EXPECT_EQ(attrDecodeList(nullptr, 4), nullptr);
  Free_GEN3D(shape);
}

}  // namespace
