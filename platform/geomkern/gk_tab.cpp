// gk_tab.cpp -- sample tables, iso-line records and dense patch grids.
#include "geomkern/gk_tab.h"

#include <algorithm>
#include <cstring>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// Builds and grows the containers for sampled points: single tables, two lists of tables for iso
// lines, and grids of sample rows. Records come from one helper in the current pool and rely on
// Alloc for zeroed counts and pointers, so growth starts from an empty state. Blocks added later
// name an existing block as owner to stay in its pool. Freeing runs from the inside out: samples,
// then lists, then the record.
template <class T>
T* newRecord(void) {
  return static_cast<T*>(Alloc(1, sizeof(T)));
}

// Appends a new empty table to a list of lines owned by owner.
TAB* addLine(const void* owner, int32_t* count, TAB*** lines) {
  if (*count >= GK_MAX_COUNT) return nullptr;
  *lines = static_cast<TAB**>(gkOwnedGrow(owner, *lines, size_t(*count) + 1, sizeof(TAB*)));
  // Each table is its own block, so growing the list later leaves tables already handed out in
  // place.
  TAB* tab = static_cast<TAB*>(gkOwnedAlloc(owner, 1, sizeof(TAB)));
  (*lines)[(*count)++] = tab;
  return tab;
}

void freeLines(int32_t* count, TAB*** lines) {
  for (int32_t i = 0; i < *count; i++) Free_TAB((*lines)[i]);
  Free(*lines);
  *lines = nullptr;
  *count = 0;
}

}  // namespace

// ---- Tables ------------------------------------------------------------------------

TAB* New_TAB(int32_t room, int32_t grow) {
  auto* tab = newRecord<TAB>();
  tab->grow = std::max(grow, 0);
  if (room > 0)
    tab->points = static_cast<POINT4D*>(gkOwnedAlloc(tab, size_t(std::min(room, GK_MAX_COUNT)), sizeof(POINT4D)));
  return tab;
}

void Free_TAB(TAB* tab) {
  if (!tab) return;
  Free(tab->points);
  Free(tab);
}

bool gkTabAppend(TAB* tab, POINT4D entry) {
  if (!tab || tab->count < 0 || tab->count >= GK_MAX_COUNT) return false;
  const size_t need = size_t(tab->count) + 1;
  // With 4 entries filling the block and grow 8, need is 5 and room becomes 4 + 8 = 12; with grow
  // 0 just need is asked for.
  if (gkCapacity(tab->points, sizeof(POINT4D)) < need) {
    // gkOwnedGrow grows by half at least, so appends stay amortised O(1).
    const size_t room = tab->grow > 0 ? std::min<size_t>(need - 1 + size_t(tab->grow), GK_MAX_COUNT) : need;
    tab->points = static_cast<POINT4D*>(gkOwnedGrow(tab, tab->points, room, sizeof(POINT4D)));
  }
  tab->points[tab->count++] = entry;
  return true;
}

bool Ajouter_POINT3D_TAB(TAB* tab, POINT3D point, double t) {
  return gkTabAppend(tab, {point.x, point.y, point.z, float(t)});
}

// ---- Iso lines ---------------------------------------------------------------------

LINES_UV* New_LINES_UV(void) { return newRecord<LINES_UV>(); }

void Reset_LINES_UV(LINES_UV* lines) {
  if (!lines) return;
  freeLines(&lines->nV, &lines->linesV);
  freeLines(&lines->nU, &lines->linesU);
}

TAB* Ajouter_Line_U(LINES_UV* lines) { return lines ? addLine(lines, &lines->nU, &lines->linesU) : nullptr; }

TAB* Ajouter_Line_V(LINES_UV* lines) { return lines ? addLine(lines, &lines->nV, &lines->linesV) : nullptr; }

void Free_LINES_UV(LINES_UV* lines) {
  if (!lines) return;
  Reset_LINES_UV(lines);
  Free(lines);
}

// ---- Dense grids -------------------------------------------------------------------

MAT_MAT* Creer_MAT_MAT(int32_t rows, int32_t cols) {
  auto* m = newRecord<MAT_MAT>();
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  // Dividing first keeps the product from overflowing. When rows alone exceeds the limit the
  // quotient is 0, so the record has no grids.
  if (rows > 0 && cols > GK_MAX_COUNT / rows) cols = GK_MAX_COUNT / rows;
  m->rows = rows;
  m->cols = cols;
  const size_t n = size_t(rows) * size_t(cols);
  if (n == 0) return m;
  m->grids = static_cast<MAT_GRID*>(gkOwnedAlloc(m, n, sizeof(MAT_GRID)));
  // The owner sends each grid's samples to the record's pool, however late the first row comes.
  for (size_t i = 0; i < n; i++) m->grids[i].owner = m;
  return m;
}

bool Ajouter_Ligne_MAT(MAT_GRID* grid, const MAT_POINT* row, int32_t count) {
  if (!grid || !row || count < 1 || grid->nRows < 0) return false;
  if (grid->nRows > 0 && count != grid->rowLength) return false;
  // Counted in 64 bits so the limit test sees the true total: a third row of 5 gives 15, and its
  // samples start at index 10.
  const int64_t total = (int64_t(grid->nRows) + 1) * count;
  if (total > GK_MAX_COUNT) return false;
  // Later rows name the sample block itself as owner, so a grid without an owner stays in the pool
  // its first row used.
  if (grid->samples) {
    grid->samples =
        static_cast<MAT_POINT*>(gkOwnedGrow(grid->samples, grid->samples, size_t(total), sizeof(MAT_POINT)));
  } else {
    grid->samples = static_cast<MAT_POINT*>(grid->owner ? gkOwnedAlloc(grid->owner, size_t(total), sizeof(MAT_POINT))
                                                        : Alloc(size_t(total), sizeof(MAT_POINT)));
  }
  MAT_POINT* out = grid->samples + size_t(grid->nRows) * size_t(count);
  std::memcpy(out, row, size_t(count) * sizeof(MAT_POINT));
  for (int32_t i = 0; i < count; i++) out[i].position = i + 1;
  grid->rowLength = count;
  grid->nRows++;
  return true;
}

void Free_MAT_MAT(MAT_MAT* m) {
  if (!m) return;
  // rows and cols must still be as set at creation, since they bound this walk over the grids.
  const size_t n = m->grids ? size_t(std::max(m->rows, 0)) * size_t(std::max(m->cols, 0)) : 0;
  for (size_t i = 0; i < n; i++) Free(m->grids[i].samples);
  Free(m->grids);
  Free(m);
}
