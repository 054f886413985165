// Tests of the colour-table readers and the shade-scale builder, on the
// program's own tables and on damaged ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "ui/color/colorlut.h"

namespace {

// The copy goes by the resource's size, not up to a zero byte, because the icon table is binary
// and holds zeros. The caller owns the buffer from rsrcGetResource and frees it here. A missing
// resource gives an empty string, so the test goes on to fail at its own checks instead of reading
// through null.
std::string resource(const char* name) {
  char* data = rsrcGetResource(name);
  EXPECT_NE(data, nullptr) << name;
  if (!data) return std::string();
  std::string s(data, rsrcGetResourceSize(name));
  FreeSafe(data);
  return s;
}

struct Rgb {
  int r, g, b;
};

// The text in where names the entry in a failure message, since the checks run in loops and the
// line number alone would not tell which colour is wrong.
void expectRgb(const uint8_t* got, Rgb want, const std::string& where) {
  EXPECT_EQ(got[0], want.r) << where;
  EXPECT_EQ(got[1], want.g) << where;
  EXPECT_EQ(got[2], want.b) << where;
}

// ---- The program's tables -----------------------------------------------------

TEST(ColorLut, ProgramIconTableHoldsTheNineteenInterfaceColours) {
  const std::vector<Rgb> want = {
      {0, 0, 0},       {26, 26, 26},    {48, 48, 48},    {69, 69, 69},     {95, 95, 95},
      {117, 117, 117}, {143, 143, 143}, {165, 165, 165}, {191, 191, 191},  {213, 213, 213},
      {239, 239, 239}, {255, 32, 32},   {208, 64, 64},   {255, 255, 85},   {170, 170, 0},
      {255, 255, 255}, {32, 32, 255},   {32, 255, 32},   {250, 250, 250}};
  std::string bytes = resource("ICONES.LUT");
  // One count byte and three bytes a colour: 1 + 19 * 3 = 58.
  ASSERT_EQ(bytes.size(), 58u);
  LutIcons icons{};
  LutError err{};
  ASSERT_TRUE(lutReadIcons(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           &icons, &err)) << err.text;
  ASSERT_EQ(icons.count, 19);
  for (size_t i = 0; i < want.size(); ++i) expectRgb(icons.rgb[i], want[i], "entry " + std::to_string(i));
}

TEST(ColorLut, ProgramScaleFileReadsInFileOrder) {
  std::string text = resource("ORLUN.LUT");
  EXPECT_EQ(text.find('\n'), std::string::npos) << "lines end in CR alone";
  LutScaleFile f{};
  LutError err{};
  // The 19 is the palette entry where the first scale begins. The 15 scales plus the highlight and
  // select scales take 17 * 11 = 187 entries, so they end on entry 205 and fit.
  ASSERT_TRUE(lutReadScaleFile(text.data(), text.size(), 19, &f, &err)) << err.text;
  expectRgb(f.minRGB, {50, 50, 50}, "minimum");
  expectRgb(f.healthRGB, {120, 120, 120}, "health");
  expectRgb(f.tableRGB, {210, 150, 95}, "table");
  ASSERT_EQ(f.scaleCount, 15);
  EXPECT_EQ(f.scaleLength, 11);
  // Some bases occur twice, such as 0 255 0 at 0 and 4. The reader must keep them all, in file
  // order, because a scale is known by its position.
  const std::vector<Rgb> bases = {{0, 255, 0},     {230, 190, 90},  {160, 50, 255}, {0, 255, 128},
                                  {0, 255, 0},     {240, 230, 30},  {150, 200, 80}, {128, 128, 255},
                                  {0, 150, 255},   {128, 255, 128}, {255, 200, 0},  {200, 200, 200},
                                  {160, 50, 255},  {140, 255, 0},   {128, 128, 255}};
  for (int k = 0; k < 15; ++k) expectRgb(f.base[k], bases[size_t(k)], "base " + std::to_string(k));
  expectRgb(f.highlightRGB, {255, 255, 255}, "highlight");
  expectRgb(f.selectRGB, {50, 250, 250}, "select");
}

TEST(ColorLut, ProgramPaletteIsTheColourCubeWithCrLfLines) {
  std::string text = resource("LUT224NT.LUT");
  // Without two characters the substr below would start at a wrapped-round position and throw.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "an empty last line";
  EXPECT_EQ(text.substr(0, 13), "255 255 255\r\n");
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "LF without CR at " << i;
    }
  }

  LutPalette pal{};
  LutError err{};
  ASSERT_TRUE(lutReadPalette(text.data(), text.size(), &pal, &err)) << err.text;
  const int red[] = {255, 222, 181, 148, 111, 74, 0};
  const int green[] = {255, 222, 181, 148, 111, 74, 37, 0};
  const int blue[] = {255, 181, 111, 0};
  for (int i = 0; i < 223; ++i)
    expectRgb(pal.rgb[i], {red[i / 32], green[(i / 4) % 8], blue[i % 4]}, "line " + std::to_string(i));
  // Palette entries 10, 47 and 233: white, the dither's brightest colour and
  // the darkest corner written as 1 1 1.
  expectRgb(pal.rgb[10 - LUT_PALETTE_FIRST], {255, 255, 255}, "entry 10");
  expectRgb(pal.rgb[47 - LUT_PALETTE_FIRST], {222, 222, 181}, "entry 47");
  expectRgb(pal.rgb[233 - LUT_PALETTE_FIRST], {1, 1, 1}, "entry 233");
}

// ---- Shade scales -------------------------------------------------------------

TEST(ColorLut, ScaleRunsFromTheBaseToOneStepAboveTheMinimum) {
  uint8_t pal[256][3] = {};
  const uint8_t base[3] = {0, 255, 0}, minimum[3] = {50, 50, 50};
  // Shade i lies i elevenths of the way from base to minimum, rounded to the nearest whole number:
  // green 1 is 255 - 205 / 11 = 236.4, so 236, and green 10 is 68.6, so 69. The minimum itself is
  // not reached. Red and blue start below the minimum and are raised to 50 in all the shades.
  ASSERT_TRUE(lutBuildScale(pal, 19, 11, base, minimum));
  const int greens[] = {255, 236, 218, 199, 180, 162, 143, 125, 106, 87, 69};
  for (int i = 0; i < 11; ++i) expectRgb(pal[19 + i], {50, greens[i], 50}, "shade " + std::to_string(i));
  // The scale fills entries 19 to 29; its neighbours must stay untouched.
  expectRgb(pal[18], {0, 0, 0}, "before the scale");
  expectRgb(pal[30], {0, 0, 0}, "after the scale");
}

TEST(ColorLut, ScaleOfOneColourAndRefusedPlaces) {
  uint8_t pal[256][3] = {};
  const uint8_t white[3] = {255, 255, 255};
  // 245 + 11 = 256 is the last start that fits. Base and minimum are equal here, so all the shades
  // are the same colour.
  ASSERT_TRUE(lutBuildScale(pal, 245, 11, white, white));  // ends on entry 255
  for (int i = 245; i < 256; ++i) expectRgb(pal[i], {255, 255, 255}, "entry " + std::to_string(i));

  uint8_t before[256][3];
  std::memcpy(before, pal, sizeof pal);
  // Refused are a scale that would run to entry 256, one that starts below 0 and one without
  // shades. A refused call must leave the palette as it was.
  EXPECT_FALSE(lutBuildScale(pal, 246, 11, white, white));
  EXPECT_FALSE(lutBuildScale(pal, -1, 2, white, white));
  EXPECT_FALSE(lutBuildScale(pal, 0, 0, white, white));
  EXPECT_EQ(std::memcmp(before, pal, sizeof pal), 0);
}

// ---- Damaged tables -------------------------------------------------------------

TEST(ColorLut, DamagedIconTablesAreRefused) {
  struct Case {
    std::string bytes;
    const char* message;
  };
  // A valid table of 1 + 57 = 58 bytes, which the cases shorten or lengthen by one. The zero is
  // added as a char, since a "\0" literal would add nothing. A count byte of 255 must be read as
  // unsigned: 1 + 255 * 3 = 766.
  const std::string good19 = std::string(1, char(19)) + std::string(57, char(7));
  const std::vector<Case> cases = {
      {"", "the table is empty"},
      {good19.substr(0, 57), "19 colours need 58 bytes, the table has 57"},
      {good19 + '\0', "19 colours need 58 bytes, the table has 59"},
      {std::string(1, char(255)) + std::string(30, 'x'), "255 colours need 766 bytes"},
  };
  for (const Case& c : cases) {
    LutIcons out;
    // The fill is a pattern that a reader would not leave by chance, so any write to count before
    // the refusal shows up below.
    std::memset(&out, 0xAB, sizeof out);
    LutError err{};
    EXPECT_FALSE(lutReadIcons(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                              &out, &err));
    EXPECT_NE(std::string(err.text).find(c.message), std::string::npos) << err.text;
    EXPECT_EQ(out.count, int32_t(0xABABABAB)) << "the output is left alone";
  }
  LutIcons none{};
  const unsigned char zero = 0;
  // A count of 0 needs just the count byte. The error pointer may be null.
  EXPECT_TRUE(lutReadIcons(&zero, 1, &none, nullptr));  // no interface colours is a valid table
  EXPECT_EQ(none.count, 0);
}

// A well-formed scale file of S scales of L shades, with the given line end.
std::string scaleFile(int s, int l, const char* eol = "\r") {
  std::string t = std::string("50 50 50 # min") + eol + "120 120 120" + eol + "210 150 95" + eol +
                  std::to_string(s) + eol + std::to_string(l) + eol;
  for (int k = 0; k < s; ++k) t += std::to_string(k) + " 255 0" + eol;
  return t + "255 255 255" + eol + "50 250 250" + eol;
}

TEST(ColorLut, ScaleFilesWithOtherLineEndsAndBlankTailsAreRead) {
  // The cases cover LF, CR LF, blank lines at the end, small counts and a last line without its
  // line end. The select colour is checked because it comes last: a miscounted line end would
  // shift it.
  for (std::string text : {scaleFile(15, 11, "\n"), scaleFile(15, 11, "\r\n"), scaleFile(15, 11) + "\r  \r",
                           scaleFile(2, 3), scaleFile(1, 1).substr(0, scaleFile(1, 1).size() - 1)}) {
    LutScaleFile f{};
    LutError err{};
    EXPECT_TRUE(lutReadScaleFile(text.data(), text.size(), 19, &f, &err)) << err.text;
    expectRgb(f.selectRGB, {50, 250, 250}, "select");
  }
}

TEST(ColorLut, DamagedScaleFilesAreRefusedAtTheirLine) {
  struct Case {
    std::string text;
    int32_t first;
    int line;
    const char* message;
  };
  std::string good = scaleFile(15, 11);
  // Steps over n - 1 line ends to the start of line n and replaces the text up to the next CR. The
  // CR stays, so the later lines keep their numbers.
  auto replaceLine = [&](int n, const std::string& with) {
    std::string t = good;
    size_t b = 0;
    for (int i = 1; i < n; ++i) b = t.find('\r', b) + 1;
    return t.replace(b, t.find('\r', b) - b, with);
  };
  std::string fourteenBases = good;
  fourteenBases.erase(fourteenBases.find("14 255 0\r"), 9);
  const std::vector<Case> cases = {
      {"", 19, 1, "the minimum colour is missing"},
      {replaceLine(1, "50 50"), 19, 1, "the minimum colour needs three numbers from 0 to 255"},
      {replaceLine(2, "256 0 0"), 19, 2, "the health colour needs three numbers"},
      {replaceLine(3, "-1 0 0"), 19, 3, "the table colour needs three numbers"},
      {replaceLine(3, "1,2,3"), 19, 3, "the table colour needs three numbers"},
      {replaceLine(4, "0"), 19, 4, "the number of scales must be a number from 1 to 256"},
      {replaceLine(4, "99999999999999"), 19, 4, "the number of scales must be"},
      {replaceLine(5, "# eleven"), 19, 5, "the number of shades per scale must be"},
      {replaceLine(4, "20"), 19, 5, "20 scales of 11 shades and the highlight and select scales do not fit"},
      {scaleFile(1, 1), 254, 5, "do not fit"},
      {replaceLine(9, ""), 19, 9, "the base colour of scale 3 needs three numbers"},
      {fourteenBases, 19, 22, "the select colour is missing"},
      {good + "1 2 3\r", 19, 23, "unexpected text after the select colour"},
      {good.substr(0, good.size() - 12), 19, 22, "the select colour is missing"},
      {std::string("50 50 50\0\r", 10) + good.substr(9), 19, 2, "the health colour is missing"},
  };
  for (const Case& c : cases) {
    LutScaleFile out;
    std::memset(&out, 0xAB, sizeof out);
    LutError err{};
    EXPECT_FALSE(lutReadScaleFile(c.text.data(), c.text.size(), c.first, &out, &err)) << c.message;
    EXPECT_EQ(err.line, c.line) << c.message << " / " << err.text;
    EXPECT_NE(std::string(err.text).find(c.message), std::string::npos) << err.text;
    EXPECT_EQ(out.scaleCount, int32_t(0xABABABAB)) << "the output is left alone: " << c.message;
  }
  // The scales may end on entry 255, never beyond it.
  LutScaleFile f{};
  // 256 - 17 * 11 = 69 is the highest start that fits; one entry higher is refused.
  EXPECT_TRUE(lutReadScaleFile(good.data(), good.size(), 256 - 17 * 11, &f, nullptr));
  EXPECT_FALSE(lutReadScaleFile(good.data(), good.size(), 256 - 17 * 11 + 1, &f, nullptr));
}

TEST(ColorLut, DamagedPalettesAreRefused) {
  std::string good;
  // Red rises and blue falls with the line number, so a line read out of place gives a wrong
  // colour.
  for (int i = 0; i < 224; ++i) good += std::to_string(i) + " 0 " + std::to_string(223 - i) + "\r\n";
  LutPalette pal{};
  ASSERT_TRUE(lutReadPalette(good.data(), good.size(), &pal, nullptr));
  expectRgb(pal.rgb[223], {223, 0, 0}, "last");
  std::string lfOnly;
  for (char ch : good)
    if (ch != '\r') lfOnly += ch;
  ASSERT_TRUE(lutReadPalette(lfOnly.data(), lfOnly.size(), &pal, nullptr));
  // The extra 4 is the length of the two blank lines, which are allowed after the last colour.
  ASSERT_TRUE(lutReadPalette((good + "\r\n\r\n").data(), good.size() + 4, &pal, nullptr));

  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  size_t line100 = 0;
  for (int i = 0; i < 99; ++i) line100 = good.find('\n', line100) + 1;
  std::string shortLine = good, wideValue = good, blankLine = good;
  shortLine.replace(line100, good.find('\r', line100) - line100, "1 2");
  wideValue.replace(line100, good.find('\r', line100) - line100, "1 2 999");
  blankLine.replace(line100, good.find('\r', line100) - line100, "");
  const std::vector<Case> cases = {
      {"", 0, "the palette holds 0 colours instead of 224"},
      {good.substr(0, good.rfind("223 0 0")), 0, "the palette holds 223 colours"},
      {shortLine, 100, "line 100: a colour needs three numbers"},
      {wideValue, 100, "line 100: a colour needs three numbers"},
      {blankLine, 100, "line 100: a colour needs three numbers"},
      {good + "1 1 1\r\n", 225, "unexpected text after the last colour"},
  };
  for (const Case& c : cases) {
    LutPalette out;
    std::memset(&out, 0xAB, sizeof out);
    LutError err{};
    EXPECT_FALSE(lutReadPalette(c.text.data(), c.text.size(), &out, &err)) << c.message;
    EXPECT_EQ(err.line, c.line) << err.text;
    EXPECT_NE(std::string(err.text).find(c.message), std::string::npos) << err.text;
    EXPECT_EQ(out.rgb[0][0], 0xAB) << "the output is left alone: " << c.message;
  }
}

}  // namespace
