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

struct GEN3D;
struct ToolContext;

// Fills the current window's colour table from "ICONES.LUT" and "ORLUN.LUT"
// and gives it zeroed scale counts (outside every pool). Returns 0, or 3 when
// there is no current window or a table is missing or damaged: the error text
// is then set (message 5891 for "ICONES.LUT", 6147 for "ORLUN.LUT", followed
// by what is wrong for a damaged table) and the window's table is unchanged.
int32_t devLoadColorScales(void);

// Frees the current window's scale counts (the window is closing).
void devFreeColorScales(void);

// Gives shape the least-used scale: the first scale with no user, else the
// first with the smallest count. Its count grows by one; the shape's colour
// index becomes the scale's shade 0 and its red, green, blue that shade.
void devAssignShapeColor(GEN3D* shape);

// The shape leaves the scene: its colour index becomes 0 and the scale that
// held its old index, if any, loses a user.
void devReleaseShapeColor(GEN3D* shape);

// Gives shape and every member of its group the own colour rgb (colour index
// 0); the head's scale is given back when it had none of its own.
void devSetGroupColor(GEN3D* shape, const uint8_t rgb[3]);

// Sets every count to 0 and gives every scene shape, shown or hidden, a scale
// again; the current shape gets the select colour instead. Draws nothing.
void devResetShapeColors(void);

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

// The context ends: every shape of its selection still in the scene and
// still highlighted gets a scale again (the current shape the select colour)
// and is drawn; the selection is freed and emptied.
void pickClearSelection(ToolContext* context);

#endif
