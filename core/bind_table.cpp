// bind_table.cpp -- key binding tables: sorted entries over a shared string
// pool, and the look-up through a context's table and the global one.
//
// The pool is one block of [use count][text][NUL] items. Entries hold
// pointers into it; every move of the pool (growth, a text cut out) goes
// through reshapePool, which takes each entry's offset before the move and
// re-points the entry after it, so no pointer into a freed block is ever used.
#include "core/bindings.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/above/script.h"
#include "geomkern/gk_mem.h"


namespace {

constexpr uint8_t kMaxUses = 255;  // the use count is one byte

bool validKey(int key, int modifiers) {
  return key >= INT16_MIN && key <= INT16_MAX && modifiers >= 0 && modifiers <= 255;
}

uint8_t* poolBase(const KeyBindingTable* t) { return reinterpret_cast<uint8_t*>(t->pool); }

// Resizes the pool to newSize bytes after the cutLen bytes at cutAt were
// removed from it (cutLen 0: plain growth), re-pointing every entry.
void reshapePool(KeyBindingTable* t, int32_t newSize, int32_t cutAt = 0, int32_t cutLen = 0) {
  std::vector<ptrdiff_t> offsets(size_t(t->count), -1);
  for (int32_t i = 0; i < t->count; ++i) {
    if (!t->entries[i].script) continue;
    ptrdiff_t off = t->entries[i].script - poolBase(t);
    if (cutLen > 0 && off == cutAt) continue;  // the text cut out
    offsets[size_t(i)] = (cutLen > 0 && off > cutAt) ? off - cutLen : off;
  }
  if (newSize <= 0) {
    Free(t->pool);
    t->pool = nullptr;
    newSize = 0;
  } else {
    t->pool = static_cast<char*>(Realloc(t->pool, size_t(newSize), 1));
  }
  t->poolSize = newSize;
  for (int32_t i = 0; i < t->count; ++i) {
    ptrdiff_t off = offsets[size_t(i)];
    t->entries[i].script = off >= 0 ? poolBase(t) + off : nullptr;
  }
}

const char* textOf(const uint8_t* pooled) { return reinterpret_cast<const char*>(pooled + 1); }

}  // namespace

void bindInitTable(KeyBindingTable* table) {
  if (table) *table = KeyBindingTable{};
}

uint8_t* bindInternString(KeyBindingTable* table, const char* text) {
  if (!table || !text) return nullptr;
  const std::string copy(text);  // text may lie in the pool, which may move
  for (int32_t off = 0; off < table->poolSize;) {
    uint8_t* p = poolBase(table) + off;
    size_t len = std::strlen(textOf(p));
    if (*p < kMaxUses && copy == textOf(p)) {
      ++*p;
      return p;
    }
    off += int32_t(len + 2);
  }
  if (copy.size() + 2 > size_t(INT32_MAX - table->poolSize)) return nullptr;
  const int32_t at = table->poolSize;
  reshapePool(table, at + int32_t(copy.size() + 2));
  uint8_t* p = poolBase(table) + at;
  *p = 1;
  std::memcpy(p + 1, copy.c_str(), copy.size() + 1);
  return p;
}

void bindReleaseString(KeyBindingTable* table, uint8_t* pooled) {
  if (!table || !pooled || !table->pool) return;
  if (--*pooled > 0) return;
  const int32_t at = int32_t(pooled - poolBase(table));
  const int32_t len = int32_t(std::strlen(textOf(pooled)) + 2);
  std::memmove(pooled, pooled + len, size_t(table->poolSize - at - len));
  reshapePool(table, table->poolSize - len, at, len);
}

int bindFind(const KeyBindingTable* table, int key, int modifiers) {
  if (!table || !validKey(key, modifiers)) return -1;
  for (int32_t i = 0; i < table->count; ++i)
    if (table->entries[i].key == key && table->entries[i].modifier == modifiers) return i;
  return -1;
}

int bindInsertPos(const KeyBindingTable* table, int key, int modifiers) {
  if (!table) return 0;
  int32_t i = 0;
  while (i < table->count &&
         (table->entries[i].key < key ||
          (table->entries[i].key == key && table->entries[i].modifier < modifiers)))
    ++i;
  return i;
}

void bindInsertEntry(KeyBindingTable* table, int index) {
  if (!table || index < 0 || index > table->count) return;
  table->entries = static_cast<KeyBinding*>(
      Realloc(table->entries, size_t(table->count) + 1, sizeof(KeyBinding)));
  std::memmove(table->entries + index + 1, table->entries + index,
               size_t(table->count - index) * sizeof(KeyBinding));
  table->entries[index] = KeyBinding{};
  ++table->count;
}

namespace {

// The entry for the key, made at its sorted place when there is none.
int findOrInsert(KeyBindingTable* table, int key, int modifiers) {
  int i = bindFind(table, key, modifiers);
  if (i >= 0) return i;
  i = bindInsertPos(table, key, modifiers);
  bindInsertEntry(table, i);
  table->entries[i].key = int16_t(key);
  table->entries[i].modifier = uint8_t(modifiers);
  return i;
}

// Gives the key's entry, made when there is none, its one action: a pooled
// script or a callback, the other cleared. The script it had is released
// last: releasing may move the pool, and only scripts entries hold are
// re-pointed.
void setAction(KeyBindingTable* table, int key, int modifiers, uint8_t* script,
               KeyBindingProc proc, void* data) {
  const int i = findOrInsert(table, key, modifiers);  // may move the entries
  KeyBinding& e = table->entries[i];
  uint8_t* old = e.script;
  e.script = script;
  e.proc = proc;
  e.data = data;
  bindReleaseString(table, old);
}

}  // namespace

bool bindSet(KeyBindingTable* table, int key, int modifiers, const char* script) {
  if (!table || !script || !validKey(key, modifiers)) return false;
  const std::string text(script);  // script may lie in this pool
  const int i = bindFind(table, key, modifiers);
  if (i >= 0 && table->entries[i].script && text == textOf(table->entries[i].script))
    return true;
  // Intern first: if memory runs out the table is as it was.
  uint8_t* pooled = bindInternString(table, text.c_str());
  if (!pooled) return false;
  setAction(table, key, modifiers, pooled, nullptr, nullptr);
  return true;
}

bool bindSetProc(KeyBindingTable* table, int key, int modifiers, KeyBindingProc proc,
                 void* data) {
  if (!table || !validKey(key, modifiers)) return false;
  setAction(table, key, modifiers, nullptr, proc, data);
  return true;
}

void bindRemove(KeyBindingTable* table, int key, int modifiers) {
  const int i = bindFind(table, key, modifiers);
  if (i < 0) return;
  uint8_t* old = table->entries[i].script;
  std::memmove(table->entries + i, table->entries + i + 1,
               size_t(table->count - i - 1) * sizeof(KeyBinding));
  if (--table->count == 0) {
    Free(table->entries);
    table->entries = nullptr;
  } else {
    table->entries = static_cast<KeyBinding*>(
        Realloc(table->entries, size_t(table->count), sizeof(KeyBinding)));
  }
  bindReleaseString(table, old);
}

const char* bindGetScript(const KeyBindingTable* table, int key, int modifiers) {
  const int i = bindFind(table, key, modifiers);
  return (i >= 0 && table->entries[i].script) ? textOf(table->entries[i].script) : nullptr;
}

bool bindRun(const KeyBindingTable* table, int key, int modifiers) {
  const int i = bindFind(table, key, modifiers);
  if (i < 0) return false;
  const KeyBinding e = table->entries[i];  // the run may change the table
  if (e.script) {
    const std::string script(textOf(e.script));
    scriptQueueCommand(script.c_str());
    return true;
  }
  if (!e.proc) return false;
  e.proc(e.data, modifiers, key);
  return true;
}

void bindFreeTable(KeyBindingTable* table) {
  if (!table) return;
  Free(table->entries);
  Free(table->pool);
  *table = KeyBindingTable{};
}

const char* bindLookupScript(const KeyBindingTable* context, const KeyBindingTable* global,
                             int key, int modifiers) {
  if (bindFind(context, key, modifiers) >= 0) return bindGetScript(context, key, modifiers);
  return bindGetScript(global, key, modifiers);
}

bool bindRunKey(const KeyBindingTable* context, const KeyBindingTable* global, int key,
                int modifiers) {
  return bindRun(context, key, modifiers) || bindRun(global, key, modifiers);
}
