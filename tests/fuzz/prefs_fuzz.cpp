// "prefs.30" (core/prefs): the preferences record loaded at start-up, its
// damaged fields repaired, and saved again.
//
// Input: the file's bytes (none: no file).
// Promises checked: a file of another length gives exactly the defaults; a
// record of the right length is kept except for the fields the repair resets,
// and the repaired record passes the repair untouched and has every field in
// its range; a box is shown for a damaged or repaired file only; loading
// never writes the file; what is saved is the record, and it reads back as it
// was without a box; nothing is left allocated once the record is freed.
#include <cmath>
#include <cstring>
#include <string>

#include "core/prefs.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_units.h"

namespace {

// What the record's readers rely on, checked apart from the repair itself.
void checkUsable(const PrefsRecord& p) {
  for (const char* t : {p.samplesPath, p.shadersPath, p.currentFolder, p.backupPath, p.crashPath,
                        p.proxyHost, p.defaultDriver})
    FUZZ_CHECK(std::memchr(t, 0, PREFS_PATH_SIZE), "a text without its end");
  FUZZ_CHECK(p.lengthUnit >= 0 && p.lengthUnit < UNIT_LENGTH_COUNT, "length unit");
  FUZZ_CHECK(p.secondUnit >= 0 && p.secondUnit < UNIT_LENGTH_COUNT, "second unit");
  FUZZ_CHECK(p.angleUnit >= 0 && p.angleUnit < UNIT_ANGLE_COUNT, "angle unit");
  FUZZ_CHECK(p.language >= 0 && p.language < MSG_LANG_COUNT, "language");
  FUZZ_CHECK(p.backupInterval >= 0 && int64_t(p.backupInterval) * 3600 <= INT32_MAX, "backup");
  FUZZ_CHECK(p.undoLimit >= 0 && p.helpMode >= 0, "undo limit or help mode");
  FUZZ_CHECK(p.cacheSize >= 0 && int64_t(p.cacheSize) * 1000 <= INT32_MAX, "cache size");
  FUZZ_CHECK(p.bookmarkCount >= 0 && p.bookmarkCount <= PREFS_BOOKMARK_MAX, "bookmarks");
  FUZZ_CHECK(p.proxyPort >= 1 && p.proxyPort <= 65535, "proxy port");
  FUZZ_CHECK(p.movieWidth >= 1 && p.movieHeight >= 1, "movie size");
  FUZZ_CHECK(std::isfinite(p.snapPercent) && std::isfinite(p.printScale) &&
                 std::isfinite(p.autoSmoothAngle) && std::isfinite(p.digiOptionValue) &&
                 std::isfinite(p.digiScale),
             "a float that is not finite");
  FUZZ_CHECK(p.digiPort >= 0 && p.digiPort <= 3, "digitizer port");
  for (const PrefsPaletteSlot& s : p.paletteSlots)
    FUZZ_CHECK(s.x > -50 && s.x < 16384 && s.y > -50 && s.y < 16384,
               "palette at " + std::to_string(s.x) + ", " + std::to_string(s.y));
}

std::string recordBytes(const PrefsRecord* p) {
  return std::string(reinterpret_cast<const char*>(p), sizeof *p);
}

// The defaults as the program saves them, a record of changed settings, and
// one with damaged fields.
void writeSeeds() {
  prefsLoad();
  // The folders as an installed program's, not the run's own data folder.
  auto set = [](char (&field)[PREFS_PATH_SIZE], const char* text) {
    std::memset(field, 0, sizeof field);
    std::strcpy(field, text);
  };
  set(gPrefsPtr->samplesPath, "/orlun/SAMPLES/");
  set(gPrefsPtr->shadersPath, "/orlun/SAMPLES/SHADERS/");
  set(gPrefsPtr->currentFolder, "/orlun/SAMPLES/");
  set(gPrefsPtr->backupPath, "/orlun/OLBackup");
  set(gPrefsPtr->crashPath, "/orlun/Crash");
  Pref_SavePrefs();
  fuzzWriteSeed("defaults", fuzzReadFile(PREFS_FILE_NAME));
  gPrefsPtr->lengthUnit = UNIT_INCH;
  gPrefsPtr->angleUnit = UNIT_GRAD;
  gPrefsPtr->language = MSG_LANG_FR;
  set(gPrefsPtr->currentFolder, "/home/user/scenes/");
  gPrefsPtr->paletteSlots[PREFS_PALETTE_VIEW] = {-20, 700, 1, {}};
  gPrefsPtr->digiBaud = 9600;
  gPrefsPtr->autoSmoothAngle = 45.0;
  Pref_SavePrefs();
  fuzzWriteSeed("changed", fuzzReadFile(PREFS_FILE_NAME));
  gPrefsPtr->paletteSlots[PREFS_PALETTE_HELP].x = 1 << 30;
  gPrefsPtr->snapPercent = NAN;
  std::memset(gPrefsPtr->proxyHost, 'h', PREFS_PATH_SIZE);
  gPrefsPtr->digiAxis = 7;
  Pref_SavePrefs();
  fuzzWriteSeed("damaged", fuzzReadFile(PREFS_FILE_NAME));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-prefs");
  if (fuzzSeedFolder()) writeSeeds();
  // Whatever the kernel makes once for the run is made before counting.
  prefsLoad();
  prefsFree();
  fuzzTakeBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KernelCounts counts;
  const std::string file(reinterpret_cast<const char*>(data), size);
  fuzzWriteFile(PREFS_FILE_NAME, size ? data : nullptr, size);
  fuzzTakeBoxes();

  FUZZ_CHECK(prefsLoad() == 0, "prefsLoad answers 0");
  FUZZ_CHECK(gPrefsPtr != nullptr, "a record");
  PrefsRecord defaults;
  prefsDefaults(&defaults);
  const int boxes = fuzzTakeBoxes();
  if (size != PREFS_RECORD_SIZE) {
    FUZZ_CHECK(recordBytes(gPrefsPtr) == recordBytes(&defaults),
               "a file of " + std::to_string(size) + " bytes gives other than the defaults");
    FUZZ_CHECK(boxes == (size ? 1 : 0), "boxes for a refused file: " + std::to_string(boxes));
  } else {
    PrefsRecord expected;
    std::memcpy(&expected, data, sizeof expected);
    const int repairs = prefsRepair(&expected);
    FUZZ_CHECK(recordBytes(gPrefsPtr) == recordBytes(&expected), "the loaded record is not the repaired file");
    FUZZ_CHECK(boxes == (repairs ? 1 : 0), "boxes for " + std::to_string(repairs) + " repairs: " +
                                               std::to_string(boxes));
    // Every field reset is the default's.
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    const auto* got = reinterpret_cast<const unsigned char*>(gPrefsPtr);
    const auto* def = reinterpret_cast<const unsigned char*>(&defaults);
    for (size_t i = 0; i < sizeof defaults; ++i)
      FUZZ_CHECK(got[i] == in[i] || got[i] == def[i], "byte " + std::to_string(i) + " is neither");
  }
  PrefsRecord copy = *gPrefsPtr;
  FUZZ_CHECK(prefsRepair(&copy) == 0, "the repaired record needs repairs again");
  checkUsable(*gPrefsPtr);
  FUZZ_CHECK(fuzzReadFile(PREFS_FILE_NAME) == file, "loading changed the file");

  // What is saved reads back.
  FUZZ_CHECK(Pref_SavePrefs(), "the save failed");
  const std::string saved = recordBytes(gPrefsPtr);
  FUZZ_CHECK(fuzzReadFile(PREFS_FILE_NAME) == saved, "the file is not the record");
  prefsFree();
  FUZZ_CHECK(gPrefsPtr == nullptr, "freed");
  prefsLoad();
  FUZZ_CHECK(recordBytes(gPrefsPtr) == saved, "the saved record reads back otherwise");
  FUZZ_CHECK(fuzzTakeBoxes() == 0, "a box for a record the program saved");
  prefsFree();
  counts.check("prefs");
  return 0;
}
