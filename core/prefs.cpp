// prefs.cpp -- the preferences record's defaults, its load at start-up with
// the repair of damaged fields, and its save.
//
// The record is read and written whole, as it lies in memory ("prefs.30" is
// its bytes in the machine's order). A file from outside is trusted for its
// length only; every field that later code indexes with, multiplies or uses as
// a C text is checked here once, so that its readers need not.
#include "core/prefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/above/catalog.h"
#include "core/alerts.h"
#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prefsfile.h"
#include "geomkern/gk_units.h"


namespace {

constexpr const char* kProxyHost = "proxy.example.com";

// The texts of the notes, in the LOCAL catalogue: each takes the name of
// the file or folder at fault.
constexpr int32_t kNoteTexts[] = {
    0,                              // PREFS_NOTE_NONE
    msgId(101, MSG_CAT_LOCAL),      // PREFS_NOTE_UNREADABLE_FILE
    msgId(102, MSG_CAT_LOCAL),      // PREFS_NOTE_UNREADABLE_FOLDER
    msgId(103, MSG_CAT_LOCAL),      // PREFS_NOTE_NOT_A_FOLDER
    msgId(104, MSG_CAT_LOCAL),      // PREFS_NOTE_DAMAGED
    msgId(105, MSG_CAT_LOCAL),      // PREFS_NOTE_REPAIRED
};
static_assert(sizeof kNoteTexts / sizeof kNoteTexts[0] == PREFS_NOTE_COUNT, "a text per note");

// What the last load found, and the file or folder it names.
PrefsLoadNote sNote = PREFS_NOTE_NONE;
std::string sNoteName;
// The file could not be read: the settings of this run are not saved over
// it, since it may hold the user's own.
bool sSaveRefused = false;

constexpr int32_t kMaxMovieSide = 16384;
constexpr int32_t kMaxDigiPort = 3;  // COM1 to COM4
// A palette's corner lies on a screen of at most this many pixels a side,
// or hangs over its left or top edge by less than a palette's width, as far
// as the user can drag it and still reach it.
constexpr int32_t kMaxScreenSide = 16384;
constexpr int32_t kPaletteOverhang = 50;

// Joins up to three pieces into a path field; leaves it empty when the whole
// would not fit, since a cut path names another file.
void joinPath(char (&field)[PREFS_PATH_SIZE], const char* a, const char* b = "",
              const char* c = "") {
  std::string s = std::string(a) + b + c;
  field[0] = 0;
  if (s.size() < PREFS_PATH_SIZE) std::memcpy(field, s.c_str(), s.size() + 1);
}

// The language of the settings file: a language code such as "FR", 0 when the
// key is absent or empty.
int32_t settingsLanguage() {
  char code[30];
  shellGetSetting("ORLUN", "LANGUAGE", "", code, int(sizeof code));
  return code[0] ? getLangageCodeNumber(code) : 0;
}

bool terminated(const char (&field)[PREFS_PATH_SIZE]) {
  return std::memchr(field, 0, PREFS_PATH_SIZE) != nullptr;
}

bool inRange(double v, double lo, double hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

// Puts the default into a field that fails its check; counts the repairs.
template <class T>
void check(T& field, const T& deflt, bool valid, int& repairs) {
  if (valid) return;
  std::memcpy(&field, &deflt, sizeof field);
  ++repairs;
}

void repairTexts(PrefsRecord& r, const PrefsRecord& d, int& n) {
  char(PrefsRecord::*const texts[])[PREFS_PATH_SIZE] = {
      &PrefsRecord::samplesPath, &PrefsRecord::shadersPath, &PrefsRecord::currentFolder,
      &PrefsRecord::backupPath,  &PrefsRecord::crashPath,   &PrefsRecord::proxyHost,
      &PrefsRecord::defaultDriver,
  };
  for (auto t : texts) check(r.*t, d.*t, terminated(r.*t), n);
}

void repairCore(PrefsRecord& r, const PrefsRecord& d, int& n) {
  check(r.lengthUnit, d.lengthUnit, r.lengthUnit >= 0 && r.lengthUnit < UNIT_LENGTH_COUNT, n);
  check(r.secondUnit, d.secondUnit, r.secondUnit >= 0 && r.secondUnit < UNIT_LENGTH_COUNT, n);
  check(r.angleUnit, d.angleUnit, r.angleUnit >= 0 && r.angleUnit < UNIT_ANGLE_COUNT, n);
  // The idle work multiplies the interval by 3600 clock counts.
  check(r.backupInterval, d.backupInterval,
        r.backupInterval >= 0 && r.backupInterval <= INT32_MAX / 3600, n);
  check(r.undoLimit, d.undoLimit, r.undoLimit >= 0, n);
  check(r.helpMode, d.helpMode, r.helpMode >= 0, n);
  check(r.language, d.language, r.language >= 0 && r.language < MSG_LANG_COUNT, n);
  check(r.snapMode, d.snapMode, (r.snapMode & ~3) == 0, n);
  check(r.snapPercent, d.snapPercent, inRange(r.snapPercent, 0.0, 100.0), n);
}

void repairWeb(PrefsRecord& r, const PrefsRecord& d, int& n) {
  // The cache takes cacheSize times 1000 bytes.
  check(r.cacheSize, d.cacheSize, r.cacheSize >= 0 && r.cacheSize <= INT32_MAX / 1000, n);
  check(r.proxyPort, d.proxyPort, r.proxyPort >= 1 && r.proxyPort <= 65535, n);
  check(r.bookmarkCount, d.bookmarkCount,
        r.bookmarkCount >= 0 && r.bookmarkCount <= PREFS_BOOKMARK_MAX, n);
}

void repairOutput(PrefsRecord& r, const PrefsRecord& d, int& n) {
  check(r.movieWidth, d.movieWidth, r.movieWidth >= 1 && r.movieWidth <= kMaxMovieSide, n);
  check(r.movieHeight, d.movieHeight, r.movieHeight >= 1 && r.movieHeight <= kMaxMovieSide, n);
  check(r.printScale, d.printScale, std::isfinite(r.printScale) && r.printScale > 0.0f, n);
  check(r.autoSmoothAngle, d.autoSmoothAngle, inRange(r.autoSmoothAngle, 0.0, 180.0), n);
}

// A position is one setting: a slot with either coordinate out of reach
// gets its default corner back.
void repairPalettes(PrefsRecord& r, const PrefsRecord& d, int& n) {
  auto reachable = [](int32_t v) { return v > -kPaletteOverhang && v < kMaxScreenSide; };
  for (int i = 0; i < PREFS_PALETTES; ++i) {
    PrefsPaletteSlot& s = r.paletteSlots[i];
    if (reachable(s.x) && reachable(s.y)) continue;
    s.x = d.paletteSlots[i].x;
    s.y = d.paletteSlots[i].y;
    ++n;
  }
}

void repairDigitizer(PrefsRecord& r, const PrefsRecord& d, int& n) {
  check(r.digiPort, d.digiPort, r.digiPort >= 0 && r.digiPort <= kMaxDigiPort, n);
  const int32_t b = r.digiBaud;
  check(r.digiBaud, d.digiBaud,
        b == 9600 || b == 14400 || b == 19200 || b == 28800 || b == 38400, n);
  check(r.digiOptionValue, d.digiOptionValue, inRange(r.digiOptionValue, 0.0, 100.0), n);
  const float s = r.digiScale;
  check(r.digiScale, d.digiScale, s == 1.0f || s == 0.5f || s == 0.2f || s == 0.1f, n);
  check(r.digiAxis, d.digiAxis, r.digiAxis == 4 || r.digiAxis == 5, n);
}

// The data folder without its final '/', as the user named it.
std::string dataFolder(void) {
  std::string folder(VARNPATH);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

int prefsDefaults(void* record) {
  if (!record) return 1;
  PrefsRecord& p = *static_cast<PrefsRecord*>(record);
  std::memset(&p, 0, sizeof p);
  p.lengthUnit = 4;
  p.secondUnit = 0;
  p.angleUnit = 0;
  joinPath(p.crashPath, VARNPATH, "Crash");
  joinPath(p.backupPath, VARNPATH, "OLBackup");
  joinPath(p.samplesPath, VARNPATH, "SAMPLES", "/");
  if (p.samplesPath[0]) joinPath(p.shadersPath, p.samplesPath, "SHADERS", "/");
  joinPath(p.currentFolder, p.samplesPath);
  p.backupInterval = 0;
  p.undoLimit = 5;
  p.language = settingsLanguage();
  p.helpMode = 1;
  p.interruptibleRedraw = 1;
  p.showGround = 1;
  p.showBackdrop = 1;
  p.snapMode = 3;
  p.snapPercent = 50.0f;
  for (int i = 0; i < PREFS_WIDGET_CLASSES; ++i) p.widgetClassShown[i] = (i == 3) ? 0 : 1;
  p.proxyOn = 0;
  p.cacheOn = 1;
  p.cachePreviews = 1;
  p.cacheDocuments = 0;
  p.cacheSize = 4000;
  p.proxyPort = 81;
  joinPath(p.proxyHost, kProxyHost);
  p.bookmarkCount = 5;
  p.movieWidth = 160;
  p.movieHeight = 120;
  p.movieOption1 = 25;
  p.movieOption2 = 100;
  std::memcpy(p.movieCodec, "MSVC", 4);
  p.printNotes = 1;
  p.printScale = 100.0f;
  for (int i = 0; i < PREFS_PALETTES; ++i) {
    p.paletteSlots[i].x = p.paletteSlots[i].y = 50 + 30 * i;
    p.paletteSlots[i].shown = 0;
  }
  p.autoSmooth = 1;
  p.autoSmoothAngle = 30.0;
  p.digiPort = 0;
  p.digiBaud = 38400;
  p.digiScaleOn = 1;
  p.digiScale = 1.0f;
  p.digiAxis = 5;
  return 1;
}

int prefsRepair(PrefsRecord* record) {
  if (!record) return 0;
  PrefsRecord d;
  prefsDefaults(&d);
  int n = 0;
  repairTexts(*record, d, n);
  repairCore(*record, d, n);
  repairWeb(*record, d, n);
  repairOutput(*record, d, n);
  repairPalettes(*record, d, n);
  repairDigitizer(*record, d, n);
  return n;
}

PrefsFileState prefsFileState(const char* name) {
  namespace fs = std::filesystem;
  if (!name || !*name || !VARNPATH[0]) return PREFS_FILE_MISSING;
  std::error_code ec;
  const fs::path folder = dataFolder();
  const fs::file_status fst = fs::status(folder, ec);
  if (fst.type() == fs::file_type::not_found) return PREFS_FILE_MISSING;
  if (ec) return PREFS_FOLDER_UNREADABLE;
  if (!fs::is_directory(fst)) return PREFS_FOLDER_NOT_FOLDER;
  const fs::path file = folder / name;
  const fs::file_status st = fs::status(file, ec);
  if (st.type() == fs::file_type::not_found) return PREFS_FILE_MISSING;
  // Looking into the folder itself is refused.
  if (ec) return ec == std::errc::permission_denied ? PREFS_FOLDER_UNREADABLE : PREFS_FILE_UNREADABLE;
  if (!fs::is_regular_file(st)) return PREFS_FILE_UNREADABLE;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return errno == ENOENT ? PREFS_FILE_MISSING : PREFS_FILE_UNREADABLE;
  std::fclose(f);
  return PREFS_FILE_READABLE;
}

int32_t prefsUserLanguage(void) {
  PrefsRecord r;
  if (ioGetPrefsFile(PREFS_FILE_NAME, sizeof r, &r, nullptr) && r.language >= 0 &&
      r.language < MSG_LANG_COUNT)
    return r.language;
  return settingsLanguage();
}

int prefsLoad(void) {
  if (!gPrefsPtr) gPrefsPtr = static_cast<PrefsRecord*>(AllocSafe(1, sizeof(PrefsRecord)));
  const PrefsFileState state = prefsFileState(PREFS_FILE_NAME);
  sNote = PREFS_NOTE_NONE;
  sNoteName = std::string(VARNPATH) + PREFS_FILE_NAME;
  sSaveRefused = false;
  if (ioGetPrefsFile(PREFS_FILE_NAME, sizeof(PrefsRecord), gPrefsPtr, prefsDefaults)) {
    if (prefsRepair(gPrefsPtr) > 0) sNote = PREFS_NOTE_REPAIRED;
  } else {
    switch (state) {
      case PREFS_FILE_MISSING:
        break;  // a first start: the first save makes the file
      case PREFS_FILE_READABLE:
        sNote = PREFS_NOTE_DAMAGED;
        break;
      case PREFS_FILE_UNREADABLE:
        sNote = PREFS_NOTE_UNREADABLE_FILE;
        sSaveRefused = true;
        break;
      case PREFS_FOLDER_UNREADABLE:
      case PREFS_FOLDER_NOT_FOLDER:
        sNote = state == PREFS_FOLDER_UNREADABLE ? PREFS_NOTE_UNREADABLE_FOLDER
                                                 : PREFS_NOTE_NOT_A_FOLDER;
        sNoteName = dataFolder();
        sSaveRefused = true;
        break;
    }
  }
  // The kernel's unit functions work on the record's own fields from now on.
  unitBindState(&gPrefsPtr->lengthUnit, &gPrefsPtr->secondUnit, &gPrefsPtr->angleUnit);
  catCreateTmpDir();
  return 0;
}

PrefsLoadNote prefsLoadNote(void) { return sNote; }

void prefsShowLoadNote(void) {
  if (sNote == PREFS_NOTE_NONE) return;
  const std::string text = alrtFormat(kNoteTexts[sNote], {sNoteName.c_str()});
  sNote = PREFS_NOTE_NONE;
  alrtNote(text.c_str());
}

void prefsFree(void) {
  if (!gPrefsPtr) return;
  unitBindState(nullptr, nullptr, nullptr);
  FreeSafe(gPrefsPtr);
  gPrefsPtr = nullptr;
}

bool Pref_SavePrefs(void) {
  return gPrefsPtr && !sSaveRefused &&
         ioSavePrefsFile(PREFS_FILE_NAME, sizeof(PrefsRecord), gPrefsPtr);
}

bool prefsSetPaletteSlot(int slot, const PrefsPaletteSlot* value) {
  if (!gPrefsPtr || !value || slot < 0 || slot >= PREFS_PALETTES) return false;
  gPrefsPtr->paletteSlots[slot] = *value;
  return Pref_SavePrefs();
}
