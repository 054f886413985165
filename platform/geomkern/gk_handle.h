// gk_handle.h -- the table of live records behind the handles that texts
// carry ("@12" in option texts and scripts).
//
// A record gets its handle when it is made and keeps it for its whole life,
// whatever else changes about it (a shape's id moves at commit and in undo
// deltas; its handle never does). A handle number is never given twice while
// the program runs, so a text that names a record that has died can never
// reach another record that happens to live at the same address or carry the
// same number later. Pointers themselves are never printed into texts.
//
// One table serves every kind of record that travels in texts: shapes,
// "bmap" pictures and "port" windows, and the render library's materials,
// layers and colour maps that script commands are bound to. Numbers are unique across kinds; a
// lookup names the kind it expects, so a picture's handle never reads as a
// shape. Lookups and changes are O(1) on average; memory follows the number
// of live records, not the number of handles ever given.
//
// The table does not own its records: releasing a handle frees nothing, and
// whoever frees a record releases its handle first (a record that dies with a
// memory pool must be released before the pool is emptied).
//
// Single-threaded by design: nothing here is locked.
#ifndef GEOMKERN_GK_HANDLE_H
#define GEOMKERN_GK_HANDLE_H

#include <cstddef>
#include <cstdint>

// Record kinds. GK_HANDLE_ANY is only for lookups: any live kind.
enum {
  GK_HANDLE_ANY = 0,
  GK_HANDLE_SHAPE = 1,  // GEN3D
  GK_HANDLE_BMAP = 2,   // Bmap pictures ("bmap" options)
  GK_HANDLE_PORT = 3,   // windows of widgets and user events ("port")
  GK_HANDLE_MATERIAL = 4,  // RenduMaterial, RenduLayer and RenduColorMap of
  GK_HANDLE_LAYER = 5,     // the render library, behind the commands that
  GK_HANDLE_COLORMAP = 6,  // newshader and newcolormap make
  GK_HANDLE_KINDS,         // one past the last kind
};

// Gives record a new handle (> 0) of the given kind. Returns 0, and changes
// nothing, for a null record, a kind that is not one of the above, or when
// every handle number has been used. A record is registered once, when it is
// made; registering it again would give it a second handle.
int32_t gkHandleNew(void* record, int kind);

// The record of a live handle of that kind (or of any kind for
// GK_HANDLE_ANY); null for a handle that was never given, was released, or
// names a record of another kind.
void* gkHandleLookup(int32_t handle, int kind);

// The kind of a live handle, or GK_HANDLE_ANY (0) when it is not live.
int gkHandleKind(int32_t handle);

// Ends a handle: from now on it names nothing. A handle that is not live is
// ignored.
void gkHandleRelease(int32_t handle);

// The number of live handles (diagnostics and tests).
size_t gkHandleLiveCount(void);

#endif
