// prefs.h -- the preferences record: every setting that survives a restart.
//
// There is one record, behind the kernel's global gPrefsPtr, so the kernel's
// own functions read the same settings. Its owner modules change their fields
// in place and save the whole record at once after a change.
//
// The record IS the file "prefs.30": its bytes are handed to the kernel's
// preference-file calls as they lie in memory, in the machine's byte order
// (little-endian). So every field has a fixed width and a fixed offset (the
// static_asserts below pin them), texts are NUL-terminated inside their
// field, and every byte no setting names is 0.
//
// Loading, defaults, the repair of damaged fields and saving follow the
// record.
#ifndef CORE_PREFS_H
#define CORE_PREFS_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "geomkern/gk_dir.h"

constexpr size_t PREFS_RECORD_SIZE = 2080;  // bytes of "prefs.30"
constexpr size_t PREFS_PATH_SIZE = 256;     // every text field
constexpr int PREFS_WIDGET_CLASSES = 10;
constexpr int PREFS_PALETTES = 4;

// Floating tool palettes, by slot of PrefsRecord.paletteSlots.
enum {
  PREFS_PALETTE_HELP = 0,
  PREFS_PALETTE_VIEW = 1,
  PREFS_PALETTE_RENDER = 2,
  PREFS_PALETTE_UTILITIES = 3,
};

// Where a floating palette's window stands and whether it is open.
struct PrefsPaletteSlot {
  int32_t x;            // screen position of the window's top-left corner
  int32_t y;
  uint8_t shown;        // the palette is open
  uint8_t reserved[3];
};

// Some modules know a few fields by another name; it is given in the field's
// comment ("elsewhere ...") so that both can be found.
struct PrefsRecord {
  uint8_t reserved0[28];
  // Unit codes as the kernel's unit functions number them (1 and 2 are the
  // inch-based units); written into the UNIT block of scene files.
  int16_t lengthUnit;
  int16_t secondUnit;
  int16_t angleUnit;
  uint8_t reserved34[2];
  char samplesPath[PREFS_PATH_SIZE];    // samples folder, ends in "/"
  char shadersPath[PREFS_PATH_SIZE];    // shader library folder, ends in "/"
  char currentFolder[PREFS_PATH_SIZE];  // where catalogues and file dialogs
                                        // start; the last folder chosen
  char backupPath[PREFS_PATH_SIZE];     // the automatic backup file
  int32_t backupInterval;               // in steps of 3600 clock counts; 0: none
  int32_t undoLimit;                    // steps of a window's undo history
  char crashPath[PREFS_PATH_SIZE];      // the emergency save
  int32_t helpMode;                     // 0 none, 1 lazy help and help line,
                                        // 2+ also the contextual help window
  int32_t language;                     // catalogue language number
  uint8_t interruptibleRedraw;          // a navigation key may cut a redraw
                                        // short (elsewhere drawInterruptible)
  uint8_t showGround;                   // show the ground decor shape
  uint8_t showBackdrop;                 // show the backdrop decor shape
  uint8_t reserved1335;
  int32_t snapMode;                     // 1 snap to vertices, 2 to edges
  float snapPercent;                    // edge snap point, percent of the edge
  uint8_t reserved1344[68];
  uint8_t widgetClassShown[PREFS_WIDGET_CLASSES];  // by widget class id
  uint8_t reserved1422[2];
  uint8_t proxyOn;                      // fetch "http" documents through the proxy
  uint8_t cacheOn;                      // use the HTTP cache at all
  uint8_t cachePreviews;                // cache catalogue preview pictures
  uint8_t cacheDocuments;               // cache every other fetched document
  int32_t cacheSize;                    // HTTP cache size, thousands of bytes
  int32_t proxyPort;
  char proxyHost[PREFS_PATH_SIZE];
  int32_t bookmarkCount;                // entries of the catalogue bookmark list
  uint8_t renderedPreviews;             // catalogue previews are rendered images
  uint8_t reserved1697[3];
  char defaultDriver[PREFS_PATH_SIZE];  // default print driver's name
                                        // (elsewhere printDriver)
  int32_t movieWidth;                   // movie frame size
  int32_t movieHeight;
  int32_t movieOption1;                 // settings of the kernel's movie writer
  int32_t movieOption2;
  char movieCodec[4];                   // video compressor code, in file order,
                                        // not terminated
  uint8_t printNotes;                   // print the measurement notes
  uint8_t printFrontFaces;              // printed shapes show only facets that
                                        // face the eye (elsewhere printFrontFacets)
  uint8_t printNoPerspective;           // print without perspective
                                        // (elsewhere printFlat)
  uint8_t reserved1979;
  float printScale;                     // percent, for the default print driver
  PrefsPaletteSlot paletteSlots[PREFS_PALETTES];
  uint8_t autoSmooth;                   // smooth rendered facets automatically
  uint8_t reserved2033[7];
  double autoSmoothAngle;               // degrees, 0 to 180
  // Digitizer.
  int32_t digiPort;                     // serial port index, 0 = COM1
  int32_t digiBaud;                     // 9600, 14400, 19200, 28800 or 38400
  uint8_t digiOption;                   // enables digiOptionValue
                                        // (elsewhere digiAutoPlot)
  uint8_t reserved2057[3];
  float digiOptionValue;                // 0 to 100 (elsewhere digiAutoPlotStep)
  uint8_t digiState;                    // set and cleared by the digitizer
                                        // tools (elsewhere digiCameraFollow)
  uint8_t digiMouse;                    // the digitizer drives the mouse
  uint8_t digiScaleOn;                  // apply digiScale to the stylus
                                        // (elsewhere digiExactScale)
  uint8_t reserved2067;
  float digiScale;                      // 1.0, 0.5, 0.2 or 0.1
  int32_t digiAxis;                     // plane code of the 2D calibration, 4 or 5
                                        // (elsewhere digiScreenPlane)
  uint8_t reserved2076[4];
};

// The file format, pinned.
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "prefs.30 stores IEEE single floats");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "prefs.30 stores an IEEE double");
static_assert(sizeof(PrefsPaletteSlot) == 12, "palette slot is 12 bytes");
static_assert(sizeof(PrefsRecord) == PREFS_RECORD_SIZE, "prefs.30 is 2080 bytes");
static_assert(offsetof(PrefsRecord, lengthUnit) == 28, "prefs layout");
static_assert(offsetof(PrefsRecord, secondUnit) == 30, "prefs layout");
static_assert(offsetof(PrefsRecord, angleUnit) == 32, "prefs layout");
static_assert(offsetof(PrefsRecord, samplesPath) == 36, "prefs layout");
static_assert(offsetof(PrefsRecord, shadersPath) == 292, "prefs layout");
static_assert(offsetof(PrefsRecord, currentFolder) == 548, "prefs layout");
// The kernel reads this folder from the record by its place.
static_assert(offsetof(PrefsRecord, currentFolder) == GK_PREFS_FOLDER_OFFSET &&
                  sizeof(PrefsRecord::currentFolder) == GK_PREFS_FOLDER_SIZE,
              "the kernel's place of the catalogue folder");
static_assert(offsetof(PrefsRecord, backupPath) == 804, "prefs layout");
static_assert(offsetof(PrefsRecord, backupInterval) == 1060, "prefs layout");
static_assert(offsetof(PrefsRecord, undoLimit) == 1064, "prefs layout");
static_assert(offsetof(PrefsRecord, crashPath) == 1068, "prefs layout");
static_assert(offsetof(PrefsRecord, helpMode) == 1324, "prefs layout");
static_assert(offsetof(PrefsRecord, language) == 1328, "prefs layout");
static_assert(offsetof(PrefsRecord, interruptibleRedraw) == 1332, "prefs layout");
static_assert(offsetof(PrefsRecord, showGround) == 1333, "prefs layout");
static_assert(offsetof(PrefsRecord, showBackdrop) == 1334, "prefs layout");
static_assert(offsetof(PrefsRecord, snapMode) == 1336, "prefs layout");
static_assert(offsetof(PrefsRecord, snapPercent) == 1340, "prefs layout");
static_assert(offsetof(PrefsRecord, widgetClassShown) == 1412, "prefs layout");
static_assert(offsetof(PrefsRecord, proxyOn) == 1424, "prefs layout");
static_assert(offsetof(PrefsRecord, cacheOn) == 1425, "prefs layout");
static_assert(offsetof(PrefsRecord, cachePreviews) == 1426, "prefs layout");
static_assert(offsetof(PrefsRecord, cacheDocuments) == 1427, "prefs layout");
static_assert(offsetof(PrefsRecord, cacheSize) == 1428, "prefs layout");
static_assert(offsetof(PrefsRecord, proxyPort) == 1432, "prefs layout");
static_assert(offsetof(PrefsRecord, proxyHost) == 1436, "prefs layout");
static_assert(offsetof(PrefsRecord, bookmarkCount) == 1692, "prefs layout");
static_assert(offsetof(PrefsRecord, renderedPreviews) == 1696, "prefs layout");
static_assert(offsetof(PrefsRecord, defaultDriver) == 1700, "prefs layout");
static_assert(offsetof(PrefsRecord, movieWidth) == 1956, "prefs layout");
static_assert(offsetof(PrefsRecord, movieHeight) == 1960, "prefs layout");
static_assert(offsetof(PrefsRecord, movieOption1) == 1964, "prefs layout");
static_assert(offsetof(PrefsRecord, movieOption2) == 1968, "prefs layout");
static_assert(offsetof(PrefsRecord, movieCodec) == 1972, "prefs layout");
static_assert(offsetof(PrefsRecord, printNotes) == 1976, "prefs layout");
static_assert(offsetof(PrefsRecord, printFrontFaces) == 1977, "prefs layout");
static_assert(offsetof(PrefsRecord, printNoPerspective) == 1978, "prefs layout");
static_assert(offsetof(PrefsRecord, printScale) == 1980, "prefs layout");
static_assert(offsetof(PrefsRecord, paletteSlots) == 1984, "prefs layout");
static_assert(offsetof(PrefsRecord, autoSmooth) == 2032, "prefs layout");
static_assert(offsetof(PrefsRecord, autoSmoothAngle) == 2040, "prefs layout");
static_assert(offsetof(PrefsRecord, digiPort) == 2048, "prefs layout");
static_assert(offsetof(PrefsRecord, digiBaud) == 2052, "prefs layout");
static_assert(offsetof(PrefsRecord, digiOption) == 2056, "prefs layout");
static_assert(offsetof(PrefsRecord, digiOptionValue) == 2060, "prefs layout");
static_assert(offsetof(PrefsRecord, digiState) == 2064, "prefs layout");
static_assert(offsetof(PrefsRecord, digiMouse) == 2065, "prefs layout");
static_assert(offsetof(PrefsRecord, digiScaleOn) == 2066, "prefs layout");
static_assert(offsetof(PrefsRecord, digiScale) == 2068, "prefs layout");
static_assert(offsetof(PrefsRecord, digiAxis) == 2072, "prefs layout");

// ---- Loading, defaults and saving ------------------------------------------

constexpr const char* PREFS_FILE_NAME = "prefs.30";

// Upper bound of bookmarkCount: the bookmark list is padded to this length,
// so a damaged count must not ask for millions of entries.
constexpr int32_t PREFS_BOOKMARK_MAX = 1000;

// The start-up step 'IPRF'. Fills *gPrefsPtr (allocated outside every pool
// when still null) from "prefs.30", or with the defaults when the file is
// missing or cannot be read whole. A missing file gives the defaults
// silently: it is created by the first save. Anything else that keeps the
// file from being used is kept as the load's note (prefsLoadNote), shown
// once the catalogues are loaded (prefsShowLoadNote): a file or data folder
// that cannot be read, a data folder that is not a folder (the settings of
// this run are then never saved over it: Pref_SavePrefs refuses), a file of
// another length (damaged), or a file whose fields were partly out of range
// and were reset (prefsRepair). Then binds the kernel's unit state to the
// record's unit fields (unitBindState) and creates the cache folder and the
// HTTP cache of cacheSize thousand bytes (catCreateTmpDir).
// Returns 0.
int prefsLoad(void);

// What the last prefsLoad found that the user is told.
enum PrefsLoadNote {
  PREFS_NOTE_NONE,               // read whole and valid, or missing
  PREFS_NOTE_UNREADABLE_FILE,    // "prefs.30" is there but cannot be read
  PREFS_NOTE_UNREADABLE_FOLDER,  // the data folder cannot be looked into
  PREFS_NOTE_NOT_A_FOLDER,       // the data folder is a file
  PREFS_NOTE_DAMAGED,            // "prefs.30" has another length
  PREFS_NOTE_REPAIRED,           // some of its fields were reset
  PREFS_NOTE_COUNT
};
PrefsLoadNote prefsLoadNote(void);

// Shows the note of the last load, if any, in a message box in the language
// of the loaded catalogues (LOCAL texts naming the file or the folder), then
// forgets it. Called once the start-up chain has loaded the catalogues
// ('IMSG'), which comes after the preferences.
void prefsShowLoadNote(void);

// The language the user's settings give, read quietly before the
// preferences are loaded: that of "prefs.30" when it can be read whole and
// names one, else that of the settings file. For the texts shown before the
// start-up chain (a bad command line).
int32_t prefsUserLanguage(void);

// At quit: binds the kernel's unit state back to its own storage, then frees
// the record and clears gPrefsPtr. Nothing is saved. Null is accepted.
void prefsFree(void);

// Writes the defaults into a record (a PrefsRecord), zero-filling it first.
// The folders derive from VARNPATH; a default path that would not fit its
// field is left empty rather than cut into another path. The language comes
// from the settings file (section "ORLUN", key "LANGUAGE", a language code;
// 0 when absent or empty). Returns 1. Given to the kernel as the defaults
// function of "prefs.30".
int prefsDefaults(void* record);

// Resets every field of a record read from outside that later code could not
// use safely to its default, field by field: texts without their NUL inside
// the field, unit codes, language, help and snap modes, digitizer port, baud,
// scale and axis outside their values, non-finite or out-of-range floats,
// counts and sizes that are negative or would overflow where they are used,
// and palette positions that would put a palette out of reach (a corner
// beyond 16384 pixels, or more than a palette's width over the left or top
// edge; x and y are reset together). Returns the number of fields reset.
int prefsRepair(PrefsRecord* record);

// Writes the whole record *gPrefsPtr to "prefs.30" (atomically). True on
// success; false on failure, without a record, or when the last load could
// not read the file or its folder, and the record in memory keeps the
// change. Nothing is shown: its callers save after every small
// change (a palette moved) and decide themselves what a failure means.
bool Pref_SavePrefs(void);

// A floating palette was moved, opened or closed: its slot of paletteSlots
// (PREFS_PALETTE_...) becomes *value and the record is saved
// (Pref_SavePrefs). False without a record or a value, or for a slot out of
// range, changing and saving nothing; false too when the save fails, the
// change then kept in memory.
bool prefsSetPaletteSlot(int slot, const PrefsPaletteSlot* value);

// What stands at the named file of the preferences folder (VARNPATH).
enum PrefsFileState {
  PREFS_FILE_MISSING,       // no such file (or no data folder at all)
  PREFS_FILE_READABLE,      // a file that opens for reading
  PREFS_FILE_UNREADABLE,    // there, but refused (rights, not a plain file)
  PREFS_FOLDER_UNREADABLE,  // the data folder cannot be looked into
  PREFS_FOLDER_NOT_FOLDER,  // the data folder is something else
};
// Lets readers tell a missing file (normal on a first start) from one that
// cannot be read and from a damaged one.
PrefsFileState prefsFileState(const char* name);

#endif
