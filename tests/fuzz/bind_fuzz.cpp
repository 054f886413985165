// "bind.30" (core/bind_file): the user's key bindings, loaded into the global
// table at start-up and rewritten after an edit of the binding editor.
//
// Input: the edit (a 16-bit key, a modifier byte, a flag byte: bit 0 a
// palette button, bit 1 the key of the file's first record), its script up
// to a NUL, then the file's bytes (none: no file).
// Promises checked: a file of the wrong length changes nothing and says so;
// otherwise every usable record is bound (the last of a key winning), and
// one box names the skipped ones; an edit too long for a record changes
// nothing; a damaged file is not overwritten; a written file keeps every
// record it could not read and reads back as the old bindings with the edit.
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/applmgr.h"
#include "core/bindings.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

using Key = std::pair<int, int>;
using Map = std::map<Key, std::string>;

ApplRecord gAppl;

Map tableOf(const KeyBindingTable& t) {
  Map m;
  for (int i = 0; i < t.count; ++i) {
    const KeyBinding& e = t.entries[i];
    const char* s = bindGetScript(&t, e.key, e.modifier);
    FUZZ_CHECK(s, "an entry without its script");
    FUZZ_CHECK(m.emplace(Key(e.key, e.modifier), s).second, "two entries of one key");
    if (i > 0) {
      const KeyBinding& p = t.entries[i - 1];
      FUZZ_CHECK(p.key < e.key || (p.key == e.key && p.modifier < e.modifier), "entries out of order");
    }
  }
  return m;
}

bool usable(const BindFileRecord& r) {
  return r.script[0] && std::memchr(r.script, 0, sizeof r.script);
}

// The records of a file of the right length; false otherwise.
bool recordsOf(const std::string& file, std::vector<BindFileRecord>& out) {
  out.clear();
  if (file.size() < 4) return false;
  int32_t count;
  std::memcpy(&count, file.data(), 4);
  const size_t rest = file.size() - 4;
  if (count < 0 || rest % sizeof(BindFileRecord) || rest / sizeof(BindFileRecord) != size_t(count))
    return false;
  out.resize(size_t(count));
  if (count) std::memcpy(out.data(), file.data() + 4, rest);
  return true;
}

Map bindingsOf(const std::vector<BindFileRecord>& records, Map m = Map()) {
  for (const BindFileRecord& r : records)
    if (usable(r)) m[Key(r.key, r.modifier)] = r.script;
  return m;
}

std::string recordBytes(const BindFileRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

void writeSeeds() {
  bindSaveBinding('K', BIND_CTRL, "sphere -radius 2", 0);
  bindSaveBinding(0x70, 0, "help", 0);
  bindSaveBinding('P', BIND_SHIFT | BIND_ALT, "print", 16);
  const std::string file = fuzzReadFile(BIND_FILE_NAME);
  fuzzWriteSeed("three_bindings", std::string("K\0\2\0cube -size 1\0", 18) + file);
  fuzzWriteSeed("remove_first", std::string("\0\0\0\2\0", 5) + file);
  BindFileRecord bad{};
  bad.key = 12;
  std::memset(bad.script, 'x', sizeof bad.script);
  std::string damaged = file;
  damaged[0] = 4;
  damaged += recordBytes(bad);
  fuzzWriteSeed("a_damaged_record", std::string("\x0c\0\0\0ok\0", 7) + damaged);
  fuzzWriteSeed("no_file", std::string("A\0\0\0a\0", 6));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-bind");
  gOrlun = &gAppl;
  bindInitTable(&gAppl.bindings);
  if (fuzzSeedFolder()) writeSeeds();
  bindFreeTable(&gAppl.bindings);
  fuzzWriteFile(BIND_FILE_NAME, nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int16_t key;
  std::memcpy(&key, data, 2);
  int modifiers = data[2];
  const uint8_t flags = data[3];
  const char* text = reinterpret_cast<const char*>(data + 4);
  const size_t scriptLength = strnlen(text, size - 4);
  const std::string script(text, scriptLength);
  // The file follows the script's NUL; without one there is no file.
  const bool present = 4 + scriptLength < size;
  const size_t fileAt = present ? 4 + scriptLength + 1 : size;
  const std::string file(reinterpret_cast<const char*>(data + fileAt), size - fileAt);
  fuzzWriteFile(BIND_FILE_NAME, present ? file.data() : nullptr, file.size());
  fuzzTakeBoxes();
  KernelCounts counts;

  // The global table holds one binding already: a refused file keeps it.
  KeyBindingTable& table = gAppl.bindings;
  bindInitTable(&table);
  garbyEnterSafe();
  bindSet(&table, 30000, 255, "before");
  std::vector<BindFileRecord> records;
  const bool readable = recordsOf(file, records);
  const int applied = bindLoadFile(&table);
  garbyGoOutSafe();
  const int boxes = fuzzTakeBoxes();
  Map expected = {{Key(30000, 255), "before"}};
  if (!present) {
    FUZZ_CHECK(applied == 0 && boxes == 0, "a missing file loads nothing, silently");
  } else if (!readable) {
    FUZZ_CHECK(applied == 0 && boxes == 1, "a damaged file is refused with one box");
  } else {
    int usableCount = 0;
    for (const BindFileRecord& r : records) usableCount += usable(r);
    expected = bindingsOf(records, expected);
    FUZZ_CHECK(applied == usableCount, "applied " + std::to_string(applied) + " of " +
                                           std::to_string(usableCount));
    FUZZ_CHECK(boxes == (usableCount < int(records.size()) ? 1 : 0), "boxes for skipped records");
  }
  FUZZ_CHECK(tableOf(table) == expected, "the loaded table is not the file's bindings");
  FUZZ_CHECK(fuzzReadFile(BIND_FILE_NAME) == file, "loading changed the file");

  // The edit.
  if ((flags & 2) && !records.empty()) {
    key = records[0].key;
    modifiers = records[0].modifier;
  }
  const int32_t palette = (flags & 1) ? 16 : 0;
  const bool saved = bindSaveBinding(key, modifiers, script.c_str(), palette);
  const int editBoxes = fuzzTakeBoxes();
  const std::string after = fuzzReadFile(BIND_FILE_NAME);
  if (script.size() >= BIND_SCRIPT_SIZE) {
    FUZZ_CHECK(!saved && editBoxes == 1, "a script too long is refused with a box");
    FUZZ_CHECK(tableOf(table) == expected && after == file, "a refused edit changed something");
  } else {
    if (script.empty()) expected.erase(Key(key, modifiers));
    else expected[Key(key, modifiers)] = script;
    FUZZ_CHECK(tableOf(table) == expected, "the edit in memory");
    if (present && !readable) {
      FUZZ_CHECK(!saved && editBoxes == 1 && after == file, "a damaged file was overwritten");
    } else {
      FUZZ_CHECK(saved && editBoxes == 0, "the edit was not saved");
      std::vector<BindFileRecord> written;
      FUZZ_CHECK(recordsOf(after, written), "the written file has a bad length");
      // Every record the load could not read is still there, as it stood.
      for (const BindFileRecord& r : records) {
        if (usable(r) || (r.key == key && r.modifier == modifiers)) continue;
        bool kept = false;
        for (const BindFileRecord& w : written) kept = kept || recordBytes(w) == recordBytes(r);
        FUZZ_CHECK(kept, "an unreadable record of another key was dropped");
      }
      Map wanted = bindingsOf(records);
      if (script.empty()) wanted.erase(Key(key, modifiers));
      else wanted[Key(key, modifiers)] = script;
      FUZZ_CHECK(bindingsOf(written) == wanted, "the written file reads back otherwise");
      KeyBindingTable again;
      bindInitTable(&again);
      garbyEnterSafe();
      bindLoadFile(&again);
      garbyGoOutSafe();
      FUZZ_CHECK(tableOf(again) == wanted, "reloading the written file");
      bindFreeTable(&again);
      fuzzTakeBoxes();
    }
  }
  bindFreeTable(&table);
  counts.check("bind");
  return 0;
}
