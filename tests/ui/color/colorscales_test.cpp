// Tests of a window's colour table: loading, handing out and giving back
// scales, own colours, and the select and highlight marks.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "ui/color/colorscales.h"
#include "support/testscene.h"

namespace {

// A fresh current window with the program's colour table loaded; every
// shape made through shape() is freed at the end, and no block may outlive
// the test.
class ColorWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { msgMgr_Init(); }

  // The order matters here. gGarbage is cleared first, and the block baseline is taken before the
  // colour table is loaded, so the table's own blocks count as leaks unless TearDown frees them
  // again.
  void SetUp() override {
    gGarbage = nullptr;
    gTargetContext = gTopContext = nullptr;
    window = std::make_unique<WindowRec>();
    gWindow = window.get();
    notifyInit();
    blocks0 = garbyLiveBlocks();
    // A fatal failure here skips the test body but still runs TearDown, so cs stays null and no
    // test reads a table that did not load.
    ASSERT_EQ(devLoadColorScales(), 0) << eventerror;
    // cs points into the window record itself, so it stays valid when a test loads the tables
    // again and then shows the new values.
    cs = &window->colorScales;
  }

  // Tests leave the context pointers set, so they are cleared before the selection they lead to is
  // freed. The scene array and the shapes are freed separately, because a shape may be in made
  // without ever having been in the scene. The block comparison comes last, when everything
  // allocated since SetUp must be gone.
  void TearDown() override {
    gTargetContext = gTopContext = nullptr;
    arrayFreeArray(context.selection);
    arrayFreeArray(window->shapes);
    window->shapes = nullptr;
    for (GEN3D* s : made) Free_GEN3D(s);
    arrayFreeArray(window->shapeRecords);
    window->shapeRecords = nullptr;
    devFreeColorScales();
    notifyExit();
    gWindow = nullptr;
    EXPECT_EQ(garbyLiveBlocks(), blocks0);
  }

  // Makes a shown facet shape that made owns. It has no scale until devAssignShapeColor is called
  // and is not in the scene until setScene lists it; several tests depend on that difference.
  GEN3D* shape(bool ownColour = false) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    s->ownColour = ownColour;
    made.push_back(s);
    return s;
  }

  void setScene(std::initializer_list<GEN3D*> shapes) { testSetScene(window.get(), shapes); }

  // The scale a shape's colour index lies in; -1 outside the scales.
  int scaleOf(const GEN3D* s) const {
    // With the program's table, index 52 gives 52 - 19 = 33 and 33 / 11 = scale 3. The highlight
    // index 184 gives 165, which equals 15 * 11 and so is already outside.
    int i = s->colourIndex - cs->firstScale;
    return i >= 0 && i < cs->scaleCount * cs->scaleLength ? i / cs->scaleLength : -1;
  }

  // Copies the counts, so a vector taken earlier can be compared with the state after a call even
  // if the array behind cs->usage was replaced.
  std::vector<int> usage() const { return std::vector<int>(cs->usage, cs->usage + cs->scaleCount); }

  std::unique_ptr<WindowRec> window;
  ColorScales* cs = nullptr;
  ToolContext context{};
  std::vector<GEN3D*> made;
  size_t blocks0 = 0;
};

void expectRgb(const uint8_t* got, int r, int g, int b, const std::string& where) {
  EXPECT_EQ(got[0], r) << where;
  EXPECT_EQ(got[1], g) << where;
  EXPECT_EQ(got[2], b) << where;
}

// ---- Loading ------------------------------------------------------------------------

TEST_F(ColorWindow, ProgramTablePlacesTheScalesAfterTheInterfaceColours) {
  // The blocks of the palette follow one another: 19 interface colours, then 15 scales of 11
  // shades up to 19 + 165 = 184, then 11 highlight entries up to 195 and 11 select entries up to
  // 206.
  EXPECT_EQ(cs->iconFirst, 0);
  EXPECT_EQ(cs->iconCount, 19);
  EXPECT_EQ(cs->firstScale, 19);
  EXPECT_EQ(cs->scaleCount, 15);
  EXPECT_EQ(cs->scaleLength, 11);
  EXPECT_EQ(cs->highlightIndex, 184);
  EXPECT_EQ(cs->selectIndex, 195);
  expectRgb(cs->minRGB, 50, 50, 50, "minimum");
  expectRgb(cs->healthRGB, 120, 120, 120, "health");
  expectRgb(cs->tableRGB, 210, 150, 95, "table");
  EXPECT_EQ(usage(), std::vector<int>(15, 0));
  // The counts must belong to no pool, since they live as long as the window's table and not just
  // for one tool call.
  EXPECT_EQ(garbyPoolOf(cs->usage), nullptr);

  expectRgb(cs->palette[0], 0, 0, 0, "entry 0");
  expectRgb(cs->palette[11], 255, 32, 32, "entry 11");
  expectRgb(cs->palette[18], 250, 250, 250, "entry 18");
  // Green falls from 255 towards the minimum 50 in steps of 205 / 11, about 18.64, rounded to the
  // nearest: 236.4 gives 236 and 217.7 gives 218. Red and blue stay at the minimum throughout.
  const int greens[] = {255, 236, 218, 199, 180, 162, 143, 125, 106, 87, 69};
  for (int i = 0; i < 11; ++i) expectRgb(cs->palette[19 + i], 50, greens[i], 50, "scale 0");
  for (int i = 184; i < 195; ++i) expectRgb(cs->palette[i], 255, 255, 255, "highlight");
  for (int i = 195; i < 206; ++i) expectRgb(cs->palette[i], 50, 250, 250, "select");
  expectRgb(cs->palette[206], 0, 0, 0, "past the tables");
}

TEST_F(ColorWindow, EveryScaleRunsFromItsBaseDownTowardsTheMinimum) {
  for (int k = 0; k < cs->scaleCount; ++k) {
    const uint8_t* first = cs->palette[cs->firstScale + k * cs->scaleLength];
    const uint8_t* last = cs->palette[cs->firstScale + k * cs->scaleLength + cs->scaleLength - 1];
    for (int c = 0; c < 3; ++c) {
      // Shade 0 is the larger of base and minimum; the darkest shade is one
      // step above the minimum (equal to it where the base is not brighter).
      int step = (first[c] - cs->minRGB[c] + cs->scaleLength - 1) / cs->scaleLength;
      // For red in scale 1 the step is (230 - 50 + 10) / 11 = 17 rounded up, so the last shade may
      // be at most 67; it is 66.
      EXPECT_GE(first[c], cs->minRGB[c]) << "scale " << k;
      EXPECT_GE(last[c], cs->minRGB[c]) << "scale " << k;
      EXPECT_LE(last[c], cs->minRGB[c] + step) << "scale " << k;
      for (int i = 1; i < cs->scaleLength; ++i)
        EXPECT_LE(cs->palette[cs->firstScale + k * cs->scaleLength + i][c],
                  cs->palette[cs->firstScale + k * cs->scaleLength + i - 1][c]);
    }
  }
  // Scale 1, base (230, 190, 90): red 230 down to 50 in steps of 180 / 11.
  expectRgb(cs->palette[30], 230, 190, 90, "scale 1 shade 0");
  // Ten of the eleven steps are taken: 230 - 1800 / 11 = 66.4, 190 - 1400 / 11 = 62.7 and 90 - 400
  // / 11 = 53.6, each rounded to the nearest.
  expectRgb(cs->palette[40], 66, 63, 54, "scale 1 shade 10");
}

// A table of test resources searched before the program's own.
struct Override {
  // The entries in table point into the strings in bodies, so both must live until the destructor
  // has removed the table, which it finds by the same address it was added with.
  std::vector<GkResource> table;
  std::vector<std::string> bodies;
  Override(std::initializer_list<std::pair<const char*, std::string>> entries) {
    // Without this reserve a growing vector would move its strings, and a short string keeps its
    // characters inside the object, so pointers already stored in table would dangle.
    bodies.reserve(entries.size());
    for (const auto& e : entries) {
      bodies.push_back(e.second);
      table.push_back({e.first, reinterpret_cast<const unsigned char*>(bodies.back().data()),
                       unsigned(bodies.back().size())});
    }
    rsrcAddTable(table.data(), unsigned(table.size()));
  }
  ~Override() { rsrcRemoveTable(table.data()); }
};

TEST_F(ColorWindow, OtherTablesMoveTheScalesAndAReloadReplacesTheCounts) {
  // One count byte, then three bytes for each colour: two colours, (1, 2, 3) and (4, 5, 6). The
  // scales therefore start at entry 2, the highlight at 2 + 2 * 3 = 8 and the select colour at 8 +
  // 3 = 11.
  const std::string icons("\x02\x01\x02\x03\x04\x05\x06", 7);
  Override o({{"ICONES.LUT", icons},
              {"ORLUN.LUT", "0 0 0\n1 1 1\n2 2 2\n2\n3\n30 60 90\n90 60 30\n7 7 7\n9 9 9\n"}});
  // Gives scale 0 a count of one before the reload, so the zero counts expected afterwards show
  // that the old ones were not carried over.
  GEN3D* a = shape();
  devAssignShapeColor(a);
  size_t blocks = garbyLiveBlocks();
  ASSERT_EQ(devLoadColorScales(), 0) << eventerror;
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "the old counts are freed";
  EXPECT_EQ(cs->iconCount, 2);
  EXPECT_EQ(cs->firstScale, 2);
  EXPECT_EQ(cs->scaleCount, 2);
  EXPECT_EQ(cs->scaleLength, 3);
  EXPECT_EQ(cs->highlightIndex, 8);
  EXPECT_EQ(cs->selectIndex, 11);
  EXPECT_EQ(usage(), (std::vector<int>{0, 0}));
  expectRgb(cs->palette[1], 4, 5, 6, "entry 1");
  expectRgb(cs->palette[2], 30, 60, 90, "scale 0 shade 0");
  // Two of three steps down from (30, 60, 90) to a minimum of 0 leave a third of each channel.
  expectRgb(cs->palette[4], 10, 20, 30, "scale 0 shade 2");
  expectRgb(cs->palette[5], 90, 60, 30, "scale 1 shade 0");
  for (int i = 8; i < 11; ++i) expectRgb(cs->palette[i], 7, 7, 7, "highlight");
  for (int i = 11; i < 14; ++i) expectRgb(cs->palette[i], 9, 9, 9, "select");
  // Entry 30 was shade 0 of scale 1 in the program's table. The new tables end at entry 13, so a
  // load writes only the entries it defines.
  expectRgb(cs->palette[30], 230, 190, 90, "entries past the new tables keep their colours");
}

TEST_F(ColorWindow, DamagedTableFailsWithItsMessageAndChangesNothing) {
  GEN3D* a = shape();
  devAssignShapeColor(a);
  devAssignShapeColor(shape());
  uint8_t palette[256][3];
  std::memcpy(palette, cs->palette, sizeof palette);
  // A byte copy of the record, including its usage pointer, so a counts array that was freed and
  // allocated again would probably show up too. The counts themselves lie behind that pointer and
  // are kept separately in counts.
  ColorScales before;
  std::memcpy(&before, cs, sizeof before);
  std::vector<int> counts = usage();

  struct Case {
    const char* name;
    std::string body;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"ICONES.LUT", "", "Cannot open icons lut file (ICONES.LUT: the table is empty)"},
      {"ICONES.LUT", std::string(1, char(250)) + std::string(700, 'x'),
       "Cannot open icons lut file (ICONES.LUT: 250 colours need 751 bytes, the table has 701)"},
      {"ORLUN.LUT", "50 50 50\r120 120\r", "Cannot open Orlun lut file (ORLUN.LUT: line 2: the health colour needs"},
      {"ORLUN.LUT", "1 1 1\r1 1 1\r1 1 1\r23\r11\r", "Cannot open Orlun lut file (ORLUN.LUT: line 5: 23 scales"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case replaces a single table while the other still
    // comes from the program.
    Override o({{c.name, c.body}});
    EXPECT_EQ(devLoadColorScales(), 3) << c.error;
    // Searching backwards from position 0 can match only at the start, so this asks whether
    // eventerror begins with the expected text; the details after it may vary.
    EXPECT_EQ(std::string(eventerror).rfind(c.error, 0), 0u) << eventerror;
    EXPECT_EQ(std::memcmp(palette, cs->palette, sizeof palette), 0) << c.error;
    EXPECT_EQ(std::memcmp(&before, cs, sizeof before), 0) << c.error;
    EXPECT_EQ(usage(), counts);
  }
  // A table of 250 interface colours leaves no room for the program's scales.
  std::string big = std::string(1, char(250)) + std::string(750, 'x');
  // These 751 bytes are a complete icon table, so loading gets as far as the scales and fails
  // there: 250 + 15 * 11 = 415 entries do not fit in 256.
  Override o({{"ICONES.LUT", big}});
  EXPECT_EQ(devLoadColorScales(), 3);
  EXPECT_NE(std::string(eventerror).find("Cannot open Orlun lut file (ORLUN.LUT: line 5"), std::string::npos)
      << eventerror;
}

// Uses no fixture, so there is no window, table or scene at all, and the calls must return without
// touching any of them.
TEST(ColorTable, WithoutAWindowLoadingFailsAndTheRestDoesNothing) {
  gWindow = nullptr;
  EXPECT_EQ(devLoadColorScales(), 3);
  devFreeColorScales();
  devResetShapeColors();
  pickSelectShape(nullptr);
  pickClearSelection(nullptr);
  const uint8_t c[3] = {1, 2, 3}, d[3] = {1, 2, 4};
  EXPECT_TRUE(rgbEqual(c, c));
  EXPECT_FALSE(rgbEqual(c, d));
}

// ---- Handing out and giving back scales ------------------------------------------------

TEST_F(ColorWindow, ShapesTakeTheScalesInOrderThenTheFirstLeastUsed) {
  // One shape more than there are scales: the first fifteen take one each, and the sixteenth finds
  // every count at one and shares scale 0.
  std::vector<GEN3D*> shapes;
  for (int i = 0; i < 16; ++i) {
    shapes.push_back(shape());
    devAssignShapeColor(shapes.back());
  }
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(shapes[size_t(i)]->colourIndex, 19 + 11 * i);
    const uint8_t rgb[3] = {shapes[size_t(i)]->red, shapes[size_t(i)]->green, shapes[size_t(i)]->blue};
    EXPECT_TRUE(rgbEqual(rgb, cs->palette[19 + 11 * i])) << "shape " << i << " shows shade 0";
  }
  EXPECT_EQ(scaleOf(shapes[15]), 0);
  std::vector<int> want(15, 1);
  want[0] = 2;
  EXPECT_EQ(usage(), want);

  // A freed scale is taken at once, ahead of the first smallest count.
  devReleaseShapeColor(shapes[3]);
  // Index 0 lies outside the scales, so releasing the same shape again could not lower a count
  // that now belongs to another shape.
  EXPECT_EQ(shapes[3]->colourIndex, 0);
  EXPECT_EQ(cs->usage[3], 0);
  GEN3D* next = shape();
  devAssignShapeColor(next);
  EXPECT_EQ(scaleOf(next), 3);
  // With equal counts the first is taken, and larger counts lose.
  cs->usage[0] = 40000;
  cs->usage[1] = 32000;
  for (int k = 2; k < 15; ++k) cs->usage[k] = 32001;
  devAssignShapeColor(next);
  EXPECT_EQ(scaleOf(next), 1);
}

TEST_F(ColorWindow, OwnColourShapesNeverTakeOrGiveScales) {
  GEN3D* own = shape(true);
  own->red = 1, own->green = 2, own->blue = 3;
  own->colourIndex = 19 + 11 * 2;  // as if it had scale 2
  // The count belongs to some other shape. If assigning or releasing ignored ownColour, it would
  // no longer be one at the end.
  cs->usage[2] = 1;
  devAssignShapeColor(own);
  EXPECT_EQ(own->colourIndex, 19 + 11 * 2);
  EXPECT_EQ(own->red, 1);
  devReleaseShapeColor(own);
  EXPECT_EQ(own->colourIndex, 0);
  EXPECT_EQ(cs->usage[2], 1);
}

TEST_F(ColorWindow, ReleaseOutsideTheScalesOrOfAnUncountedScaleChangesNoCount) {
  GEN3D* s = shape();
  // The edges of the blocks around the scales, plus index 63, which lies in scale 4. That scale's
  // count is already zero and must stay there instead of going negative.
  for (int index : {0, 18, 184, 195, 205, 255, 19 + 11 * 4}) {
    s->colourIndex = uint8_t(index);
    devReleaseShapeColor(s);
    EXPECT_EQ(s->colourIndex, 0);
    EXPECT_EQ(usage(), std::vector<int>(15, 0)) << "index " << index;
  }
  // The last shade of the last scale still belongs to it.
  cs->usage[14] = 1;
  // (183 - 19) / 11 = 14 with remainder 10, so any shade of a scale, not just shade 0, identifies
  // the scale to give back.
  s->colourIndex = 183;
  devReleaseShapeColor(s);
  EXPECT_EQ(cs->usage[14], 0);
}

TEST_F(ColorWindow, ResetGivesEverySceneShapeAScaleAndTheCurrentTheSelectColour) {
  GEN3D *a = shape(), *b = shape(), *c = shape(), *own = shape(true), *out = shape();
  b->status &= ~uint32_t(GK_ST_SHOWN);  // hidden shapes keep a scale too
  setScene({a, b, own, c});
  window->currentShape = c;
  // A leftover count that no scene shape accounts for. The reset must count from zero, or scale 5
  // would still show nine users.
  cs->usage[5] = 9;
  out->colourIndex = 77;
  own->colourIndex = 0;
  devResetShapeColors();
  EXPECT_EQ(scaleOf(a), 0);
  EXPECT_EQ(scaleOf(b), 1);
  EXPECT_EQ(own->colourIndex, 0);
  // The current shape shows the select colour instead of a scale, so only a and b appear in the
  // counts.
  EXPECT_EQ(c->colourIndex, 195);
  EXPECT_EQ(out->colourIndex, 77) << "shapes out of the scene are left alone";
  std::vector<int> want(15, 0);
  want[0] = want[1] = 1;
  EXPECT_EQ(usage(), want);
}

TEST_F(ColorWindow, GroupColourGoesToEveryMemberAndTheHeadGivesItsScaleBack) {
  GEN3D* head = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  made.push_back(head);
  GEN3D* m1 = Init_GEN3D(GK_KIND_FACETS, nullptr);
  GEN3D* m2 = Init_GEN3D(GK_KIND_GROUP, nullptr);
  GEN3D* m3 = Init_GEN3D(GK_KIND_CURVE, nullptr);
  // A tree of three levels: head holds m1 and m2 side by side, and m2 holds m3. Only head is in
  // made, so the members must be freed along with it for the block check in TearDown to hold.
  head->firstMember = m1;
  m1->nextSibling = m2;
  m2->firstMember = m3;
  // Takes scale 0 first, so the head gets scale 1 and the count checked later cannot be confused
  // with that of the first scale.
  devAssignShapeColor(shape());
  devAssignShapeColor(head);
  ASSERT_EQ(scaleOf(head), 1);
  const uint8_t rgb[3] = {10, 20, 30};
  devSetGroupColor(head, rgb);
  for (GEN3D* s : {head, m1, m2, m3}) {
    EXPECT_TRUE(s->ownColour);
    EXPECT_EQ(s->colourIndex, 0);
    const uint8_t got[3] = {s->red, s->green, s->blue};
    EXPECT_TRUE(rgbEqual(got, rgb));
  }
  EXPECT_EQ(cs->usage[1], 0);
  // A head that already had its own colour has no scale to give back.
  cs->usage[1] = 1;
  // Puts the head back on an index in scale 1 although it now has its own colour. The flag must
  // decide, not the index, or another shape's count would be lowered.
  head->colourIndex = 19 + 11;
  devSetGroupColor(head, rgb);
  EXPECT_EQ(cs->usage[1], 1);
}

// ---- Select and highlight marks ------------------------------------------------------

TEST_F(ColorWindow, SelectColourGivesTheOldScaleBack) {
  GEN3D* a = shape();
  devAssignShapeColor(a);
  pickSelectColor(a);
  EXPECT_EQ(a->colourIndex, 195);
  EXPECT_EQ(cs->usage[0], 0);
  GEN3D* own = shape(true);
  own->colourIndex = 19;
  // Stands for another shape's use of scale 0; the mark must replace the index of a shape with its
  // own colour without lowering this count.
  cs->usage[0] = 1;
  pickSelectColor(own);
  EXPECT_EQ(own->colourIndex, 195);
  EXPECT_EQ(cs->usage[0], 1);
}

TEST_F(ColorWindow, SelectingHighlightsOnceAndHandsTheScaleBack) {
  GEN3D *a = shape(), *b = shape(), *stray = shape();
  setScene({a, b});
  devAssignShapeColor(a);
  devAssignShapeColor(b);
  gTopContext = &context;
  GarbyPool* pool = garbyNew();
  gGarbage = pool;  // as inside a tool call
  pickSelectShape(b);
  // The second call must neither add b again nor give back a scale twice.
  pickSelectShape(b);
  pickSelectShape(stray);  // not in the scene
  gGarbage = nullptr;
  EXPECT_EQ(b->colourIndex, 184);
  EXPECT_EQ(stray->colourIndex, 0);
  ASSERT_EQ(arraySize(context.selection), 1);
  EXPECT_EQ(context.selection[0], b);
  EXPECT_EQ(garbyPoolOf(context.selection), nullptr) << "the selection outlives the tool's pool";
  // The selection is still read below, after this pool is gone, which works only because its array
  // was allocated outside it.
  garbyRemove(pool);
  std::vector<int> want(15, 0);
  want[0] = 1;
  EXPECT_EQ(usage(), want);

  // The target context takes the marks while a tool call runs.
  ToolContext target{};
  gTargetContext = &target;
  pickSelectShape(a);
  EXPECT_EQ(arraySize(target.selection), 1);
  EXPECT_EQ(arraySize(context.selection), 1);
  // TearDown frees only context's selection, so the array of this local context has to be freed
  // here.
  pickClearSelection(&target);
  EXPECT_EQ(target.selection, nullptr);
}

TEST_F(ColorWindow, DeselectedShapeTakesAFreshLeastUsedScale) {
  GEN3D *a = shape(), *b = shape(), *c = shape();
  setScene({a, b, c});
  devAssignShapeColor(a);
  devAssignShapeColor(b);
  gTopContext = &context;
  pickSelectShape(b);  // scale 1 is free again ...
  devAssignShapeColor(c);
  ASSERT_EQ(scaleOf(c), 1);  // ... and goes to the next shape
  pickDeselectShape(b);
  // Scales 0 and 1 are in use by a and c, so the first with the smallest count is 2; b does not
  // get its former scale back.
  EXPECT_EQ(scaleOf(b), 2);
  EXPECT_EQ(arraySize(context.selection), 0);
  pickDeselectShape(b);  // no longer selected: nothing
  EXPECT_EQ(cs->usage[2], 1);

  pickSelectShape(a);
  pickUnmarkShape(a);
  EXPECT_EQ(scaleOf(a), 0);
  EXPECT_EQ(usage()[0], 1);
}

TEST_F(ColorWindow, DeselectedCurrentShapeShowsTheSelectColourAgain) {
  GEN3D* a = shape();
  setScene({a});
  window->currentShape = a;
  a->colourIndex = 195;
  gTopContext = &context;
  pickSelectShape(a);
  EXPECT_EQ(a->colourIndex, 184);
  pickDeselectShape(a);
  EXPECT_EQ(a->colourIndex, 195);
  // Index 195 lies outside the scales, so selecting had nothing to give back, and deselecting
  // returns to the select colour without taking a scale.
  EXPECT_EQ(usage(), std::vector<int>(15, 0));
}

TEST_F(ColorWindow, ClearingTheSelectionRestoresOnlyShapesStillHighlightedInTheScene) {
  GEN3D *a = shape(), *b = shape(), *gone = shape(), *recoloured = shape(), *current = shape();
  setScene({a, b, gone, recoloured, current});
  window->currentShape = current;
  gTopContext = &context;
  // None of these shapes has been given a scale yet, so the selection starts with every count at
  // zero and the final counts come from the clearing alone.
  for (GEN3D* s : {a, b, gone, recoloured, current}) pickSelectShape(s);
  ASSERT_EQ(arraySize(context.selection), 5);
  setScene({a, b, recoloured, current});  // gone left the scene
  // An index other than the highlight means something else has coloured the shape since, and
  // clearing must leave that colour alone.
  recoloured->colourIndex = 7;
  pickClearSelection(&context);
  EXPECT_EQ(context.selection, nullptr);
  EXPECT_EQ(scaleOf(a), 0);
  EXPECT_EQ(scaleOf(b), 1);
  EXPECT_EQ(gone->colourIndex, 184);
  EXPECT_EQ(recoloured->colourIndex, 7);
  EXPECT_EQ(current->colourIndex, 195);
  std::vector<int> want(15, 0);
  // The two restored shapes take scales 0 and 1; the current shape goes back to the select colour
  // and is not counted.
  want[0] = want[1] = 1;
  EXPECT_EQ(usage(), want);
}

}  // namespace
