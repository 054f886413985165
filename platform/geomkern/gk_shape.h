// gk_shape.h -- the shape record (GEN3D), its facet form (REP3D), and the
// shape life cycle: birth, copy, free, ids, key words, handles, the walks
// over a group tree and the box of a shape.
//
// One GEN3D per shape: a facet shape, a curve, a group, a light, a camera, an
// auxiliary wire, or a decor shape. A group carries no geometry; its members
// hang on firstMember and are chained through nextSibling, in order, and a
// member may itself be a group. "Geometric member" means a record of kind
// GK_KIND_FACETS or GK_KIND_CURVE.
//
// The records are standard-layout on purpose: the undo deltas diff and
// patch fields by byte offset (offsetof). Keep every field a plain value or a
// pointer to a kernel block, and never give the records constructors.
//
// Identity. Four numbers name a record, each with its own life:
// - `id`: unique among the live records of a window, the key of
//   Find_GEN3DById. Init_GEN3D and Copy_GEN3D take it from a counter kept
//   per window (and one for records made with no window). Tools may
//   overwrite it (redo gives a rebuilt shape its recorded id, the undo deltas
//   give a new version the old version's id); the counter only grows, so a
//   fresh id never meets an id a tool put back.
// - `keyWord`: the word that copies keep. It pairs old and new versions of an
//   edited shape and finds a shape across files (dataGetShapeByDate, the
//   scene file's word3). Init_GEN3D takes a fresh one from a program-wide
//   counter; the scene reader calls gkSetKeyWord for every key word it reads
//   so that shapes made later never collide with loaded ones. 0 is never
//   given. Past the top the counter starts again at 1, and from then on
//   skips every word a live record carries.
// - `checkInDate`: the devClock value of the record's last check-in, stamped
//   by the scene registry; 0 until then. Copies keep it.
// - `handle`: the number that texts carry ("@12"), from the live-record table
//   (gk_handle). Given at birth, released at free, never changed, never given
//   twice. Copies get their own. Find a shape by handle with gkShapeOfHandle.
//
// Ownership. A record owns every block its pointers name: the REP3D arrays,
// the stamp array (not the stamps themselves, which are shared and counted,
// gk_stamp.h), its NURBS curve or patch, its smoothing record, and its
// members (the whole tree below firstMember). Every owned block lives in the
// same memory pool as the record: functions that grow a record's arrays
// allocate in the record's pool, whatever pool is current, so moving a shape
// with garbyValidGEN3D and flushing pools never leaves half a shape behind.
// Records are made only by the kernel (Init_GEN3D, Copy_GEN3D and the
// builders built on them); never on the stack or by hand.
//
// The shape-record list. Every live record, group members included, is an
// entry of its window's shape-record list (WindowRec::shapeRecords, a kernel
// array; records made with no current window go on a list the kernel keeps).
// Init_GEN3D and Copy_GEN3D append to the current window's list, and
// Free_GEN3D removes from it; Find_GEN3DById searches it. ownerWindow names
// the window whose list holds the record.
//
// NURBS. `curve` and `patch` point at the shape's own NURBS curve or patch
// (gk_nurbs.h), or are null. They are part of the shape: a copy carries a
// deep copy, a free frees them, garbyValidGEN3D moves every block of them,
// and while one is present the shape's occurrence points are its control
// points (gk_occur.h), so its point marks count control points. A record
// given to a shape must live in the shape's pool (gkNurbsValid and
// gkPatchValid move one there).
//
// Single-threaded by design: nothing here is locked.
#ifndef GEOMKERN_GK_SHAPE_H
#define GEOMKERN_GK_SHAPE_H

#include <cstdint>
#include <type_traits>
#include <vector>

#include "geomkern/gk_types.h"

struct GarbyPool;
struct WindowRec;
struct NURBS;        // a NURBS curve (gk_nurbs.h)
struct Patch_NURBS;  // a NURBS patch (gk_nurbs.h)
struct Topo_param;   // the smoothing record while the smoothing tool runs
struct STAMP;        // gk_stamp.h

// ---- The kind and status word ------------------------------------------------
//
// Kind bits and status bits share one 32-bit word (GEN3D::status), set and
// cleared with dataSetGEN3DStatus. Init_GEN3D takes the whole word: 0x8008 is
// an open curve, 0x1020 a shown group, 0 an empty decor shape before it is
// read.

enum : uint32_t {
  GK_ST_INSIDE = 0x1,      // last projection: every point inside the view
  GK_ST_CROSSING = 0x2,    // last projection: the shape crosses the view's limits
  GK_ST_OUTSIDE = 0x4,     // last projection: the shape lies outside the view
  GK_ST_OPEN = 0x8,        // a curve that is not closed
  GK_ST_HIGHLIGHT = 0x10,  // control polygon / light or camera handles shown
  GK_ST_SHOWN = 0x20,      // in the visible scene (clear: the hidden scene)
  GK_ST_DECOR = 0x40,      // the ground, the backdrop
  GK_KIND_LIGHT = 0x80,    // SPOT3D
  GK_KIND_WIRE = 0x100,    // points joined by an explicit edge list (axes,
                           // needles), drawn as lines, never in a scene
  GK_KIND_CAMERA = 0x200,  // CAMERA3D
  GK_KIND_GROUP = 0x1000,
  GK_KIND_FACETS = 0x4000,
  GK_KIND_CURVE = 0x8000,  // decor shapes read as curves; a face of more than
                           // two corners clears it
  GK_ST_WALK = 0x10000,    // walk mark, set for the time of a comparison

  GK_ST_PROJECTION = GK_ST_INSIDE | GK_ST_CROSSING | GK_ST_OUTSIDE,
  // The kind mask of the undo deltas: curve, facets, group, camera, light.
  GK_KIND_MASK = 0xD280,
  GK_KIND_GEOMETRIC = GK_KIND_FACETS | GK_KIND_CURVE,
};

// ---- Records ---------------------------------------------------------------

// A projected point: pixel x, y in the view and the depth (growing away from
// the eye). 12 bytes.
struct PROJ3D {
  int32_t x, y;
  float depth;
};

// The facet form, inline in every record (used by geometric members, decor
// shapes and wires). Counts are never negative and arrays hold at least their
// count of elements (they may hold more: builders keep room to grow). A null
// array holds nothing.
struct REP3D {
  int32_t nPoints;
  POINT3D* points;
  POINT3D* points2;     // decor shapes: a second array of nPoints points
  int32_t nEdges;
  int32_t* edges;       // 2 * nEdges point indices, one pair an edge
  int32_t nFaces;
  int32_t faceWords;    // length of faces in words
  int32_t* faces;       // packed: corner count k, then k point indices
  uint8_t* edgeBytes;   // per edge: 3 bytes while level != 0 ('smoo'), else 2
                        // ('cass'); null when the shape has none
  int32_t level;        // smoothing level; 0 not smoothed, -1 smooth once read
  int32_t range;        // the range word of the fillet tools
  PROJ3D* proj;         // nPoints projected points; null out of the scene
  uint8_t* marks;       // one byte per occurrence point (bit 1 selected,
                        // bit 16 mould lattice); null: no point is marked
  int32_t nSelected;
  int32_t* selected;    // occurrence indices of the selected points; null
                        // while none is selected
  Topo_param* topo;     // smoothing record while the smoothing tool runs
};

// A camera: eye, target and aperture point, then two words and a byte.
struct CAMERA3D {
  POINT3D position;
  POINT3D aim;
  POINT3D aperture;  // its distance from the aim line gives the cone
  int32_t word1;
  int32_t word2;
  uint8_t flag;
};

// A light: the camera fields, then the light's parameters.
struct SPOT3D {
  POINT3D position;
  POINT3D aim;
  POINT3D aperture;
  int32_t word1;
  int32_t word2;
  uint8_t flag;
  int32_t type;       // 1 sun, 2 bulb, 3 spot, 4 flood
  int32_t quality;
  float intensity;
  float colour[3];
  int32_t shadow;     // 0 or 1
};

struct GEN3D {
  uint32_t status;       // kind and status bits (above)
  int32_t id;            // per-window id, key of Find_GEN3DById
  uint32_t keyWord;      // kept by copies
  int32_t checkInDate;   // devClock of the last check-in; kept by copies
  int32_t handle;        // live-record handle ("@n"); never changes
  uint32_t changeCount;  // raised by the kernel's editing functions
                         // (gkShapeChanged); read by the change notification
  char name[20];         // at most 19 characters and a NUL
  uint8_t ownColour;     // these four bytes go together: the own-colour
  uint8_t red;           // flag and the RGB
  uint8_t green;
  uint8_t blue;
  uint8_t colourIndex;   // entry of the window's colour table; 0: the RGB
  uint8_t handleMarks[3];  // a light's or camera's handles (bit 1 selected)
  GEN3D* firstMember;    // a group's first member
  GEN3D* nextSibling;    // the next member of the same group
  WindowRec* ownerWindow;  // the window whose shape-record list holds it
  REP3D rep;
  NURBS* curve;          // a curve shape's NURBS curve, or null
  Patch_NURBS* patch;    // a facet shape's NURBS patch, or null
  int32_t sectionSize;   // points per section of a net
  int32_t rangeU;        // NURBS discretisation counts (U also for curves)
  int32_t rangeV;
  BOX box;               // bounding box (Update_Box_GEN3D)
  POINT3D boxCentre;     // centre of the box (the selection centre)
  POINT3D frame[5];      // [0] origin, [1] x end, [2] y end, [3] z end, [4] scale
  POINT3D refPoint;      // reference (base) point
  SPOT3D light;          // kind GK_KIND_LIGHT only
  CAMERA3D camera;       // kind GK_KIND_CAMERA only
  STAMP** stamps;        // this record's stamps, a kernel array in insertion
                         // order (gk_stamp.h); null: none
  float depthMin;        // depth origin of the last projection
  float depthStep;       // depth step of the last projection
};

static_assert(std::is_standard_layout<GEN3D>::value, "GEN3D must stay standard-layout");
static_assert(std::is_trivially_copyable<GEN3D>::value, "GEN3D must stay plain");
static_assert(sizeof(PROJ3D) == 12, "a projected point is 12 bytes");

// ---- Life cycle --------------------------------------------------------------

// A new empty shape whose status word is kind, in the current pool: a new id
// (the current window's counter), a new key word and handle, registered in
// the current window's shape-record list. A template gives its colour
// (ownColour, red, green, blue, colourIndex), name and frame; without one the
// frame is the unit frame (origin 0, axis ends on the unit axes, scale 1).
GEN3D* Init_GEN3D(uint32_t kind, const GEN3D* templ);

// Frees shape, its members and everything they own: releases their handles,
// drops their stamp references and removes them from the shape-record list.
// The shape's own nextSibling is not followed (detach a member from its
// group first). Null is accepted.
void Free_GEN3D(GEN3D* shape);

// Frees every shape of a null-terminated array (Free_GEN3D), then the array.
// Null is accepted.
void Free_Array_GEN3D(GEN3D** shapes);

// A deep copy of the tree in the current pool: every record of the copy has
// a new id and a new handle and is registered in the current window's list;
// key words, check-in dates and everything else (NURBS curves and patches
// included) are kept; stamps are shared (one more reference each). The
// copy's nextSibling is null. Null for null.
GEN3D* Copy_GEN3D(const GEN3D* shape);

// The live record of the current window whose id is id (read as it is now,
// so ids set in place are followed), in the scene or out of it; with no
// current window, among the records made with no window. Null when none.
GEN3D* Find_GEN3DById(int32_t id);

// The live shape record a handle names, or null.
GEN3D* gkShapeOfHandle(int32_t handle);

// Sets (on != 0) or clears the bits of shape's status word, on that record
// only (not on its members). Null is accepted.
void dataSetGEN3DStatus(GEN3D* shape, uint32_t bits, int on);

// Tells the kernel that keyWord is in use (the scene reader, for each shape
// it reads): key words given from now on are above it.
void gkSetKeyWord(uint32_t keyWord);

// Raises shape's change counter (that record only): editing functions call
// it after changing a record in place, so the change notification sees it.
void gkShapeChanged(GEN3D* shape);

// Forgets every listed record that lives in pool, before the pool is flushed
// or removed: releases its handle, drops its stamp references and takes it
// off its shape-record list, freeing nothing else (the pool frees the
// blocks). The context manager calls it when an aborted context's pool dies.
void gkShapeForgetPool(GarbyPool* pool);

// Moves shape, its members and every block they own to pool (null: out of
// every pool), without copying. Declared in gk_mem.h as well. The shared
// stamp records stay outside pools.
void garbyValidGEN3D(GEN3D* shape, GarbyPool* pool);

// ---- Walks -------------------------------------------------------------------

// A walk's callback: true stops the walk.
typedef bool (*GkShapeFn)(GEN3D* shape, void* data);

// Calls fn on shape and then on its members, pre-order (a member's own
// members come before its next sibling). True when a callback stopped the
// walk. The callback must not free or unlink records of the tree. Null shape
// or fn: false.
bool Search_Group_GEN3D(GEN3D* shape, GkShapeFn fn, void* data);

// The same walk, calling fn only on the geometric members (facets, curves).
bool Search_Group_REP3D(GEN3D* shape, GkShapeFn fn, void* data);

// Every record of the tree, group nodes included, in walk order: a copy, so
// the records may be changed or freed while it is walked.
std::vector<GEN3D*> gkTreeRecords(GEN3D* shape);

// ---- Boxes -------------------------------------------------------------------

// The limits of shape and its members computed from their points (the three
// handle points for a light or a camera). A shape with no point at all gives
// the zero box. Null shape or box: nothing written.
void Limit_GEN3D(const GEN3D* shape, BOX* box);

// The sizes of Limit_GEN3D's box along x, y and z. Null outputs are ignored.
void Dimensions(const GEN3D* shape, float* dx, float* dy, float* dz);

// Recomputes box and boxCentre of shape and of each of its members (a group's
// box holds its members' boxes). A record with no point gets the zero box.
void Update_Box_GEN3D(GEN3D* shape);

// Brings what depends on the points up to date after an edit, on shape and
// its members: the box and its centre, the projected-point buffer (grown or
// shrunk to the point count when present), the point marks (to the
// occurrence count, new points unmarked, selections past the end dropped),
// and the change counter.
void Update_Forme(GEN3D* shape);

// ---- Centres and box faces ---------------------------------------------------------
//
// A record's points here are those Limit_GEN3D reads: the three handle
// points of a light or a camera, the facet or curve points otherwise.

// The centre of gravity of the points of shape and its members, each point
// counting once. The origin for a null shape or one with no point.
POINT3D GC_GEN3D(const GEN3D* shape);

// The centre of gravity of the points of every shape of a null-terminated
// array (members included), each point counting once. The origin for a null
// array or no point.
POINT3D GC_Group_GEN3D(GEN3D* const* shapes);

// The shape's base (reference) point: refPoint, which the builders set to
// the point a shape was built on and the transforms carry along. The origin
// for null.
POINT3D Base_GEN3D(const GEN3D* shape);

// The outward unit normal of a face of a box (face points at a face of
// BOXtoFACES, gk_box.h): -z, +x, +z, -x, +y, -y for faces 0 to 5, whatever
// the box's extent. The zero vector for a null shape or a pointer that is
// not a box face.
POINT3D Normal_BOX_GEN3D(const GEN3D* shape, const int32_t* face);

// The centre of a face of the shape's box as it is kept (GEN3D::box, see
// Update_Box_GEN3D): the mean of the face's four corners. The origin for a
// null shape or a pointer that is not a box face.
POINT3D GC_Facet_Box_GEN3D(const GEN3D* shape, const int32_t* face);

// ---- Centres and normals of faces and curves ----------------------------------------
//
// A face is named, as everywhere, by a pointer to its corner count in a
// record's packed face list (REP3D::faces).

// True when face lies in shape's own packed face list (that record, not its
// members) with a corner count of at least 1 and all its corners inside the
// list. A pointer anywhere else (before the list, past it, another shape's,
// a box face) answers false.
bool gkShapeHoldsFace(const GEN3D* shape, const int32_t* face);

// The centre of a face of shape: the mean of its corners. The origin when
// the shape does not hold the face (gkShapeHoldsFace) or a corner lies
// outside its points.
POINT3D GC_Facet_REP3D(const GEN3D* shape, const int32_t* face);

// The unit normal of a face of shape, summed over the face's edges
// (Newell's), towards the side from which its corners run counter-clockwise:
// outward on the builders' closed shapes. The zero vector where it is
// undefined (fewer than three corners, no area) and where GC_Facet_REP3D
// answers the origin.
POINT3D Normal_facet_REP3D(const GEN3D* shape, const int32_t* face);

// The unit normal of the plane of a shape's points in their order (a
// curve's), the same way. The zero vector where it is undefined: fewer than
// three points, all on one line, a record without points of its own (a
// group node, a light, a camera), null.
POINT3D Normale_GEN3D(const GEN3D* shape);

#endif
