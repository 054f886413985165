// "prefs.30" (core/prefs): the preferences record loaded at start-up, its
// damaged fields repaired, and saved again.
//
// Input: the file's bytes (none: no file).
// Promises checked: a file of another length gives exactly the defaults; a
// record of the right length is kept except for the fields the repair resets,
// and the repaired record passes the repair untouched and has every field in
// its range; the load shows nothing itself but keeps a note for a damaged or
// repaired file only, which is shown once, naming the file; the language read
// before the load is the file's when it is whole and names one; loading
// never writes the file; what is saved is the record, and it reads back as it
// was without a note; nothing is left allocated once the record is freed.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_units.h"
#include "support/fakeshell.h"

namespace {

std::string gFolder;  // the run's data folder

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

// The load's note as the user sees it: one box naming the file, then none.
void checkNote(PrefsLoadNote note) {
  const char* text =
      note == PREFS_NOTE_DAMAGED
          ? "The preferences file \"%s\" is damaged; the default settings are used."
      : note == PREFS_NOTE_REPAIRED
          ? "Some settings in the preferences file \"%s\" were not valid and have been reset "
            "to their defaults."
          : nullptr;
  FUZZ_CHECK(prefsLoadNote() == note, "the load's note " + std::to_string(prefsLoadNote()) +
                                          " for " + std::to_string(note));
  prefsShowLoadNote();
  const std::vector<std::string> boxes = fakeShellLog("box|");
  fakeShell().log.clear();
  if (!text) {
    FUZZ_CHECK(boxes.empty(), "a note without cause: " + boxes[0]);
    return;
  }
  std::string want = text;
  want.replace(want.find("%s"), 2, gFolder + PREFS_FILE_NAME);
  want = "box|Orlun|" + want + "|";
  FUZZ_CHECK(boxes.size() == 1 && boxes[0].compare(0, want.size(), want) == 0,
             "the note " + (boxes.empty() ? std::string("(none)") : boxes[0]));
  prefsShowLoadNote();
  FUZZ_CHECK(fuzzTakeBoxes() == 0, "the note shown twice");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = fuzzSetUp("fuzz-prefs");
  if (fuzzSeedFolder()) writeSeeds();
  msgSetLanguage(MSG_LANG_US);
  msgMgr_Init();  // the notes' texts, loaded once for the run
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

  // The language the texts before the load use.
  int32_t language = 0;  // the settings file's: the fake's has none
  if (size == PREFS_RECORD_SIZE) {
    std::memcpy(&language, data + offsetof(PrefsRecord, language), sizeof language);
    if (language < 0 || language >= MSG_LANG_COUNT) language = 0;
  }
  FUZZ_CHECK(prefsUserLanguage() == language, "the language before the load");

  FUZZ_CHECK(prefsLoad() == 0, "prefsLoad answers 0");
  FUZZ_CHECK(gPrefsPtr != nullptr, "a record");
  FUZZ_CHECK(fuzzTakeBoxes() == 0, "the load showed a box before the catalogues");
  PrefsRecord defaults;
  prefsDefaults(&defaults);
  if (size != PREFS_RECORD_SIZE) {
    FUZZ_CHECK(recordBytes(gPrefsPtr) == recordBytes(&defaults),
               "a file of " + std::to_string(size) + " bytes gives other than the defaults");
    checkNote(size ? PREFS_NOTE_DAMAGED : PREFS_NOTE_NONE);
  } else {
    PrefsRecord expected;
    std::memcpy(&expected, data, sizeof expected);
    const int repairs = prefsRepair(&expected);
    FUZZ_CHECK(recordBytes(gPrefsPtr) == recordBytes(&expected), "the loaded record is not the repaired file");
    checkNote(repairs ? PREFS_NOTE_REPAIRED : PREFS_NOTE_NONE);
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
  checkNote(PREFS_NOTE_NONE);
  prefsFree();
  counts.check("prefs");
  return 0;
}
