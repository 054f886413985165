// bind_file.cpp -- the user's own key bindings: the file "bind.30", loaded
// into the global table at start-up and rewritten whole after each edit of
// the binding editor.
//
// The file is user data on disk and may be damaged or hand-edited: its length
// must match its count exactly or it is refused whole; a record whose script
// is not a terminated, non-empty text inside its field is skipped on load and
// kept as it stands on save, so an edit never destroys what it cannot read.
// A file that cannot be read at all (its rights, or its folder's) is told
// apart from a damaged one, and is never written over either.
#include "core/bindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/above/widgets.h"
#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prefsfile.h"

namespace {

// The notes of this file, in the LOCAL catalogue.
constexpr int32_t kDamagedText = msgId(108, MSG_CAT_LOCAL);
constexpr int32_t kSkippedText = msgId(109, MSG_CAT_LOCAL);
constexpr int32_t kTooLongText = msgId(110, MSG_CAT_LOCAL);
constexpr int32_t kNotSavedText = msgId(111, MSG_CAT_LOCAL);
constexpr int32_t kSaveFailedText = msgId(112, MSG_CAT_LOCAL);
constexpr int32_t kUnreadableText = msgId(120, MSG_CAT_LOCAL);
constexpr int32_t kUnreadableNotSavedText = msgId(121, MSG_CAT_LOCAL);

void warn(int32_t text) { alrtNote(msgGetMessage(text)); }

// What reading the file found.
enum ReadResult {
  READ_OK,          // its records, or none when there is no file
  READ_DAMAGED,     // it is there, but its length does not match its count
  READ_UNREADABLE,  // it, or the data folder, cannot be read
};

ReadResult readRecords(std::vector<BindFileRecord>& records) {
  records.clear();
  int32_t count = 0;
  void* block = ioLoadPrefsRecords(BIND_FILE_NAME, sizeof(BindFileRecord), &count);
  if (!block) {
    switch (prefsFileState(BIND_FILE_NAME)) {
      case PREFS_FILE_MISSING: return READ_OK;
      case PREFS_FILE_READABLE: return READ_DAMAGED;
      default: return READ_UNREADABLE;
    }
  }
  records.resize(size_t(count));
  if (count > 0)
    std::memcpy(records.data(), static_cast<char*>(block) + 4,
                size_t(count) * sizeof(BindFileRecord));
  FreeSafe(block);
  return READ_OK;
}

bool writeRecords(const std::vector<BindFileRecord>& records) {
  const int32_t count = int32_t(records.size());
  std::vector<unsigned char> bytes(4 + records.size() * sizeof(BindFileRecord));
  std::memcpy(bytes.data(), &count, 4);
  if (count > 0)
    std::memcpy(bytes.data() + 4, records.data(), records.size() * sizeof(BindFileRecord));
  return ioSavePrefsFile(BIND_FILE_NAME, bytes.size(), bytes.data());
}

bool usable(const BindFileRecord& r) {
  return r.script[0] != 0 && std::memchr(r.script, 0, sizeof r.script) != nullptr;
}

// A palette record for a registered tool becomes its button; anything else
// is bound in table.
void applyRecord(KeyBindingTable* table, const BindFileRecord& r) {
  if (r.palette != 0 && widgetNewPaletteButton(r.palette, r.key, r.modifier, r.script)) return;
  bindSet(table, r.key, r.modifier, r.script);
}

// The edit in memory, on the global table (made outside every pool).
void applyEdit(int key, int modifiers, const char* script, int32_t palette) {
  if (*script && palette != 0 && widgetNewPaletteButton(palette, key, modifiers, script)) return;
  if (!*script && widgetDisposeKeyButton(key, modifiers)) return;
  if (!gOrlun) return;
  garbyEnterSafe();
  if (*script)
    bindSet(&gOrlun->bindings, key, modifiers, script);
  else
    bindRemove(&gOrlun->bindings, key, modifiers);
  garbyGoOutSafe();
}

// The edit in the records: the key's record is updated or appended, or
// removed for an empty script. Later records of the same key would override
// the edit at the next load, so they go too.
void editRecords(std::vector<BindFileRecord>& records, int key, int modifiers,
                 const char* script, int32_t palette) {
  auto same = [&](const BindFileRecord& r) { return r.key == key && r.modifier == modifiers; };
  if (!*script) {
    records.erase(std::remove_if(records.begin(), records.end(), same), records.end());
    return;
  }
  auto it = std::find_if(records.begin(), records.end(), same);
  size_t i = size_t(it - records.begin());
  if (it == records.end()) {
    records.push_back(BindFileRecord{});
    records[i].key = int16_t(key);
    records[i].modifier = uint8_t(modifiers);
  }
  records[i].palette = palette;
  std::memset(records[i].script, 0, sizeof records[i].script);
  std::memcpy(records[i].script, script, std::strlen(script) + 1);
  records.erase(std::remove_if(records.begin() + long(i) + 1, records.end(), same),
                records.end());
}

}  // namespace

int bindLoadFile(KeyBindingTable* table) {
  if (!table) return 0;
  std::vector<BindFileRecord> records;
  switch (readRecords(records)) {
    case READ_OK: break;
    case READ_DAMAGED: warn(kDamagedText); return 0;
    case READ_UNREADABLE: warn(kUnreadableText); return 0;
  }
  int applied = 0;
  bool skipped = false;
  for (const BindFileRecord& r : records) {
    if (!usable(r)) {
      skipped = true;
      continue;
    }
    applyRecord(table, r);
    ++applied;
  }
  if (skipped) warn(kSkippedText);
  return applied;
}

bool bindSaveBinding(int key, int modifiers, const char* script, int32_t palette) {
  if (key < INT16_MIN || key > INT16_MAX || modifiers < 0 || modifiers > 255) return false;
  if (!script) script = "";
  if (std::strlen(script) >= BIND_SCRIPT_SIZE) {
    warn(kTooLongText);
    return false;
  }
  applyEdit(key, modifiers, script, palette);
  // A file that cannot be read whole is never written over: it may hold
  // the user's bindings.
  std::vector<BindFileRecord> records;
  switch (readRecords(records)) {
    case READ_OK: break;
    case READ_DAMAGED: warn(kNotSavedText); return false;
    case READ_UNREADABLE: warn(kUnreadableNotSavedText); return false;
  }
  editRecords(records, key, modifiers, script, palette);
  if (!writeRecords(records)) {
    warn(kSaveFailedText);
    return false;
  }
  return true;
}
