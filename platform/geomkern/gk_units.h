// gk_units.h -- lengths and angles between world values and the user's units.
//
// World lengths are millimetres. Length unit codes:
//   0 world (no conversion)  1 inch  2 foot  3 millimetre  4 centimetre
//   5 decimetre  6 point (1/72 inch, the print unit)
// Every angle inside the program is in radians; the user's angle unit is only
// for texts: 0 degrees, 1 radians, 2 grads.
//
// The current units are three 16-bit codes: the length unit, a second length
// unit that is kept (and saved with scenes) but not used by these texts, and
// the angle unit. The kernel holds its own copy (4, 0, 0) until the program
// binds the codes to the fields of its preferences record, so that the kernel
// and the preferences never differ. A code outside its table (a damaged
// preferences file) converts as the world unit, or as radians for angles.
//
// Texts are plain decimal numbers with at most 4 decimals and no trailing
// zeros ("12.5", "-3", "0"); they carry no unit name, since they travel as
// words of option texts. Readers accept such numbers with an optional sign,
// fraction and exponent, and blanks around them; nothing else.
#ifndef GEOMKERN_GK_UNITS_H
#define GEOMKERN_GK_UNITS_H

#include <cstdint>

constexpr int16_t UNIT_WORLD = 0;
constexpr int16_t UNIT_INCH = 1;
constexpr int16_t UNIT_FOOT = 2;
constexpr int16_t UNIT_MM = 3;
constexpr int16_t UNIT_CM = 4;
constexpr int16_t UNIT_DM = 5;
constexpr int16_t UNIT_POINT = 6;
constexpr int16_t UNIT_LENGTH_COUNT = 7;

constexpr int16_t UNIT_DEGREE = 0;
constexpr int16_t UNIT_RADIAN = 1;
constexpr int16_t UNIT_GRAD = 2;
constexpr int16_t UNIT_ANGLE_COUNT = 3;

// Readers refuse a number whose magnitude, in the unit it is written in,
// exceeds this.
constexpr double UNIT_TEXT_MAX = 1e12;

// Binds the three unit codes to the caller's storage (the preferences
// record's fields); a null pointer binds that code back to the kernel's own
// storage. The values found there are used as they are. The program binds
// back to null before it frees the record.
void unitBindState(int16_t* lengthUnit, int16_t* secondUnit, int16_t* angleUnit);

// The three current codes, as they are (the scene writer saves them). Null
// outputs are ignored.
void unitGetState(int16_t* lengthUnit, int16_t* secondUnit, int16_t* angleUnit);

// Sets the current length unit and second unit. False, and nothing changed,
// when either code is outside 0 to 6.
bool unitChangeUnit(int32_t lengthUnit, int32_t secondUnit);

// Sets the current angle unit. False, and nothing changed, outside 0 to 2.
bool unitChangeAngle(int32_t angleUnit);

// The world length of v current length units; unitUnitToWorld(1) is the
// number of world units in one current unit.
double unitUnitToWorld(double v);

// value, a length in unit from, expressed in unit to. An unknown code
// converts as the world unit.
double unitConvertUnitToUnit(double value, int32_t from, int32_t to);

// Texts of a world length, area (unit squared) and volume (unit cubed) in the
// current length unit, and of an angle given in radians in the current angle
// unit. The text lives in a small ring of static buffers: it stays valid
// across the next seven calls of these four functions; copy it to keep it.
// A value that is not a number is written "nan", an infinite one "inf" or
// "-inf" (which the readers refuse).
const char* unitWorldToUnitString(double length);
const char* unitWorldToUnitString2(double area);
const char* unitWorldToUnitString3(double volume);
const char* unitAngleToUnitString(double radians);

// Read a text as a length in the current length unit (giving world units) or
// as an angle in the current angle unit (giving radians). True and *out
// written on success; false, with *out untouched, for a null or empty text,
// anything but one decimal number (with blanks around it), "nan", "inf",
// hexadecimal, a magnitude above UNIT_TEXT_MAX, or a text longer than 255
// bytes. The limit holds for the float stored too (in the unit): a number
// at the limit that the float would round past it is refused, so every
// value these give is written back as a text they read.
bool unitUnitStringToWorld(const char* text, float* out);
bool unitUnitStringToAngle(const char* text, float* out);

#endif
