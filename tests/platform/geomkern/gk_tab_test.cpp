// The sampling containers: tables grow and keep their entries, iso-line
// records and grids own what they hand out, and everything stays in the
// container's own pool.
#include "geomkern/gk_tab.h"

#include <gtest/gtest.h>

#include <vector>

#include "geomkern/gk_mem.h"
#include "gk_shape_fixture.h"

namespace {

using Containers = ShapeTest;

TEST_F(Containers, TableKeepsEverySampleAsItGrows) {
  for (auto [room, grow] : {std::pair{0, 0}, {1, 0}, {3, 1000}, {-5, -5}}) {
    SCOPED_TRACE(testing::Message() << "room " << room << " grow " << grow);
    TAB* tab = New_TAB(room, grow);
    EXPECT_EQ(tab->count, 0);
    for (int i = 0; i < 1000; i++) ASSERT_TRUE(Ajouter_POINT3D_TAB(tab, {float(i), float(-i), 0.5f}, i / 8.0));
    ASSERT_EQ(tab->count, 1000);
    for (int i = 0; i < 1000; i += 111) {
      const POINT4D e = tab->points[i];
      EXPECT_EQ(e.x, float(i));
      EXPECT_EQ(e.y, float(-i));
      EXPECT_EQ(e.z, 0.5f);
      EXPECT_EQ(e.w, float(i / 8.0)) << "the parameter";
    }
    Free_TAB(tab);
  }
  EXPECT_FALSE(Ajouter_POINT3D_TAB(nullptr, {0, 0, 0}, 0));
  Free_TAB(nullptr);
}

TEST_F(Containers, GrowingStaysInTheContainersPool) {
  // A tool keeps its containers outside pools; what they grow while a
  // sub-tool's pool is current must not die with that pool.
  TAB* tab = New_TAB(0, 0);
  LINES_UV* lines = New_LINES_UV();
  MAT_MAT* grids = Creer_MAT_MAT(1, 1);
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  for (int i = 0; i < 100; i++) Ajouter_POINT3D_TAB(tab, {1, 2, 3}, i);
  TAB* line = Ajouter_Line_U(lines);
  Ajouter_POINT3D_TAB(line, {4, 5, 6}, 0);
  const MAT_POINT row[3] = {};
  ASSERT_TRUE(Ajouter_Ligne_MAT(&grids->grids[0], row, 3));
  gGarbage = nullptr;
  EXPECT_EQ(garbyPoolBlocks(pool), 0u);
  garbyRemove(pool);
  EXPECT_EQ(tab->points[99].z, 3);
  EXPECT_EQ(lines->linesU[0]->points[0].x, 4);
  Free_TAB(tab);
  Free_LINES_UV(lines);
  Free_MAT_MAT(grids);
}

TEST_F(Containers, IsoLinesAreOwnedByTheirRecord) {
  LINES_UV* lines = New_LINES_UV();
  for (int round = 0; round < 2; round++) {
    for (int i = 0; i < 5; i++) ASSERT_NE(Ajouter_Line_V(lines), nullptr);
    for (int i = 0; i < 3; i++) {
      TAB* u = Ajouter_Line_U(lines);
      Ajouter_POINT3D_TAB(u, {float(i), 0, 0}, 0.25);
    }
    EXPECT_EQ(lines->nV, 5);
    EXPECT_EQ(lines->nU, 3);
    EXPECT_EQ(lines->linesU[2]->points[0].x, 2);
    EXPECT_EQ(lines->linesV[4]->count, 0);
    Reset_LINES_UV(lines);  // frees the lines; the fixture sees a leak otherwise
    EXPECT_EQ(lines->nV, 0);
    EXPECT_EQ(lines->nU, 0);
  }
  Ajouter_Line_U(lines);
  Free_LINES_UV(lines);
  EXPECT_EQ(Ajouter_Line_U(nullptr), nullptr);
  Reset_LINES_UV(nullptr);
  Free_LINES_UV(nullptr);
}

TEST_F(Containers, GridRowsCarryTheirPositionsAndOneLength) {
  MAT_MAT* m = Creer_MAT_MAT(2, 3);
  ASSERT_EQ(m->rows, 2);
  ASSERT_EQ(m->cols, 3);
  MAT_GRID* g = &m->grids[1 * 3 + 2];
  EXPECT_EQ(g->rowLength, 0);
  std::vector<MAT_POINT> row(4);
  for (int i = 0; i < 4; i++) row[size_t(i)] = {float(i), 0, 0, float(i) / 3, 0.5f, -7};
  ASSERT_TRUE(Ajouter_Ligne_MAT(g, row.data(), 4));
  ASSERT_TRUE(Ajouter_Ligne_MAT(g, row.data(), 4));
  EXPECT_EQ(g->rowLength, 4);
  EXPECT_EQ(g->nRows, 2);
  for (int i = 0; i < 8; i++) EXPECT_EQ(g->samples[i].position, i % 4 + 1) << i;
  EXPECT_EQ(g->samples[7].u, 1.0f);
  // A row of another length, or none, changes nothing.
  EXPECT_FALSE(Ajouter_Ligne_MAT(g, row.data(), 3));
  EXPECT_FALSE(Ajouter_Ligne_MAT(g, row.data(), 0));
  EXPECT_FALSE(Ajouter_Ligne_MAT(g, nullptr, 4));
  EXPECT_EQ(g->nRows, 2);
  EXPECT_EQ(m->grids[0].nRows, 0);
  Free_MAT_MAT(m);

  MAT_MAT* empty = Creer_MAT_MAT(0, 5);
  EXPECT_EQ(empty->grids, nullptr);
  Free_MAT_MAT(empty);
}

}  // namespace
