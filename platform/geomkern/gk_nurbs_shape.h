// gk_nurbs_shape.h -- shapes that carry a NURBS curve or patch: the
// conversions that make them, the rebuild of their facets, their control
// polygons, and the spans a selection of their control points moves.
//
// A NURBS shape's facets are the record sampled by the kernel's one
// sampling rule (gk_nurbs_sample.h) with its discretisation counts, so the
// view draws it like any curve or facet shape and its points are the
// samples the tools pick:
// - a curve shape (GK_KIND_CURVE) holds its samples as a polyline: spans x
//   rangeU + 1 points (spans of no length give none; a span shorter than
//   rangeU x 0.001 gives fewer). When the curve is closed (its first and
//   last control points are equal, Egal_POINT3D) the repeated last sample
//   is dropped and the open bit is clear: spans x rangeU points joined in a
//   loop. rangeV is 0;
// - a patch shape (GK_KIND_FACETS) holds the grid of (spans U x rangeU + 1)
//   by (spans V x rangeV + 1) samples, U major: grid point (i, j), the i-th
//   U sample and the j-th V sample, is point i * (spans V x rangeV + 1) + j.
//   Grid cells are quads of exactly four corners, facing the patch's front:
//   the side towards which dS/du x dS/dv points. Nothing is welded: a
//   closed patch keeps its seam and a pole its row of equal points, so the
//   counts stay those of the formula.
// The open bit, edges, box, projected points and point marks follow
// (Cree_aretes_forme, Update_Forme); the occurrence points are the control
// points (gk_occur.h).
#ifndef GEOMKERN_GK_NURBS_SHAPE_H
#define GEOMKERN_GK_NURBS_SHAPE_H

#include <cstdint>

struct GEN3D;
struct NURBS;
struct Patch_NURBS;

// A new shown curve shape in the current pool that takes over curve (moved
// into the shape's pool; the shape frees it) and holds its samples, steps a
// span (rangeU = steps). Its reference point is its first sample. Null, with
// the error text, for a curve that fails gkNurbsCheck, fewer than 1 step, a
// count past the kernel's limit, or a curve with no span of any length; the
// curve is then freed all the same: a caller never owns a record it handed
// over.
GEN3D* NURBS_to_REP3D_2(NURBS* curve, int32_t steps);

// The same for a patch: a new shown facet shape that takes over patch and
// holds its grid of samples, stepsU and stepsV a span (rangeU, rangeV).
// Refusals as above (gkPatchCheck), the patch freed.
GEN3D* PATCH_NURBS_to_REP3D_2(Patch_NURBS* patch, int32_t stepsU, int32_t stepsV);

// Rebuilds member's points, faces and edges from its NURBS curve or patch
// with its rangeU and rangeV, after the record or the counts changed (an
// undo step puts back a NURBS copy). That record only, not its members; its
// kind, identity, colour and selection stay. False, the member unchanged,
// when it carries no NURBS, its record fails the validator, or its counts
// are refused as a conversion refuses them.
bool Update_Forme_Topo_Diff(GEN3D* member);

// A new shape of the shape's control points, for drawing the control
// polygon: for a curve an open curve through the control points in order
// (n points, n - 1 edges); for a patch a wire (GK_KIND_WIRE) of its rows x
// cols control points, row by row, joined along each row and then along
// each column (rows (cols - 1) + cols (rows - 1) edges). In the current
// pool, not shown, with its box; the caller frees it. Null when the record
// (not its members) carries no NURBS that passes the validator.
GEN3D* Poly_Ctrl(const GEN3D* shape);

// The spans that moving the shape's selected control points (REP3D::selected,
// control-point indices) changes, for redrawing only those. Writes new
// arrays (in the current pool; the caller frees them) and their counts:
// - second: for a curve, the ranges of spans {first, last} (inclusive,
//   ascending, overlapping or touching ranges merged; control point i moves
//   spans i .. i + degree); for a patch, the span pairs {U span, V span}
//   (V spans outer, U spans inner), control point (r, c) moving U spans
//   r .. r + degreeU by V spans c .. c + degreeV. secondCount counts the
//   pairs (the array holds twice as many words);
// - first: the selected control points the spans come from, ascending,
//   each once (indices past the control points are ignored).
// Null and 0 when the record carries no valid NURBS or nothing is selected.
// The previous arrays are not freed. Null outputs are ignored. (The second
// list comes first, as the callers pass them.)
void Update_Occur_Limit(const GEN3D* shape, int32_t** second, int32_t* secondCount, int32_t** first,
                        int32_t* firstCount);

#endif
