// drawshape.h -- the screen feedback drawing of shapes: wireframes in a
// shape's colour scale shaded by depth, the feedback, highlight and quick
// modes, lights and cameras as their symbols with their handles, box
// outlines, and the redraw of a view's decor and scene.
//
// Everything draws in the view of the current document window through the
// device drawing layer (ui/draw/dev.h), from the points the kernel last
// projected for the current view (Project_GEN3D), and does nothing without a
// current window. Unless a routine says otherwise it draws with the current
// pen and write mode.
//
// drawShape and drawSceneShapes, which the core calls too, are declared in
// core/above/drawing.h.
#ifndef UI_DRAW_DRAWSHAPE_H
#define UI_DRAW_DRAWSHAPE_H

#include <cstdint>

#include "core/above/drawing.h"
#include "geomkern/gk_types.h"

struct Bmap;
struct GEN3D;

// The modes of drawShape. Any other mode draws only the points and marks.
enum {
  DRAW_MODE_NORMAL = 1,     // every edge shaded by depth; cut short by a
                            // navigation key
  DRAW_MODE_FEEDBACK = 2,   // every edge in the current pen and write mode
  DRAW_MODE_HIGHLIGHT = 3,  // about 300 edges at most, in white
  DRAW_MODE_QUICK = 4,      // about 300 edges at most, shaded by depth
};

// The side in pixels of the squares that mark curve points and selected
// points; 4 but while a thumbnail is drawn.
extern int32_t drawMarkerSize;

// The colour a shape is drawn in: its own red, green, blue when its
// own-colour flag is set or its colour index is 0, else that entry of the
// current window's colour table (black without a window).
void shapeDrawColor(const GEN3D* shape, uint8_t rgb[3]);

// One edge of a shape in the current pen: nothing when the shape lies
// outside the view (or the edge is not one of its own), clipped to the view
// when the shape crosses its limits, straight between the projected points
// otherwise.
void drawShapeEdge(int32_t edge, GEN3D* shape);

// Each shape of a null-terminated array (and each member of its groups)
// projected, then every edge drawn in colour 11 (red) in the current write
// mode.
void drawShapeList(GEN3D** shapes);

// A bounding box in exclusive-or and colour 8: 4 of its edges when it is
// flat or seen edge-on, else all 12 (each clipped to the view). Leaves
// write mode 3.
void drawBoxOutline(BOX box);

// drawShapesPicture, the thumbnail of shapes, is declared in
// core/above/drawing.h, where the tools that save files find it.

#endif
