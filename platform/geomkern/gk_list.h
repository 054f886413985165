// gk_list.h -- cell lists: many small records of one size, allocated a block
// of cells at a time (the print display list, the hidden-line engine).
//
// A cell never moves once it is given, so callers link cells by pointer
// among themselves; the list keeps no order of its own beyond its blocks.
// The list lives in the pool that was current when it was made, and every
// block of cells it adds later goes to that same pool, so a list made in a
// tool call dies whole with the call's pool, and one made outside pools
// lives until listFree.
#ifndef GEOMKERN_GK_LIST_H
#define GEOMKERN_GK_LIST_H

#include <cstddef>
#include <cstdint>

struct GkCellList;  // opaque

// A new empty list of cells of cellSize bytes, cellsPerBlock cells a block.
// Cells are aligned for any plain type. Null, with the error text set, for
// a size or count below 1, or a block too large to allocate.
GkCellList* listNew(size_t cellSize, int32_t cellsPerBlock);

// A new zero-filled cell of the list, which keeps its address until
// listFree. Null for a null list.
void* listAddCell(GkCellList* list);

// Frees every block of cells and the list. Null is accepted.
void listFree(GkCellList* list);

#endif
