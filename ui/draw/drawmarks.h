// drawmarks.h -- the marks tools show on shapes and in the view: selected
// and flagged points with the edges that touch them, face outlines and
// highlights, facet normals, projected polylines, the point marker, the dot
// and the cursor pictures.
//
// Everything draws in the view of the current document window through the
// device drawing layer (ui/draw/dev.h), from the points the kernel last
// projected for the current view, and does nothing without a current
// window. Unless a routine says otherwise it draws with the current pen and
// write mode; a routine that draws exclusive-or itself leaves write mode 3.
//
// A face is a pointer to its corner count in a packed face list (a shape's
// REP3D::faces, or the kernel's box faces BOXtoFACES), followed by that many
// point indices.
//
// drawCursorAt, drawSetToolCursor and drawSetToolCursorEntry, which the core
// calls too, are declared in core/above/drawing.h.
#ifndef UI_DRAW_DRAWMARKS_H
#define UI_DRAW_DRAWMARKS_H

#include <cstdint>

#include "core/above/drawing.h"
#include "geomkern/gk_types.h"

struct GEN3D;

// ---- Selected and flagged points ------------------------------------------------------

// The points of a shape whose mark byte has any of bits, and the edges with
// such a point at one end: in mode 1 each edge in the shade of the shape's
// colour that its depth gives, in any other mode in the current pen; then a
// square of drawMarkerSize on each such point in colour 12 (in mode 2 with
// colour index 0, a shade pen's colour is kept). Groups recurse in the
// group's colour; lights and cameras draw only while their handles are
// shown, through their handle curve; a NURBS shape only while its control
// points are shown, on its control polygon. A shape outside the view draws
// nothing, and with bits 1 nor does one without a selected-point list.
void drawShapeFlaggedPoints(GEN3D* shape, uint32_t bits, int32_t mode);

// The selected points (mark bit 1): drawShapeFlaggedPoints (shape, 1, mode).
void drawShapeSelection(GEN3D* shape, int32_t mode);

// ---- Faces ------------------------------------------------------------------------------

// The closed outline of one face of shape: its corners projected and
// joined in order, the last to the first. Nothing for a face of fewer than
// two corners or with a corner outside the shape's points.
void drawFaceOutline(const int32_t* face, GEN3D* shape);

// The outline of every face of the shape and of its members.
void drawShapeFaceOutlines(GEN3D* shape);

// In exclusive-or and colour: the outline of a face, each side clipped to
// the view, with a 4 x 4 square at (x - 2, y - 2) on the first end of each
// side. A box face (BOXtoFACES) takes the corners of the shape's box, any
// other face the shape's points. Drawn twice it leaves the view as it was.
void drawFaceHighlight(GEN3D* shape, const int32_t* face, int colour);

// The normal arrow of a facet: from the face's centre, 50 pixels long along
// its unit normal, in colour 13 when highlight is set, else 0, with a dot
// (drawDotMarker) at its foot. A curve draws its own normal from its
// reference point whatever the facet; a group tries its members in order
// and stops at the first that draws. False, nothing drawn, when no record
// of the shape holds that facet (gkShapeHoldsFace) and none is a curve.
bool drawFacetNormal(GEN3D* shape, const int32_t* facet, bool highlight);

// ---- Polylines ----------------------------------------------------------------------------

// The polyline through n points, each projected; with close 2 the last
// point is then joined to the first (so two points drawn with close 2 in
// exclusive-or leave nothing: pass 0 to see the segment). Fewer than 2
// points draw nothing.
void drawPolyline3D(const POINT3D* points, int32_t n, int32_t close);

// devSetColor (colour), then a 3 x 3 square at (x - 1, y - 1) on every
// projected point and a line between consecutive points; closed 1 joins the
// last point to the first. Nothing for no points.
void drawPolylineWithPoints(const POINT3D* points, int32_t n, int32_t closed, int colour);

// ---- Marks -------------------------------------------------------------------------------

// The point marker, cursor entry 2, exclusive-or with its hot spot at
// (x, y), or at the projection of point; nothing while the cursor table
// lacks it.
void drawPointMarkerAt(int x, int y);
void drawPointMarker(POINT3D point);

// A filled disc of radius 5 around (x, y): five circles of 8 chords, from
// radius 5 down to 1.
void drawDotMarker(int x, int y);

#endif
