// gk_view.h -- the view of a document window: the view record, the
// per-window view stack, projection of world points to view pixels and back,
// the working plane, and view navigation.
//
// Conventions, fixed once for the whole program:
//
// - World axes are right-handed, y up (gk_vec.h). View pixels run x to the
//   right and y downwards from the top left of the document view.
// - The view looks from `eye` at `target`. Its basis never rolls: `right` is
//   horizontal (no y component) and `down` = forward x right, so y up in the
//   world is up on the screen. Looking straight down, right is +x and down +z;
//   straight up, right is -x and down +z. `up` is kept for the camera views
//   but does not turn the view. The renderer builds the same basis.
// - Perspective view: for D = P - eye, x = rot[0].D, y = rot[1].D,
//   depth = rot[2].D (rot[0] right, rot[1] down, rot[2] forward), and the
//   pixel is (cx + f x / depth, cy + f y / depth) with f = pixelScale / angle.
//   `angle` is the width of the field at unit distance in units of
//   pixelScale: a point at the target's depth moves pixelScale pixels for
//   angle x distance world units. Points nearer than the near distance
//   (GK_VIEW_NEAR x angle x distance) are behind the eye for clipping.
// - Parallel view: the basis is snapped to the world axis nearest to each
//   vector, so a parallel view is always a standard view, given by
//   `axisCode` (the same table as the hidden-line engine):
//       code  right  down  forward        code  right  down  forward
//         1    +x     -y     -z  front      11    +x    +z     -y  top
//         2    +z     -y     +x  left       12    +z    -x     -y  top
//         3    -x     -y     +z  back       13    -x    -z     -y  top
//         4    -z     -y     -x  right      14    -z    +x     -y  top
//   and, for the views from below, 21 to 24: right +x, +z, -x, -z as for 11
//   to 14, forward +y (down = forward x right). x and y are taken from the
//   target, x = right.(P - target), y = down.(P - target), depth =
//   forward.(P - eye); the pixel is (cx + k x, cy + k y) with
//   k = pixelScale / (angle x distance). So a parallel view shows the target's
//   depth at the same scale as the perspective view, and moving the eye
//   towards the target zooms in both. A parallel view has no depth limit.
// - cx = centreX + offsetX + scroll[0], cy = centreY + offsetY + scroll[1].
//   New_view puts the centre at half the size with zero offsets and scroll.
// - Pixels: a float pixel becomes an integer by truncation toward zero,
//   after being limited to +-GK_PIXEL_LIMIT (so points far outside, or behind
//   the eye, never overflow a drawing call or a BOITE_2D). The inside of the
//   view is the closed rectangle 0 <= x <= width, 0 <= y <= height.
// - Depth grows away from the eye (it is the distance along the view
//   direction). Project_GEN3D gives each record depthMin, its smallest depth,
//   and depthStep = (largest - smallest) / the window's shades per scale,
//   never below 1e-6.
// - Working plane (plane): 4 XY, 5 XZ, 6 YZ, the axis plane most nearly
//   facing the view (4 sees z end-on, 5 sees y, 6 sees x). Its horizontal,
//   vertical and depth axes (getCurWorkingCoords) are x, y, z for 4; x, z, y
//   for 5; z, y, x for 6. frontFlag: the eye lies on the positive side of the
//   plane's normal axis (gk_vec.h's front flag); upFlag: the plane is the
//   ground plane 5. `.orlun setplane` may write plane, upFlag and frontFlag;
//   they last until the next Init_view.
// - The 3D pointer's axes (codes 1 X, 2 Y, 3 Z): firstAxis is the working
//   plane's vertical axis (constraint 8, AxeV), secondAxis its horizontal
//   axis (constraint 7, AxeH). alongY: the view looks mostly along y; alongZ:
//   mostly along z; neither: along x. planeA = alongY (the X and Z axes are
//   pointed through a y plane); planeB: |z| >= |x| in the view direction (the
//   Y axis is pointed through a z plane).
// - Ties between equally large components of the view direction go to y,
//   then z, then x.
//
// The view stack. Each document window has its own stack (WindowRec::
// viewStack, and one the kernel keeps for "no window"), at most GK_VIEW_MAX
// deep; WindowRec::viewDepth counts it. GET_VIEW never fails: with an empty
// stack it answers the stack's base view, which PUSH_VIEW copies. Views live
// outside every memory pool, so an aborted tool's pool never takes them; a
// view keeps its address while it is on the stack.
#ifndef GEOMKERN_GK_VIEW_H
#define GEOMKERN_GK_VIEW_H

#include <cstdint>

#include "geomkern/gk_shape.h"
#include "geomkern/gk_types.h"

constexpr int32_t GK_VIEW_MAX = 16;       // deepest view stack
constexpr double GK_PIXEL_LIMIT = 32000;  // projected pixels stay within +-this
constexpr double GK_VIEW_NEAR = 0.001;    // near distance / (angle x distance)
constexpr double GK_VIEW_MAX_SIZE = 32000;  // largest viewport side
constexpr double GK_VIEW_MIN_DISTANCE = 1e-3;  // closest eye to target

// The view record. Fields up to pixelScale are the view's inputs (callers
// write them, then call Init_view); the rest Init_view derives. Standard
// layout, copied as a whole. The projection takes the basis and origin of
// the last Init_view and reads perspective, angle, size, centre, offsets,
// scroll and pixelScale as they are at each call (a print job may rescale
// the viewport without Init_view).
struct view {
  POINT3D eye;
  POINT3D target;
  POINT3D up;              // a camera view's up vector; the view never rolls
  uint8_t perspective;
  double angle;            // field width at unit distance (see above)
  double width;            // viewport size in pixels
  double width2;           // a second copy of the width, kept equal by Init_view
  double height;
  double offsetX, offsetY; // screen-centre offsets in pixels
  double centreX, centreY; // the screen centre, half the size after New_view
  int32_t scroll[2];       // scroll words in pixels, added to the centre
  double pixelScale;       // pixels per unit of field (the width after New_view)

  // Derived by Init_view.
  double rot[3][3];        // perspective rows: right, down, forward
  double axes[3][3];       // the same snapped to world axes (parallel views)
  double distance;         // |eye - target|, at least GK_VIEW_MIN_DISTANCE
  int32_t axisCode;        // parallel-view code (table above); also read in
                           // perspective as the view's kind
  uint8_t alongY, alongZ;  // the axis flags
  int32_t plane;           // working-plane code 4, 5, 6
  uint8_t upFlag, frontFlag;
  int32_t firstAxis, secondAxis;  // axis codes 1 X, 2 Y, 3 Z
  uint8_t planeA, planeB;  // plane-choice flags of the 3D pointer
  double pixwin[8];        // for the renderer: full width, full height, right,
                           // bottom, left, top, two spare; the full window
                           // is pixelScale wide and centred on (cx, cy)
  double scale;            // the smaller side of the viewport, pixels
  int32_t cameraWord;      // check-in date of the camera the view comes from
  double originOffset[2][3];  // the projection's origin terms: each row of
                           // axes [0] or rot [1] dotted with its origin
};


// ---- The view stack ----------------------------------------------------------

// The current view: the top of the current window's stack (its base view
// when the stack is empty). Never null. Its fields may be written; call
// Init_view after changing eye, target, perspective, angle or size.
view* GET_VIEW(void);

// Pushes a copy of the current view, which becomes current; viewDepth grows.
// False, and nothing pushed (the error text set), when the stack holds
// GK_VIEW_MAX views already.
bool PUSH_VIEW(void);

// Pops the current view; the one below becomes current again. False when the
// stack is empty. Popping the last view frees the window's stack.
bool PULL_VIEW(void);

// The number of views on the current window's stack.
int32_t gkViewDepth(void);

// Gives the current view a viewport of width x height pixels (both widths,
// height, pixelScale = width, centre at half, zero offsets and scroll) and
// re-initialises it. Sizes are limited to 0 .. GK_VIEW_MAX_SIZE; a size that
// is not a number counts as 0.
void New_view(double width, double height);

// Recomputes the derived fields of the current view from eye, target,
// perspective, angle and size (conventions above). An eye on the target (or
// not finite) gives a front view at GK_VIEW_MIN_DISTANCE; an angle that is
// not positive gives the default angle 1.
void Init_view(void);

// ---- Projection ----------------------------------------------------------------

// The pixel and depth of a world point in the current view.
void Project_POINT3D(POINT3D point, PROJ3D* out);

// The pixel of a world point; out->depth is left as it is.
void POINT3D_2_PROJ(POINT3D point, PROJ3D* out);

// The pixel of a world point before rounding (and before the pixel limit).
void Project_world(POINT3D point, float* x, float* y);

// True when the point projects inside the viewport, in front of the eye in
// a perspective view.
bool Is_point_visible(POINT3D point);

// The segment a-b clipped to the view (the viewport, and the near distance
// in perspective): false when nothing of it is inside; otherwise its two ends
// in pixels with their depths, a's end in pa.
bool Project_vertex(POINT3D a, POINT3D b, PROJ3D* pa, PROJ3D* pb);

// Projects every point of shape and of its members into their projected
// points (grown to the point count), sets depthMin and depthStep, and gives
// every record exactly one of the status bits GK_ST_INSIDE (every point
// inside), GK_ST_CROSSING, GK_ST_OUTSIDE (nothing of it can be in the view,
// or no point at all). A group's bit sums up its members'. A light or a
// camera without points is judged by its three handle points. Null is
// accepted.
void Project_GEN3D(GEN3D* shape);

// Projects again only the selected points (REP3D::selected) of shape and of
// its members, into their projected points; status bits are not changed.
void Project_occur(GEN3D* shape);

// World units per pixel at the target's depth; positive, 0 for a view of no
// size.
double Rapport_2D_3D(void);

// ---- Back-projection ------------------------------------------------------------
//
// Each writes into out the world point under the pixel (x, y) on a plane. A
// pixel whose ray misses the plane (the plane seen edge-on, or met behind the
// eye) gives the point under the pixel at the target's depth moved onto the
// plane along its normal axis, and the answer false.

// On the plane through reference perpendicular to the view direction (at the
// reference's depth).
bool Inverse_pt3d(double x, double y, POINT3D reference, POINT3D* out);
// On the plane x = value, y = value, z = value.
bool Inverse_ptX(double x, double y, double value, POINT3D* out);
bool Inverse_ptY(double x, double y, double value, POINT3D* out);
bool Inverse_ptZ(double x, double y, double value, POINT3D* out);
// On the axis plane of code 4, 5 or 6 (or its negation, as
// Determine_plan_plus_perp gives it) through planePoint. Another code gives
// planePoint and false.
bool Inverse_pt_plane(double x, double y, POINT3D planePoint, int plane, POINT3D* out);

// ---- The working plane and the window ---------------------------------------------

int winGetPlane(void);   // 4, 5 or 6
int winGetFront(void);   // the front flag, 0 or 1
// True when the current window builds NURBS; false without a window.
bool winNurbsMode(void);
// The eye for point: the view's eye in perspective; in a parallel view the
// point moved back along the view direction by the view's distance.
POINT3D winGetEye(POINT3D point);
POINT3D winGetTarget(void);
// The current window's last mouse pixel (0, 0 without a window).
void winGetMouse(int32_t* x, int32_t* y);

// Pointers to point's horizontal, vertical and depth coordinates in the
// current working plane; the caller may write through them. Null outputs are
// skipped; a null point gives null pointers.
void getCurWorkingCoords(POINT3D* point, float** h, float** v, float** d);
// The world axis indices (0 x, 1 y, 2 z) of the current working plane's
// horizontal, vertical and depth axes.
void getCurWorkingAxes(int* h, int* v, int* d);
// The world axis indices of a given plane code's horizontal, vertical and
// depth axes, as getWorkingCoords reads them (an unknown code counts as 4).
void getWorkingAxes(int plane, int* h, int* v, int* d);
// point's horizontal, vertical and depth coordinates for a given plane code
// (an unknown code counts as 4). The front flag does not change the axes; it
// is taken so that stored notes keep what they were made with.
void getWorkingCoords(POINT3D point, float* u, float* v, float* w, int plane, int front);

// ---- Navigation ---------------------------------------------------------------------
//
// Directions: 0 none; 1 west, 2 east, 3 north, 4 south turn the eye about the
// target (east moves the eye towards the view's right, north upwards);
// 5 sidewest, 6 sideeast, 7 sidenorth, 8 sidesouth turn the view about the
// eye (the target moves left, right, up, down); 9 sideup levels the view (the
// target to the eye's height); 10 zoom in, 11 zoom out (the eye's distance
// times 0.8 or 1.25); 12 to 15 move west, east, south, north and 16 to 19
// shift west, east, south, north: eye and target move together along the
// screen by 1/20 or 1/5 of the field at the target's depth (angle x
// distance: the view's width after New_view). A turn is 5 degrees in
// perspective and a quarter turn in a parallel view; the eye never passes
// over the vertical. Each step ends with Init_view.

// One step; false for an unknown direction (nothing changes).
bool Move3D(int direction);
// The same step scaled by fraction (zooms by the factor to that power;
// sideup is not scaled). False, nothing changed, for an unknown direction or
// a fraction that is not a number or above 100 in size.
bool SlowMove3D(int direction, double fraction);

// Sets the eye's distance, along the present view direction with the target
// fixed, to the smallest at which every point of the shapes (a
// null-terminated array, groups searched) projects inside the view with a
// margin of 1/20 of its size. False, nothing changed, for no shapes, no
// point, or a view of no size.
bool Make_recul(GEN3D** shapes);

#endif
