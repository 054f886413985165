// The attribute payload (platform/geomkern/gk_attr): the bytes of a shape's
// 'attr' 'tutu' stamp, as a scene file carries them.
//
// Input: the payload.
// Promises checked: the reader takes exactly the payloads its header
// describes (a count of 1 to 4096, then each attribute's type, a known
// opcode and a value of that opcode's size, nothing after) and reads every
// other one as no list, keeping nothing; an accepted list holds each
// attribute as the payload gives it (values in host order, the rest of the
// value buffer zero), walks in order and stops where its callback says, and
// re-encodes to the same bytes, whether read from the bytes or from a
// shape's stamp; the same attributes added one by one encode alike; a list
// stored on a shape is the stamp's bytes, and a null list takes the stamp
// off; nothing is left allocated.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "geomkern/gk_attr.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"

namespace {

// Value sizes by opcode, from the kernel's table as its header gives the
// classes: points of three float32, raw bytes of 256, scalars.
constexpr int32_t kSizes[] = {12, 12, 4, 4, 256, 12, 2, 8, 1};
constexpr int32_t kOpcodes = int32_t(sizeof kSizes / sizeof kSizes[0]);

uint64_t le(const uint8_t* p, int32_t size) {
  uint64_t v = 0;
  for (int32_t i = size; i-- > 0;) v = v << 8 | p[i];
  return v;
}

// One attribute as the payload gives it, its value in host order.
struct Expected {
  int32_t type, opcode;
  std::vector<uint8_t> value;
};

void hostValue(int32_t opcode, const uint8_t* in, std::vector<uint8_t>* out) {
  const int32_t size = kSizes[opcode];
  out->assign(size_t(size), 0);
  if (opcode == 4) {
    std::memcpy(out->data(), in, size_t(size));
  } else if (size == 12) {
    for (int k = 0; k < 3; ++k) {
      const uint32_t w = uint32_t(le(in + 4 * k, 4));
      std::memcpy(out->data() + 4 * k, &w, 4);
    }
  } else {
    const uint64_t w = le(in, size);
    if (size == 1) (*out)[0] = uint8_t(w);
    if (size == 2) {
      const uint16_t v = uint16_t(w);
      std::memcpy(out->data(), &v, 2);
    }
    if (size == 4) {
      const uint32_t v = uint32_t(w);
      std::memcpy(out->data(), &v, 4);
    }
    if (size == 8) std::memcpy(out->data(), &w, 8);
  }
}

// The list the header says the payload holds; false for no list.
bool listByHeader(const uint8_t* p, size_t n, std::vector<Expected>* out) {
  if (n < 4) return false;
  const int64_t count = int32_t(uint32_t(le(p, 4)));
  if (count < 1 || count > GK_ATTR_MAX_COUNT) return false;
  size_t at = 4;
  for (int64_t i = 0; i < count; ++i) {
    if (n - at < 8) return false;
    const int32_t opcode = int32_t(uint32_t(le(p + at + 4, 4)));
    if (opcode < 0 || opcode >= kOpcodes || n - at - 8 < size_t(kSizes[opcode])) return false;
    Expected e{int32_t(uint32_t(le(p + at, 4))), opcode, {}};
    hostValue(opcode, p + at + 8, &e.value);
    out->push_back(std::move(e));
    at += 8 + size_t(kSizes[opcode]);
  }
  return at == n;
}

void checkEncodes(const ATTRIBUTE* list, const uint8_t* p, size_t n, const char* what) {
  int32_t length = -1;
  uint8_t* bytes = attrEncodeList(list, &length);
  FUZZ_CHECK(bytes && size_t(length) == n && std::memcmp(bytes, p, n) == 0,
             std::string(what) +
                 " re-encodes to other bytes: " + fuzzHex(bytes, size_t(length > 0 ? length : 0)));
  Free(bytes);
}

struct Walk {
  const std::vector<Expected>* want;
  size_t at, stopAt;
  bool wrong;
};

bool visit(void* data, int32_t type, int32_t opcode, const void* value) {
  auto* w = static_cast<Walk*>(data);
  if (w->at >= w->want->size()) {
    w->wrong = true;
    return true;
  }
  const Expected& e = (*w->want)[w->at];
  if (type != e.type || opcode != e.opcode || std::memcmp(value, e.value.data(), e.value.size()))
    w->wrong = true;
  return ++w->at == w->stopAt;
}

void checkList(const ATTRIBUTE* list, const std::vector<Expected>& want, const char* what) {
  FUZZ_CHECK(attrGetCount(list) == int32_t(want.size()), std::string(what) + ": the count");
  for (size_t i = 0; i < want.size(); ++i) {
    const ATTRIBUTE& a = list[i];
    const size_t size = want[i].value.size();
    FUZZ_CHECK(a.type == want[i].type && a.opcode == want[i].opcode &&
                   std::memcmp(a.value, want[i].value.data(), size) == 0,
               std::string(what) + ": attribute " + std::to_string(i));
    for (size_t k = size; k < sizeof a.value; ++k)
      FUZZ_CHECK(a.value[k] == 0, std::string(what) + ": a value's rest is not zero");
    FUZZ_CHECK(
        attrGetSizeofType(a.opcode) == int32_t(size) && attrGetOpcodeType(a.opcode) == a.opcode,
        "the opcode table");
  }
  // A walk to the end, and one that its callback stops half way.
  for (size_t stop : {want.size() + 1, want.size() / 2 + 1}) {
    Walk w{&want, 0, stop, false};
    const bool stopped = attrTraversalChunk(list, visit, &w);
    const bool stops = stop <= want.size();
    FUZZ_CHECK(!w.wrong && stopped == stops && w.at == (stops ? stop : want.size()),
               std::string(what) + ": the walk");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-attr");
  if (fuzzSeedFolder()) {
    // Two small lists written by the kernel, one of every opcode.
    const POINT3D p{1.5f, -2, 1e30f};
    const int32_t i = -7;
    const double d = 0.1;
    uint8_t raw[256];
    for (int k = 0; k < 256; ++k) raw[k] = uint8_t(k * 37);
    ATTRIBUTE* small = attrAddAttribute(nullptr, 2, 100, &i);
    small = attrAddAttribute(small, 5, 0, &p);
    const void* values[kOpcodes] = {&p, &p, &i, &i, raw, &p, &i, &d, &i};
    ATTRIBUTE* every = nullptr;
    for (int32_t op = 0; op < kOpcodes; ++op)
      every = attrAddAttribute(every, op, op * 3 - 4, values[op]);
    for (auto [name, list] : {std::pair{"two", small}, std::pair{"every_opcode", every}}) {
      int32_t length = 0;
      uint8_t* bytes = attrEncodeList(list, &length);
      fuzzWriteSeed(name, std::string(reinterpret_cast<char*>(bytes), size_t(length)));
      Free(bytes);
      Free(list);
    }
    fuzzSeedsDone();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > size_t(INT32_MAX)) return 0;
  const int32_t length = int32_t(size);
  KernelCounts counts;
  const int32_t stamps = gkStampLiveCount();
  std::vector<Expected> want;
  const bool valid = listByHeader(data, size, &want);

  ATTRIBUTE* list = attrDecodeList(data, length);
  FUZZ_CHECK(bool(list) == valid, std::string("the payload was ") + (list ? "read" : "refused"));
  if (!list) {
    counts.check("a refused payload");
  } else {
    checkList(list, want, "the payload's list");
    checkEncodes(list, data, size, "the payload's list");
    // The writer's own lists read back: the same attributes added one by one.
    ATTRIBUTE* built = nullptr;
    for (const Expected& e : want)
      built = attrAddAttribute(built, e.opcode, e.type, e.value.data());
    checkEncodes(built, data, size, "the list added one by one");
    Free(built);
  }

  // The same payload as a shape's stamp.
  GEN3D* shape = Init_GEN3D(GK_KIND_CAMERA, nullptr);
  FUZZ_CHECK(stampInsert(shape, GK_ATTR_CLASS, GK_ATTR_CODE, data, length), "the stamp");
  ATTRIBUTE* fromShape = attrGetAttribute_GEN3D(shape, GK_ATTR_CLASS, GK_ATTR_CODE);
  FUZZ_CHECK(bool(fromShape) == valid, "the shape's stamp read otherwise than its bytes");
  if (fromShape) {
    checkList(fromShape, want, "the stamp's list");
    FUZZ_CHECK(attrSetAttribute_GEN3D(shape, fromShape, GK_ATTR_CLASS, GK_ATTR_CODE),
               "storing a list");
    int32_t stored = -1;
    const uint8_t* bytes = stampGetData(shape, GK_ATTR_CLASS, GK_ATTR_CODE, &stored);
    FUZZ_CHECK(bytes && size_t(stored) == size && std::memcmp(bytes, data, size) == 0,
               "a stored list is not its payload");
    Free(fromShape);
  }
  FUZZ_CHECK(attrSetAttribute_GEN3D(shape, nullptr, GK_ATTR_CLASS, GK_ATTR_CODE) &&
                 !stampGetData(shape, GK_ATTR_CLASS, GK_ATTR_CODE),
             "a null list leaves the stamp");
  Free_GEN3D(shape);
  Free(list);
  FUZZ_CHECK(gkStampLiveCount() == stamps, "stamps left alive");
  counts.check("attributes");
  return 0;
}
