// bindings.h -- key bindings: a key with a set of modifier keys tied to a Tcl
// script (run through the script queue) or to a callback.
//
// There is one global table in the application record and one in every
// running context; the context's table is looked up first. Both hold their
// table by value, so the records (KeyBinding, KeyBindingTable) live with the
// application record in the kernel's geomkern/gk_appl.h; here are the table
// operations, the look-up through both tables and the user's bindings file
// "bind.30".
//
// Memory: a table's blocks come from Alloc, so a context's table lives in the
// pool current when it is first bound (its own), and the global table must be
// filled outside every pool (garbyEnterSafe). Growing keeps a block in its
// pool.
#ifndef CORE_BINDINGS_H
#define CORE_BINDINGS_H

#include <cstddef>
#include <cstdint>

#include "geomkern/gk_appl.h"

// Modifier bits.
enum { BIND_SHIFT = 1, BIND_CTRL = 2, BIND_ALT = 4 };

// ---- Table operations ---------------------------------------------------------

// Zero-fills a table (owning nothing).
void bindInitTable(KeyBindingTable* table);

// Binds a script to the key and modifiers: a new entry at its sorted place,
// or the existing entry's script or callback replaced (nothing changes when
// it already has this script). False, changing nothing, for a null table or
// script, a key outside 16 signed bits or modifiers outside 8 bits.
bool bindSet(KeyBindingTable* table, int key, int modifiers, const char* script);

// Binds a callback with its data, as bindSet; an existing script is released.
bool bindSetProc(KeyBindingTable* table, int key, int modifiers, KeyBindingProc proc,
                 void* data);

// Removes the entry, releasing its script; nothing when there is none.
void bindRemove(KeyBindingTable* table, int key, int modifiers);

// The entry's index, or -1.
int bindFind(const KeyBindingTable* table, int key, int modifiers);

// The entry's script text (valid until the table next changes), or null for
// no entry or a callback entry.
const char* bindGetScript(const KeyBindingTable* table, int key, int modifiers);

// Runs the entry: a script queued as a Tcl command (scriptQueueCommand, given
// a copy, so the script may change the table), a callback with (data,
// modifiers, key).
// True when the key is bound to either; false when unbound or the entry has
// neither.
bool bindRun(const KeyBindingTable* table, int key, int modifiers);

// Frees the entries and the pool and zero-fills the table.
void bindFreeTable(KeyBindingTable* table);

// The table's internal steps. bindInternString returns the pooled text (its
// use-count byte) for text, shared when an equal text is there; the pool may
// move, and every entry follows it. bindReleaseString drops one use and cuts
// the text out at the last one. bindInsertPos gives the sorted index for the
// key and modifiers; bindInsertEntry opens a zero entry at that index.
uint8_t* bindInternString(KeyBindingTable* table, const char* text);
void bindReleaseString(KeyBindingTable* table, uint8_t* pooled);
int bindInsertPos(const KeyBindingTable* table, int key, int modifiers);
void bindInsertEntry(KeyBindingTable* table, int index);

// ---- Look-up through a context's table and the global one ------------------

// The script bound to the key: the context's table first (its entry hides a
// global one, and a callback entry answers null), then the global table.
// Either table may be null.
const char* bindLookupScript(const KeyBindingTable* context, const KeyBindingTable* global,
                             int key, int modifiers);

// Runs the context's binding of the key, else the global one (bindRun).
// True when one ran.
bool bindRunKey(const KeyBindingTable* context, const KeyBindingTable* global, int key,
                int modifiers);

// ---- The file "bind.30" ------------------------------------------------------

constexpr const char* BIND_FILE_NAME = "bind.30";
constexpr size_t BIND_SCRIPT_SIZE = 100;  // bytes of a record's script, NUL included

// One record of "bind.30", in the machine's byte order after a 32-bit count.
struct BindFileRecord {
  int16_t key;
  uint8_t modifier;
  uint8_t reserved;    // 0 in records the program makes
  int32_t palette;     // 0: a key binding; else the widget kind of the palette
                       // that gets a button for the tool the script names
  char script[BIND_SCRIPT_SIZE];  // NUL-terminated
};
static_assert(sizeof(BindFileRecord) == 108, "bind.30 records are 108 bytes");
static_assert(offsetof(BindFileRecord, modifier) == 2, "bind.30 layout");
static_assert(offsetof(BindFileRecord, palette) == 4, "bind.30 layout");
static_assert(offsetof(BindFileRecord, script) == 8, "bind.30 layout");

// Loads the user's bindings into table (the global one, at start-up): each
// palette record whose script names a registered tool becomes a palette
// button (widgetNewPaletteButton), any other record a binding of table. A
// missing file loads nothing, silently. A file of the wrong length for its
// count is refused whole, with a message box; a record whose script is empty
// or has no NUL inside its field is skipped, with one message box for all.
// Returns the number of records applied.
int bindLoadFile(KeyBindingTable* table);

// Applies one edit of the binding editor to the global table (gOrlun) and to
// "bind.30": a non-empty script binds (or makes a palette button), an empty
// or null one removes the key's button or binding and its record. A script
// that does not fit a record (BIND_SCRIPT_SIZE bytes with its NUL) is
// refused with a message box, changing nothing. A damaged file is not
// overwritten and a failed write keeps the old file; both keep the edit in
// memory and say so in a message box. True when the file was written.
bool bindSaveBinding(int key, int modifiers, const char* script, int32_t palette);

#endif
