// gk_tab.h -- the containers that NURBS sampling fills for drawing and for
// the editing tools: growable tables of samples (TAB), the iso lines of a
// patch (LINES_UV) and the dense grids of patch pieces (MAT_MAT).
//
// A TAB entry is 16 bytes, a POINT4D read one of two ways by what filled
// it: a homogeneous point (w x, w y, w z, w), which POINT4D_To_POINT3D turns
// into the point, or a sample (x, y, z, and in w the curve parameter it was
// taken at).
//
// Pools. Each function that makes a container allocates it in the current
// pool, like every builder; the blocks a container grows later stay in the
// container's own pool, whatever pool is current then. Moving a container
// to another pool is not needed: the tools that keep them between calls make
// them outside pools (garbyEnterSafe).
//
// Every function accepts null and does nothing (or answers null, 0, false).
// Single-threaded by design: nothing here is locked.
#ifndef GEOMKERN_GK_TAB_H
#define GEOMKERN_GK_TAB_H

#include <cstdint>

#include "geomkern/gk_types.h"
#include "geomkern/gk_vec.h"

// ---- Tables ----------------------------------------------------------------------

struct TAB {
  int32_t count;    // entries in use
  int32_t grow;     // the fewest entries added each time it fills
  POINT4D* points;  // at least count entries; null while none was ever added
};

// An empty table with room for room entries (none below 0). Each time it
// fills it grows by half its size, or by grow entries when that is more.
// New_TAB(0, 0) is the usual call.
TAB* New_TAB(int32_t room, int32_t grow);

// Frees a table and its entries.
void Free_TAB(TAB* tab);

// Appends the sample (point.x, point.y, point.z, t). False, nothing added,
// when the table already holds the most entries a kernel count may reach.
bool Ajouter_POINT3D_TAB(TAB* tab, POINT3D point, double t);

// ---- Iso lines -------------------------------------------------------------------

// The lines of a patch drawn at knots and span middles: the U lines (iso-u
// lines: a fixed u, along V) and the V lines (a fixed v, along U). Each line
// is a TAB of samples holding the parameter that runs along it.
struct LINES_UV {
  int32_t nV;
  TAB** linesV;  // nV lines
  int32_t nU;
  TAB** linesU;  // nU lines
};

// An empty record: no line.
LINES_UV* New_LINES_UV(void);

// Frees every line of both lists; the record stays, empty.
void Reset_LINES_UV(LINES_UV* lines);

// A new empty line appended to the U lines (Ajouter_Line_U) or to the V
// lines (Ajouter_Line_V), owned by the record. Null when the list already
// holds the most lines a kernel count may reach.
TAB* Ajouter_Line_U(LINES_UV* lines);
TAB* Ajouter_Line_V(LINES_UV* lines);

// Frees every line and the record.
void Free_LINES_UV(LINES_UV* lines);

// ---- Dense grids of patch pieces ---------------------------------------------------

// One sample of a dense grid: the point, its parameters, and its position in
// its row counted from 1. (24 bytes: five floats and the position.)
struct MAT_POINT {
  float x, y, z;
  float u, v;
  int32_t position;
};

// The grid of one patch piece (one U span by one V span): rows of samples of
// equal length, row by row. The first field is the row length, as the
// drawing that fills it expects.
struct MAT_GRID {
  int32_t rowLength;  // samples in each row; 0 until the first row
  int32_t nRows;
  MAT_POINT* samples;  // nRows * rowLength samples
  const void* owner;   // the block whose pool the samples live in (the
                       // MAT_MAT); null: the pool current at the first row
};

// The grids of a patch's pieces, indexed by span pair: grid (i, j), for the
// U span firstSpanU + i and the V span firstSpanV + j, is
// grids[i * cols + j].
struct MAT_MAT {
  int32_t rows;     // U spans
  int32_t cols;     // V spans
  MAT_GRID* grids;  // rows * cols grids, each empty at first
};

// rows x cols empty grids (a count below 1 counts as 0; the product is kept
// within the kernel's count limit by lowering cols).
MAT_MAT* Creer_MAT_MAT(int32_t rows, int32_t cols);

// Appends a row of count samples to grid: copies of row's samples with
// their positions set to 1 .. count. The first row sets the row length;
// a row of another length, an empty row, or one past the kernel's count
// limit gives false and changes nothing.
bool Ajouter_Ligne_MAT(MAT_GRID* grid, const MAT_POINT* row, int32_t count);

// Frees every grid and the record.
void Free_MAT_MAT(MAT_MAT* grids);

#endif
