// nurbsdraw.h -- NURBS curves and patches drawn while tools edit them:
// curves span by span as polylines of parameter samples with a small square
// on each sample, control polygons, marks at the knots coloured by their
// multiplicity, the iso lines of patches at their knots and span middles,
// and the dense grids of patch pieces.
//
// While drawing, the samples (with their parameters) go into the caller's
// tables, so that the tool can pick and move them afterwards; the curve's
// cache of knot points is filled as its spans are drawn. The kernel
// evaluates every point; this module chooses the parameters and draws with
// devMoveTo and devLineTo in the current write mode (the caller chooses
// copy or exclusive-or). Squares are 4 x 4 filled rectangles with their top
// left at (x - 2, y - 2), in the current colour and write mode.
//
// Sampling. Span i (knots k[i] to k[i + 1]) with n steps has the step
// (k[i + 1] - k[i]) / n and is sampled at k[i] + m step while the end is
// more than 0.001 away, then at its end: the kernel's sampling rule, so the
// samples drawn are the points of the shape. A curve span whose step is
// below 0.001 is skipped when its two end points coincide and otherwise
// drawn with the step 0.001; an iso line or grid whose step is below 0.001
// draws nothing.
//
// Tables. A sample table holds (x, y, z, parameter); a control-point table
// (drawNurbsPolygon) holds homogeneous points (w x, w y, w z, w). The lines
// of a LINES_UV are sample tables: an iso-u line (a fixed u, along V) is a U
// line and holds v in each sample; an iso-v line is a V line and holds u.
//
// Spans. A span, range or pair the caller names is clamped to the record's
// spans (first span to last span bound - 1, in each direction for a
// patch), so nothing reads outside a knot vector or the point cache. A
// record that fails the kernel's validator, fewer than 1 step, or no
// current window draws and collects nothing (the tables are still emptied
// where a function empties them). A null table draws without collecting.
#ifndef UI_DRAW_NURBSDRAW_H
#define UI_DRAW_NURBSDRAW_H

#include <cstdint>

struct LINES_UV;
struct MAT_MAT;
struct NURBS;
struct Patch_NURBS;
struct TAB;

// ---- Curves ---------------------------------------------------------------------------

// Selects colour, empties out, then draws spans first .. last, appending
// each span's samples to out: a span's first sample and those inside it,
// and for the curve's last span its end too (so the joints are not
// repeated). Each sample gets a square but a span's end, which gets one only
// on the curve's last span. The point at each span's start, and at the
// curve's end, goes into the curve's knot-point cache.
void drawNurbsSpans(NURBS* curve, int32_t first, int32_t last, int32_t steps, TAB* out, int colour);

// drawNurbsSpans for each of count ranges {first, last} (2 count words) into
// out[k], its own table.
void drawNurbsSpanRanges(NURBS* curve, const int32_t* ranges, int32_t count, int32_t steps, TAB* const* out,
                         int colour);

// Every span of the curve.
void drawNurbsCurve(NURBS* curve, int32_t steps, TAB* out, int colour);

// The polygon through a table of homogeneous control points, each marked
// with a square (colour selected again before each). Nothing for an empty
// table.
void drawNurbsPolygon(const TAB* control, int colour);

// drawNurbsPolygon for each of count tables.
void drawNurbsPolygons(const TAB* const* control, int32_t count, int colour);

// Every V line, then every U line, of lines as a plain polyline (no
// squares).
void drawLinesUV(const LINES_UV* lines, int colour);

// A square at the cached point of each knot of the curve's spans: the first
// and the last in the multiple colour; each inner knot once, at its last
// copy, in the simple colour when its multiplicity is below the curve's
// first span index (its degree), else in the multiple colour.
void drawNurbsKnots(const NURBS* curve, int simple, int multiple);

// ---- Patches --------------------------------------------------------------------------
//
// stepsU samples a U span (the iso-v lines, along U); stepsV a V span (the
// iso-u lines, along V). A span pair is {U span, V span}.

// Empties out, then draws the iso lines of every span pair (V spans outer,
// U spans inner), each into new lines of out: for the pair (i, j), when the
// U span is at least 0.001 long, the iso-u lines at u[i] and at the span's
// middle across V span j; when i is the last U span, the one at u[i + 1];
// and the same for V.
void drawPatchIso(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV, LINES_UV* out, int colour);

// The same over the rectangle of span pairs firstU .. lastU by
// firstV .. lastV (inclusive).
void drawPatchIsoRect(const Patch_NURBS* patch, int32_t firstU, int32_t firstV, int32_t lastU, int32_t lastV,
                      int32_t stepsU, int32_t stepsV, LINES_UV* out, int colour);

// The same for count listed pairs (2 count words).
void drawPatchIsoRanges(const Patch_NURBS* patch, const int32_t* pairs, int32_t count, int32_t stepsU,
                        int32_t stepsV, LINES_UV* out, int colour);

// The iso-u line at each distinct U knot of the patch's spans, across every
// V span, in the simple colour when the knot's multiplicity is below the
// first U span index, else the multiple colour; then the same for the V
// knots across every U span. A knot's copies share one line, drawn once.
void drawPatchKnotLines(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV, int simple, int multiple);

// The dense grid of each of count listed pieces (span pairs): samples at
// the U parameters of the U span (its end included) by the V parameters of
// the V span, each joined on screen to the previous sample of its row and
// to the sample of the same u in the previous row. A row (one v) goes into
// the piece's grid of grids (grid (U span - first U span, V span - first V
// span); none when grids is null or smaller); the row at the V span's end
// only when it is the patch's last V span. On screen that row gets only its
// links to the row before unless the V span is the last, and the column at
// the U span's end only its joins along the rows unless the U span is the
// last: the neighbouring piece draws them, so a whole patch shows each
// segment once.
void drawPatchGridRanges(const Patch_NURBS* patch, const int32_t* pairs, int32_t count, int32_t stepsU,
                         int32_t stepsV, int colour, MAT_MAT* grids);

#endif
