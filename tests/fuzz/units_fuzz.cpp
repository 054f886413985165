// The unit readers (geomkern/gk_units): a length or angle text in any unit.
//
// Input: one byte choosing the length and angle units, then the text.
// Promises checked: a refused text leaves the output untouched; a value the
// reader accepts is written back by the writer as a text the reader accepts
// again, giving the value within the text's four decimals; and any finite
// value inside the readers' limit is written as a text they accept.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "geomkern/gk_units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// World units per length unit and radians per angle unit, by code; a code
// outside the table converts as the world unit (or radians).
const double kLength[] = {1.0, 25.4, 304.8, 1.0, 10.0, 100.0, 25.4 / 72.0, 1.0};
const int16_t kLengthCodes[] = {0, 1, 2, 3, 4, 5, 6, -1};
const double kAngle[] = {kPi / 180.0, 1.0, kPi / 200.0, 1.0};
const int16_t kAngleCodes[] = {0, 1, 2, 9};

int16_t gLength, gSecond, gAngle;

float bitsOf(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The text the reader accepted, written back and read again.
void checkRoundTrip(const char* what, float value, double perUnit,
                    const char* (*write)(double), bool (*read)(const char*, float*)) {
  const std::string text = write(value);
  float back = 0;
  FUZZ_CHECK(read(text.c_str(), &back),
             std::string(what) + " read as " + std::to_string(value) + " is written \"" + text +
                 "\", which the reader refuses");
  // The text keeps four decimals in the unit; both reads round to a float.
  const double tolerance = 0.5e-4 * perUnit * 1.000001 + std::fabs(double(value)) * 2.4e-7;
  FUZZ_CHECK(std::fabs(double(back) - double(value)) <= tolerance,
             std::string(what) + " " + std::to_string(value) + " came back as " +
                 std::to_string(back) + " through \"" + text + "\"");
}

void checkReader(const char* what, const char* text, double perUnit,
                 const char* (*write)(double), bool (*read)(const char*, float*)) {
  const float sentinel = bitsOf(0x7fc01234u);
  float out = sentinel;
  if (!read(text, &out)) {
    FUZZ_CHECK(std::memcmp(&out, &sentinel, 4) == 0, std::string(what) + ": a refusal wrote out");
    return;
  }
  FUZZ_CHECK(std::isfinite(out), std::string(what) + " accepted as a value that is not finite");
  checkRoundTrip(what, out, perUnit, write, read);
}

// Any finite value inside the limit has a text the reader takes.
void checkWriter(const char* what, float value, double perUnit, const char* (*write)(double),
                 bool (*read)(const char*, float*)) {
  if (!std::isfinite(value) || std::fabs(double(value) / perUnit) > 0.999 * UNIT_TEXT_MAX) return;
  checkRoundTrip(what, value, perUnit, write, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int lengthIndex = data[0] & 7, angleIndex = (data[0] >> 3) & 3;
  gLength = kLengthCodes[lengthIndex];
  gSecond = 0;
  gAngle = kAngleCodes[angleIndex];
  unitBindState(&gLength, &gSecond, &gAngle);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  KernelCounts counts;

  checkReader("length", text.c_str(), kLength[lengthIndex], unitWorldToUnitString,
              unitUnitStringToWorld);
  checkReader("angle", text.c_str(), kAngle[angleIndex], unitAngleToUnitString,
              unitUnitStringToAngle);
  if (size >= 5) {
    uint32_t bits;
    std::memcpy(&bits, data + 1, 4);
    checkWriter("length", bitsOf(bits), kLength[lengthIndex], unitWorldToUnitString,
                unitUnitStringToWorld);
    checkWriter("angle", bitsOf(bits), kAngle[angleIndex], unitAngleToUnitString,
                unitUnitStringToAngle);
    unitWorldToUnitString2(double(bitsOf(bits)));
    unitWorldToUnitString3(double(bitsOf(bits)));
  }
  counts.check("units");
  unitBindState(nullptr, nullptr, nullptr);
  return 0;
}
