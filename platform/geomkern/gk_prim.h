// gk_prim.h -- primitive builders: the facet sphere, box, grid and rectangle
// that the construction tools check in, their NURBS twins with the NURBS
// circle and arc, and new lights and cameras.
//
// Every builder returns a new shape in the current pool (the caller owns it),
// shown (GK_ST_SHOWN), with its edges (Cree_aretes_forme), its box
// (Update_Box_GEN3D) and its reference point (Base_GEN3D) made.
//
// Faces follow the kernel's orientation rule: the front of a face is the side
// from which its corners run counter-clockwise; a closed shape's faces all
// face outwards and a flat shape's face the front of its working plane (the
// positive side of the plane's normal axis when the front flag is set, the
// negative side otherwise; gk_vec.h), whatever the signs of the sizes.
//
// Working planes (4 XY, 5 XZ, 6 YZ) lay shapes out along the horizontal and
// vertical axes that getCurWorkingCoords gives for the plane: x and y for 4,
// x and z for 5, z and y for 6; the depth coordinate is the base point's.
//
// Refusals. A size or point that is not a finite float, a count whose points,
// face words or edges would not fit a shape's arrays, or an unknown plane
// code or light type gives null and the error text (eventerror); nothing is
// built and no count ever wraps.
#ifndef GEOMKERN_GK_PRIM_H
#define GEOMKERN_GK_PRIM_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// ---- Facet primitives ----------------------------------------------------------

// A facet sphere of the given radius (its size is used; the sign does not
// matter) about centre. n = points, raised to 3, meridians and n - 1
// parallels: 2 + n (n - 1) points, 2n triangles at the poles and n (n - 2)
// quads between the parallels. The poles lie on the working frame's
// vertical axis (y, or z for plane 5): point 0 is the bottom pole, which is
// also the reference point, the points of each parallel follow from the
// bottom up, and the top pole comes last. Meridian 0 lies along the plane's
// horizontal axis.
GEN3D* Creer_sphere(double radius, int points, POINT3D centre, int plane);

// An axis-aligned box of sizes dx, dy, dz whose bottom face (y) is centred on
// base and which extends towards +y; a negative size extends it the other
// way. 8 points numbered as the box corners of gk_box.h, the 6 quads of
// BOXtoFACES in that order (face 5 the one at the smaller y), 12 edges. The
// reference point is base.
GEN3D* Creer_cube(double dx, double dy, double dz, POINT3D base);

// A flat grid of cellsU x cellsV cells of cellWidth x cellHeight in the
// working plane, from the corner base along the plane's horizontal axis by
// cellWidth per column and its vertical axis by cellHeight per row (signed
// sizes grow the other way). (cellsU + 1) (cellsV + 1) points, row by row
// from base (point i (cellsU + 1) + j is row i, column j), and cellsU cellsV
// quads facing the front. The reference point is base. Null, with the error
// text, for a count below 1.
GEN3D* Creer_grille(POINT3D base, double cellWidth, double cellHeight, int cellsU, int cellsV,
                    int plane, int front);

// A one-quad rectangle of width x height in the working plane from the
// corner base, facing the front: the grid of one cell of that size.
GEN3D* Creer_rect(POINT3D base, double width, double height, int plane, int front);

// ---- NURBS primitives ------------------------------------------------------------
//
// The NURBS twins of the builders above, for windows in NURBS mode: each
// builds its NURBS record and converts it (gk_nurbs_shape.h), so the shape
// carries the record, its discretisation counts (rangeU, rangeV) and the
// facets or polyline sampled from it, with the refusals of the conversions
// as well as the ones above. Flat shapes face the front of the working
// plane as the current view gives it (winGetFront), as the facet twins do
// with the front flag their callers pass them. Their spans are one knot
// long, so the sampling rule's smallest step (0.001) caps a density at
// about 1000 steps a span.

// A NURBS sphere about centre of the size of radius: one rational patch of
// degree (2, 2) and 9 x 5 control points, a full circle about the world y
// axis (U, turning from +x towards -z, the kernel's rotation sense about y)
// times a half circle from the bottom pole to the top one (V), its faces
// outwards. points (raised to 1) is the steps a span both ways: a grid of
// (4 points + 1) x (2 points + 1) points whose first is the bottom pole,
// also the reference point.
GEN3D* Update_Sphere_To_NURBS(POINT3D centre, double radius, int points);

// A NURBS box between two corners (each coordinate's range taken in order,
// whatever the signs): a group of six bilinear patches, one quad each,
// facing out, in the face order of BOXtoFACES (gk_box.h). Its reference
// point is the centre of its bottom (smaller y) face, as Creer_cube's base.
GEN3D* Update_Brique_To_NURBS(POINT3D minCorner, POINT3D maxCorner);

// A flat NURBS grid in the working plane on the control points of the
// facet grid of (pointsU - 1) x (pointsV - 1) cells of cellWidth x
// cellHeight from the corner base (Creer_grille): clamped uniform knots, of
// degree 2 in a direction of more than two points and 1 with two, sampled 5
// steps a span. The patch's U runs along the plane's horizontal axis, or
// along its vertical one when that is what makes the grid face the front;
// either way its first point is base, also the reference point. Null, with
// the error text, for fewer than 2 points a direction.
GEN3D* Update_Grille_To_NURBS(POINT3D base, double cellWidth, double cellHeight, int pointsU, int pointsV,
                              int plane);

// A NURBS rectangle in the working plane from the corner base to the
// working coordinates of the opposite corner (at base's depth): one
// bilinear patch facing the front, steps a span both ways.
GEN3D* Rectangle_NURBS_to_REP3D(POINT3D base, POINT3D opposite, int steps, int plane);

// A NURBS circle about centre through point in the plane of code 4, 5 or 6
// through point (as Get_cercle3D: starting at point, counter-clockwise in
// the plane's (a, b) coordinates, point's normal coordinate kept): 9
// control points of degree 2, weights 1 and sqrt(2) / 2 at the corners of
// the square about the circle. Closed: count (the steps a span, at least 1)
// times 4 points.
GEN3D* Cercle_NURBS_to_REP3D(POINT3D centre, POINT3D point, int count, int plane);

// A NURBS arc of the given radius (its size) about centre in the plane of
// code 4, 5 or 6, from start sweeping angle in the kernel's rotation sense
// (Vect_angle_2D: a positive angle turns b towards a), to end: spans of
// equal sweep, as few as keep each within 90 degrees, each a rational
// quadratic; count is the steps a span (at least 1). start and end are
// its exact ends, so arcs and lines that share them meet; end must be
// where the sweep leads. The normal coordinate is start's. A sweep is at
// most a full turn; a full turn that ends where it starts is closed.
GEN3D* Arc_NURBS_to_REP3D(POINT3D centre, double radius, POINT3D start, POINT3D end, double angle, int count,
                          int plane);

// ---- Lights and cameras ----------------------------------------------------------

// Light types.
enum : int32_t {
  GK_LIGHT_DEFAULT = 0,  // asks New_SPOT3D for the default light: a bulb
  GK_LIGHT_SUN = 1,
  GK_LIGHT_BULB = 2,
  GK_LIGHT_SPOT = 3,
  GK_LIGHT_FLOOD = 4,
};

// A new light of that type (GK_LIGHT_DEFAULT gives a bulb), intensity 1,
// white, shadow on, shadow quality 5, placed in the current view: aimed at
// the view's target from halfway between the target and the eye raised by a
// quarter of their distance, its aperture point on the horizontal through
// the aim perpendicular to the light's line, at 0.3 times the light's
// distance (a cone 0.6 wide at unit distance). Its reference point is its
// position. Null, with the error text, for an unknown type.
GEN3D* New_SPOT3D(int32_t type);

// A new camera looking from the current view's eye at its target, its
// aperture point on the view's right at half the width of the view's field
// at the target (angle x distance / 2), so the camera sees what the view
// shows across its width. Its reference point is its position.
GEN3D* New_CAMERA3D(void);

// ---- Symbols of lights and cameras -------------------------------------------------
//
// What the view draws for a light or a camera: a new wire shape
// (GK_KIND_WIRE, explicit edges) in the current pool, with the record's
// colour, name and frame, its reference point the record's position, its
// box made. The caller frees it. Sizes follow the record's own points, with
// d the distance from the position to the aim (1 when they meet):
//
// - every light: a star at the position, three lines of length d / 5 along
//   the world axes (point 0 the position, points 1 to 6 the line ends);
// - a sun also a line from the position to the aim (point 7);
// - a spot and a flood also a cone: 8 points on the circle about the aim,
//   square to the light's line, whose radius is the aperture point's
//   distance from that line (points 7 to 14, edges joining them in turn),
//   and four lines from the position to every other one of them.
// - a camera: a pyramid from the position (point 0) to a frame about the
//   aim square to its line (points 1 to 4: top left, top right, bottom
//   right, bottom left), and a small triangle over its top side (points 5
//   to 7) that tells up from down. The frame's half width is the aperture
//   point's distance from the line (d / 4 when it lies on it), its half
//   height three quarters of that; its sides are horizontal and its top
//   towards the world's up, as a view's are (gk_view.h: views never roll).
//
// Null, with the error text, for a record of another kind (or null) or
// handle points that are not finite.
GEN3D* Get_spot_REP3D(const GEN3D* light);
GEN3D* Get_camera_REP3D(const GEN3D* camera);

#endif
