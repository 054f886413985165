// proto_match.cpp -- reading option texts: finding an option and reading
// its value by kind.
//
// An option is looked up by words, not by searching characters: a word
// starts at the start of the text, after a blank or just after a string,
// and a quoted string is one value that is stepped over whole. So a string
// value (a path, a shape's name, a typed text) can never pass for an
// option, and "-shape" is not found in "-shapes". Numbers are read with from_chars: the C locale's digits
// whatever locale is set, no overflow, and a field must end at a blank or
// at the end of the text ("1.5" is not an integer).
#include <charconv>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/proto_text.h"
#include "core/protocol.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A leading "+" is taken, as "%d" and "%f" take it; from_chars does not.
const char* skipPlus(const char* p) { return *p == '+' && p[1] != '-' ? p + 1 : p; }

bool parseInt(const char** cursor, int32_t* out) {
  const char* p = skipPlus(protoSkipBlanks(*cursor));
  const char* end = protoWordEnd(p);
  int32_t v;
  auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc() || r.ptr != end) return false;
  *out = v;
  *cursor = end;
  return true;
}

bool parseFloat(const char** cursor, float* out) {
  const char* p = skipPlus(protoSkipBlanks(*cursor));
  const char* end = protoWordEnd(p);
  float v;
  auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  *out = v;
  *cursor = end;
  return true;
}

template <class T, int N, bool (*parse)(const char**, T*)>
bool readFields(const char* p, void* out) {
  T v[N];
  for (int i = 0; i < N; i++) {
    if (!parse(&p, &v[i])) return false;
  }
  std::memcpy(out, v, sizeof v);
  return true;
}

// The unit readers get the value's first word: "2 -center 0 0 0" gives "2".
template <bool (*toValue)(const char*, float*)>
bool readUnit(const char* p, void* out) {
  p = protoSkipBlanks(p);
  size_t n = size_t(protoWordEnd(p) - p);
  char word[256];  // the unit readers take no longer text
  if (n == 0 || n >= sizeof word) return false;
  std::memcpy(word, p, n);
  word[n] = '\0';
  float v;
  if (!toValue(word, &v) || !std::isfinite(v)) return false;
  *static_cast<float*>(out) = v;
  return true;
}

bool readHandle(const char* p, void* out) {
  return protoParseHandle(&p, static_cast<int32_t*>(out));
}

bool readHandles(const char* p, void* out) {
  return protoParseHandles(&p, static_cast<int32_t**>(out));
}

bool readString(const char* p, void* out) { return protoParseQuoted(&p, static_cast<char**>(out)); }

bool readNothing(const char*, void*) { return true; }

typedef bool (*ValueReader)(const char* value, void* out);

const ValueReader kReaders[PROTO_KIND_COUNT] = {
    readNothing,                              // PROTO_FLAG
    readFields<int32_t, 1, parseInt>,         // PROTO_INT
    readUnit<unitUnitStringToWorld>,          // PROTO_LENGTH
    readFields<float, 3, parseFloat>,         // PROTO_POINT
    readFields<int32_t, 2, parseInt>,         // PROTO_INT2
    readHandle,                               // PROTO_HANDLE
    readHandles,                              // PROTO_HANDLES
    readString,                               // PROTO_STRING
    readFields<float, 1, parseFloat>,         // PROTO_REAL
    readFields<float, 3, parseFloat>,         // PROTO_VECTOR
    readUnit<unitUnitStringToAngle>,          // PROTO_ANGLE
    readNothing,                              // PROTO_WORD
};

// ---- Handles ----------------------------------------------------------------

enum HandleRead { HANDLE_NONE, HANDLE_DEAD, HANDLE_LIVE };

// One "@n" after blanks. HANDLE_NONE: no handle is written there;
// HANDLE_DEAD: one is, but it names no live record (or cannot be a number).
HandleRead readHandleAt(const char* p, int32_t* handle, const char** end) {
  p = protoSkipBlanks(p);
  if (*p != '@') return HANDLE_NONE;
  const char* digits = skipPlus(p + 1);
  if (*digits == '-') digits++;
  if (!isDigit(*digits)) return HANDLE_NONE;
  const char* q = digits;
  while (isDigit(*q)) q++;
  int32_t h = 0;
  auto r = std::from_chars(skipPlus(p + 1), q, h);
  bool number = r.ec == std::errc() && r.ptr == q;
  while (*q == '-' || *q == '@' || isDigit(*q)) q++;
  if (!number || h <= 0 || !gkHandleLookup(h, GK_HANDLE_ANY)) return HANDLE_DEAD;
  *handle = h;
  *end = q;
  return HANDLE_LIVE;
}

// Reads a list at p into handles (when not null); the count, or -1 when the
// list is unreadable. *end is set after the last handle.
long scanHandles(const char* p, int32_t* handles, const char** end) {
  long n = 0;
  int32_t h;
  const char* q;
  HandleRead r = readHandleAt(p, &h, &q);
  if (r == HANDLE_DEAD) return -1;
  if (r == HANDLE_LIVE) {
    do {
      if (handles) handles[n] = h;
      n++;
      p = q;
    } while ((r = readHandleAt(p, &h, &q)) == HANDLE_LIVE);
    if (r == HANDLE_DEAD) return -1;
  } else {
    for (const char* s; *(s = protoSkipBlanks(p)) == '{'; p = q + 1) {
      if (readHandleAt(s + 1, &h, &q) != HANDLE_LIVE || *q != '}') return -1;
      if (handles) handles[n] = h;
      n++;
    }
  }
  *end = p;
  return n;
}

// ---- Quoted strings -----------------------------------------------------------

// The string whose opening pair is at p: its text [*start, *stop) and the
// character after its closing pair, or null when p opens no closed string.
const char* quotedAt(const char* p, const char** start, const char** stop) {
  const char* text = protoQuotePairEnd(p);
  if (!text) return nullptr;
  for (const char* q = std::strchr(text, '\''); q; q = std::strchr(q + 1, '\'')) {
    if (const char* after = protoQuotePairEnd(q)) {
      *start = text;
      *stop = q;
      return after;
    }
  }
  return nullptr;
}

// ---- Finding an option --------------------------------------------------------

// The search goes once along the text, stopping only where the option could
// start (a dash followed by the name's first letter; for a bare word, a
// blank followed by it) and at single quotes; a quote that opens a closed
// string at a word start makes the whole string one value that is stepped
// over. Sixteen bytes are tested at a time where the processor allows,
// since every lookup walks the text from its start and tools look up a
// dozen options in a row.
struct WordSearch {
  const char* text;
  const char* end;        // the text's NUL
  const char* wordStart;  // just after the last string stepped over
  const char* name;
  size_t length;
  char lead;              // '-' for an option, ' ' for a bare word
};

bool startsWord(const WordSearch& w, const char* p) {
  return p == w.text || p == w.wordStart || protoIsBlank(p[-1]);
}

// The first q in [p, end) where q[0] is w.lead and q[1] the name's first
// letter, or q[0] is a single quote; end when there is none. Reads nothing
// beyond end[0], the NUL.
const char* nextStop(const WordSearch& w, const char* p) {
  char first = w.name[0];
#if defined(__SSE2__)
  // Sixteen places at a time: byte i of `next` is byte i + 1 of the text.
  const __m128i lead = _mm_set1_epi8(w.lead), letter = _mm_set1_epi8(first), quote = _mm_set1_epi8('\'');
  for (; w.end - p >= 16; p += 16) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    __m128i hits = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(here, lead), _mm_cmpeq_epi8(next, letter)),
                                _mm_cmpeq_epi8(here, quote));
    if (int bits = _mm_movemask_epi8(hits)) return p + __builtin_ctz(unsigned(bits));
  }
#endif
  for (; p < w.end; p++) {
    if (*p == '\'' || (*p == w.lead && p[1] == first)) return p;
  }
  return w.end;
}

// The character after the name when it is the whole word at word, or null.
const char* nameEndsAt(const WordSearch& w, const char* word) {
  if (size_t(w.end - word) < w.length || std::memcmp(word, w.name, w.length) != 0) return nullptr;
  const char* after = word + w.length;
  return *after == '\0' || protoIsBlank(*after) ? after : nullptr;
}

// The option at a stop q of nextStop that is not a quote, or null.
const char* optionAt(const WordSearch& w, const char* q) {
  if (w.lead == '-' && !startsWord(w, q)) return nullptr;
  return nameEndsAt(w, q + 1);
}

// A bare word at the start of the text or just after a string has no blank
// before it, so nextStop does not see it.
const char* bareWordAt(const WordSearch& w, const char* p) {
  return w.lead == ' ' && p < w.end ? nameEndsAt(w, p) : nullptr;
}

const char* findWord(const char* text, const char* name, bool bare) {
  WordSearch w{text, text + std::strlen(text), text, name, std::strlen(name), bare ? ' ' : '-'};
  if (const char* after = bareWordAt(w, text)) return after;
  for (const char* p = text;;) {
    const char* q = nextStop(w, p);
    if (q == w.end) return nullptr;
    if (*q != '\'') {
      if (const char* after = optionAt(w, q)) return after;
      p = q + 1;
      continue;
    }
    const char* start;
    const char* stop;
    const char* after = startsWord(w, q) ? quotedAt(q, &start, &stop) : nullptr;
    if (!after) {
      p = q + 1;
      continue;
    }
    p = w.wordStart = after;
    if (const char* found = bareWordAt(w, p)) return found;
  }
}

}  // namespace

bool protoMatch(const char* text, const char* name, int kind, void* out) {
  if (!text || !*text || kind < 0 || kind >= PROTO_KIND_COUNT) return false;
  const char* value = text;
  if (name) {
    if (!protoIsPlainName(name)) return false;
    value = findWord(text, name, kind == PROTO_WORD);
    if (!value) return false;
  }
  if (kind == PROTO_FLAG || kind == PROTO_WORD) return true;
  return out && kReaders[kind](value, out);
}

bool protoMatchOption(const char* text, const char* name) {
  return protoMatch(text, name, PROTO_FLAG, nullptr);
}

bool protoMatchString(const char* text, const char* word) {
  return protoMatch(text, word, PROTO_WORD, nullptr);
}

bool protoParseHandle(const char** cursor, int32_t* out) {
  int32_t h;
  const char* end;
  if (!cursor || !*cursor || !out || readHandleAt(*cursor, &h, &end) != HANDLE_LIVE) return false;
  *out = h;
  *cursor = end;
  return true;
}

bool protoParseHandles(const char** cursor, int32_t** out) {
  const char* end;
  if (!cursor || !*cursor || !out) return false;
  long n = scanHandles(*cursor, nullptr, &end);
  if (n <= 0) return false;
  auto* handles = static_cast<int32_t*>(Alloc(size_t(n) + 1, sizeof(int32_t)));
  scanHandles(*cursor, handles, &end);
  *out = handles;
  *cursor = end;
  return true;
}

bool protoParseQuoted(const char** cursor, char** out) {
  if (!cursor || !*cursor || !out) return false;
  const char* start;
  const char* stop;
  const char* after = quotedAt(protoSkipBlanks(*cursor), &start, &stop);
  if (!after) return false;
  size_t n = size_t(stop - start);
  auto* copy = static_cast<char*>(Alloc(n + 1, 1));
  std::memcpy(copy, start, n);
  *out = copy;
  *cursor = after;
  return true;
}
