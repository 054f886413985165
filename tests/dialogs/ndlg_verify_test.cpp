// Reading what a user typed: the whole text is the number (blanks around it
// allowed), lengths and angles in the current units, bounds checked only
// when asked, the value written whenever the text reads, and a short that
// does not fit 16 bits refused though its low bits are written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "dialogs/ndlg.h"
#include "geomkern/gk_units.h"

namespace {

enum Reader { kWorld, kAngle, kFloat, kInt, kShort };

struct Case {
  Reader reader;
  const char* text;
  double min, max;
  bool checkMin, checkMax;
  int16_t unit;     // the current length unit
  bool reads;       // the answer
  bool written;     // *out was written
  double value;     // what was written
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kUntouched = 777;

const Case kCases[] = {
    // Lengths: in the unit, bounds in world units (millimetres).
    {kWorld, "12.5", 0, 0, false, false, UNIT_CM, true, true, 125},
    {kWorld, "12.5", 0, 0, false, false, UNIT_MM, true, true, 12.5},
    {kWorld, " \t3 ", 0, 0, false, false, UNIT_CM, true, true, 30},
    {kWorld, "-5", 0, 0, false, false, UNIT_CM, true, true, -50},
    {kWorld, "2", 10, 30, true, true, UNIT_CM, true, true, 20},
    {kWorld, "1", 20, 0, true, false, UNIT_CM, false, true, 10},    // below min
    {kWorld, "1", 20, 0, false, false, UNIT_CM, true, true, 10},    // min not checked
    {kWorld, "5", 0, 40, false, true, UNIT_CM, false, true, 50},    // above max
    {kWorld, "12abc", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kWorld, "", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kWorld, "1 2", 0, 0, false, false, UNIT_CM, false, false, 0},
    // Angles, in degrees, bounds in radians.
    {kAngle, "90", 0, 0, false, false, UNIT_CM, true, true, kPi / 2},
    {kAngle, "90", 0, 1, false, true, UNIT_CM, false, true, kPi / 2},
    {kAngle, "deg", 0, 0, false, false, UNIT_CM, false, false, 0},
    // Plain numbers.
    {kFloat, "1.5e2", 0, 0, false, false, UNIT_CM, true, true, 150},
    {kFloat, "+2", 0, 0, false, false, UNIT_CM, true, true, 2},
    {kFloat, ".5", 0, 1, true, true, UNIT_CM, true, true, 0.5},
    {kFloat, "1,5", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kFloat, "1e39", 0, 0, false, false, UNIT_CM, false, false, 0},  // no float holds it
    {kFloat, "inf", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kFloat, "0x10", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kInt, " -7 ", 0, 0, false, false, UNIT_CM, true, true, -7},
    {kInt, "7", 10, 0, true, false, UNIT_CM, false, true, 7},
    {kInt, "-2147483648", 0, 0, false, false, UNIT_CM, true, true, -2147483648.0},
    {kInt, "2147483648", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kInt, "12.5", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kInt, "+-5", 0, 0, false, false, UNIT_CM, false, false, 0},
    {kInt, "-", 0, 0, false, false, UNIT_CM, false, false, 0},
    // 16 bits: the limits, and numbers past them.
    {kShort, "32767", 0, 0, false, false, UNIT_CM, true, true, 32767},
    {kShort, "-32768", 0, 0, false, false, UNIT_CM, true, true, -32768},
    {kShort, "32768", 0, 0, false, false, UNIT_CM, false, true, -32768},
    {kShort, "70000", 0, 10000, true, true, UNIT_CM, false, true, 4464},
    {kShort, "4464", 0, 10000, true, true, UNIT_CM, true, true, 4464},
    {kShort, "-1", 0, 10000, true, true, UNIT_CM, false, true, -1},
    {kShort, "99999999999", 0, 0, false, false, UNIT_CM, false, false, 0},
};

// Runs the case's reader; *value is what it left in its out argument.
bool run(const Case& c, double* value) {
  const auto lo = int32_t(c.min), hi = int32_t(c.max);
  switch (c.reader) {
    case kWorld:
    case kAngle:
    case kFloat: {
      float v = float(kUntouched);
      auto* fn = c.reader == kWorld ? ndlgVerifyWorld : c.reader == kAngle ? ndlgVerifyAngle
                                                                            : ndlgVerifyFloat;
      const bool r = fn(c.text, &v, c.min, c.max, c.checkMin, c.checkMax);
      *value = v;
      return r;
    }
    case kInt: {
      int32_t v = int32_t(kUntouched);
      const bool r = ndlgVerifyInt(c.text, &v, lo, hi, c.checkMin, c.checkMax);
      *value = v;
      return r;
    }
    default: {
      int16_t v = int16_t(kUntouched);
      const bool r = ndlgVerifyShort(c.text, &v, lo, hi, c.checkMin, c.checkMax);
      *value = v;
      return r;
    }
  }
}

TEST(NdlgVerify, TheWholeTextReadsInTheCurrentUnitsAgainstTheBoundsAsked) {
  int16_t length = UNIT_CM, second = UNIT_WORLD, angle = UNIT_DEGREE;
  unitBindState(&length, &second, &angle);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\", reader " + std::to_string(c.reader));
    length = c.unit;
    double value = 0;
    EXPECT_EQ(run(c, &value), c.reads);
    if (c.written)
      EXPECT_NEAR(value, c.value, 1e-4 * std::max(1.0, std::fabs(c.value)));
    else
      EXPECT_EQ(value, kUntouched) << "written though it did not read";
  }
  unitBindState(nullptr, nullptr, nullptr);
}

TEST(NdlgVerify, ANullTextOrOutReadsNothing) {
  float f = 1;
  int32_t i = 1;
  int16_t s = 1;
  EXPECT_FALSE(ndlgVerifyWorld(nullptr, &f, 0, 0, false, false));
  EXPECT_FALSE(ndlgVerifyFloat("1", nullptr, 0, 0, false, false));
  EXPECT_FALSE(ndlgVerifyInt(nullptr, &i, 0, 0, false, false));
  EXPECT_FALSE(ndlgVerifyShort("1", nullptr, 0, 0, false, false));
  EXPECT_EQ(f, 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(s, 1);
}

}  // namespace
