// Tests of cell lists: fixed addresses across blocks, zeroed cells, pools.
#include "geomkern/gk_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "geomkern/gk_mem.h"

namespace {

struct Cell {
  double depth;
  int32_t kind;
  Cell* next;
  char text[13];  // an odd size, so cells must be rounded up to stay aligned
};

TEST(CellList, ThousandCellsOverSeveralBlocksKeepTheirAddressesAndStartZeroed) {
  const size_t blocks0 = garbyLiveBlocks();
  GkCellList* list = listNew(sizeof(Cell), 300);
  ASSERT_NE(list, nullptr);
  std::vector<Cell*> cells;
  for (int i = 0; i < 1000; i++) {
    auto* c = static_cast<Cell*>(listAddCell(list));
    ASSERT_NE(c, nullptr);
    const Cell zero{};
    EXPECT_EQ(std::memcmp(c, &zero, sizeof zero), 0) << i;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % alignof(std::max_align_t), 0u) << i;
    c->depth = i;
    c->kind = -i;
    c->next = cells.empty() ? nullptr : cells.back();
    std::memset(c->text, 'a' + i % 26, sizeof c->text);
    cells.push_back(c);
  }
  EXPECT_EQ(garbyLiveBlocks(), blocks0 + 1 + 4) << "the list and four blocks of 300";
  for (int i = 0; i < 1000; i++) {
    const Cell* c = cells[size_t(i)];
    EXPECT_EQ(c->depth, i);
    EXPECT_EQ(c->kind, -i);
    EXPECT_EQ(c->next, i ? cells[size_t(i) - 1] : nullptr);
    EXPECT_EQ(c->text[12], char('a' + i % 26));
  }
  listFree(list);
  EXPECT_EQ(garbyLiveBlocks(), blocks0);
  listFree(nullptr);
  EXPECT_EQ(listAddCell(nullptr), nullptr);
}

TEST(CellList, BlocksLiveInTheListsPoolAndBadSizesAreRefused) {
  GarbyPool* pool = garbyNew();
  GkCellList* list;
  {
    GarbyPoolScope in(pool);
    list = listNew(8, 2);
  }
  for (int i = 0; i < 5; i++) listAddCell(list);  // blocks made while no pool is current
  EXPECT_EQ(garbyPoolBlocks(pool), 1u + 3u);
  garbyRemove(pool);  // the list dies whole with its pool

  EXPECT_EQ(listNew(0, 10), nullptr);
  EXPECT_EQ(listNew(16, 0), nullptr);
  EXPECT_EQ(listNew(SIZE_MAX / 2, 4), nullptr);
  EXPECT_EQ(listNew(size_t(1) << 20, 1 << 20), nullptr);
}

}  // namespace
