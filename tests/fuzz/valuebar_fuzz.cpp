// The whole-number reader of the tools' value bars (tools/valuebar.h): a
// density or count typed by the user.
//
// Input: the text, up to its first zero byte (a field's text ends there).
// Promises checked: a refused text leaves the output untouched; an accepted
// one is an optional sign and decimal digits with blanks around them, and
// its value written with %d reads back as the same value.
#include <cstdio>
#include <string>

#include "fuzz_common.h"
#include "tools/valuebar.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The form the reader promises: blanks, a sign, digits, blanks.
bool wellFormed(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && isBlank(t[i])) i++;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) i++;
  const size_t digits = i;
  while (i < t.size() && isDigit(t[i])) i++;
  if (i == digits) return false;
  while (i < t.size() && isBlank(t[i])) i++;
  return i == t.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(std::char_traits<char>::length(text.c_str()));
  KernelCounts counts;
  int32_t value = 12345;
  if (!vbarParseInt(text.c_str(), &value)) {
    FUZZ_CHECK(value == 12345, "a refused text wrote " + std::to_string(value));
  } else {
    FUZZ_CHECK(wellFormed(text), "\"" + text + "\" was read as " + std::to_string(value));
    char back[16];
    std::snprintf(back, sizeof back, "%d", int(value));
    int32_t again = 0;
    FUZZ_CHECK(vbarParseInt(back, &again) && again == value, std::string("\"") + back + "\" does not read back");
  }
  counts.check("valuebar");
  return 0;
}
