// gk_units.cpp -- unit state, conversions and the texts of lengths and angles.
//
// Numbers are written with std::to_chars and read with std::from_chars, which
// ignore the C locale: a program that switches to a locale with a decimal
// comma still writes and reads "12.5".
#include "geomkern/gk_units.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr double kPi = 3.14159265358979323846;

// World units (millimetres) per unit, indexed by length code.
constexpr double kLengthFactor[UNIT_LENGTH_COUNT] = {
    1.0,           // world
    25.4,          // inch
    304.8,         // foot
    1.0,           // millimetre
    10.0,          // centimetre
    100.0,         // decimetre
    25.4 / 72.0,   // point
};

// Radians per unit, indexed by angle code.
constexpr double kAngleFactor[UNIT_ANGLE_COUNT] = {kPi / 180.0, 1.0, kPi / 200.0};

int16_t gOwnLength = UNIT_CM;
int16_t gOwnSecond = UNIT_WORLD;
int16_t gOwnAngle = UNIT_DEGREE;
int16_t* gLength = &gOwnLength;
int16_t* gSecond = &gOwnSecond;
int16_t* gAngle = &gOwnAngle;

double lengthFactor(int32_t code) {
  return (code >= 0 && code < UNIT_LENGTH_COUNT) ? kLengthFactor[code] : 1.0;
}

double angleFactor(int32_t code) {
  return (code >= 0 && code < UNIT_ANGLE_COUNT) ? kAngleFactor[code] : 1.0;
}

// ---- Writing ------------------------------------------------------------------

constexpr int kRingSize = 8;
constexpr int kTextSize = 64;
char gRing[kRingSize][kTextSize];
int gRingNext = 0;

// Drops trailing zeros of a fixed-point text and a bare "-0".
void trimFixed(char* text) {
  if (std::strchr(text, '.')) {
    char* end = text + std::strlen(text);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    *end = '\0';
  }
  if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
}

const char* writeNumber(double v) {
  char* text = gRing[gRingNext];
  gRingNext = (gRingNext + 1) % kRingSize;
  if (std::isnan(v)) return std::strcpy(text, "nan");
  if (std::isinf(v)) return std::strcpy(text, v < 0 ? "-inf" : "inf");
  auto r = std::to_chars(text, text + kTextSize - 1, v, std::chars_format::fixed, 4);
  if (r.ec == std::errc()) {
    *r.ptr = '\0';
    trimFixed(text);
  } else {  // too long for fixed notation
    r = std::to_chars(text, text + kTextSize - 1, v, std::chars_format::scientific, 4);
    *r.ptr = '\0';
  }
  return text;
}

// ---- Reading ------------------------------------------------------------------

constexpr size_t kMaxText = 255;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when s is exactly: [sign] digits [. digits] [e [sign] digits], with
// at least one digit before the exponent.
bool isDecimal(std::string_view s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// Reads one decimal number with blanks around it.
bool readNumber(const char* text, double& value) {
  if (!text) return false;
  size_t len = strnlen(text, kMaxText + 1);
  if (len > kMaxText) return false;
  std::string_view s(text, len);
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  if (!isDecimal(s)) return false;
  bool negative = s.front() == '-';
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  if (!std::isfinite(v) || v > UNIT_TEXT_MAX) return false;
  value = negative ? -v : v;
  return true;
}

// Stores v units of `factor` world units (or radians) each as a float. The
// float may round away from v: one that lies beyond UNIT_TEXT_MAX in the unit
// would be written back as a text no reader takes, so it is refused here.
// (The float range check is the last guard: never reached within the limit.)
bool storeValue(double v, double factor, float* out) {
  const double world = v * factor;
  if (!out || !std::isfinite(world) || std::fabs(world) > 3.0e38) return false;
  const float f = static_cast<float>(world);
  if (std::fabs(double(f) / factor) > UNIT_TEXT_MAX) return false;
  *out = f;
  return true;
}

}  // namespace

void unitBindState(int16_t* lengthUnit, int16_t* secondUnit, int16_t* angleUnit) {
  gLength = lengthUnit ? lengthUnit : &gOwnLength;
  gSecond = secondUnit ? secondUnit : &gOwnSecond;
  gAngle = angleUnit ? angleUnit : &gOwnAngle;
}

void unitGetState(int16_t* lengthUnit, int16_t* secondUnit, int16_t* angleUnit) {
  if (lengthUnit) *lengthUnit = *gLength;
  if (secondUnit) *secondUnit = *gSecond;
  if (angleUnit) *angleUnit = *gAngle;
}

bool unitChangeUnit(int32_t lengthUnit, int32_t secondUnit) {
  if (lengthUnit < 0 || lengthUnit >= UNIT_LENGTH_COUNT) return false;
  if (secondUnit < 0 || secondUnit >= UNIT_LENGTH_COUNT) return false;
  *gLength = static_cast<int16_t>(lengthUnit);
  *gSecond = static_cast<int16_t>(secondUnit);
  return true;
}

bool unitChangeAngle(int32_t angleUnit) {
  if (angleUnit < 0 || angleUnit >= UNIT_ANGLE_COUNT) return false;
  *gAngle = static_cast<int16_t>(angleUnit);
  return true;
}

double unitUnitToWorld(double v) { return v * lengthFactor(*gLength); }

double unitConvertUnitToUnit(double value, int32_t from, int32_t to) {
  return value * lengthFactor(from) / lengthFactor(to);
}

const char* unitWorldToUnitString(double length) {
  return writeNumber(length / lengthFactor(*gLength));
}

const char* unitWorldToUnitString2(double area) {
  double f = lengthFactor(*gLength);
  return writeNumber(area / (f * f));
}

const char* unitWorldToUnitString3(double volume) {
  double f = lengthFactor(*gLength);
  return writeNumber(volume / (f * f * f));
}

const char* unitAngleToUnitString(double radians) {
  return writeNumber(radians / angleFactor(*gAngle));
}

bool unitUnitStringToWorld(const char* text, float* out) {
  double v;
  if (!out || !readNumber(text, v)) return false;
  return storeValue(v, lengthFactor(*gLength), out);
}

bool unitUnitStringToAngle(const char* text, float* out) {
  double v;
  if (!out || !readNumber(text, v)) return false;
  return storeValue(v, angleFactor(*gAngle), out);
}
