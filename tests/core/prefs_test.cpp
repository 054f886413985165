// The preferences record: defaults on a first start, the round trip through
// "prefs.30", damaged files and the repair of damaged fields.
#include "core/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_units.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"

namespace {

// Gives each test a fresh fake shell, its own data folder and the US message catalogue. SetUp
// loads no record, so a test calls prefsLoad itself, or fills a local PrefsRecord with
// prefsDefaults when the global one is not needed.
class PrefsTest : public ::testing::Test, protected TempDataFolder {
 protected:
  void SetUp() override {
    fakeShellInstall();
    ASSERT_TRUE(openDataFolder("prefs"));
    // openDataFolder has set VARNPATH by now. The expected default paths are built from this copy,
    // which stays the same if a test changes VARNPATH.
    dir_ = VARNPATH;
    // The language is chosen before the catalogue is loaded, because the tests below search the
    // boxes for the English wording.
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();  // the notes of a load are shown from the catalogue
  }
  void TearDown() override {
    // This also runs after tests that loaded no record or have already freed theirs, so prefsFree
    // has to accept having nothing to free.
    prefsFree();
    msgFreeMessages();
    closeDataFolder();
  }
  std::string file() const { return pathOf(PREFS_FILE_NAME); }
  // Writes exactly n bytes with no check against the record, so a test can make a file that is too
  // short, too long or filled with bad values.
  void writeFile(const void* bytes, size_t n) { write(PREFS_FILE_NAME, bytes, n); }
  std::vector<char> readFile() { return read<std::vector<char>>(PREFS_FILE_NAME); }
  size_t boxes() { return fakeShellLog("box|").size(); }

  std::string dir_;  // the data folder as VARNPATH names it, with its '/'
};

// Reads a little-endian value of n bytes at offset off of the record's bytes.
double fieldAt(const PrefsRecord& p, size_t off, char kind) {
  // The bytes are copied out with memcpy, so no offset has to be aligned for its type. Every
  // 16-bit and 32-bit integer and every float fits a double exactly, so comparing the results with
  // == loses nothing.
  const auto* b = reinterpret_cast<const unsigned char*>(&p) + off;
  switch (kind) {
    case 'b': return b[0];
    case 'h': { int16_t v; std::memcpy(&v, b, 2); return v; }
    case 'i': { int32_t v; std::memcpy(&v, b, 4); return v; }
    case 'f': { float v; std::memcpy(&v, b, 4); return v; }
    default:  { double v; std::memcpy(&v, b, 8); return v; }
  }
}

// With no file in the folder, the load still succeeds and makes a complete record. The values are
// checked by byte offset and not by member name, so a change to the structure that would shift the
// file's layout fails here even though it compiles.
TEST_F(PrefsTest, FirstStartGivesTheDefaultsSilently) {
  fakeShell().settings["ORLUN/LANGUAGE"] = "FR";
  EXPECT_EQ(prefsLoad(), 0);
  ASSERT_NE(gPrefsPtr, nullptr);
  const PrefsRecord& p = *gPrefsPtr;
  // The load only keeps its note; prefsShowLoadNote, not called here, is what shows it. This count
  // therefore covers prefsLoad alone.
  EXPECT_EQ(boxes(), 0u);

  // Every numeric default at its file offset.
  struct { size_t off; char kind; double value; } fields[] = {
      {28, 'h', 4},       {30, 'h', 0},     {32, 'h', 0},      {1060, 'i', 0},
      {1064, 'i', 5},     {1324, 'i', 1},   {1328, 'i', 1},    {1332, 'b', 1},
      {1333, 'b', 1},     {1334, 'b', 1},   {1336, 'i', 3},    {1340, 'f', 50},
      {1412, 'b', 1},     {1415, 'b', 0},   {1421, 'b', 1},    {1424, 'b', 0},
      {1425, 'b', 1},     {1426, 'b', 1},   {1427, 'b', 0},    {1428, 'i', 4000},
      {1432, 'i', 81},    {1692, 'i', 5},   {1696, 'b', 0},    {1956, 'i', 160},
      {1960, 'i', 120},   {1964, 'i', 25},  {1968, 'i', 100},  {1976, 'b', 1},
      {1977, 'b', 0},     {1978, 'b', 0},   {1980, 'f', 100},  {1984, 'i', 50},
      {1988, 'i', 50},    {1992, 'b', 0},   {1996, 'i', 80},   {2020, 'i', 140},
      {2024, 'i', 140},   {2032, 'b', 1},   {2040, 'd', 30},   {2048, 'i', 0},
      {2052, 'i', 38400}, {2056, 'b', 0},   {2060, 'f', 0},    {2064, 'b', 0},
      {2065, 'b', 0},     {2066, 'b', 1},   {2068, 'f', 1},    {2072, 'i', 5},
  };
  // The entry {1064, 'i', 5}, for example, reads bytes 1064 to 1067 as one int32 and expects 5.
  // EXPECT lets the loop go on, so one run lists every offset that differs.
  for (const auto& f : fields)
    EXPECT_EQ(fieldAt(p, f.off, f.kind), f.value) << "offset " << f.off;

  EXPECT_EQ(std::string(p.samplesPath), dir_ + "SAMPLES/");
  EXPECT_EQ(std::string(p.shadersPath), dir_ + "SAMPLES/SHADERS/");
  EXPECT_EQ(std::string(p.currentFolder), dir_ + "SAMPLES/");
  EXPECT_EQ(std::string(p.backupPath), dir_ + "OLBackup");
  EXPECT_EQ(std::string(p.crashPath), dir_ + "Crash");
  EXPECT_STREQ(p.defaultDriver, "");
  // The codec is compared as four bare bytes, so nothing is assumed about a terminating zero after
  // them.
  EXPECT_EQ(std::memcmp(p.movieCodec, "MSVC", 4), 0);
  EXPECT_NE(p.proxyHost[0], 0);
  // Bytes no setting names stay 0, the rest of the proxy host field included.
  const auto* b = reinterpret_cast<const unsigned char*>(&p);
  // Some of these are gaps left by alignment: 1335 lies between the byte at 1334 and the int at
  // 1336. They matter because records are compared whole with memcmp, where a stray byte in a gap
  // would count as a difference.
  for (size_t off : {0, 27, 34, 1335, 1344, 1411, 1422, 1697, 1979, 2033, 2076, 2079})
    EXPECT_EQ(b[off], 0) << "offset " << off;
  // Starts at the terminator itself and runs to the end of the field, so leftovers behind the text
  // are found too.
  for (size_t i = std::strlen(p.proxyHost); i < PREFS_PATH_SIZE; ++i)
    ASSERT_EQ(p.proxyHost[i], 0);
  EXPECT_FALSE(std::ifstream(file()).good());  // created by the first save only
}

// Changes fields of several types, saves, and loads into a new record. The language setting is
// switched between the two loads, to show that it only counts while there is no file.
TEST_F(PrefsTest, SaveAndLoadRoundTripKeepTheFilesLanguage) {
  fakeShell().settings["ORLUN/LANGUAGE"] = "SP";
  prefsLoad();
  gPrefsPtr->undoLimit = 12;
  gPrefsPtr->widgetClassShown[3] = 1;
  gPrefsPtr->paletteSlots[PREFS_PALETTE_RENDER].shown = 1;
  gPrefsPtr->autoSmoothAngle = 45.5;
  std::strcpy(gPrefsPtr->currentFolder, "/data/scenes/");
  ASSERT_TRUE(Pref_SavePrefs());
  EXPECT_EQ(readFile().size(), PREFS_RECORD_SIZE);
  // Copied by value, because prefsFree below releases the record that gPrefsPtr points to.
  PrefsRecord saved = *gPrefsPtr;

  prefsFree();
  fakeShell().settings["ORLUN/LANGUAGE"] = "US";  // the file keeps its own
  prefsLoad();
  EXPECT_EQ(std::memcmp(gPrefsPtr, &saved, sizeof saved), 0);
  // 2 is what "SP" gave at the first load; the "US" set since then has not replaced it.
  EXPECT_EQ(gPrefsPtr->language, 2);
  EXPECT_EQ(boxes(), 0u);
}

TEST_F(PrefsTest, APaletteSlotIsKeptAndSavedOnlyWhenItIsOne) {
  prefsLoad();
  const PrefsPaletteSlot moved = {120, -30, 1, {}};
  ASSERT_TRUE(prefsSetPaletteSlot(PREFS_PALETTE_RENDER, &moved));
  // Pref_SavePrefs is not called here, so finding the slot again after the reload shows that
  // prefsSetPaletteSlot wrote the file itself.
  prefsFree();
  prefsLoad();
  const PrefsPaletteSlot& s = gPrefsPtr->paletteSlots[PREFS_PALETTE_RENDER];
  EXPECT_EQ(std::vector<int>({s.x, s.y, s.shown}), std::vector<int>({120, -30, 1}));

  // Refused slots change and save nothing.
  const PrefsRecord before = *gPrefsPtr;
  // With the file gone, a save by any refused call would create it again, and the
  // PREFS_FILE_MISSING check below would notice.
  std::remove(file().c_str());
  // These are the nearest values outside the valid range, which runs from 0 to PREFS_PALETTES - 1.
  for (int slot : {-1, PREFS_PALETTES}) EXPECT_FALSE(prefsSetPaletteSlot(slot, &moved)) << slot;
  EXPECT_FALSE(prefsSetPaletteSlot(PREFS_PALETTE_HELP, nullptr));
  EXPECT_EQ(std::memcmp(gPrefsPtr, &before, sizeof before), 0);
  EXPECT_EQ(prefsFileState(PREFS_FILE_NAME), PREFS_FILE_MISSING);
  prefsFree();
  EXPECT_FALSE(prefsSetPaletteSlot(PREFS_PALETTE_HELP, &moved)) << "no record";
}

// The kernel's unit calls write straight into the loaded record, so the new units are in gPrefsPtr
// without any copying step. That is why prefsFree has to detach the kernel before the memory goes.
TEST_F(PrefsTest, TheKernelsUnitsAreTheRecordsFields) {
  prefsLoad();
  ASSERT_TRUE(unitChangeUnit(UNIT_INCH, UNIT_MM));
  ASSERT_TRUE(unitChangeAngle(UNIT_GRAD));
  EXPECT_EQ(gPrefsPtr->lengthUnit, UNIT_INCH);
  EXPECT_EQ(gPrefsPtr->secondUnit, UNIT_MM);
  EXPECT_EQ(gPrefsPtr->angleUnit, UNIT_GRAD);
  prefsFree();  // unbinds before freeing: the kernel keeps working
  EXPECT_TRUE(unitChangeUnit(UNIT_CM, 0));
}

// The length must match exactly: one byte less or one byte more than PREFS_RECORD_SIZE already
// rejects the whole file, unlike a bad field in a file of the right length, which is reset alone.
TEST_F(PrefsTest, AFileOfAnotherLengthGivesTheDefaultsAndSaysSo) {
  PrefsRecord good;
  prefsDefaults(&good);
  good.undoLimit = 42;
  std::vector<char> bytes(reinterpret_cast<char*>(&good),
                          reinterpret_cast<char*>(&good) + sizeof good);
  struct { const char* name; size_t size; } cases[] = {
      {"empty", 0}, {"short", 100}, {"one byte short", PREFS_RECORD_SIZE - 1},
      {"one byte long", PREFS_RECORD_SIZE + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake shell for each case empties the log, so the single box expected below belongs to
    // this case.
    fakeShellInstall();
    bytes.resize(c.size, 'x');
    writeFile(bytes.data(), bytes.size());
    prefsLoad();
    EXPECT_EQ(gPrefsPtr->undoLimit, 5);
    prefsShowLoadNote();
    auto log = fakeShellLog("box|");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("prefs.30\" is damaged"), std::string::npos);
    prefsFree();
  }
}

TEST_F(PrefsTest, DamagedFieldsAreResetOneByOne) {
  using Edit = std::function<void(PrefsRecord&)>;
  using Check = std::function<bool(const PrefsRecord&)>;
  // Made with the same VARNPATH as the loads below, so its crashPath is the very text a repaired
  // record should hold.
  PrefsRecord d;
  prefsDefaults(&d);
  // Each edit damages one setting, and its check looks for the default. The backup limit comes
  // from multiplying by 3600 in 32 bits: INT32_MAX / 3600 is 596523, and 596524 * 3600 =
  // 2147486400 exceeds 2147483647. In the palette cases one bad coordinate resets both, so slot 1
  // returns to 80, 80 and slot 3 to 140, 140.
  struct { const char* name; Edit edit; Check repaired; } cases[] = {
      {"unterminated path", [](PrefsRecord& p) { std::memset(p.crashPath, 'a', PREFS_PATH_SIZE); },
       [&](const PrefsRecord& p) { return std::strcmp(p.crashPath, d.crashPath) == 0; }},
      {"unterminated driver",
       [](PrefsRecord& p) { std::memset(p.defaultDriver, 'a', PREFS_PATH_SIZE); },
       [](const PrefsRecord& p) { return p.defaultDriver[0] == 0; }},
      {"length unit", [](PrefsRecord& p) { p.lengthUnit = 7; },
       [](const PrefsRecord& p) { return p.lengthUnit == 4; }},
      {"angle unit", [](PrefsRecord& p) { p.angleUnit = -1; },
       [](const PrefsRecord& p) { return p.angleUnit == 0; }},
      {"language", [](PrefsRecord& p) { p.language = 3; },
       [](const PrefsRecord& p) { return p.language == 0; }},
      {"help mode", [](PrefsRecord& p) { p.helpMode = -2; },
       [](const PrefsRecord& p) { return p.helpMode == 1; }},
      {"snap mode", [](PrefsRecord& p) { p.snapMode = 8; },
       [](const PrefsRecord& p) { return p.snapMode == 3; }},
      {"snap percent NaN", [](PrefsRecord& p) { p.snapPercent = std::nanf(""); },
       [](const PrefsRecord& p) { return p.snapPercent == 50.0f; }},
      {"backup interval overflow", [](PrefsRecord& p) { p.backupInterval = INT32_MAX / 3600 + 1; },
       [](const PrefsRecord& p) { return p.backupInterval == 0; }},
      {"negative undo", [](PrefsRecord& p) { p.undoLimit = -1; },
       [](const PrefsRecord& p) { return p.undoLimit == 5; }},
      {"cache size overflow", [](PrefsRecord& p) { p.cacheSize = INT32_MAX; },
       [](const PrefsRecord& p) { return p.cacheSize == 4000; }},
      {"proxy port", [](PrefsRecord& p) { p.proxyPort = 70000; },
       [](const PrefsRecord& p) { return p.proxyPort == 81; }},
      {"bookmarks", [](PrefsRecord& p) { p.bookmarkCount = 1 << 30; },
       [](const PrefsRecord& p) { return p.bookmarkCount == 5; }},
      {"movie width", [](PrefsRecord& p) { p.movieWidth = 0; },
       [](const PrefsRecord& p) { return p.movieWidth == 160; }},
      {"print scale", [](PrefsRecord& p) { p.printScale = -1.0f; },
       [](const PrefsRecord& p) { return p.printScale == 100.0f; }},
      {"smoothing angle", [](PrefsRecord& p) { p.autoSmoothAngle = 270.0; },
       [](const PrefsRecord& p) { return p.autoSmoothAngle == 30.0; }},
      {"digitizer port", [](PrefsRecord& p) { p.digiPort = 9; },
       [](const PrefsRecord& p) { return p.digiPort == 0; }},
      {"digitizer baud", [](PrefsRecord& p) { p.digiBaud = 1200; },
       [](const PrefsRecord& p) { return p.digiBaud == 38400; }},
      {"digitizer scale", [](PrefsRecord& p) { p.digiScale = 0.3f; },
       [](const PrefsRecord& p) { return p.digiScale == 1.0f; }},
      {"digitizer value", [](PrefsRecord& p) { p.digiOptionValue = INFINITY; },
       [](const PrefsRecord& p) { return p.digiOptionValue == 0.0f; }},
      {"digitizer axis", [](PrefsRecord& p) { p.digiAxis = 6; },
       [](const PrefsRecord& p) { return p.digiAxis == 5; }},
      {"palette far left", [](PrefsRecord& p) { p.paletteSlots[1].x = -100000; },
       [](const PrefsRecord& p) { return p.paletteSlots[1].x == 80 && p.paletteSlots[1].y == 80; }},
      {"palette far down", [](PrefsRecord& p) { p.paletteSlots[3].y = INT32_MAX; },
       [](const PrefsRecord& p) { return p.paletteSlots[3].x == 140 && p.paletteSlots[3].y == 140; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeShellInstall();
    // Each case starts from a new copy of the defaults, so the damage of one does not reach the
    // next.
    PrefsRecord p = d;
    // Has to come before the edit, since the "negative undo" case overwrites this same field.
    p.undoLimit = 9;  // a good setting of the same file is kept
    c.edit(p);
    writeFile(&p, sizeof p);
    prefsLoad();
    prefsShowLoadNote();
    EXPECT_TRUE(c.repaired(*gPrefsPtr));
    // That one case expects the default 5, and all others the 9 set above. The std::string makes
    // == compare the text and not two pointers.
    EXPECT_EQ(gPrefsPtr->undoLimit, c.name == std::string("negative undo") ? 5 : 9);
    auto log = fakeShellLog("box|");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("reset to their defaults"), std::string::npos);
    prefsFree();
  }
}

// The user may drag a palette partly over the screen's left or top edge;
// that position is kept. Only one that leaves the palette out of reach is
// reset (above).
TEST_F(PrefsTest, APaletteHangingOverTheEdgeKeepsItsPlace) {
  PrefsRecord p;
  prefsDefaults(&p);
  p.paletteSlots[0] = {-20, -10, 1, {}};
  // Far to the right and below, and not shown: such a slot passes the repair unchanged as well.
  p.paletteSlots[2] = {3000, 2000, 0, {}};
  const PrefsRecord before = p;
  // A result of 0 means that nothing was repaired; the memcmp below confirms that no byte changed.
  EXPECT_EQ(prefsRepair(&p), 0);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST_F(PrefsTest, DefaultPathsThatWouldNotFitAreLeftEmptyNotCut) {
  std::string folder = "/" + std::string(240, 'd') + "/";  // 242 bytes
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s", folder.c_str());
  PrefsRecord p;
  prefsDefaults(&p);
  EXPECT_EQ(std::string(p.samplesPath), folder + "SAMPLES/");     // 250 bytes: fits
  EXPECT_STREQ(p.shadersPath, "");                                // 258: does not
  // 247 bytes, so it fits: a path that is too long is left empty alone and does not affect the
  // ones after it.
  EXPECT_EQ(std::string(p.crashPath), folder + "Crash");
  // An empty path counts as valid, so the repair does not report the one left empty above.
  EXPECT_EQ(prefsRepair(&p), 0);
}

TEST_F(PrefsTest, SaveWithoutARecordOrFolderFails) {
  // No record has been loaded yet, so there is nothing to save.
  EXPECT_FALSE(Pref_SavePrefs());
  prefsLoad();
  // Now a record exists but the folder's name is empty, so only the missing folder can make the
  // save fail.
  VARNPATH[0] = 0;
  EXPECT_FALSE(Pref_SavePrefs());
}

}  // namespace
