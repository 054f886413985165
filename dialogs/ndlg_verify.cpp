// ndlg_verify.cpp -- reading the numbers, lengths and angles a user typed
// into a dialog, against optional bounds.
//
// The whole text must be the number, blanks around it allowed: a reader
// that stopped at the first character it did not know would take "12abc"
// as 12. Numbers are read with std::from_chars, which ignores the locale.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "dialogs/ndlg.h"
#include "geomkern/gk_units.h"

namespace {

// Texts longer than this are no number a user typed into a field.
constexpr size_t kMaxText = 255;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it; false for null or too long.
bool trimmed(const char* text, std::string_view* out) {
  if (!text) return false;
  const size_t n = strnlen(text, kMaxText + 1);
  if (n > kMaxText) return false;
  std::string_view s(text, n);
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  *out = s;
  return true;
}

// [sign] digits [. digits] [e [sign] digits], a digit before the exponent.
bool readDecimal(const char* text, double* value) {
  std::string_view s;
  if (!trimmed(text, &s) || s.empty()) return false;
  const bool negative = s.front() == '-';
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  size_t i = 0, digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1, exponent = 0;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    while (j < s.size() && isDigit(s[j])) ++j, ++exponent;
    if (exponent == 0) return false;
    i = j;
  }
  if (i != s.size()) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  *value = negative ? -v : v;
  return true;
}

// [sign] digits, within 32 bits.
bool readInteger(const char* text, int32_t* value) {
  std::string_view s;
  if (!trimmed(text, &s) || s.empty()) return false;
  const bool plus = s.front() == '+';
  if (plus) s.remove_prefix(1);
  const bool minus = !plus && !s.empty() && s.front() == '-';
  if (s.size() <= size_t(minus) || !isDigit(s[minus ? 1 : 0])) return false;
  int32_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  *value = v;
  return true;
}

template <class T>
bool within(T value, T min, T max, bool checkMin, bool checkMax) {
  return (!checkMin || min <= value) && (!checkMax || value <= max);
}

}  // namespace

bool ndlgVerifyWorld(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax) {
  float v = 0;
  if (!out || !unitUnitStringToWorld(text, &v)) return false;
  *out = v;
  return within<double>(v, min, max, checkMin, checkMax);
}

bool ndlgVerifyAngle(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax) {
  float v = 0;
  if (!out || !unitUnitStringToAngle(text, &v)) return false;
  *out = v;
  return within<double>(v, min, max, checkMin, checkMax);
}

bool ndlgVerifyFloat(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax) {
  double d = 0;
  if (!out || !readDecimal(text, &d) || std::fabs(d) > std::numeric_limits<float>::max())
    return false;
  const float v = float(d);
  *out = v;
  return within<double>(v, min, max, checkMin, checkMax);
}

bool ndlgVerifyInt(const char* text, int32_t* out, int32_t min, int32_t max, bool checkMin,
                   bool checkMax) {
  int32_t v = 0;
  if (!out || !readInteger(text, &v)) return false;
  *out = v;
  return within(v, min, max, checkMin, checkMax);
}

bool ndlgVerifyShort(const char* text, int16_t* out, int32_t min, int32_t max, bool checkMin,
                     bool checkMax) {
  int32_t v = 0;
  if (!out || !readInteger(text, &v)) return false;
  const auto low = int16_t(uint16_t(uint32_t(v) & 0xFFFFu));
  *out = low;
  return low == v && within<int32_t>(low, min, max, checkMin, checkMax);
}
