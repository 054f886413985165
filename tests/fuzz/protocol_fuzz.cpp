// Option texts (core/proto_*): protoMatch finding an option and reading its
// value, and the writers that must read back.
//
// Input: a byte choosing the value kind, a byte choosing the length and
// angle units, the option's name up to a NUL (empty: no name), then the
// text. A few handles are live for the whole run.
// Promises checked: an option is found exactly where a word of the text is
// "-name" (the bare word for PROTO_WORD), never inside a quoted string, the
// first one winning, and its value is read as it would be at the start of a
// text; a refused read leaves out as it was; a value read is written back by
// the writer (a refusal leaving the text as it was) and reads back the same
// within the text's decimals.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/protocol.h"
#include "fuzz_common.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"

namespace {

int gRecords[4];
int16_t gLength, gSecond, gAngle;
constexpr double kPi = 3.14159265358979323846;
const double kLength[] = {1.0, 25.4, 304.8, 1.0, 10.0, 100.0, 25.4 / 72.0, 1.0};
const double kAngle[] = {kPi / 180.0, 1.0, kPi / 200.0, 1.0};

// ---- The words of a text, as the header describes them --------------------------

// A pair of single quotes at i, blanks allowed between them: the index after
// it, or npos.
size_t pairEnd(const std::string& t, size_t i) {
  if (i >= t.size() || t[i] != '\'') return std::string::npos;
  size_t j = i + 1;
  while (j < t.size() && t[j] == ' ') ++j;
  return j < t.size() && t[j] == '\'' ? j + 1 : std::string::npos;
}

// A closed string opening at i: the index after its closing pair, or npos.
size_t stringEnd(const std::string& t, size_t i) {
  const size_t body = pairEnd(t, i);
  if (body == std::string::npos) return body;
  for (size_t q = t.find('\'', body); q != std::string::npos; q = t.find('\'', q + 1))
    if (size_t after = pairEnd(t, q); after != std::string::npos) return after;
  return std::string::npos;
}

// Where the value of the first word equal to word starts, or npos.
size_t findWord(const std::string& t, const std::string& word) {
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    if (size_t after = stringEnd(t, i); after != std::string::npos) {
      i = after;  // a string is one value; a word may start right after it
      continue;
    }
    size_t end = t.find(' ', i);
    if (end == std::string::npos) end = t.size();
    if (t.compare(i, end - i, word) == 0) return end;
    i = end;
  }
  return std::string::npos;
}

// ---- Values ----------------------------------------------------------------------

struct Value {
  int kind;
  unsigned char bytes[16];
  int32_t* handles = nullptr;
  char* text = nullptr;
};

void release(Value& v) {
  Free(v.handles);
  Free(v.text);
  v.handles = nullptr;
  v.text = nullptr;
}

// Reads a value of kind from text; false when protoMatch refuses, and then
// out must be as it was.
bool readValue(const char* text, const char* name, int kind, Value* v) {
  unsigned char out[64];
  std::memset(out, 0xA5, sizeof out);
  const bool ok = protoMatch(text, name, kind, out);
  if (!ok) {
    unsigned char s[64];
    std::memset(s, 0xA5, sizeof s);
    FUZZ_CHECK(std::memcmp(out, s, sizeof s) == 0, "a refused read wrote out");
    return false;
  }
  v->kind = kind;
  std::memcpy(v->bytes, out, sizeof v->bytes);
  if (kind == PROTO_HANDLES) std::memcpy(&v->handles, out, sizeof v->handles);
  if (kind == PROTO_STRING) std::memcpy(&v->text, out, sizeof v->text);
  return true;
}

float floatAt(const Value& v, int i) {
  float f;
  std::memcpy(&f, v.bytes + 4 * i, 4);
  return f;
}
int32_t intAt(const Value& v, int i) {
  int32_t n;
  std::memcpy(&n, v.bytes + 4 * i, 4);
  return n;
}

bool sameValue(const Value& a, const Value& b, double perUnit) {
  switch (a.kind) {
    case PROTO_FLAG:
    case PROTO_WORD:
      return true;
    case PROTO_INT:
    case PROTO_HANDLE:
      return intAt(a, 0) == intAt(b, 0);
    case PROTO_INT2:
      return intAt(a, 0) == intAt(b, 0) && intAt(a, 1) == intAt(b, 1);
    case PROTO_HANDLES: {
      size_t i = 0;
      for (; a.handles[i] && b.handles[i]; ++i)
        if (a.handles[i] != b.handles[i]) return false;
      return !a.handles[i] && !b.handles[i];
    }
    case PROTO_STRING:
      return std::strcmp(a.text, b.text) == 0;
    case PROTO_LENGTH:
    case PROTO_ANGLE: {
      const double x = floatAt(a, 0), y = floatAt(b, 0);
      return std::fabs(x - y) <= 0.5e-4 * perUnit * 1.000001 + std::fabs(x) * 2.4e-7;
    }
    default: {  // three floats or one, written with six decimals
      const int n = a.kind == PROTO_REAL ? 1 : 3;
      for (int i = 0; i < n; ++i) {
        const double x = floatAt(a, i), y = floatAt(b, i);
        if (std::fabs(x - y) > 0.5e-6 * 1.000001 + std::fabs(x) * 1.2e-7) return false;
      }
      return true;
    }
  }
}

// The writer's argument for a value.
const void* argumentOf(const Value& v) {
  if (v.kind == PROTO_HANDLE) return protoHandleValue(intAt(v, 0));
  if (v.kind == PROTO_HANDLES) return v.handles;
  if (v.kind == PROTO_STRING) return v.text;
  return v.bytes;
}

// A kernel block holding text.
char* blockOf(const std::string& text) {
  char* t = static_cast<char*>(Alloc(text.size() + 1, 1));
  std::memcpy(t, text.c_str(), text.size() + 1);
  return t;
}

void checkWriteBack(const Value& v, double perUnit, const std::string& text) {
  // Appended to the text itself, the option reads back from its end.
  char* t = blockOf(text);
  const bool wrote = protoAppendValue(&t, "written", v.kind, argumentOf(v));
  FUZZ_CHECK(wrote, "a value read is refused by the writer (kind " + std::to_string(v.kind) + ")");
  const std::string all(t);
  FUZZ_CHECK(all.compare(0, text.size(), text) == 0, "the writer changed what was there");
  Value back{};
  const std::string written = all.substr(text.size());
  FUZZ_CHECK(readValue(written.c_str(), "written", v.kind, &back),
             "\"" + written + "\" does not read back");
  FUZZ_CHECK(sameValue(v, back, perUnit), "\"" + written + "\" reads back otherwise");
  release(back);
  Free(t);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int& r : gRecords) gkHandleNew(&r, GK_HANDLE_SHAPE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int kind = data[0] % PROTO_KIND_COUNT;
  const int lengthIndex = data[1] & 7, angleIndex = (data[1] >> 3) & 3;
  const int16_t lengthCodes[] = {0, 1, 2, 3, 4, 5, 6, -1}, angleCodes[] = {0, 1, 2, 9};
  gLength = lengthCodes[lengthIndex];
  gSecond = 0;
  gAngle = angleCodes[angleIndex];
  unitBindState(&gLength, &gSecond, &gAngle);
  const double perUnit = kind == PROTO_ANGLE ? kAngle[angleIndex] : kLength[lengthIndex];
  const char* rest = reinterpret_cast<const char*>(data + 2);
  const size_t nameLength = strnlen(rest, size - 2);
  const std::string name(rest, nameLength);
  const size_t textAt = 2 + nameLength + (2 + nameLength < size ? 1 : 0);
  std::string text(reinterpret_cast<const char*>(data + textAt), size - textAt);
  text.resize(strnlen(text.c_str(), text.size()));
  const char* nameArg = name.empty() ? nullptr : name.c_str();
  KernelCounts counts;

  Value v{};
  const bool found = readValue(text.c_str(), nameArg, kind, &v);
  if (nameArg && !text.empty()) {
    bool plain = true;
    for (unsigned char c : name) plain = plain && c > 32 && c != '\'';
    const size_t at = plain ? findWord(text, (kind == PROTO_WORD ? "" : "-") + name)
                            : std::string::npos;
    if (kind == PROTO_FLAG || kind == PROTO_WORD) {
      FUZZ_CHECK(found == (at != std::string::npos),
                 std::string(found ? "found" : "did not find") + " \"" + name + "\" in \"" + text + "\"");
    } else if (at == std::string::npos) {
      FUZZ_CHECK(!found, "a value of \"" + name + "\" where no such option is: \"" + text + "\"");
    } else {
      // The value reads as it would at the start of a text.
      Value alone{};
      const std::string tail = text.substr(at);
      const bool there = readValue(tail.c_str(), nullptr, kind, &alone);
      FUZZ_CHECK(there == found, "the option's value read otherwise than alone: \"" + text + "\"");
      if (there) {
        const bool pointers = kind == PROTO_HANDLES || kind == PROTO_STRING;
        FUZZ_CHECK(pointers ? sameValue(v, alone, 0) : std::memcmp(v.bytes, alone.bytes, 16) == 0,
                   "the value differs from the one read alone: \"" + text + "\"");
      }
      release(alone);
    }
  }
  if (found && kind != PROTO_WORD) checkWriteBack(v, perUnit, text);  // a bare word is not written
  release(v);

  // A writer that refuses leaves the text as it was: the name of the input
  // need not be a plain word, and the text's own bytes as a value need not
  // be writable.
  char* t = blockOf(text);
  const std::string before(t);
  int32_t numbers[2] = {};
  float reals[3] = {};
  std::memcpy(numbers, data, size >= 8 ? 8 : 0);
  std::memcpy(reals, data, size >= 12 ? 12 : 0);
  const void* values[PROTO_KIND_COUNT] = {nullptr, numbers, reals, reals, numbers,
                                          protoHandleValue(numbers[0]), nullptr, text.c_str(),
                                          reals, reals, reals, nullptr};
  for (int k = 0; k < PROTO_KIND_COUNT; ++k) {
    const std::string was(t);
    if (!protoAppendValue(&t, nameArg, k, values[k]))
      FUZZ_CHECK(std::string(t) == was, "a refused write changed the text");
  }
  FUZZ_CHECK(std::string(t).compare(0, before.size(), before) == 0, "writes changed the text's start");
  Free(t);
  counts.check("protocol");
  unitBindState(nullptr, nullptr, nullptr);
  return 0;
}
