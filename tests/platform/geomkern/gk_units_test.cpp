// Units: texts of lengths and angles in every unit, their round trip, the
// refusal of bad texts, and the state bound to the caller's storage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geomkern/gk_units.h"

namespace {

// Binds the unit codes to the fixture's own fields, as the program binds
// them to its preferences record, and unbinds at the end.
class Units : public ::testing::Test {
 protected:
  int16_t length = UNIT_CM, second = UNIT_WORLD, angle = UNIT_DEGREE;
  void SetUp() override { unitBindState(&length, &second, &angle); }
  void TearDown() override { unitBindState(nullptr, nullptr, nullptr); }
};

constexpr double kPi = 3.14159265358979323846;

TEST_F(Units, WorldUnitsPerUnit) {
  struct Case { int16_t unit; double perUnit; };
  const Case cases[] = {{UNIT_WORLD, 1}, {UNIT_INCH, 25.4}, {UNIT_FOOT, 304.8},
                        {UNIT_MM, 1},    {UNIT_CM, 10},     {UNIT_DM, 100},
                        {UNIT_POINT, 25.4 / 72}};
  for (const Case& c : cases) {
    ASSERT_TRUE(unitChangeUnit(c.unit, 0));
    EXPECT_DOUBLE_EQ(unitUnitToWorld(1), c.perUnit) << "unit " << c.unit;
  }
  EXPECT_DOUBLE_EQ(unitConvertUnitToUnit(1, UNIT_INCH, UNIT_POINT), 72);
  EXPECT_DOUBLE_EQ(unitConvertUnitToUnit(2.54, UNIT_CM, UNIT_INCH), 1);
  EXPECT_DOUBLE_EQ(unitConvertUnitToUnit(3, UNIT_FOOT, UNIT_INCH), 36);
}

TEST_F(Units, TextsHaveAtMostFourDecimalsAndNoTrailingZeros) {
  struct Case { double world; const char* text; };
  const Case cases[] = {
      {125, "12.5"},       {-30, "-3"},          {0, "0"},
      {-0.0, "0"},         {-0.0004, "0"},       {0.0006, "0.0001"},
      {12.345678, "1.2346"}, {1e13, "1000000000000"}, {10.00004, "1"},
  };
  for (const Case& c : cases) EXPECT_STREQ(unitWorldToUnitString(c.world), c.text);
  EXPECT_STREQ(unitWorldToUnitString2(250), "2.5");   // cm^2
  EXPECT_STREQ(unitWorldToUnitString3(3000), "3");    // cm^3
  EXPECT_STREQ(unitWorldToUnitString(NAN), "nan");
  EXPECT_STREQ(unitWorldToUnitString(-INFINITY), "-inf");
}

TEST_F(Units, LengthTextsRoundTripInEveryUnit) {
  const double worlds[] = {0, 1, -1, 0.5, 25.4, 123.456, -9876.5, 1e6};
  for (int16_t unit = 0; unit < UNIT_LENGTH_COUNT; ++unit) {
    ASSERT_TRUE(unitChangeUnit(unit, 0));
    double perUnit = unitUnitToWorld(1);
    for (double w : worlds) {
      float back = -12345;
      std::string text = unitWorldToUnitString(w);
      ASSERT_TRUE(unitUnitStringToWorld(text.c_str(), &back)) << text;
      // 4 decimals in the unit, plus float precision.
      double tolerance = 0.5e-4 * perUnit + std::fabs(w) * 1e-6;
      EXPECT_NEAR(back, w, tolerance) << "unit " << unit << " text " << text;
    }
  }
}

TEST_F(Units, AngleTextsInEveryAngleUnit) {
  struct Case { int16_t unit; const char* text; };
  const Case cases[] = {{UNIT_DEGREE, "90"}, {UNIT_RADIAN, "1.5708"}, {UNIT_GRAD, "100"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(unitChangeAngle(c.unit));
    EXPECT_STREQ(unitAngleToUnitString(kPi / 2), c.text);
    float back = 0;
    ASSERT_TRUE(unitUnitStringToAngle(c.text, &back));
    EXPECT_NEAR(back, kPi / 2, 1e-4);
    for (double a : {-3.0, 0.001, 6.2831853}) {
      ASSERT_TRUE(unitUnitStringToAngle(unitAngleToUnitString(a), &back));
      EXPECT_NEAR(back, a, 1e-4);
    }
  }
}

TEST_F(Units, ReadersAcceptPlainDecimalsOnly) {
  struct Case { const char* text; bool ok; double cm; };
  const Case cases[] = {
      {"12.5", true, 12.5},   {"  -3 ", true, -3},   {"+4", true, 4},
      {".5", true, 0.5},      {"5.", true, 5},       {"1e2", true, 100},
      {"2.5E-1", true, 0.25}, {"\t7\t", true, 7},    {"1e12", true, 1e12},
      {nullptr, false, 0},    {"", false, 0},        {"   ", false, 0},
      {"12.5cm", false, 0},   {"1 2", false, 0},     {"12,5", false, 0},
      {"nan", false, 0},      {"inf", false, 0},     {"-infinity", false, 0},
      {"0x10", false, 0},     {".", false, 0},       {"-", false, 0},
      {"1e", false, 0},       {"e5", false, 0},      {"--1", false, 0},
      {"1e13", false, 0},     {"-2e12", false, 0},   {"1e400", false, 0},
      {"3\n", false, 0},
  };
  for (const Case& c : cases) {
    float out = -777;
    EXPECT_EQ(unitUnitStringToWorld(c.text, &out), c.ok) << (c.text ? c.text : "(null)");
    if (c.ok) {
      EXPECT_NEAR(out, c.cm * 10, std::fabs(c.cm) * 1e-6) << c.text;
    } else {
      EXPECT_EQ(out, -777) << "output touched by a refused text";
    }
  }
  std::string longText(300, '1');
  float out = -777;
  EXPECT_FALSE(unitUnitStringToWorld(longText.c_str(), &out));
  EXPECT_FALSE(unitUnitStringToAngle("nan", &out));
  EXPECT_EQ(out, -777);
  EXPECT_FALSE(unitUnitStringToWorld("1", nullptr));
}

// A value read at the limit is stored as a float, which may round up past
// the limit in the unit; whatever the readers accept must still be written
// as a text they accept, in every unit.
TEST_F(Units, ValuesReadAtTheLimitWriteBackInEveryUnit) {
  for (const char* text : {"1e12", "-1e12", "999999999999.9999"}) {
    for (int16_t unit = 0; unit < UNIT_LENGTH_COUNT; ++unit) {
      ASSERT_TRUE(unitChangeUnit(unit, 0));
      float v = 0, back = 0;
      if (!unitUnitStringToWorld(text, &v)) continue;
      const std::string written = unitWorldToUnitString(v);
      EXPECT_TRUE(unitUnitStringToWorld(written.c_str(), &back))
          << text << " in length unit " << unit << " is written " << written;
      EXPECT_EQ(back, v) << written;
    }
    for (int16_t unit = 0; unit < UNIT_ANGLE_COUNT; ++unit) {
      ASSERT_TRUE(unitChangeAngle(unit));
      float v = 0, back = 0;
      if (!unitUnitStringToAngle(text, &v)) continue;
      const std::string written = unitAngleToUnitString(v);
      EXPECT_TRUE(unitUnitStringToAngle(written.c_str(), &back))
          << text << " in angle unit " << unit << " is written " << written;
      EXPECT_EQ(back, v) << written;
    }
  }
  // Just below the limit every unit still reads.
  for (int16_t unit = 0; unit < UNIT_LENGTH_COUNT; ++unit) {
    ASSERT_TRUE(unitChangeUnit(unit, 0));
    float v = 0;
    EXPECT_TRUE(unitUnitStringToWorld("999999000000", &v)) << "length unit " << unit;
  }
}

TEST_F(Units, StateIsTheBoundStorage) {
  EXPECT_TRUE(unitChangeUnit(UNIT_INCH, UNIT_MM));
  EXPECT_TRUE(unitChangeAngle(UNIT_GRAD));
  EXPECT_EQ(length, UNIT_INCH);
  EXPECT_EQ(second, UNIT_MM);
  EXPECT_EQ(angle, UNIT_GRAD);

  // Codes outside the tables are refused and change nothing.
  EXPECT_FALSE(unitChangeUnit(7, 0));
  EXPECT_FALSE(unitChangeUnit(4, -1));
  EXPECT_FALSE(unitChangeAngle(3));
  EXPECT_EQ(length, UNIT_INCH);
  EXPECT_EQ(second, UNIT_MM);
  EXPECT_EQ(angle, UNIT_GRAD);

  // A value written straight into the storage (prefs loaded from a file) is
  // what the next conversion uses; a damaged code converts nothing.
  length = UNIT_FOOT;
  EXPECT_DOUBLE_EQ(unitUnitToWorld(1), 304.8);
  length = 99;
  EXPECT_DOUBLE_EQ(unitUnitToWorld(3), 3);
  EXPECT_STREQ(unitWorldToUnitString(3), "3");

  // Unbound, the kernel's own storage starts at centimetres and degrees.
  unitBindState(nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(unitUnitToWorld(1), 10);
  EXPECT_STREQ(unitAngleToUnitString(kPi), "180");
  unitChangeUnit(UNIT_MM, 0);
  EXPECT_EQ(length, 99);  // no longer bound
  unitChangeUnit(UNIT_CM, 0);
}

TEST_F(Units, TextsSurviveTheNextCalls) {
  const char* a = unitWorldToUnitString(10);
  const char* b = unitWorldToUnitString(20);
  for (int i = 0; i < 6; ++i) unitAngleToUnitString(i);
  EXPECT_STREQ(a, "1");
  EXPECT_STREQ(b, "2");
}

}  // namespace
