// colorscales.h -- a window's colour table, the shade scales shapes are
// drawn in, and the marks that show a shape as selected or current.
//
// Every document window owns a colour table of 256 entries (its ColorScales,
// gk_appl.h): the interface colours of "ICONES.LUT" from index 0, then
// the shade scales of "ORLUN.LUT" (scale k at firstScale + k * scaleLength,
// shade 0 the brightest), then one highlight scale (shapes the running tool
// has selected) and one select scale (the current shape), each scaleLength
// entries of a single colour. A shape without its own colour holds one scale
// while it is in the scene; usage[] counts the holders so that a new shape
// gets the least-used scale and neighbouring shapes differ.
//
// Everything works on the current window (gWindow) and does nothing without
// one or before its table is loaded. A shape with its own colour (ownColour)
// never takes a scale and never gives one back. Counts never go below 0.
#ifndef UI_COLOR_COLORSCALES_H
#define UI_COLOR_COLORSCALES_H

#include <cstdint>

#include "core/above/colors.h"
#include "core/above/picking.h"

struct GEN3D;
struct ToolContext;

// devLoadColorScales, devFreeColorScales, devAssignShapeColor,
// devReleaseShapeColor and devResetShapeColors, which the core calls, are
// declared in core/above/colors.h; pickClearSelection in
// core/above/picking.h.

// Gives shape and every member of its group the own colour rgb (colour index
// 0); the head's scale is given back when it had none of its own.
void devSetGroupColor(GEN3D* shape, const uint8_t rgb[3]);

// True when the three bytes are equal.
bool rgbEqual(const uint8_t a[3], const uint8_t b[3]);

// ---- Selection marks ---------------------------------------------------------
//
// The running tool's selection is the selection array of the target context
// (the top context outside tool calls): a kernel array kept outside every
// pool, freed by pickClearSelection. Selected shapes carry highlightIndex.

// The shape's colour index becomes selectIndex; its old scale is given back.
void pickSelectColor(GEN3D* shape);

// A scene shape not yet selected: its colour index becomes highlightIndex, it
// is drawn, joins the selection, and its old scale is given back.
void pickSelectShape(GEN3D* shape);

// A selected scene shape: it gets a scale again (the select colour when it is
// the current shape), is drawn and leaves the selection.
void pickDeselectShape(GEN3D* shape);

// The same without drawing.
void pickUnmarkShape(GEN3D* shape);

// ---- The current shape -------------------------------------------------------
//
// pickSetCurrent, which the core calls, is declared in core/above/picking.h.

// A click while the root tool runs, on the scene shape under the window's
// pointer (reference points included); nothing when there is none. On the
// current shape: with Shift, when it is a group, the ungroup tool is started
// with the member holding the picked record ("subshape") and the group
// ("shape"); otherwise nothing changes. On another shape with Shift, the root
// tool being the target: the group tool is started with both ("shapes") and
// "append", and the window's click-forwarded flag is set. Otherwise the
// clicked shape becomes current and is drawn.
void pickClickShape(void);

#endif
