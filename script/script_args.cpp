// script_args.cpp -- keywords, number lists, and the names of keys and
// modifiers.
#include "script/script_args.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// One row of the key table: scriptGetKey searches it by name and scriptKeyName by code, both
// taking the first hit. Keep names and codes unique, or a code would be written back under a name
// other than the one it was read from.
struct KeyName {
  const char* name;
  int code;
};

// The named keys, in the order a name is looked up.
constexpr KeyName kKeys[] = {
    {"KPAD0", 260}, {"KPAD1", 261}, {"KPAD2", 262},  {"KPAD3", 263}, {"KPAD4", 264},
    {"KPAD5", 265}, {"KPAD6", 266}, {"KPAD7", 267},  {"KPAD8", 268}, {"KPAD9", 269},
    {"clear", 271}, {"escape", 27}, {"return", 13},  {"enter", 272}, {"backspace", 8},
    {"tab", 9},     {"left", 133},  {"right", 132},  {"up", 130},    {"down", 131},
    {"del", 273},   {"help", 274},  {"home", 275},   {"end", 276},   {"pgup", 277},
    {"pgdn", 278},  {"space", 32},  {"F1", 140},     {"F2", 141},    {"F3", 142},
    {"F4", 143},    {"F5", 144},    {"F6", 145},     {"F7", 146},    {"F8", 147},
    {"F9", 148},    {"F10", 149},   {"F11", 279},    {"F12", 280},   {"F13", 281},
    {"F14", 282},   {"F15", 283},
};

// The view-move words, by direction number.
const char* const kMoveWords[] = {
    "dontmove",  "west",      "east",      "north",      "south",     "sidewest",  "sideeast",
    "sidenorth", "sidesouth", "sideup",    "zoomin",     "zoomout",   "movewest",  "moveeast",
    "movesouth", "movenorth", "shiftwest", "shifteast",  "shiftsouth", "shiftnorth", nullptr,
};

// Reads every element of a list as a float into out (at most count of them);
// true when all read and there were exactly count.
bool readFloats(Tcl_Interp* interp, const char* text, float* out, int count) {
  // Values go straight into out as they are read, so a failure can leave it half filled: "1 x 3"
  // with count 3 stores 1 and 3, leaves out[1] alone and returns false.
  int n = 0;
  const char** items = nullptr;
  if (!text || Tcl_SplitList(interp, text, &n, &items) != TCL_OK) return false;
  bool ok = n == count;
  for (int i = 0; i < n; ++i) {
    float f = 0;
    // A bad element only clears ok and the loop goes on. The i < count test keeps a list that is
    // too long from writing past the caller's array.
    if (scriptGetFloat(interp, items[i], &f) != TCL_OK) ok = false;
    else if (i < count) out[i] = f;
  }
  // Tcl_SplitList puts the pointers and the strings in one block, so this single call releases
  // both.
  Tcl_Free(reinterpret_cast<char*>(items));
  return ok;
}

}  // namespace

int scriptKeywordIndexArray(const char* word, const char* const* keywords) {
  if (!word || !keywords) return 0;
  for (int i = 0; keywords[i]; ++i)
    if (std::strcmp(word, keywords[i]) == 0) return i + 1;
  return 0;
}

int scriptKeywordIndex(const char* word, ...) {
  va_list ap;
  va_start(ap, word);
  int found = 0;
  // The loop stops only at a null read as const char*, so callers must end the list with a typed
  // null pointer. A null word runs to the end without a match and gives 0.
  for (int i = 1;; ++i) {
    const char* k = va_arg(ap, const char*);
    if (!k) break;
    if (word && std::strcmp(word, k) == 0) {
      found = i;
      break;
    }
  }
  va_end(ap);
  return found;
}

void scriptWrongArgs(Tcl_Interp* interp, const char* const* words, int count) {
  // The words are joined into a block of their own before the result is reset, so words that point
  // into the old result are still intact here.
  char* joined = Tcl_Concat(count, words);
  Tcl_ResetResult(interp);
  Tcl_AppendResult(interp, "wrong args in:\n", joined, static_cast<char*>(nullptr));
  Tcl_Free(joined);
}

int scriptGetFloat(Tcl_Interp* interp, const char* text, float* out) {
  double d = 0;
  if (Tcl_GetDouble(interp, text, &d) != TCL_OK) return TCL_ERROR;
  const float f = float(d);
  // The test comes after the narrowing because a finite double can overflow a float: "1e39" passes
  // Tcl_GetDouble but becomes infinity here. On either failure out is untouched.
  if (!std::isfinite(f)) {
    Tcl_ResetResult(interp);
    // Tcl's own words for a value it cannot take as a number.
    Tcl_AppendResult(interp, "expected floating-point number but got \"", text, "\"",
                     static_cast<char*>(nullptr));
    return TCL_ERROR;
  }
  *out = f;
  return TCL_OK;
}

bool scriptGetPoint(Tcl_Interp* interp, const char* text, POINT3D* out) {
  // The local array keeps the caller's point unchanged unless all three numbers read.
  float xyz[3];
  if (!readFloats(interp, text, xyz, 3)) return false;
  *out = POINT3D{xyz[0], xyz[1], xyz[2]};
  return true;
}

bool scriptGetFloat4(Tcl_Interp* interp, const char* text, float out[4]) {
  return readFloats(interp, text, out, 4);
}

bool scriptGetFloats(Tcl_Interp* interp, const char* text, float* out, int count) {
  return count >= 0 && readFloats(interp, text, out, count);
}

bool scriptGetIntPair(Tcl_Interp* interp, const char* text, int32_t out[2]) {
  int n = 0;
  const char** items = nullptr;
  if (!text || Tcl_SplitList(interp, text, &n, &items) != TCL_OK) return false;
  bool ok = n == 2;
  for (int i = 0; i < n; ++i) {
    int v = 0;
    if (Tcl_GetInt(interp, items[i], &v) != TCL_OK) ok = false;
    else if (i < 2) out[i] = v;
  }
  Tcl_Free(reinterpret_cast<char*>(items));
  return ok;
}

bool scriptGetWriteMode(const char* word, int32_t* out) {
  switch (scriptKeywordIndex(word, "xor", "copy", static_cast<const char*>(nullptr))) {
    case 1:
      *out = 6;
      return true;
    case 2:
      *out = 3;
      return true;
    default:
      return false;
  }
}

bool scriptGetMoveDir(const char* word, int32_t* out) {
  // The index is 1-based so that 0 can mean no match; subtracting 1 gives the direction. "zoomin"
  // is the eleventh word, so 11 becomes 10. The order of kMoveWords is therefore the numbering
  // itself.
  int i = scriptKeywordIndexArray(word, kMoveWords);
  if (i == 0) return false;
  *out = i - 1;
  return true;
}

bool scriptGetModifier(const char* word, uint8_t* out) {
  if (!word) return false;
  const size_t n = std::strlen(word);
  if (n < 2 || n > 6 || word[0] != '<' || word[n - 1] != '>') return false;
  uint8_t bits = 0;
  // Only the letters between the brackets are walked, and repeats merely set a bit again: "<ssc>"
  // gives 1 | 1 | 2 = 3.
  for (size_t i = 1; i + 1 < n; ++i) {
    switch (word[i]) {
      case 's': bits |= 1; break;
      case 'c': bits |= 2; break;
      case 'a': bits |= 4; break;
      default: return false;
    }
  }
  *out = bits;
  return true;
}

const char* scriptModifierWord(int modifiers, char buf[6]) {
  char* p = buf;
  *p++ = '<';
  if (modifiers & 1) *p++ = 's';
  if (modifiers & 2) *p++ = 'c';
  if (modifiers & 4) *p++ = 'a';
  *p++ = '>';
  *p = '\0';
  return buf;
}

bool scriptGetKey(Tcl_Interp*, const char* word, int16_t* out) {
  if (!word || !*word) return false;
  // Single characters are taken before numbers, so "5" is the character code 53, not code 5. The
  // count is in characters, so a two-byte UTF-8 letter also comes here.
  if (Tcl_NumUtfChars(word, -1) == 1) {
    Tcl_UniChar c = 0;
    Tcl_UtfToUniChar(word, &c);
    if (c > 255) return false;
    *out = int16_t(c);
    return true;
  }
  // A temporary object gives access to Tcl's wide integer reader; the null interpreter below keeps
  // a word that is no number, such as "F5", from leaving an error message.
  Tcl_Obj* obj = Tcl_NewStringObj(word, -1);
  Tcl_IncrRefCount(obj);
  Tcl_WideInt v = 0;
  const bool isInt = Tcl_GetWideIntFromObj(nullptr, obj, &v) == TCL_OK;
  Tcl_DecrRefCount(obj);
  if (isInt) {
    // Both signed and unsigned spellings of 16 bits are accepted, so "-1" and "65535" store the
    // same value.
    if (v < -32768 || v > 65535) return false;
    *out = int16_t(uint16_t(v));
    return true;
  }
  for (const KeyName& k : kKeys) {
    if (std::strcmp(word, k.name) == 0) {
      *out = int16_t(k.code);
      return true;
    }
  }
  return false;
}

const char* scriptKeyName(int code) {
  static char buf[16];
  // The table is searched before the character branch, so 27 gives "escape" and 130 gives "up"
  // rather than the characters with those codes.
  if (code != 32) {
    for (const KeyName& k : kKeys)
      if (k.code == code) return k.name;
  }
  if (code >= 1 && code <= 255) {
    // Tcl_UniCharToUtf returns the number of bytes written and adds no terminator, so its return
    // value is where the terminator belongs.
    buf[Tcl_UniCharToUtf(code, buf)] = '\0';
  } else if (code == 0) {
    return "0x0";  // "0" alone would read back as the character 0
  } else {
    // Numbers printed here have at least two characters, such as "-1" or "256", so scriptGetKey
    // reads them as integers and not as single characters.
    std::snprintf(buf, sizeof buf, "%d", code);
  }
  return buf;
}
