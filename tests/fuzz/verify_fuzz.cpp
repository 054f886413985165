// The dialog manager's readers of what a user typed (ndlgVerify...) and the
// text buffer of ndlgGetTextItem.
//
// Input: one byte choosing the length unit and which bounds are checked,
// two 32-bit bounds (little-endian), then the text.
// Promises checked: a text that does not read leaves the output untouched;
// an integer reads exactly when the text (at most 255 bytes) is blanks, a
// sign and digits that fit 32 bits, and gives what strtoll gives; a short
// reads when the integer does and fits 16 bits, and is written its low 16
// bits whenever the integer reads; a decimal that reads is what strtod
// makes of the text; lengths and angles read as the unit readers read them;
// the answer is "reads and within the bounds checked". The text put into an
// edit field comes back from ndlgGetTextItem whole when it fits 255 bytes,
// else cut on a character boundary; the dialog leaves no block behind.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/ndlg.h"
#include "fuzz_common.h"
#include "geomkern/gk_units.h"
#include "support/dlgrecorder.h"

namespace {

int16_t gLength, gSecond, gAngle;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(const std::string& s) {
  size_t a = 0, z = s.size();
  while (a < z && isBlank(s[a])) ++a;
  while (z > a && isBlank(s[z - 1])) --z;
  return s.substr(a, z - a);
}

// The integer an independent reading gives: blanks, a sign, digits.
bool oracleInteger(const std::string& text, long long* value) {
  if (text.size() > 255) return false;  // no number a user typed into a field
  const std::string t = trim(text);
  size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *value = v;
  return true;
}

bool within(double v, double min, double max, bool checkMin, bool checkMax) {
  return (!checkMin || min <= v) && (!checkMax || v <= max);
}

void checkIntegers(const std::string& text, int32_t min, int32_t max, bool cMin, bool cMax) {
  long long expected = 0;
  const bool reads = oracleInteger(text, &expected);
  int32_t i = 12345;
  const bool ri = ndlgVerifyInt(text.c_str(), &i, min, max, cMin, cMax);
  FUZZ_CHECK(reads ? i == expected : i == 12345,
             "int \"" + text + "\" wrote " + std::to_string(i));
  FUZZ_CHECK(ri == (reads && within(double(expected), min, max, cMin, cMax)),
             "int \"" + text + "\" answered " + std::to_string(ri));

  int16_t s = 321;
  const bool rs = ndlgVerifyShort(text.c_str(), &s, min, max, cMin, cMax);
  const auto low = int16_t(uint16_t(uint32_t(int32_t(expected)) & 0xFFFFu));
  FUZZ_CHECK(reads ? s == low : s == 321, "short \"" + text + "\" wrote " + std::to_string(s));
  FUZZ_CHECK(rs == (reads && low == expected && within(low, min, max, cMin, cMax)),
             "short \"" + text + "\" answered " + std::to_string(rs));
}

void checkDecimal(const std::string& text, double min, double max, bool cMin, bool cMax) {
  float f = 777.0f;
  const bool r = ndlgVerifyFloat(text.c_str(), &f, min, max, cMin, cMax);
  if (f == 777.0f && !r) return;  // did not read (or read 777 and failed a bound)
  FUZZ_CHECK(std::isfinite(f), "float \"" + text + "\" wrote a value that is not finite");
  const std::string t = trim(text);
  char* end = nullptr;
  const double d = std::strtod(t.c_str(), &end);
  FUZZ_CHECK(end == t.c_str() + t.size(), "float \"" + text + "\" read, strtod stops early");
  FUZZ_CHECK(f == float(d), "float \"" + text + "\" gave " + std::to_string(f));
  FUZZ_CHECK(r == within(f, min, max, cMin, cMax), "float \"" + text + "\" bounds");
}

void checkUnits(const std::string& text, double min, double max, bool cMin, bool cMax) {
  const struct {
    bool (*verify)(const char*, float*, double, double, bool, bool);
    bool (*read)(const char*, float*);
  } readers[] = {{ndlgVerifyWorld, unitUnitStringToWorld}, {ndlgVerifyAngle, unitUnitStringToAngle}};
  for (const auto& r : readers) {
    float expected = 0, got = 555.0f;
    const bool reads = r.read(text.c_str(), &expected);
    const bool answer = r.verify(text.c_str(), &got, min, max, cMin, cMax);
    FUZZ_CHECK(reads ? got == expected : got == 555.0f, "length or angle \"" + text + "\" wrote");
    FUZZ_CHECK(answer == (reads && within(expected, min, max, cMin, cMax)),
               "length or angle \"" + text + "\" answered");
  }
}

// The text through an edit field of a dialog built for the purpose.
void checkTextBuffer(const std::string& text) {
  NdlgDialog* d = ndlgNewDialog(nullptr, 0, true, true, "fuzz", 0, 2);
  ndlgAddItem(d, BOITE_2D{0, 0, 100, 20}, 16, nullptr);
  FUZZ_CHECK(ndlgOpenBuiltDialog(d, 0), "the dialog did not open");
  const std::string put = text.c_str();  // up to the first zero
  ndlgSetTextItem(d, 1, put.c_str());
  const std::string got = ndlgGetTextItem(d, 1);
  if (put.size() <= 255) {
    FUZZ_CHECK(got == put, "the text came back as \"" + got + "\"");
  } else {
    FUZZ_CHECK(put.compare(0, got.size(), got) == 0 && got.size() <= 255 && got.size() >= 252,
               "a long text came back as " + std::to_string(got.size()) + " bytes");
    // Only a text that is no UTF-8 (four continuation bytes in a row) is
    // cut before a continuation byte.
    FUZZ_CHECK((static_cast<unsigned char>(put[got.size()]) & 0xC0) != 0x80 || got.size() == 252,
               "a long text was cut inside a character");
  }
  ndlgDisposeDialog(d);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("verify");
  dlgRecorderInstall();
  dlgRecorder().logging = false;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  gLength = int16_t(data[0] % UNIT_LENGTH_COUNT);
  gSecond = 0;
  gAngle = int16_t((data[0] >> 3) % UNIT_ANGLE_COUNT);
  const bool cMin = data[0] & 0x40, cMax = data[0] & 0x80;
  int32_t min, max;
  std::memcpy(&min, data + 1, 4);
  std::memcpy(&max, data + 5, 4);
  unitBindState(&gLength, &gSecond, &gAngle);
  const std::string text(reinterpret_cast<const char*>(data + 9), size - 9);
  KernelCounts counts;
  const std::string zeroEnded = text.c_str();
  checkIntegers(zeroEnded, min, max, cMin, cMax);
  checkDecimal(zeroEnded, min, max, cMin, cMax);
  checkUnits(zeroEnded, min, max, cMin, cMax);
  checkTextBuffer(text);
  dlgRecorder().dialogs.clear();
  counts.check("verify");
  unitBindState(nullptr, nullptr, nullptr);
  return 0;
}
