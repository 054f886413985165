// The shared records: what a file format or another program fixes about them.
// Including every header here also checks that each compiles on its own.
#include "core/applmgr.h"
#include "core/bindings.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/windmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads a little-endian value of n bytes at offset off of a byte image.
uint64_t readLE(const uint8_t* image, size_t off, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= uint64_t(image[off + i]) << (8 * i);
  return v;
}

TEST(PrefsRecord, FieldsLandAtTheirFileOffsetsLittleEndian) {
  PrefsRecord p;
  std::memset(&p, 0, sizeof p);
  p.lengthUnit = -2;
  p.backupInterval = 0x01020304;
  p.widgetClassShown[3] = 1;
  p.proxyPort = 81;
  std::strcpy(p.proxyHost, "proxy");
  std::memcpy(p.movieCodec, "MSVC", 4);
  p.paletteSlots[3].x = 140;
  p.paletteSlots[3].shown = 1;
  p.autoSmoothAngle = 30.0;
  p.digiScale = 1.0f;
  p.digiAxis = 5;

  uint8_t image[PREFS_RECORD_SIZE];
  std::memcpy(image, &p, sizeof image);

  double angle;
  std::memcpy(&angle, image + 2040, sizeof angle);
  float scale;
  std::memcpy(&scale, image + 2068, sizeof scale);
  struct { size_t off, width; uint64_t want; } cases[] = {
      {28, 2, 0xFFFE},             // lengthUnit, signed 16 bits
      {1060, 4, 0x01020304},       // backupInterval, low byte first
      {1415, 1, 1},                // widget class 3 (view-navigation buttons)
      {1432, 4, 81},               // proxyPort
      {1436, 6, 0x79786F7270ull},  // "proxy" and its NUL
      {1972, 4, 0x4356534D},       // "MSVC" in file order
      {1984 + 36, 4, 140},         // paletteSlots[3].x
      {1984 + 44, 1, 1},           // paletteSlots[3].shown
      {2072, 4, 5},                // digiAxis
  };
  for (const auto& c : cases)
    EXPECT_EQ(readLE(image, c.off, c.width), c.want) << "offset " << c.off;
  EXPECT_EQ(angle, 30.0);
  EXPECT_EQ(scale, 1.0f);

}

TEST(PrefsRecord, AFileImageReadsBackAsFields) {
  std::vector<uint8_t> image(PREFS_RECORD_SIZE, 0);
  image[1324] = 2;                        // helpMode
  image[1333] = 1;                        // showGround
  const float percent = 50.0f;
  std::memcpy(&image[1340], &percent, 4);  // snapPercent
  image[2065] = 1;                        // digiMouse
  std::memcpy(&image[1700], "PostScript", 11);

  PrefsRecord p;
  std::memcpy(&p, image.data(), sizeof p);
  EXPECT_EQ(p.helpMode, 2);
  EXPECT_EQ(p.showGround, 1);
  EXPECT_EQ(p.showBackdrop, 0);
  EXPECT_EQ(p.snapPercent, 50.0f);
  EXPECT_EQ(p.digiMouse, 1);
  EXPECT_STREQ(p.defaultDriver, "PostScript");
}

TEST(EventRecords, ClassCodesSpellTheirLettersMostSignificantFirst) {
  EXPECT_EQ(EVT_APPL, 0x4150504Cu);
  EXPECT_EQ(EVT_WIND, 0x57494E44u);
  EXPECT_EQ(EVT_CTXT, 0x43545854u);
  EXPECT_EQ(EVT_SYST, 0x53595354u);
}

TEST(ToolMessage, TextFollowsTheTwoWordsInTheSameBlock) {
  const char text[] = "sphere  -radius 2";
  std::vector<uint8_t> block(sizeof(ToolMessage) + sizeof text);
  auto* m = reinterpret_cast<ToolMessage*>(block.data());
  m->toolId = 7;
  m->fromScript = 1;
  std::memcpy(protoMessageText(m), text, sizeof text);
  EXPECT_EQ(sizeof(ToolMessage), 8u);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(protoMessageText(m)), block.data() + 8);
  EXPECT_STREQ(protoMessageText(static_cast<const ToolMessage*>(m)), text);
}

}  // namespace
