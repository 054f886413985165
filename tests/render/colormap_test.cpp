// Colour maps: their entries' editing and the lookup by position.
#include <cstdio>
#include <string>
#include <vector>

#include "render/render_shade.h"
#include "rendu_fixture.h"

namespace {

// Builds small maps of grey entries and checks how they are inserted into, appended to, deleted
// from, sorted, grown and looked up. A map keeps positions, colours, alphas and interpolation in
// parallel arrays, so an edit must shift all of them alike. Its count may be negative: the sign is
// a separate mark that edits preserve, and the size is the count without it. Appending takes the
// address of the map pointer because it makes the map when there is none.
struct Entry {
  float position, grey, alpha;
  int32_t interpolation;
};

// A map of grey entries, in the order given, with the given count sign.
RenduColorMap* makeMap(std::vector<Entry> entries, bool inUse = true) {
  RenduColorMap* map = nullptr;
  for (const Entry& e : entries) {
    int32_t i = renduColorMapAppend(&map, e.position, e.grey, e.grey, e.grey, e.alpha);
    // An appended entry starts with interpolation 0, so the wanted value is set afterwards at the
    // index returned.
    map->interpolation[i] = e.interpolation;
  }
  // With no entries the append never ran, so the empty map is made here.
  if (!map) map = renduNewColorMap();
  // An empty map cannot carry the mark, since -0 is 0.
  if (!inUse) map->count = -map->count;
  return map;
}

std::vector<float> positions(const RenduColorMap* map) {
  // Goes by the size, not the count, which may be negative and would give a bad end pointer.
  return std::vector<float>(map->positions, map->positions + renduColorMapSize(map));
}

TEST_F(RenduTest, InsertingLooksTheMapUpAndKeepsExistingPositions) {
  struct {
    const char* what;
    std::vector<Entry> entries;
    float x;
    int32_t index, count;
    float grey, alpha;
    int32_t interpolation;
  } const cases[] = {
      {"between black and white", {{0, 0, 0, 0}, {1, 1, 1, 0}}, 0.5f, 1, 3, 0.5f, 0.5f, 0},
      {"again at an existing position", {{0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0}, {1, 1, 1, 0}},
       0.5f, 1, 3, 0.5f, 0.5f, 0},
      {"before an entry that holds", {{0, 0, 1, 0}, {1, 1, 1, 1}}, 0.5f, 1, 3, 0.5f, 1, 1},
      {"after the last", {{0, 0.2f, 1, 0}, {0.5f, 0.4f, 1, 0}}, 0.75f, 2, 3, 0.4f, 1, 0},
      {"before the first", {{0.5f, 0.4f, 1, 1}}, 0.25f, 0, 2, 0.4f, 1, 1},
      {"into an empty map", {}, 0.3f, 0, 1, 0, 0, 0},
  };
  // A new entry takes the colour and alpha the map already gave at that position, so the lookup
  // there stays the same: halfway between grey 0 and 1 it gets 0.5. In front of another entry it
  // also takes that entry's interpolation. In an empty map everything starts at 0.
  for (const auto& c : cases) {
    RenduColorMap* map = makeMap(c.entries);
    // Asserted, because the index is used on the arrays below.
    ASSERT_EQ(renduColorMapInsertAt(map, c.x), c.index) << c.what;
    EXPECT_EQ(map->count, c.count) << c.what;
    EXPECT_EQ(map->positions[c.index], c.x) << c.what;
    for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(map->colours[c.index][k], c.grey) << c.what;
    EXPECT_FLOAT_EQ(map->alphas[c.index], c.alpha) << c.what;
    EXPECT_EQ(map->interpolation[c.index], c.interpolation) << c.what;
    renduFreeColorMap(&map);
  }
}

TEST_F(RenduTest, AppendingAndDeletingKeepTheCountsSign) {
  RenduColorMap* map = makeMap({{0, 0, 1, 0}, {0.5f, 0, 1, 0}, {1, 0, 1, 0}}, false);
  ASSERT_EQ(map->count, -3);
  // Size 3 grows to 4, so the count goes from -3 to -4, away from zero.
  EXPECT_EQ(renduColorMapAppend(&map, 0.7f, 1, 1, 1, 1), 3);
  EXPECT_EQ(map->count, -4);
  EXPECT_EQ(map->interpolation[3], 0);
  renduColorMapDelete(map, 4);  // past the end
  renduColorMapDelete(map, -1);
  EXPECT_EQ(map->count, -4);
  renduColorMapDelete(map, 1);
  EXPECT_EQ(map->count, -3);
  // Deleting entry 1 moves the later ones down. 0.7 stays behind 1 because appending does not
  // sort.
  EXPECT_EQ(positions(map), (std::vector<float>{0, 1, 0.7f}));
  // An inserted entry keeps the sign too.
  EXPECT_EQ(renduColorMapInsertAt(map, 0.25f), 1);
  EXPECT_EQ(map->count, -4);
  renduFreeColorMap(&map);
  renduColorMapDelete(nullptr, 0);
  EXPECT_EQ(renduColorMapInsertAt(nullptr, 0.5f), -1);
  EXPECT_EQ(renduColorMapAppend(nullptr, 0, 0, 0, 0, 0), -1);
}

TEST_F(RenduTest, SortingTellsWhereAnEntryCameFrom) {
  struct {
    int32_t index, former;
  } const cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, -1}, {-1, -1}};
  for (const auto& c : cases) {
    RenduColorMap* map = makeMap({{0.9f, 0.9f, 1, 0}, {0.1f, 0.1f, 1, 1}, {0.5f, 0.5f, 1, 0}});
    // The result is the old index of the entry now at the given index: 0.1 ends at 0 and came from
    // 1. An index outside the map gives -1, yet the map is sorted all the same.
    EXPECT_EQ(renduColorMapSort(map, c.index), c.former) << "index " << c.index;
    // The entries moved whole.
    EXPECT_EQ(positions(map), (std::vector<float>{0.1f, 0.5f, 0.9f}));
    EXPECT_FLOAT_EQ(map->colours[0][2], 0.1f);
    EXPECT_EQ(map->interpolation[0], 1);
    renduFreeColorMap(&map);
  }
}

TEST_F(RenduTest, AMapGrowsByTensUpTo256Entries) {
  RenduColorMap* map = nullptr;
  EXPECT_EQ(renduColorMapAppend(&map, 0, 0, 0, 0, 1), 0) << "the map is made";
  ASSERT_NE(map, nullptr);
  // Ten entries fill the first block exactly; the eleventh raises the capacity to 20.
  for (int i = 1; i < 10; i++) renduColorMapAppend(&map, i / 256.0f, 0, 0, 0, 1);
  EXPECT_EQ(map->capacity, 10);
  renduColorMapAppend(&map, 10 / 256.0f, 0, 0, 0, 1);
  EXPECT_EQ(map->capacity, 20);
  for (int i = 11; i < 255; i++) renduColorMapAppend(&map, i / 256.0f, 0, 0, 0, 1);
  // There are 255 entries so far. This one falls between 0 and 1/256, takes index 1 and pushes the
  // rest up; 256 entries need 26 blocks of ten, hence 260.
  EXPECT_EQ(renduColorMapInsertAt(map, 0.5f / 256), 1) << "the 256th goes in";
  EXPECT_EQ(map->count, 256);
  EXPECT_EQ(map->capacity, 260);
  EXPECT_EQ(renduColorMapInsertAt(map, 1.5f / 256), -1) << "the 257th is refused";
  EXPECT_EQ(renduColorMapAppend(&map, 1, 1, 1, 1, 1), -1);
  // Position 2/256 was at index 2 before the insertion. No new entry is needed, so the full map is
  // no obstacle.
  EXPECT_EQ(renduColorMapInsertAt(map, 2.0f / 256), 3) << "an existing position still answers";
  EXPECT_EQ(map->count, 256);
  EXPECT_FLOAT_EQ(map->positions[255], 254 / 256.0f);
  // Reserving below the capacity changes nothing; above it makes room.
  renduColorMapReserve(map, 100);
  EXPECT_EQ(map->capacity, 260);
  renduColorMapReserve(map, 300);
  EXPECT_EQ(map->capacity, 300);
  EXPECT_FLOAT_EQ(map->positions[255], 254 / 256.0f);
  renduFreeColorMap(&map);
}

TEST_F(RenduTest, TheLookupHoldsOrBlendsTheEntries) {
  // Entry 1 holds its colour up to entry 2.
  RenduColorMap* map = makeMap({{0.2f, 0, 0, 0}, {0.6f, 1, 1, 1}, {0.8f, 0.5f, 0.5f, 0}});
  RenduColorMap* single = makeMap({{0.4f, 0.3f, 0.7f, 0}});
  struct {
    const RenduColorMap* map;
    float t, grey, alpha;
  } const cases[] = {
      {map, 0.2f, 0, 0},          // on an entry
      {map, 0.4f, 0.5f, 0.5f},    // half way, blended
      {map, 0.7f, 1, 1},          // held by interpolation 1
      {map, 0.8f, 0.5f, 0.5f},    // on the last
      {map, 0.95f, 0.5f, 0.5f},   // after the last
      {map, 0.1f, 0, 0},          // before the first
      {map, 1.0f, 0.5f, 0.5f},    // 1 is below the modulus
      {map, 1.5f, 0.749975f, 0.749975f},  // looked up at 0.49999
      {map, -0.25f, 0, 0},        // stays negative: before the first
      {single, 0.4f, 0.3f, 0.7f},
      {single, 0, 0.3f, 0.7f},
      {single, 3.7f, 0.3f, 0.7f},
  };
  // Halfway from 0.2 to 0.6 the blend gives 0.5, while at 0.7 entry 1 holds 1 where a blend would
  // give 0.75. For 1.5 the share is (0.49999 - 0.2) / 0.4 = 0.749975.
  for (const auto& c : cases) {
    // The -1 matches no expected value, so an output left unwritten fails.
    float colour[3] = {-1, -1, -1}, alpha = -1;
    renderColorMapAt(c.map, c.t, colour, &alpha);
    for (float v : colour) EXPECT_NEAR(v, c.grey, 1e-5) << "t " << c.t;
    EXPECT_NEAR(alpha, c.alpha, 1e-5) << "t " << c.t;
    renderColorMapAt(c.map, c.t, colour, nullptr);  // no alpha wanted
  }
  renduFreeColorMap(&map);
  renduFreeColorMap(&single);
}

TEST_F(RenduTest, NamedMapsAreFoundByTheirWholeName) {
  RenduColorMap* list = nullptr;
  for (const char* name : {"sunset", "sea", "Sea"}) {
    RenduColorMap* map = renduNewColorMap();
    std::snprintf(map->name, sizeof map->name, "%s", name);
    // Each map goes in front, so "Sea" is met before "sea" and a search that ignored case would
    // return the wrong one.
    map->next = list;
    list = map;
  }
  EXPECT_STREQ(renduFindColorMap(list, "sea")->name, "sea");
  EXPECT_STREQ(renduFindColorMap(list, "Sea")->name, "Sea");
  EXPECT_EQ(renduFindColorMap(list, "se"), nullptr);
  EXPECT_EQ(renduFindColorMap(list, nullptr), nullptr);
  while (RenduColorMap* map = list) {
    // The next pointer has to be read before the map holding it is freed.
    list = map->next;
    renduFreeColorMap(&map);
  }
}

}  // namespace
