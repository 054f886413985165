// gk_array.h -- the kernel's growable, null-terminated arrays of pointers.
//
// An array is a kernel block (gk_mem) holding entries followed by a null;
// a null array is the empty array. Adding may move the array, so every call
// that changes one returns it and the caller keeps the result.
//
// Storage: new arrays come from Alloc, so they belong to the current pool
// (gGarbage) unless a safe bracket is open: an array made inside a tool call
// dies with the tool's pool unless it is moved out with garbyValid. Growing an
// array keeps it in the pool it was made in.
//
// Rules for callers:
// - every array given here is null or a kernel block (made by these
//   functions, or by Alloc with a null after the entries); never a static or
//   stack array;
// - null is never an entry: adding null does nothing, and an entry must not
//   be set to null by hand (take entries out with arraySubEntry or
//   arraySubArray). Overwriting an entry with another pointer is fine.
// Under those rules arraySize is O(1) and arrayAddEntry amortised O(1): the
// array's count is cached in its block header and checked before use.
//
// Set operations compare entries by pointer. Arrays never own their entries:
// no call here frees an entry. Calls that make a new array give null when the
// result is empty.
#ifndef GEOMKERN_GK_ARRAY_H
#define GEOMKERN_GK_ARRAY_H

#include <cstdint>

// The number of entries; 0 for null.
int arraySize(void** a);

// a with p appended (a new array when a is null). Duplicates are kept.
void** arrayAddEntry(void** a, void* p);

// a without its first entry equal to p; the order of the others is kept.
// The array does not move; an emptied array stays a (empty) block.
void** arraySubEntry(void** a, void* p);

// True when p is an entry of a.
bool arrayIsInArray(void** a, void* p);

// A new array with the entries of a, in order; null when a is empty.
void** arrayCopy(void** a);

// a with every entry of b appended, in order (b may be a itself).
void** arrayAddArray(void** a, void** b);

// a without every entry that is also in b (all occurrences); order kept.
void** arraySubArray(void** a, void** b);

// A new array of the entries of a that are not in b, in a's order (repeats
// in a stay); null when there are none.
void** arrayDiff(void** a, void** b);

// True when a and b hold the same entries as sets: order and repeats do not
// count, and null equals an empty array.
bool arrayEqual(void** a, void** b);

// Frees the array, never its entries. Null is accepted.
void arrayFreeArray(void** a);

// A new array of count 32-bit items, each carried as a pointer-sized word
// (read back with (int32_t)(intptr_t)entry). A zero item cannot be carried
// (it would end the array) and is skipped. Null when nothing is carried or
// count is not positive. The caller frees it with arrayFreeArray.
void** ListToArray(const int32_t* items, int count);

// Typed forms, so arrays of GEN3D* and the like need no casts.
template <class T>
inline int arraySize(T** a) { return arraySize(reinterpret_cast<void**>(a)); }
template <class T>
inline T** arrayAddEntry(T** a, T* p) {
  return reinterpret_cast<T**>(arrayAddEntry(reinterpret_cast<void**>(a), static_cast<void*>(p)));
}
template <class T>
inline T** arraySubEntry(T** a, T* p) {
  return reinterpret_cast<T**>(arraySubEntry(reinterpret_cast<void**>(a), static_cast<void*>(p)));
}
template <class T>
inline bool arrayIsInArray(T** a, T* p) {
  return arrayIsInArray(reinterpret_cast<void**>(a), static_cast<void*>(p));
}
template <class T>
inline T** arrayCopy(T** a) { return reinterpret_cast<T**>(arrayCopy(reinterpret_cast<void**>(a))); }
template <class T>
inline T** arrayAddArray(T** a, T** b) {
  return reinterpret_cast<T**>(arrayAddArray(reinterpret_cast<void**>(a), reinterpret_cast<void**>(b)));
}
template <class T>
inline T** arraySubArray(T** a, T** b) {
  return reinterpret_cast<T**>(arraySubArray(reinterpret_cast<void**>(a), reinterpret_cast<void**>(b)));
}
template <class T>
inline T** arrayDiff(T** a, T** b) {
  return reinterpret_cast<T**>(arrayDiff(reinterpret_cast<void**>(a), reinterpret_cast<void**>(b)));
}
template <class T>
inline bool arrayEqual(T** a, T** b) {
  return arrayEqual(reinterpret_cast<void**>(a), reinterpret_cast<void**>(b));
}
template <class T>
inline void arrayFreeArray(T** a) { arrayFreeArray(reinterpret_cast<void**>(a)); }

#endif
