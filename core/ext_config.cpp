// ext_config.cpp -- the user's settings of import/export tools and print
// drivers, kept in "iotool.30" and "drivtool.30".
//
// Each file is a 32-bit count and that many fixed-size records, handed to the
// kernel's settings-file calls as they lie in memory. A file is checked
// whole before any of it is applied, so a damaged one leaves every tool with
// the settings it had.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prefsfile.h"
#include "geomkern/gk_str.h"

namespace {

// What goes wrong with the files, in the LOCAL catalogue: each text takes
// the file's name, or the first 19 bytes of the tool's.
constexpr int32_t kMsgNotWritten = msgId(117, MSG_CAT_LOCAL);
constexpr int32_t kMsgDamaged = msgId(118, MSG_CAT_LOCAL);
constexpr int32_t kMsgRecordNameTooLong = msgId(119, MSG_CAT_LOCAL);

const char IO_FILE[] = "iotool.30";
const char DRIVER_FILE[] = "drivtool.30";

enum LoadResult { LOAD_MISSING, LOAD_DAMAGED, LOAD_OK };

bool fileExists(const char* name) {
  std::string path(VARNPATH, strnlen(VARNPATH, sizeof VARNPATH));
  if (path.empty()) return false;
  if (path.back() != '/') path += '/';
  std::FILE* f = std::fopen((path + name).c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Reads the records of a settings file; the kernel's size check is made
// again against the block it hands back.
template <class Record>
LoadResult loadRecords(const char* file, std::vector<Record>& records) {
  records.clear();
  int32_t count = 0;
  auto* block = static_cast<unsigned char*>(ioLoadPrefsRecords(file, sizeof(Record), &count));
  if (!block) return fileExists(file) ? LOAD_DAMAGED : LOAD_MISSING;
  size_t have = garbyBlockSize(block);
  bool fits = count >= 0 && have >= 4 && (have - 4) % sizeof(Record) == 0 &&
              (have - 4) / sizeof(Record) == size_t(count);
  if (fits) {
    records.resize(size_t(count));
    if (count > 0) std::memcpy(records.data(), block + 4, size_t(count) * sizeof(Record));
  }
  FreeSafe(block);
  return fits ? LOAD_OK : LOAD_DAMAGED;
}

void reportDamaged(const char* file) {
  errSetStrError(alrtFormat(kMsgDamaged, {file}).c_str());
}

bool terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

bool isAxis(int32_t code) { return code >= EXT_AXIS_X && code <= EXT_AXIS_NOT_Z; }

bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

bool validRecord(const IOToolFileRecord& r) {
  return terminated(r.name, sizeof r.name) && terminated(r.ext, sizeof r.ext) &&
         positive(r.ioScale) && isAxis(r.axisX) && isAxis(r.axisY) && isAxis(r.axisZ) &&
         std::isfinite(r.smoothAngle);
}

bool validRecord(const DriverFileRecord& r) {
  return terminated(r.name, sizeof r.name) && positive(r.dpi) && positive(r.scalePercent) &&
         r.printCopies >= 1 && r.firstPage >= 1 && r.lastPage >= 1;
}

template <class T>
void orDefault(T& field, bool valid, T deflt) {
  if (!valid) field = deflt;
}

// Gives every value of a record that loading would refuse its default, so
// that the record's other settings survive; false for a record whose texts
// have no end, which no value can mend.
bool mendRecord(IOToolFileRecord& r) {
  if (!terminated(r.name, sizeof r.name) || !terminated(r.ext, sizeof r.ext)) return false;
  orDefault(r.ioScale, positive(r.ioScale), EXT_DEFAULT_IO_SCALE);
  orDefault(r.axisX, isAxis(r.axisX), int32_t(EXT_AXIS_X));
  orDefault(r.axisY, isAxis(r.axisY), int32_t(EXT_AXIS_Y));
  orDefault(r.axisZ, isAxis(r.axisZ), int32_t(EXT_AXIS_Z));
  orDefault(r.smoothAngle, std::isfinite(r.smoothAngle), EXT_DEFAULT_SMOOTH_ANGLE);
  return validRecord(r);
}

bool mendRecord(DriverFileRecord& r) {
  if (!terminated(r.name, sizeof r.name)) return false;
  orDefault(r.dpi, positive(r.dpi), EXT_DEFAULT_DPI);
  orDefault(r.scalePercent, positive(r.scalePercent), EXT_DEFAULT_SCALE_PERCENT);
  orDefault(r.printCopies, r.printCopies >= 1, EXT_DEFAULT_COPIES);
  orDefault(r.firstPage, r.firstPage >= 1, EXT_DEFAULT_PAGE);
  orDefault(r.lastPage, r.lastPage >= 1, EXT_DEFAULT_PAGE);
  return validRecord(r);
}

// Writes the records that loading accepts: each is mended first, and one
// that cannot be is left out, so a single bad record never makes the whole
// file refused at the next start.
template <class Record>
bool saveRecords(const char* file, std::vector<Record>& records) {
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](Record& r) { return !mendRecord(r); }),
                records.end());
  int32_t count = int32_t(records.size());
  std::vector<unsigned char> block(4 + records.size() * sizeof(Record));
  std::memcpy(block.data(), &count, 4);
  std::memcpy(block.data() + 4, records.data(), records.size() * sizeof(Record));
  if (ioSavePrefsFile(file, block.size(), block.data())) return true;
  errSetStrError(alrtFormat(kMsgNotWritten, {file}).c_str());
  return false;
}

// The record of that name (exact bytes, terminator included), or null.
template <class Record>
Record* recordNamed(std::vector<Record>& records, const char* name) {
  size_t len = std::strlen(name);
  for (Record& r : records)
    if (len < sizeof r.name && std::memcmp(r.name, name, len + 1) == 0) return &r;
  return nullptr;
}

// True when loading would apply the record to the tool of that name: the
// lookups read a name up to its first blank.
template <class Record>
bool reaches(const Record& r, const char* name) {
  const size_t n = strnlen(r.name, sizeof r.name);
  const char* blank = static_cast<const char*>(std::memchr(r.name, ' ', n));
  const size_t cut = blank ? size_t(blank - r.name) : n;
  return cut == std::strlen(name) && std::memcmp(r.name, name, cut) == 0;
}

// The record of that name, added zeroed at the end when there is none. Any
// other record that reaches the same tool goes: loading applies records in
// order, so one further on would bring older settings back.
template <class Record>
Record& recordFor(std::vector<Record>& records, const char* name) {
  const Record* named = recordNamed(records, name);
  size_t mine = named ? size_t(named - records.data()) : records.size();
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i != mine && reaches(records[i], name)) continue;
    if (i == mine) mine = kept;
    records[kept++] = records[i];
  }
  if (named) {
    records.resize(kept);
    return records[mine];
  }
  records.resize(kept + 1);
  Record& r = records.back();
  std::memset(&r, 0, sizeof r);
  strcpymax(r.name, name, sizeof r.name);
  return r;
}

// The settings a file keeps, copied between a descriptor and its record in
// either direction, so saving and loading cannot disagree on which they are.
// An import/export tool's extension is copied apart, since a record's field
// is cleared before it is written; a driver's is not kept at all.
template <class To, class From>
void copyIOSettings(To& to, const From& from) {
  to.ioScale = from.ioScale;
  to.axisX = from.axisX;
  to.axisY = from.axisY;
  to.axisZ = from.axisZ;
  to.smoothAngle = from.smoothAngle;
  to.smoothOn = from.smoothOn;
  to.cleanOn = from.cleanOn;
}

template <class To, class From>
void copyDriverSettings(To& to, const From& from) {
  to.pageLeft = from.pageLeft;
  to.pageTop = from.pageTop;
  to.pageRight = from.pageRight;
  to.pageBottom = from.pageBottom;
  to.printLeft = from.printLeft;
  to.printTop = from.printTop;
  to.printRight = from.printRight;
  to.printBottom = from.printBottom;
  to.dpi = from.dpi;
  to.scalePercent = from.scalePercent;
  to.printCopies = from.printCopies;
  to.firstPage = from.firstPage;
  to.lastPage = from.lastPage;
  to.printColor = from.printColor;
  to.colorScale = from.colorScale;
}

bool fitsRecord(const char* name) {
  if (std::strlen(name) <= EXT_NAME_MAX) return true;
  const std::string cut(name, EXT_NAME_MAX);
  errSetStrError(alrtFormat(kMsgRecordNameTooLong, {cut.c_str()}).c_str());
  return false;
}

// The records of a file for one save: a damaged file counts as none, since
// nothing of it can be read back anyway.
template <class Record>
std::vector<Record> recordsToUpdate(const char* file) {
  std::vector<Record> records;
  if (loadRecords(file, records) != LOAD_OK) records.clear();
  return records;
}

// Loads and checks a whole file; false (error text set) when it is damaged.
template <class Record>
bool checkedRecords(const char* file, std::vector<Record>& records) {
  LoadResult result = loadRecords(file, records);
  bool ok = result == LOAD_OK;
  for (size_t i = 0; ok && i < records.size(); ++i) ok = validRecord(records[i]);
  if (result == LOAD_MISSING) return true;
  if (!ok) {
    records.clear();
    reportDamaged(file);
  }
  return ok;
}

}  // namespace

IOToolDescriptor* extSetIOToolConfig(const char* name, float scale, int32_t axisX, int32_t axisY,
                                     int32_t axisZ, uint8_t smooth, uint8_t clean) {
  IOToolDescriptor* io = extFindIOToolByName(name);
  if (!io || !positive(scale) || !isAxis(axisX) || !isAxis(axisY) || !isAxis(axisZ))
    return nullptr;
  io->ioScale = scale;
  io->axisX = axisX;
  io->axisY = axisY;
  io->axisZ = axisZ;
  io->smoothOn = smooth;
  io->cleanOn = clean;
  return io;
}

bool extSaveIOToolConfig(const char* name) {
  IOToolDescriptor* io = extFindIOToolByName(name);
  if (!io || !fitsRecord(io->tool.name)) return false;
  auto records = recordsToUpdate<IOToolFileRecord>(IO_FILE);
  IOToolFileRecord& r = recordFor(records, io->tool.name);
  copyIOSettings(r, *io);
  std::memset(r.ext, 0, sizeof r.ext);
  strcpymax(r.ext, io->ext, sizeof r.ext);
  return saveRecords(IO_FILE, records);
}

bool extSaveDriverConfig(const char* name) {
  DriverDescriptor* d = extAsDriver(extFindToolByName(name));
  if (!d || !fitsRecord(d->tool.name)) return false;
  auto records = recordsToUpdate<DriverFileRecord>(DRIVER_FILE);
  copyDriverSettings(recordFor(records, d->tool.name), *d);
  return saveRecords(DRIVER_FILE, records);
}

bool extLoadIOToolConfig(void) {
  std::vector<IOToolFileRecord> records;
  if (!checkedRecords(IO_FILE, records)) return false;
  for (const IOToolFileRecord& r : records) {
    IOToolDescriptor* io = extFindIOToolByName(r.name);
    if (!io) continue;
    copyIOSettings(*io, r);
    strcpymax(io->ext, r.ext, sizeof io->ext);
  }
  return true;
}

bool extLoadDriverConfig(void) {
  std::vector<DriverFileRecord> records;
  if (!checkedRecords(DRIVER_FILE, records)) return false;
  for (const DriverFileRecord& r : records) {
    DriverDescriptor* d = extAsDriver(extFindToolByName(r.name));
    if (!d) continue;
    copyDriverSettings(*d, r);
  }
  return true;
}
