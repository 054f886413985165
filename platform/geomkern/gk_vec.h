// gk_vec.h -- the kernel's vector maths: points and vectors of world space,
// angles in the working planes, lines and planes, homogeneous points, and the
// small dense solve of the fillet corners.
//
// Conventions that every module relies on:
//
// - World axes are right-handed, y up. Every angle is a double in radians.
// - Axis codes: 1 x, 2 y, 3 z. Plane codes: 4 XY, 5 XZ, 6 YZ. A plane's two
//   axes (a, b) are taken in x < y < z order: 4 (x, y), 5 (x, z), 6 (y, z);
//   its normal axis c is z, y, x. A turn about axis k works in the plane of
//   the two other axes, in the same (a, b) order, so axis 3 goes with plane 4,
//   axis 2 with plane 5 and axis 1 with plane 6.
// - Rotation sense. Turning by an angle t about a centre maps the offsets
//   (a, b) from the centre to (a cos t + b sin t, b cos t - a sin t): a
//   positive angle turns b towards a. That is the right-hand rule about y and
//   the opposite of it about x and z. gkRotatePoint, Vect_angle_2D and the
//   shape rotation all turn this way.
// - Angle_2D(u, v, plane) measures the other way, from u counter-clockwise
//   in (a, b) coordinates, in [0, 2 pi). Hence
//   Vect_angle_2D(u, 2 pi - Angle_2D(u, v, p), p) points along v. (Seen from
//   +z and +x that is counter-clockwise; seen from +y it is clockwise, since
//   x, z is a left-handed pair from there.)
// - Front flag (winGetFront): nonzero when the working plane faces the
//   positive side of its normal axis (+z for 4, +y for 5, +x for 6).
// - Tolerance: two points are equal when each coordinate differs by at most
//   GK_TOLERANCE (absolute, never relative); the same constant decides
//   flatness and "too short" everywhere in the program.
//
// Small records (POINT3D, POINT4D) are passed in by value; whatever a
// function writes goes through a pointer, and a null output pointer is
// ignored. Scalars are computed in double from the float coordinates.
#ifndef GEOMKERN_GK_VEC_H
#define GEOMKERN_GK_VEC_H

#include "geomkern/gk_types.h"

// A homogeneous point: (w x, w y, w z, w), as NURBS control points are kept.
struct POINT4D {
  float x, y, z, w;
};

constexpr double GK_TOLERANCE = 1e-4;
constexpr double GK_PI = 3.14159265358979323846;
constexpr double GK_2PI = 2 * GK_PI;

// ---- Arithmetic ------------------------------------------------------------

POINT3D Add3D(POINT3D a, POINT3D b);
void AddSelf3D(POINT3D* a, POINT3D b);
POINT3D Sub3D(POINT3D a, POINT3D b);
void SubSelf3D(POINT3D* a, POINT3D b);
POINT3D Mul3D(POINT3D a, double k);
void MulSelf3D(POINT3D* a, double k);
POINT3D Neg3D(POINT3D a);
POINT3D MiddlePOINT3D(POINT3D a, POINT3D b);

double Distance3D(POINT3D a, POINT3D b);
// Euclidean distance of two 2D points (screen points, or the x, y of points).
double Distance2D(double x1, double y1, double x2, double y2);
// |dx| + |dy|: the screen distance that picking and box tests use.
double Distance2D_ABS(double x1, double y1, double x2, double y2);

double Norme_POINT3D(POINT3D a);
// a scaled to length 1. The zero vector stays zero. The two names are one
// function; both are used.
POINT3D Normalize_POINT3D(POINT3D a);
POINT3D Vecteur_norme3D(POINT3D a);

double Scalaire_POINTS3D(POINT3D a, POINT3D b);
// The cross product a x b scaled to length 1; zero when a and b are parallel
// (the sine of their angle below 1e-6) or one of them is zero.
POINT3D Produit_vect(POINT3D a, POINT3D b);
// (a - o) x (b - o), not normalised.
POINT3D ProduitVectorielTriangle(POINT3D o, POINT3D a, POINT3D b);
// The triple product a . (b x c).
double ProduitMixte(POINT3D a, POINT3D b, POINT3D c);

// ---- Angles and turns -------------------------------------------------------

// The unsigned angle between u and v, in [0, pi]; 0 when either is zero or
// not finite.
double RAngle(POINT3D u, POINT3D v);

// The angle from u to v in the plane (code 4, 5 or 6), in [0, 2 pi),
// measured counter-clockwise in the plane's (a, b) coordinates (see above).
// The normal coordinate is ignored. 0 for a vector with no extent in the
// plane or an unknown plane code.
double Angle_2D(POINT3D u, POINT3D v, int plane);

// v turned by angle in the plane, in the kernel's rotation sense; the normal
// coordinate is kept. An unknown plane code gives v unchanged.
POINT3D Vect_angle_2D(POINT3D v, double angle, int plane);

// atan2(y, x) in (-pi, pi]; 0 for (0, 0).
double Satan2(double y, double x);

// p turned about centre by the angle whose sine and cosine are given, about
// axis 1 x, 2 y or 3 z, in the kernel's rotation sense. An unknown axis code
// gives p unchanged.
POINT3D gkRotatePoint(POINT3D p, POINT3D centre, double sinA, double cosA, int axis);

// The axis indices (0 x, 1 y, 2 z) of a plane code: a and b in x < y < z
// order, c the normal. False, and nothing written, for another code.
bool gkPlaneAxes(int plane, int* a, int* b, int* c);

// ---- Equality ---------------------------------------------------------------

// True when each coordinate differs by at most GK_TOLERANCE.
bool Egal_POINT3D(POINT3D a, POINT3D b);
// The same with the caller's tolerance.
bool Egal_POINT3D_xx(POINT3D a, POINT3D b, double tolerance);

// ---- Points in the working plane ----------------------------------------------

// A point on the perpendicular bisector of p0 p1 in the working plane, half
// the chord away from its middle, on the side that makes p0, the point, p1
// run counter-clockwise seen from the front of the plane; the three then lie
// on a half circle. The middle when p0 and p1 coincide in the plane.
POINT3D BissecteurPOINT3D(POINT3D p0, POINT3D p1, int plane, int front);

// The centre of the circle of the given radius through p0 and p2, on the side
// of the chord where side lies, in the plane of the three points. The middle
// of p0 p2 when the radius is shorter than half the chord or side lies on the
// chord's line (no side to choose).
POINT3D Centre_2points_rad(POINT3D p0, POINT3D p2, double radius, POINT3D side);

// The point at distance from `from` towards `towards`, in the working plane
// through `from` (the normal part of towards - from is dropped). When the
// two coincide in the plane the direction is the plane's b axis (y for 4,
// z for 5 and 6), so a typed radius still gives a point. The front flag is
// taken for symmetry with the other working-plane functions; the result does
// not depend on it.
POINT3D pointOnSeg(POINT3D from, POINT3D towards, double distance, int plane, int front);

// ---- Lines and planes ----------------------------------------------------------

// The orthogonal projection of p on the line through a and b; a when the
// two coincide.
void OrthoProjOnLine(POINT3D p, POINT3D a, POINT3D b, POINT3D* out);

// Where the line through point along direction meets the plane through
// planePoint with the normal planeNormal. False, out untouched, when the
// line is parallel to the plane (or lies in it), when direction or normal is
// zero, or when the meeting point is out of float range.
bool Intersect_droite_plan(POINT3D point, POINT3D direction, POINT3D planePoint,
                           POINT3D planeNormal, POINT3D* out);

// True when the segment ab meets the plane normal . x = offset, ends
// included, and where (a when the whole segment lies in the plane). False,
// out untouched, when both ends lie strictly on one side.
bool Intersect_arete_plan(POINT3D a, POINT3D b, POINT3D normal, double offset, POINT3D* out);

// The plane through three points: its unit normal ((p1 - p0) x (p2 - p0))
// and offset (normal . p0). False, with a zero normal and offset, when the
// points are collinear.
bool Make_equation_plan(POINT3D p0, POINT3D p1, POINT3D p2, POINT3D* normal, float* offset);

// The code (4, 5 or 6) of the axis plane nearest to the plane of a, apex and
// b, signed: positive when the turn from a - apex to b - apex is
// counter-clockwise in that plane's (a, b) coordinates (Angle_2D below pi),
// negative otherwise. Collinear points give the positive code of an axis
// plane containing their line; coincident points give 4.
int Determine_plan_plus_perp(POINT3D a, POINT3D apex, POINT3D b);

// ---- Small dense systems ---------------------------------------------------------

// Gaussian elimination with partial pivoting, in place, of the n x n system
// matrix (row-major) . x = rhs: the matrix becomes upper triangular and rhs
// follows the row operations. False when the system is singular (a pivot
// below 1e-12 of the largest entry), not finite, or n < 1; the arrays are
// then partly reduced and must not be solved.
bool Triangularise_matrice(double* matrix, double* rhs, int n = 12);

// Back substitution on a system reduced by Triangularise_matrice: rhs
// becomes the solution. False for a zero diagonal entry or n < 1.
bool Resoud_matrice(const double* matrix, double* rhs, int n);

// ---- Homogeneous points ------------------------------------------------------------

// The Cartesian point of p (divided by w; w = 0 keeps the coordinates as they
// stand) and its weight w.
void POINT4D_To_POINT3D(POINT4D p, POINT3D* out, float* weight);

#endif
