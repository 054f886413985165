// proto_write.cpp -- composing option texts: the writers of every value kind,
// the running context's result and command texts, message copies and the
// MESG word table. The readers are in proto_match.cpp.
//
// A text is a NUL-terminated kernel block whose block size is its capacity,
// so appends grow it geometrically instead of once per option. Every append
// remembers the length it started from and cuts the text back to it when
// any part fails, so callers never see half an option.
#include "core/protocol.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "core/ctxtmgr.h"
#include "core/proto_text.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"

namespace {

// ---- The text being appended to ------------------------------------------

struct TextOut {
  char** text;
  size_t length;     // bytes before the NUL
  size_t capacity;   // the block's size; 0 while *text is null
  size_t startLength;
  bool created;      // *text was null when the append began
};

constexpr size_t kFirstCapacity = 64;

// Takes hold of *text; false when it is not a terminated kernel block.
bool outBegin(TextOut* out, char** text) {
  out->text = text;
  out->created = *text == nullptr;
  out->length = 0;
  out->capacity = 0;
  if (*text) {
    out->capacity = garbyBlockSize(*text);
    out->length = strnlen(*text, out->capacity);
    if (out->capacity == 0 || out->length == out->capacity) return false;
  }
  out->startLength = out->length;
  return true;
}

// Grows the block for `more` bytes and the NUL, within PROTO_TEXT_MAX.
bool outGrow(TextOut* out, size_t more) {
  if (more >= PROTO_TEXT_MAX - out->length) return false;
  size_t need = out->length + more + 1;
  if (need <= out->capacity) return true;
  size_t grown = out->capacity < kFirstCapacity ? kFirstCapacity : out->capacity * 2;
  if (grown < need) grown = need;
  if (grown > PROTO_TEXT_MAX) grown = PROTO_TEXT_MAX;
  char* text = static_cast<char*>(*out->text ? Realloc(*out->text, grown, 1) : Alloc(grown, 1));
  if (!text) return false;
  *out->text = text;
  out->capacity = grown;
  return true;
}

// Where `more` bytes can be written now (the NUL fits after them), or null.
inline char* outRoom(TextOut* out, size_t more) {
  if (more >= out->capacity - out->length && !outGrow(out, more)) return nullptr;
  return *out->text + out->length;
}

// Keeps n bytes written at outRoom.
inline void outKeep(TextOut* out, size_t n) {
  out->length += n;
  (*out->text)[out->length] = '\0';
}

inline bool outPut(TextOut* out, const char* s, size_t n) {
  char* room = outRoom(out, n);
  if (!room) return false;
  std::memcpy(room, s, n);
  outKeep(out, n);
  return true;
}

inline bool outChar(TextOut* out, char c) { return outPut(out, &c, 1); }

bool outPuts(TextOut* out, const char* s) { return outPut(out, s, std::strlen(s)); }

// Puts the text back as it was before the append began.
void outRollback(TextOut* out) {
  if (!*out->text) return;
  if (out->created) {
    Free(*out->text);
    *out->text = nullptr;
    return;
  }
  std::memset(*out->text + out->startLength, 0, out->length - out->startLength);
  out->length = out->startLength;
}

// ---- Values --------------------------------------------------------------

// Numbers are formatted with to_chars, straight into the text: the same
// digits as "%d" and "%f" in the C locale, whatever locale the program or
// Tcl has set. 64 bytes hold any int32 and any finite float with six
// decimals.
constexpr size_t kNumberRoom = 64;

bool putInt(TextOut* out, int32_t v) {
  char* room = outRoom(out, kNumberRoom);
  if (!room) return false;
  auto r = std::to_chars(room, room + kNumberRoom, v);
  if (r.ec != std::errc()) return false;
  outKeep(out, size_t(r.ptr - room));
  return true;
}

// "%f" of a float below 2^40 in magnitude, with integers: the float is
// m * 2^e exactly, so its value in millionths is m * 10^6 shifted by e,
// rounded half to even as printf rounds. Exact, and several times faster
// than the general formatter for the short values texts carry. Null when
// the value is too large for this path.
char* fixedSmall(char* p, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  int biased = int((bits >> 23) & 0xFF);
  uint64_t m = bits & 0x7FFFFF;
  int e = biased == 0 ? -149 : biased - 150;
  if (biased != 0) m |= 0x800000;
  if (e > 16) return nullptr;
  uint64_t n = m * 1000000u;  // below 2^44
  uint64_t millionths;
  if (e >= 0) {
    millionths = n << e;
  } else if (-e > 44) {
    millionths = 0;  // below half a millionth
  } else {
    int shift = -e;
    uint64_t rest = n & ((uint64_t(1) << shift) - 1), half = uint64_t(1) << (shift - 1);
    millionths = n >> shift;
    if (rest > half || (rest == half && (millionths & 1))) millionths++;
  }
  if (bits >> 31) *p++ = '-';
  p = std::to_chars(p, p + 24, millionths / 1000000).ptr;
  *p++ = '.';
  uint32_t fraction = uint32_t(millionths % 1000000);
  for (int i = 5; i >= 0; i--, fraction /= 10) p[i] = char('0' + fraction % 10);
  return p + 6;
}

bool putFloat(TextOut* out, float v) {
  if (!std::isfinite(v)) return false;  // "nan" and "inf" do not read back
  char* room = outRoom(out, kNumberRoom);
  if (!room) return false;
  char* end = fixedSmall(room, v);
  if (!end) {
    auto r = std::to_chars(room, room + kNumberRoom, double(v), std::chars_format::fixed, 6);
    if (r.ec != std::errc()) return false;
    end = r.ptr;
  }
  outKeep(out, size_t(end - room));
  return true;
}

bool putHandle(TextOut* out, int32_t h) {
  return h > 0 && outChar(out, '@') && putInt(out, h);
}

bool writeNothing(TextOut*, const void*) { return true; }

bool writeInt(TextOut* out, const void* v) {
  return v && putInt(out, *static_cast<const int32_t*>(v));
}

bool writeInt2(TextOut* out, const void* v) {
  const auto* i = static_cast<const int32_t*>(v);
  return v && putInt(out, i[0]) && outChar(out, ' ') && putInt(out, i[1]);
}

bool writeReal(TextOut* out, const void* v) {
  return v && putFloat(out, *static_cast<const float*>(v));
}

bool writePoint(TextOut* out, const void* v) {
  const auto* f = static_cast<const float*>(v);
  return v && putFloat(out, f[0]) && outChar(out, ' ') && putFloat(out, f[1]) && outChar(out, ' ') &&
         putFloat(out, f[2]);
}

// Lengths and angles are written in the user's unit by the kernel; a text
// its own reader would refuse (not finite, too large in that unit) is
// refused here rather than written.
template <const char* (*toText)(double), bool (*toValue)(const char*, float*)>
bool writeUnit(TextOut* out, const void* v) {
  if (!v) return false;
  const char* text = toText(*static_cast<const float*>(v));
  float back;
  return text && toValue(text, &back) && outPuts(out, text);
}

bool writeHandle(TextOut* out, const void* v) {
  intptr_t h = reinterpret_cast<intptr_t>(v);
  return h > 0 && h <= INT32_MAX && putHandle(out, int32_t(h));
}

bool writeHandles(TextOut* out, const void* v) {
  const auto* h = static_cast<const int32_t*>(v);
  for (size_t i = 0; h && h[i]; i++) {
    if ((i > 0 && !outChar(out, ' ')) || !outChar(out, '{') || !putHandle(out, h[i]) || !outChar(out, '}'))
      return false;
  }
  return true;
}

// A string reads back the same unless one of its quotes, with the blanks
// after it, meets another quote or the closing pair: the reader would end
// the string there.
bool quotedReadsBack(const char* s) {
  for (const char* p = std::strchr(s, '\''); p; p = std::strchr(p + 1, '\'')) {
    const char* q = protoSkipBlanks(p + 1);
    if (*q == '\0' || *q == '\'') return false;
  }
  return true;
}

bool writeString(TextOut* out, const void* v) {
  const auto* s = static_cast<const char*>(v);
  return s && quotedReadsBack(s) && outPut(out, "''", 2) && outPuts(out, s) &&
         outPut(out, "''", 2);
}

typedef bool (*ValueWriter)(TextOut* out, const void* value);

const ValueWriter kWriters[PROTO_KIND_COUNT] = {
    writeNothing,  // PROTO_FLAG
    writeInt,      // PROTO_INT
    writeUnit<unitWorldToUnitString, unitUnitStringToWorld>,  // PROTO_LENGTH
    writePoint,    // PROTO_POINT
    writeInt2,     // PROTO_INT2
    writeHandle,   // PROTO_HANDLE
    writeHandles,  // PROTO_HANDLES
    writeString,   // PROTO_STRING
    writeReal,     // PROTO_REAL
    writePoint,    // PROTO_VECTOR
    writeUnit<unitAngleToUnitString, unitUnitStringToAngle>,  // PROTO_ANGLE
    writeNothing,  // PROTO_WORD
};

// " -name " (or " " unnamed) and the value.
bool putOption(TextOut* out, const char* name, int kind, const void* value) {
  if (kind < 0 || kind >= PROTO_KIND_COUNT) return false;
  if (name) {
    if (!protoIsPlainName(name) || !outPut(out, " -", 2) || !outPuts(out, name)) return false;
  }
  return outChar(out, ' ') && kWriters[kind](out, value);
}

// Appends the triples of ap after the first one, up to a null name.
bool putTriples(TextOut* out, va_list ap) {
  for (;;) {
    const char* name = va_arg(ap, const char*);
    if (!name) return true;
    int kind = va_arg(ap, int);
    const void* value = va_arg(ap, const void*);
    if (!putOption(out, name, kind, value)) return false;
  }
}

ToolContext* runningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

// The old text goes only once its copy is made: a text too long to copy
// leaves the field as it was.
bool setField(char** field, const char* text) {
  char* copy = nullptr;
  if (text && *text) {
    TextOut out;
    outBegin(&out, &copy);
    if (!outPuts(&out, text)) {
      outRollback(&out);
      return false;
    }
  }
  Free(*field);
  *field = copy;
  return true;
}

}  // namespace

bool protoAppendValue(char** text, const char* name, int kind, const void* value) {
  TextOut out;
  if (!text || !outBegin(&out, text)) return false;
  if (putOption(&out, name, kind, value)) return true;
  outRollback(&out);
  return false;
}

bool protoAppendString(char** text, const char* name, int kind, const void* value) {
  return protoAppendValue(text, name, kind, value);
}

bool protoAppendVarString(char** text, ...) {
  TextOut out;
  if (!text || !outBegin(&out, text)) return false;
  va_list ap;
  va_start(ap, text);
  bool ok = putTriples(&out, ap);
  va_end(ap);
  if (!ok) outRollback(&out);
  return ok;
}

bool protoAppendVarCmd(const char* name, int kind, const void* value, ...) {
  ToolContext* ctx = runningContext();
  TextOut out;
  if (!ctx || !outBegin(&out, &ctx->commandText)) return false;
  va_list ap;
  va_start(ap, value);
  bool ok = putOption(&out, name, kind, value) && putTriples(&out, ap);
  va_end(ap);
  if (!ok) outRollback(&out);
  return ok;
}

bool protoAppendResult(const char* name, int kind, const void* value) {
  ToolContext* ctx = runningContext();
  return ctx && protoAppendValue(&ctx->resultText, name, kind, value);
}

bool protoAppendCmd(const char* name, int kind, const void* value) {
  ToolContext* ctx = runningContext();
  return ctx && protoAppendValue(&ctx->commandText, name, kind, value);
}

bool protoSetResult(const char* text) {
  ToolContext* ctx = runningContext();
  return ctx && setField(&ctx->resultText, text);
}

bool protoSetCmd(const char* text) {
  ToolContext* ctx = runningContext();
  return ctx && setField(&ctx->commandText, text);
}

char* protoFormatHandles(const int32_t* handles) {
  char* text = nullptr;
  TextOut out;
  outBegin(&out, &text);
  if (!outRoom(&out, 0) || !writeHandles(&out, handles)) {
    outRollback(&out);
    return nullptr;
  }
  return text;
}

// ---- Messages --------------------------------------------------------------

const char* protoGetResult(const ToolMessage* message) {
  return message ? protoMessageText(message) : "";
}

ToolMessage* protoCopyMessage(const ToolMessage* message) {
  if (!message) return nullptr;
  size_t block = garbyBlockSize(message);
  if (block <= sizeof(ToolMessage)) return nullptr;
  size_t room = block - sizeof(ToolMessage);
  size_t length = strnlen(protoMessageText(message), room);
  if (length == room) return nullptr;  // no NUL inside the block
  size_t bytes = sizeof(ToolMessage) + length + 1;
  auto* copy = static_cast<ToolMessage*>(AllocSafe(bytes, 1));
  std::memcpy(copy, message, bytes);
  return copy;
}

// ---- MESG words -------------------------------------------------------------

int ctxtGetMesgCode(const char* text) {
  static const char* const kWords[] = {"cancel", "validate", "plus", "minus",
                                       "edit",   "basculate", "redo", "help"};
  if (!text) return 0;
  for (int i = 0; i < int(sizeof kWords / sizeof kWords[0]); i++) {
    if (std::strcmp(text, kWords[i]) == 0) return i + 1;
  }
  return 0;
}
