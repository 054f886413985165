// "iotool.30" and "drivtool.30" (core/ext_config): the settings of the
// import/export tools and print drivers, loaded at start and saved after a
// change.
//
// Input: a byte choosing the file and the tool saved, then the settings that
// tool is given before its save (one record's bytes, any values), then the
// file's bytes.
// Promises checked: loading applies the records of registered tools in file
// order, or, for a damaged file, changes nothing and says so; a save writes
// a file that loads, the saved tool comes back with the settings it was
// given (each one loading would refuse as its default), and every other
// record's settings are kept (mended where loading would refuse them).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/toolreg.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_str.h"

namespace {

// A callback that does nothing: registering a tool takes a function, and these checks only
// exercise the settings kept beside it.
int tool(FourCC, void**, intptr_t) { return 0; }

ApplRecord gAppl;
// A position in this list is the tool's number everywhere: in gIO and gIOFresh, in the result of
// toolOf and in the saved choice taken from the input's first byte. kDriverNames is used the same
// way for drivers.
const char* const kIONames[] = {"obj", "stl", "dxf"};
const char* const kDriverNames[] = {"ps", "pdf", "fax"};
// These point at the registry's own descriptors, so a load or save made through the ext calls
// shows here at once.
IOToolDescriptor* gIO[3];
DriverDescriptor* gDrivers[3];
IOToolDescriptor gIOFresh[3];       // as registered
DriverDescriptor gDriverFresh[3];

// The search stops at the field's size, so a text without an end is found without reading past it.
bool terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }
// Refuses zero, negative numbers, infinities and NaN.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool isAxis(int32_t a) { return a >= EXT_AXIS_X && a <= EXT_AXIS_NOT_Z; }

// Mirrors what loading must demand of one record. It and mended have to test the same fields in
// the same way, or the harness would expect a saved file to load when it does not.
bool accepted(const IOToolFileRecord& r) {
  return terminated(r.name, sizeof r.name) && terminated(r.ext, sizeof r.ext) &&
         positive(r.ioScale) && isAxis(r.axisX) && isAxis(r.axisY) && isAxis(r.axisZ) &&
         std::isfinite(r.smoothAngle);
}
bool accepted(const DriverFileRecord& r) {
  return terminated(r.name, sizeof r.name) && positive(r.dpi) && positive(r.scalePercent) &&
         r.printCopies >= 1 && r.firstPage >= 1 && r.lastPage >= 1;
}

// Each value loading refuses, as its default; false when the texts have no end.
bool mended(IOToolFileRecord& r) {
  // A text without an end has no default to fall back on, so the whole record is given up, while a
  // bad number costs only that number.
  if (!terminated(r.name, sizeof r.name) || !terminated(r.ext, sizeof r.ext)) return false;
  if (!positive(r.ioScale)) r.ioScale = EXT_DEFAULT_IO_SCALE;
  if (!isAxis(r.axisX)) r.axisX = EXT_AXIS_X;
  if (!isAxis(r.axisY)) r.axisY = EXT_AXIS_Y;
  if (!isAxis(r.axisZ)) r.axisZ = EXT_AXIS_Z;
  if (!std::isfinite(r.smoothAngle)) r.smoothAngle = EXT_DEFAULT_SMOOTH_ANGLE;
  return true;
}
bool mended(DriverFileRecord& r) {
  if (!terminated(r.name, sizeof r.name)) return false;
  if (!positive(r.dpi)) r.dpi = EXT_DEFAULT_DPI;
  if (!positive(r.scalePercent)) r.scalePercent = EXT_DEFAULT_SCALE_PERCENT;
  if (r.printCopies < 1) r.printCopies = EXT_DEFAULT_COPIES;
  if (r.firstPage < 1) r.firstPage = EXT_DEFAULT_PAGE;
  if (r.lastPage < 1) r.lastPage = EXT_DEFAULT_PAGE;
  return true;
}

// The registered tool a record's name reaches (its part before a blank).
int toolOf(const char* name, const char* const (&names)[3]) {
  const size_t n = std::strcspn(name, " ");
  for (int i = 0; i < 3; ++i)
    if (std::strlen(names[i]) == n && std::memcmp(name, names[i], n) == 0) return i;
  return -1;
}

// The settings a file keeps, as the harness sees them.
struct IOSettings {
  float scale, angle;
  int32_t x, y, z;
  uint8_t smooth, clean;
  std::string ext;
  bool operator==(const IOSettings& o) const {
    // Floats are compared by their bits, so a NaN equals the same NaN and 0.0 differs from -0.0; a
    // value has to come back exactly as stored.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, 4) == 0; };
    return same(scale, o.scale) && same(angle, o.angle) && x == o.x && y == o.y && z == o.z &&
           smooth == o.smooth && clean == o.clean && ext == o.ext;
  }
};
IOSettings settingsOf(const IOToolDescriptor& d) {
  return {d.ioScale, d.smoothAngle, d.axisX, d.axisY, d.axisZ, d.smoothOn, d.cleanOn,
          std::string(d.ext, strnlen(d.ext, sizeof d.ext))};
}
IOSettings settingsOf(const IOToolFileRecord& r) {
  // The extension is copied into the descriptor's field, cut to fit it.
  std::string ext(r.ext, strnlen(r.ext, sizeof r.ext));
  // One byte of the descriptor's field stays free for the terminator, so a longer extension in a
  // file is expected to come back shortened.
  if (ext.size() > sizeof(IOToolDescriptor::ext) - 1) ext.resize(sizeof(IOToolDescriptor::ext) - 1);
  return {r.ioScale, r.smoothAngle, r.axisX, r.axisY, r.axisZ, r.smoothOn, r.cleanOn, ext};
}

// Packs the settings into a zeroed record and returns its bytes without the first 20 and the last
// 2, so that a descriptor and a file record can be compared as plain strings. A setting added to
// DriverFileRecord must be copied here and in giveDriver too, or the two overloads would disagree
// about it.
std::string driverSettings(const DriverDescriptor& d) {
  DriverFileRecord r{};
  r.pageLeft = d.pageLeft, r.pageTop = d.pageTop, r.pageRight = d.pageRight;
  r.pageBottom = d.pageBottom, r.printLeft = d.printLeft, r.printTop = d.printTop;
  r.printRight = d.printRight, r.printBottom = d.printBottom, r.dpi = d.dpi;
  r.scalePercent = d.scalePercent, r.printCopies = d.printCopies, r.firstPage = d.firstPage;
  r.lastPage = d.lastPage, r.printColor = d.printColor, r.colorScale = d.colorScale;
  return std::string(reinterpret_cast<const char*>(&r) + 20, sizeof r - 20 - 2);
}
std::string driverSettings(const DriverFileRecord& f) {
  DriverFileRecord r = f;
  // Name and padding are no settings; clearing them gives the same bytes as the zeroed record in
  // the overload for descriptors.
  std::memset(r.name, 0, sizeof r.name);
  std::memset(r.pad, 0, sizeof r.pad);
  return std::string(reinterpret_cast<const char*>(&r) + 20, sizeof r - 20 - 2);
}

// Copies the values unchecked, so the descriptor may now hold ones that loading refuses. The name
// and extension of the given record are left out.
void giveIO(IOToolDescriptor& d, const IOToolFileRecord& r) {
  d.ioScale = r.ioScale, d.axisX = r.axisX, d.axisY = r.axisY, d.axisZ = r.axisZ;
  d.smoothAngle = r.smoothAngle, d.smoothOn = r.smoothOn, d.cleanOn = r.cleanOn;
}
void giveDriver(DriverDescriptor& d, const DriverFileRecord& r) {
  d.pageLeft = r.pageLeft, d.pageTop = r.pageTop, d.pageRight = r.pageRight;
  d.pageBottom = r.pageBottom, d.printLeft = r.printLeft, d.printTop = r.printTop;
  d.printRight = r.printRight, d.printBottom = r.printBottom, d.dpi = r.dpi;
  d.scalePercent = r.scalePercent, d.printCopies = r.printCopies, d.firstPage = r.firstPage;
  d.lastPage = r.lastPage, d.printColor = r.printColor, d.colorScale = r.colorScale;
}

// Puts back every byte of the six descriptors as registered, so nothing carries over from an
// earlier input, or from before a save into the load that follows it.
void freshDescriptors() {
  for (int i = 0; i < 3; ++i) {
    std::memcpy(gIO[i], &gIOFresh[i], sizeof *gIO[i]);
    std::memcpy(gDrivers[i], &gDriverFresh[i], sizeof *gDrivers[i]);
  }
}

// The records of a file of the right size, or false.
template <class Record>
bool recordsOf(const std::string& file, std::vector<Record>& out) {
  out.clear();
  if (file.size() < 4) return false;
  int32_t count;
  std::memcpy(&count, file.data(), 4);
  // The size is divided rather than the count multiplied, so a huge count cannot overflow. A count
  // of 0 with exactly 4 bytes is a valid file without records; one stray byte more is refused.
  if (count < 0 || (file.size() - 4) % sizeof(Record) != 0 ||
      (file.size() - 4) / sizeof(Record) != size_t(count))
    return false;
  out.resize(size_t(count));
  if (count) std::memcpy(out.data(), file.data() + 4, file.size() - 4);
  return true;
}

// The message of a damaged file, in English (the catalogues' fallback).
bool damagedSaid(const char* file) {
  // The whole sentence is compared, so a change to the message's wording has to be made here as
  // well.
  return std::string(eventerror) ==
         "The settings file \"" + std::string(file) + "\" is damaged; the default settings are kept.";
}

// What loading these records gives every tool, from the settings they have.
void expectIO(const std::vector<IOToolFileRecord>& records, IOSettings (&out)[3]) {
  // Records are applied in file order, so with two for the same tool the later one wins; those
  // that name no registered tool change nothing.
  for (const IOToolFileRecord& r : records) {
    int t = toolOf(r.name, kIONames);
    if (t >= 0) out[t] = settingsOf(r);
  }
}
void expectDrivers(const std::vector<DriverFileRecord>& records, std::string (&out)[3]) {
  for (const DriverFileRecord& r : records) {
    int t = toolOf(r.name, kDriverNames);
    if (t >= 0) out[t] = driverSettings(r);
  }
}

// Runs two rounds on one file: loads it and compares all three tools with the prediction, then
// gives one tool new settings, saves it, resets the descriptors and loads again.
void checkIO(const std::string& file, int saved, const IOToolFileRecord& given) {
  IOSettings before[3], expected[3];
  for (int i = 0; i < 3; ++i) before[i] = expected[i] = settingsOf(*gIO[i]);
  std::vector<IOToolFileRecord> records;
  bool ok = recordsOf(file, records);
  // One refused record makes the whole file damaged, so even good records ahead of it must not be
  // applied.
  for (const auto& r : records) ok = ok && accepted(r);
  // Reset first, so that the text compared afterwards is not left over from an earlier call.
  errSetStrError(nullptr);
  const bool loaded = extLoadIOToolConfig();
  // recordsOf refuses fewer than 4 bytes, but no file at all is no damage: the load must succeed,
  // and with no records the expected settings stay as they were.
  if (file.empty()) ok = true;
  FUZZ_CHECK(loaded == ok, std::string("iotool.30 load answered ") + (loaded ? "true" : "false"));
  if (ok) expectIO(records, expected);
  else FUZZ_CHECK(damagedSaid("iotool.30"), std::string("a damaged file said: ") + eventerror);
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(settingsOf(*gIO[i]) == (ok ? expected[i] : before[i]), "iotool.30 loaded " + std::string(kIONames[i]) + " wrong");

  // The save: the tool gets any values; the file keeps the others, mended.
  giveIO(*gIO[saved], given);
  IOToolFileRecord mine{};
  std::strcpy(mine.name, kIONames[saved]);
  // The extension comes from the descriptor, where the load may have replaced the registered one;
  // the given record's extension is never used.
  std::memcpy(mine.ext, gIO[saved]->ext, sizeof gIO[saved]->ext);
  mine.ioScale = given.ioScale, mine.axisX = given.axisX, mine.axisY = given.axisY;
  mine.axisZ = given.axisZ, mine.smoothAngle = given.smoothAngle;
  mine.smoothOn = given.smoothOn, mine.cleanOn = given.cleanOn;
  mended(mine);
  std::vector<IOToolFileRecord> kept;
  // Saving is more lenient than loading: a file refused for one bad record still keeps its
  // records, mended, and loses only those whose texts have no end. If the size and count disagree,
  // nothing is kept.
  if (recordsOf(file, records))
    for (IOToolFileRecord r : records)
      if (mended(r)) kept.push_back(r);
  FUZZ_CHECK(extSaveIOToolConfig(kIONames[saved]), std::string("save failed: ") + eventerror);
  // Without this reset the descriptors would still hold the right values, and the load below could
  // pass without reading anything.
  freshDescriptors();
  IOSettings after[3];
  for (int i = 0; i < 3; ++i) after[i] = settingsOf(*gIO[i]);
  expectIO(kept, after);
  // Set after expectIO, because the saved settings must win over any older record of the same tool
  // in the file.
  after[saved] = settingsOf(mine);
  errSetStrError(nullptr);
  FUZZ_CHECK(extLoadIOToolConfig(), std::string("the saved iotool.30 is refused: ") + eventerror);
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(settingsOf(*gIO[i]) == after[i], "after the save " + std::string(kIONames[i]) + " reads back wrong");
}

// The same two rounds as checkIO, with drivers compared through the byte strings of
// driverSettings. Fields that accepted does not test, such as the page edges, must therefore come
// back bit for bit.
void checkDrivers(const std::string& file, int saved, const DriverFileRecord& given) {
  std::string before[3], expected[3];
  for (int i = 0; i < 3; ++i) before[i] = expected[i] = driverSettings(*gDrivers[i]);
  std::vector<DriverFileRecord> records;
  bool ok = recordsOf(file, records);
  for (const auto& r : records) ok = ok && accepted(r);
  errSetStrError(nullptr);
  const bool loaded = extLoadDriverConfig();
  if (file.empty()) ok = true;
  FUZZ_CHECK(loaded == ok, std::string("drivtool.30 load answered ") + (loaded ? "true" : "false"));
  if (ok) expectDrivers(records, expected);
  else FUZZ_CHECK(damagedSaid("drivtool.30"), std::string("a damaged file said: ") + eventerror);
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(driverSettings(*gDrivers[i]) == (ok ? expected[i] : before[i]),
               "drivtool.30 loaded " + std::string(kDriverNames[i]) + " wrong");

  giveDriver(*gDrivers[saved], given);
  DriverFileRecord mine = given;
  // The given name may be any bytes; it is replaced by the saved tool's, so mended cannot fail
  // here and its answer is not needed.
  std::memset(mine.name, 0, sizeof mine.name);
  std::strcpy(mine.name, kDriverNames[saved]);
  mended(mine);
  std::vector<DriverFileRecord> kept;
  if (recordsOf(file, records))
    for (DriverFileRecord r : records)
      if (mended(r)) kept.push_back(r);
  FUZZ_CHECK(extSaveDriverConfig(kDriverNames[saved]), std::string("save failed: ") + eventerror);
  freshDescriptors();
  std::string after[3];
  for (int i = 0; i < 3; ++i) after[i] = driverSettings(*gDrivers[i]);
  expectDrivers(kept, after);
  after[saved] = driverSettings(mine);
  errSetStrError(nullptr);
  FUZZ_CHECK(extLoadDriverConfig(), std::string("the saved drivtool.30 is refused: ") + eventerror);
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(driverSettings(*gDrivers[i]) == after[i],
               "after the save " + std::string(kDriverNames[i]) + " reads back wrong");
}

void writeSeeds() {
  extSetIOToolConfig("obj", 2.5f, EXT_AXIS_NOT_X, EXT_AXIS_Z, EXT_AXIS_Y, 0, 1);
  extSaveIOToolConfig("obj");
  extSaveIOToolConfig("dxf");
  std::string io = fuzzReadFile("iotool.30");
  IOToolFileRecord r{};
  std::strcpy(r.name, "stl");
  r.ioScale = 0.0f;
  r.smoothAngle = NAN;
  // The first byte 0 picks iotool.30 and tool 0, "obj". The record's scale of 0 and NaN angle must
  // both be saved as defaults; its name "stl" has no effect, since checkIO names the record after
  // the saved tool.
  fuzzWriteSeed("io_two_tools", std::string(1, 0) + std::string(reinterpret_cast<char*>(&r), sizeof r) + io);
  r.ioScale = 3.0f;
  r.axisZ = 9;
  // The byte 2 picks iotool.30 and (2 >> 1) % 3 = 1, "stl". Nothing follows the record, so this
  // seed covers the case without a file.
  fuzzWriteSeed("io_missing", std::string(1, 2) + std::string(reinterpret_cast<char*>(&r), sizeof r));
  gDrivers[0]->dpi = 300.0f;
  gDrivers[0]->printCopies = 2;
  extSaveDriverConfig("ps");
  extSaveDriverConfig("fax");
  DriverFileRecord d{};
  std::strcpy(d.name, "pdf");
  d.dpi = 600.0f;
  d.printCopies = 0;
  d.lastPage = 9;
  // The byte 3 has its lowest bit set, for drivers, and (3 >> 1) % 3 = 1, "pdf", which the file
  // made above does not hold. Its 0 copies are mended, while 600 dpi and last page 9 are kept.
  fuzzWriteSeed("driver_two_tools", std::string(1, 3) +
                                        std::string(reinterpret_cast<char*>(&d), sizeof d) +
                                        fuzzReadFile("drivtool.30"));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-toolcfg");
  msgMgr_Init();  // the messages' texts
  gOrlun = &gAppl;
  extInitTables();
  for (int i = 0; i < 3; ++i) {
    const std::string ext = std::string(".") + kIONames[i];
    extAddIOTool(kIONames[i], tool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr, 0, ext.c_str(), 0,
                 0, nullptr);
    extAddDriver(kDriverNames[i], tool, 0, nullptr, ".prn");
    gIO[i] = extFindIOToolByName(kIONames[i]);
    gDrivers[i] = extAsDriver(extFindToolByName(kDriverNames[i]));
    // The copies are taken before writeSeeds runs, since that changes the settings of "obj" and
    // "ps".
    std::memcpy(&gIOFresh[i], gIO[i], sizeof gIOFresh[i]);
    std::memcpy(&gDriverFresh[i], gDrivers[i], sizeof gDriverFresh[i]);
  }
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool driver = data[0] & 1;
  const int saved = (data[0] >> 1) % 3;
  const size_t recordSize = driver ? sizeof(DriverFileRecord) : sizeof(IOToolFileRecord);
  // Zeroed and sized for the driver record; it must be at least as large as the import/export
  // record, which is read from it too.
  unsigned char given[sizeof(DriverFileRecord)] = {};
  // A short input fills only the front of the record and leaves the rest zero: 5 bytes give the
  // choice, 4 record bytes and an empty file.
  const size_t take = size - 1 < recordSize ? size - 1 : recordSize;
  std::memcpy(given, data + 1, take);
  const std::string file(reinterpret_cast<const char*>(data + 1 + take), size - 1 - take);
  KernelCounts counts;
  freshDescriptors();
  const char* name = driver ? "drivtool.30" : "iotool.30";
  fuzzWriteFile(name, file.empty() ? nullptr : file.data(), file.size());
  if (driver) {
    DriverFileRecord r;
    // Copied into a real record instead of being cast, because the byte buffer need not be aligned
    // for its fields.
    std::memcpy(&r, given, sizeof r);
    checkDrivers(file, saved, r);
  } else {
    IOToolFileRecord r;
    std::memcpy(&r, given, sizeof r);
    checkIO(file, saved, r);
  }
  // Clears the settings file again, so the next input does not start with this one's.
  fuzzWriteFile(name, nullptr, 0);
  counts.check("toolcfg");
  return 0;
}
