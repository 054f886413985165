// bindings.h -- key bindings: a key with a set of modifier keys tied to a Tcl
// script (run through the script queue) or to a callback.
//
// There is one global table in the application record and one in every
// running context; the context's table is looked up first. Both hold their
// table by value, so the records live here; the table operations join them.
#ifndef CORE_BINDINGS_H
#define CORE_BINDINGS_H

#include <cstdint>

// Modifier bits.
enum { BIND_SHIFT = 1, BIND_CTRL = 2, BIND_ALT = 4 };

// A bound callback, called with its data, the modifier bits and the key.
typedef void (*KeyBindingProc)(void* data, int modifiers, int key);

// One entry. It holds either a script or a callback.
struct KeyBinding {
  uint8_t modifier;   // modifier bits
  int16_t key;        // key code
  uint8_t* script;    // the use-count byte in front of a pooled text, or null
  KeyBindingProc proc;
  void* data;         // handed to proc
};

// A table; all zero when empty. Entries stay sorted by key (signed), then by
// modifier (unsigned), with no two for the same key and modifiers.
// The pool holds each distinct script once: a one-byte use count, the text
// and its NUL. Entries point into it, so whoever moves the pool must re-point
// every entry from its offset, computed before the move.
struct KeyBindingTable {
  char* pool;
  int32_t poolSize;   // bytes of the pool in use
  KeyBinding* entries;
  int32_t count;
};

#endif
