// gk_list.cpp -- cell lists allocated by blocks.
#include "geomkern/gk_list.h"

#include <cstddef>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape_impl.h"

// A block: this header, then its cells from kCellsAt on.
struct GkCellBlock {
  GkCellBlock* next;
};

struct GkCellList {
  size_t cellSize;        // rounded up to the alignment of any plain type
  int32_t cellsPerBlock;
  int32_t usedInLast;     // cells given from the last block
  GkCellBlock* first;
  GkCellBlock* last;
};

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kCellsAt = (sizeof(GkCellBlock) + kAlign - 1) / kAlign * kAlign;
// A block's cells may take up to this many bytes.
constexpr size_t kMaxBlockBytes = size_t(1) << 30;

}  // namespace

GkCellList* listNew(size_t cellSize, int32_t cellsPerBlock) {
  if (cellSize < 1 || cellsPerBlock < 1) {
    errSetStrError("A cell list needs cells of at least one byte and one cell a block.");
    return nullptr;
  }
  const size_t rounded = (cellSize + kAlign - 1) / kAlign * kAlign;
  if (cellSize > kMaxBlockBytes || rounded > kMaxBlockBytes / size_t(cellsPerBlock)) {
    errSetStrError("The cell list's blocks would be too large.");
    return nullptr;
  }
  auto* list = static_cast<GkCellList*>(Alloc(1, sizeof(GkCellList)));
  list->cellSize = rounded;
  list->cellsPerBlock = cellsPerBlock;
  return list;
}

void* listAddCell(GkCellList* list) {
  if (!list) return nullptr;
  if (!list->last || list->usedInLast == list->cellsPerBlock) {
    const size_t bytes = kCellsAt + list->cellSize * size_t(list->cellsPerBlock);
    // Zero-filled, in the list's own pool.
    auto* block = static_cast<GkCellBlock*>(gkOwnedAlloc(list, 1, bytes));
    if (list->last) {
      list->last->next = block;
    } else {
      list->first = block;
    }
    list->last = block;
    list->usedInLast = 0;
  }
  // Kernel blocks start at malloc's alignment, which is kAlign.
  void* cell = reinterpret_cast<unsigned char*>(list->last) + kCellsAt + list->cellSize * size_t(list->usedInLast);
  list->usedInLast++;
  return cell;
}

void listFree(GkCellList* list) {
  if (!list) return;
  for (GkCellBlock* b = list->first; b;) {
    GkCellBlock* next = b->next;
    Free(b);
    b = next;
  }
  Free(list);
}
