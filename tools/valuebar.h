// valuebar.h -- a tool's value bar: the strip of one to three fields in
// which the tool shows, while the pointer moves, the value a click would
// give, and into which the user types a value instead.
//
// The cycle every tool follows: the bar opens passive and follows the
// pointer; the word "edit" (a click in the bar, Tab) makes it modal; the
// user types; Return hits -4 and Escape -5 ('MDLG'). On -4 the tool reads
// the fields and, only when they read, ends the modal state with -4, which
// posts 'EDLG' -4: the tool then uses the values. Fields that do not read
// keep the bar modal; -5 ends it and the pointer drives the tool again.
//
// Lengths are shown and read in the user's unit; points are shown minus an
// origin and read plus it (the window's coordinate origin in its place
// while relative coordinates are on).
#ifndef TOOLS_VALUEBAR_H
#define TOOLS_VALUEBAR_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct NdlgDialog;

// The bars: 317 "XYZ" (three lengths), 318 (one value).
enum { VBAR_XYZ = 317, VBAR_VALUE = 318 };

// Opens bar number in the running context (focus kind 1), titled by the
// catalogue message title (0: the bar's own title); null when it cannot be
// opened, which every call below accepts.
NdlgDialog* vbarOpen(int number, int32_t title);
void vbarSetTitle(NdlgDialog* bar, int32_t title);

// Write into the bar: the point minus the origin into fields 1 to 3; a
// length or a whole number into field 1.
void vbarShowPoint(NdlgDialog* bar, const POINT3D& origin, const POINT3D& point);
void vbarShowLength(NdlgDialog* bar, double length);
void vbarShowInt(NdlgDialog* bar, int32_t value);

// Read the bar. True, out written, when every field reads: three lengths
// (out is the point they give from the origin); a length of at least
// minimum; a whole number of at least minimum. Refused, out is untouched.
bool vbarReadPoint(NdlgDialog* bar, const POINT3D& origin, POINT3D* out);
bool vbarReadLength(NdlgDialog* bar, double minimum, float* out);
bool vbarReadInt(NdlgDialog* bar, int32_t minimum, int32_t* out);

// "edit": the bar becomes modal.
void vbarEdit(NdlgDialog* bar);
bool vbarIsModal(NdlgDialog* bar);

// What a tool does with a hit in its modal bar ('MDLG' with the item).
enum VbarHit {
  VBAR_OTHER = 0,    // another item: the tool's own business
  VBAR_ESCAPED = 1,  // -5: the modal state ends, nothing is read
  VBAR_READ = 2,     // -4 and the fields read: the modal state ends with -4
  VBAR_REFUSED = 3,  // -4 and they do not: the bar stays modal
};

// The cycle's step on 'MDLG': -5 ends the modal state; -4 calls read (the
// tool's reader of its fields into its state, given data) and ends the
// modal state with -4 only when it answers true.
VbarHit vbarHit(NdlgDialog* bar, intptr_t item, bool (*read)(NdlgDialog* bar, void* data), void* data);

#endif
