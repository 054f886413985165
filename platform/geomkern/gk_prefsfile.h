// gk_prefsfile.h -- the small settings files of the preferences folder
// ("prefs.30", "bind.30", "interact.30" ...).
//
// Each file holds either one fixed-size record or a 32-bit record count
// followed by that many fixed-size records, in the machine's byte order,
// written whole and read back whole. The preferences folder is the data
// folder, VARNPATH. A file of the wrong size is refused, never half read.
#ifndef GEOMKERN_GK_PREFSFILE_H
#define GEOMKERN_GK_PREFSFILE_H

#include <cstddef>
#include <cstdint>

// Files larger than this are refused as damaged.
constexpr size_t GK_PREFS_FILE_MAX = size_t(16) << 20;

// Fills a record with its defaults; the result is not used.
typedef int (*GkPrefsDefaults)(void* record);

// Fills buffer with the file's bytes when the file holds exactly size bytes,
// and returns true. Otherwise (missing, shorter, longer, unreadable) returns
// false: buffer is then zero-filled and handed to defaults when a defaults
// function is given, and left as it is when defaults is null.
bool ioGetPrefsFile(const char* name, size_t size, void* buffer, GkPrefsDefaults defaults);

// Writes the size bytes of data as the whole file: into a temporary file of
// the same folder, renamed over the old file only when everything was
// written. True on success; on failure the old file is kept as it was.
bool ioSavePrefsFile(const char* name, size_t size, const void* data);

// Returns a new block (free it with FreeSafe) holding the whole file, a
// 32-bit count and then the records, or null when the file is missing or
// damaged: shorter than the count, a negative count, or a remainder that
// count records of one size cannot fill.
void* ioLoadPrefsFile(const char* name);

// Like ioLoadPrefsFile for records of recordSize bytes: the file must hold
// exactly 4 + count * recordSize bytes. Stores the count in *count (0 on
// failure; count may be null).
void* ioLoadPrefsRecords(const char* name, size_t recordSize, int32_t* count);

#endif
