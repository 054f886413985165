// NURBS drawing for the editing tools on the raster test device with the
// real kernel, in a front view of 64 x 48 pixels at one pixel a unit (a
// point (x, y, 0) shows at (32 + x, 24 - y)): the sampling edge cases with
// the tables they fill, knot marks, iso lines, dense grids of patch pieces,
// clamped spans, and exclusive-or drawings that undo themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_tab.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/testnurbs.h"
#include "ui/draw/dev.h"
#include "ui/draw/nurbsdraw.h"

namespace {

constexpr int kColour = 40, kSimple = 41, kMultiple = 42;

struct Pixel {
  int x, y;
  bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
  bool operator<(const Pixel& o) const { return std::make_pair(x, y) < std::make_pair(o.x, o.y); }
};

Pixel pixelOf(POINT3D p) {
  PROJ3D q{};
  POINT3D_2_PROJ(p, &q);
  return {q.x, q.y};
}

// A filled square: its top left and colour.
struct Square {
  Pixel at;
  DevColorRef colour;
};

std::vector<Square> squaresDrawn() {
  std::vector<Square> out;
  for (const RasterCall& c : rasterCalls(RC_PATBLT)) {
    EXPECT_EQ(c.x2, 4);
    EXPECT_EQ(c.y2, 4);
    out.push_back({{c.x1, c.y1}, c.color});
  }
  return out;
}

// The segments drawn, each as its two ends in order.
std::multiset<std::pair<Pixel, Pixel>> segmentsDrawn() {
  std::multiset<std::pair<Pixel, Pixel>> out;
  for (const RasterCall& c : rasterCalls(RC_LINETO)) {
    const Pixel a{c.x1, c.y1}, b{c.x2, c.y2};
    out.insert({std::min(a, b), std::max(a, b)});
  }
  return out;
}

struct NurbsDrawTest : ::testing::Test {
  DrawView v{};
  std::vector<NURBS*> curves;
  std::vector<Patch_NURBS*> patches;
  std::vector<TAB*> tabs;
  LINES_UV* lines = nullptr;

  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 64, 48);
    ASSERT_TRUE(PUSH_VIEW());
    New_view(64, 48);
    view* vw = GET_VIEW();
    vw->eye = {0, 0, 64};
    vw->target = {0, 0, 0};
    vw->angle = 1;
    vw->perspective = 0;
    Init_view();
    lines = New_LINES_UV();
    rasterClearLog();
  }
  void TearDown() override {
    for (NURBS* c : curves) Free_NURBS(c);
    for (Patch_NURBS* p : patches) Free_Patch_NURBS(p);
    for (TAB* t : tabs) Free_TAB(t);
    Free_LINES_UV(lines);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v.rec->shapeRecords);
    v.rec->shapeRecords = nullptr;
    drawViewClose(v);
  }

  NURBS* curve(int32_t degree, const std::vector<POINT3D>& control, const std::vector<double>& knots) {
    curves.push_back(testCurve(degree, control, {}, knots));
    return curves.back();
  }
  Patch_NURBS* patch(int32_t du, int32_t dv, int32_t rows, int32_t cols, const std::vector<POINT3D>& control,
                     const std::vector<double>& ku, const std::vector<double>& kv) {
    patches.push_back(testPatch(du, dv, rows, cols, control, {}, ku, kv));
    return patches.back();
  }
  TAB* tab() {
    tabs.push_back(New_TAB(0, 0));
    return tabs.back();
  }
};

// A degree-1 curve through (-20, 0), (0, 16), (20, 0), (24, 8) whose second
// span is a double knot: spans 1 [0, 1], 2 [1, 1], 3 [1, 2].
NURBS* withDoubleKnot(NurbsDrawTest& t) {
  return t.curve(1, {{-20, 0, 0}, {0, 16, 0}, {20, 0, 0}, {24, 8, 0}}, {0, 0, 1, 1, 2, 2});
}
// A degree-1 curve whose first span is 0.0005 long: spans 1 [0, 0.0005]
// and 2 [0.0005, 1].
NURBS* withShortSpan(NurbsDrawTest& t) {
  return t.curve(1, {{-20, 0, 0}, {0, 16, 0}, {20, 0, 0}}, {0, 0, 0.0005, 1, 1});
}
// A degree-1 curve of two unit spans: 1 [0, 1] and 2 [1, 2].
NURBS* twoSpans(NurbsDrawTest& t) { return t.curve(1, {{-20, -8, 0}, {0, 16, 0}, {20, -8, 0}}, {0, 0, 1, 2, 2}); }

// ---- Sampling -----------------------------------------------------------------------------

TEST_F(NurbsDrawTest, SamplingEdgeCasesFillTheTablesTheyDraw) {
  struct Case {
    const char* what;
    std::function<NURBS*()> make;
    std::function<void(NURBS*, TAB*)> draw;
    std::vector<double> params;  // the samples kept, by parameter
    size_t lines;                // devLineTo calls
    std::vector<double> squares;  // the squares, by the parameter they mark
  };
  const Case cases[] = {
      {"equal knots with coinciding ends", [this] { return withDoubleKnot(*this); },
       [](NURBS* c, TAB* out) { drawNurbsSpans(c, 2, 2, 4, out, kColour); }, {}, 0, {}},
      {"a 0.0005 span: its first sample and its end", [this] { return withShortSpan(*this); },
       [](NURBS* c, TAB* out) { drawNurbsSpans(c, 1, 1, 4, out, kColour); }, {0}, 1, {0}},
      {"4 steps on [0, 1] draw to 1 with no square there", [this] { return twoSpans(*this); },
       [](NURBS* c, TAB* out) { drawNurbsSpans(c, 1, 1, 4, out, kColour); }, {0, 0.25, 0.5, 0.75}, 4,
       {0, 0.25, 0.5, 0.75}},
      {"the last span's end gets a square and is kept", [this] { return twoSpans(*this); },
       [](NURBS* c, TAB* out) { drawNurbsSpans(c, 2, 2, 4, out, kColour); }, {1, 1.25, 1.5, 1.75, 2}, 4,
       {1, 1.25, 1.5, 1.75, 2}},
      {"the whole curve shares its joints", [this] { return twoSpans(*this); },
       [](NURBS* c, TAB* out) { drawNurbsCurve(c, 4, out, kColour); },
       {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}, 8, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}},
      {"a range past the spans is clamped to them", [this] { return twoSpans(*this); },
       [](NURBS* c, TAB* out) { drawNurbsSpans(c, -5, 9, 1, out, kColour); }, {0, 1, 2}, 2, {0, 1, 2}},
      {"the double knot's span is skipped within a run", [this] { return withDoubleKnot(*this); },
       [](NURBS* c, TAB* out) { drawNurbsCurve(c, 2, out, kColour); }, {0, 0.5, 1, 1.5, 2}, 4,
       {0, 0.5, 1, 1.5, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NURBS* c = k.make();
    TAB* out = tab();
    Ajouter_POINT3D_TAB(out, {9, 9, 9}, 9);  // emptied first
    rasterClearLog();
    k.draw(c, out);
    ASSERT_EQ(size_t(out->count), k.params.size());
    for (size_t i = 0; i < k.params.size(); i++) {
      const double t = k.params[i];
      const int32_t span = Indice_Segment(c->knots, c->nKnots, c->degree, t);
      const POINT3D want = Calcul_Point_Segment_NURBS(c, std::min(span, c->lastSpanBound - 1), t);
      const POINT4D& got = out->points[i];
      EXPECT_FLOAT_EQ(got.w, float(t)) << i;
      EXPECT_TRUE(Egal_POINT3D_xx({got.x, got.y, got.z}, want, 0)) << i;
    }
    EXPECT_EQ(rasterCalls(RC_LINETO).size(), k.lines);
    const std::vector<Square> squares = squaresDrawn();
    ASSERT_EQ(squares.size(), k.squares.size());
    for (size_t i = 0; i < squares.size(); i++) {
      const double t = k.squares[i];
      const int32_t span = Indice_Segment(c->knots, c->nKnots, c->degree, t);
      const Pixel p = pixelOf(Calcul_Point_Segment_NURBS(c, std::min(span, c->lastSpanBound - 1), t));
      EXPECT_EQ(squares[i].at, (Pixel{p.x - 2, p.y - 2})) << i;
      EXPECT_EQ(squares[i].colour, drawViewRef(kColour)) << i;
    }
  }
}

TEST_F(NurbsDrawTest, TheSamplesDrawnAreTheShapesPointsAndTheKnotCacheIsFilled) {
  // A cubic with uneven spans, one of them shorter than 0.001 a step.
  const std::vector<POINT3D> control = {{-20, 0, 0}, {-12, 14, 3}, {-4, -10, 0}, {4, 12, -2},
                                        {12, 2, 0},  {18, -9, 1}, {24, 4, 0}};
  const std::vector<double> knots = {0, 0, 0, 0, 0.3, 0.3025, 1.7, 2, 2, 2, 2};
  NURBS* c = curve(3, control, knots);
  TAB* out = tab();
  drawNurbsCurve(c, 5, out, kColour);
  GEN3D* shape = NURBS_to_REP3D_2(testCurve(3, control, {}, knots), 5);
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(out->count, shape->rep.nPoints);
  for (int32_t i = 0; i < out->count; i++) {
    const POINT4D& e = out->points[i];
    EXPECT_TRUE(Egal_POINT3D_xx({e.x, e.y, e.z}, shape->rep.points[i], 0)) << i;
  }
  Free_GEN3D(shape);
  for (int32_t i = c->firstSpan; i <= c->lastSpanBound; i++) {
    const int32_t span = std::min(i, c->lastSpanBound - 1);
    EXPECT_TRUE(Egal_POINT3D_xx(c->knotPoints[i], Calcul_Point_Segment_NURBS(c, span, knots[size_t(i)]), 0)) << i;
  }
}

TEST_F(NurbsDrawTest, KnotSquaresTakeTheirColourFromTheMultiplicity) {
  // A cubic (first span 3) with a double knot at 1 and a triple one at 2:
  // knots 0 0 0 0 1 1 2 2 2 3 3 3 3.
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  std::vector<POINT3D> control;
  for (int i = 0; i < 9; i++) control.push_back({float(-20 + 5 * i), float((i % 3) * 6 - 6), 0});
  NURBS* c = curve(3, control, knots);
  drawNurbsCurve(c, 2, nullptr, kColour);
  rasterClearLog();
  drawNurbsKnots(c, kSimple, kMultiple);
  struct Mark {
    double t;
    int colour;
  };
  const std::vector<Mark> want = {{0, kMultiple}, {1, kSimple}, {2, kMultiple}, {3, kMultiple}};
  const std::vector<Square> got = squaresDrawn();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    const int32_t span = Indice_Segment(c->knots, c->nKnots, c->degree, want[i].t);
    const Pixel p = pixelOf(Calcul_Point_Segment_NURBS(c, span, want[i].t));
    EXPECT_EQ(got[i].at, (Pixel{p.x - 2, p.y - 2})) << i;
    EXPECT_EQ(got[i].colour, drawViewRef(want[i].colour)) << i;
  }
  EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
}

// ---- Patches ------------------------------------------------------------------------------

// A bilinear patch of one span each way: corners (-16, -12), (16, -12) along
// U and (-16, 12) along V, knots 0 0 1 1.
Patch_NURBS* oneSpan(NurbsDrawTest& t) {
  return t.patch(1, 1, 2, 2, {{-16, -12, 0}, {-16, 12, 0}, {16, -12, 0}, {16, 12, 0}}, {0, 0, 1, 1}, {0, 0, 1, 1});
}

TEST_F(NurbsDrawTest, AOneSpanPatchShowsSixIsoLines) {
  Patch_NURBS* p = oneSpan(*this);
  drawPatchIso(p, 2, 2, lines, kColour);
  // Iso-u lines (along V) at u = 0, 0.5, 1 are the U lines; iso-v the V
  // lines; each sampled at 0, 0.5, 1 along it.
  ASSERT_EQ(lines->nU, 3);
  ASSERT_EQ(lines->nV, 3);
  const double at[3] = {0, 0.5, 1};
  for (int k = 0; k < 3; k++) {
    for (int s = 0; s < 3; s++) {
      SCOPED_TRACE(testing::Message() << k << " " << s);
      const POINT4D& u = lines->linesU[k]->points[s];
      const POINT4D& v = lines->linesV[k]->points[s];
      ASSERT_EQ(lines->linesU[k]->count, 3);
      ASSERT_EQ(lines->linesV[k]->count, 3);
      EXPECT_EQ(u.w, float(at[s]));
      EXPECT_EQ(v.w, float(at[s]));
      EXPECT_TRUE(Egal_POINT3D_xx({u.x, u.y, u.z}, Calcul_Point_Patch_NURBS(p, 1, 1, at[k], at[s]), 0));
      EXPECT_TRUE(Egal_POINT3D_xx({v.x, v.y, v.z}, Calcul_Point_Patch_NURBS(p, 1, 1, at[s], at[k]), 0));
    }
  }
  EXPECT_EQ(rasterCalls(RC_LINETO).size(), 12u);
  EXPECT_TRUE(rasterCalls(RC_PATBLT).empty()) << "iso lines have no squares";
  // The lines drawn again from the record: the same six polylines, V lines
  // first.
  const std::vector<RasterCall> first = rasterCalls(RC_LINETO);
  rasterClearLog();
  drawLinesUV(lines, kColour);
  const std::vector<RasterCall> again = rasterCalls(RC_LINETO);
  ASSERT_EQ(again.size(), 12u);
  std::multiset<std::pair<Pixel, Pixel>> a, b;
  for (const RasterCall& c : first) a.insert({{c.x1, c.y1}, {c.x2, c.y2}});
  for (const RasterCall& c : again) b.insert({{c.x1, c.y1}, {c.x2, c.y2}});
  EXPECT_EQ(a, b);
  EXPECT_EQ(again.front().y1, again.front().y2) << "a V line (along U, at a fixed v) comes first";
}

TEST_F(NurbsDrawTest, IsoLinesOfChosenPairsAndKnotLines) {
  // Bilinear, 2 x 2 unit spans: knots 0 0 1 2 2 both ways; control (i, j)
  // at (-16 + 16 i, -16 + 16 j).
  std::vector<POINT3D> control;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) control.push_back({float(-16 + 16 * i), float(-16 + 16 * j), 0});
  Patch_NURBS* p = patch(1, 1, 3, 3, control, {0, 0, 1, 2, 2}, {0, 0, 1, 2, 2});
  struct Case {
    const char* what;
    std::function<void()> draw;
    int32_t nU, nV;
    size_t lines;
  };
  const int32_t pairs[] = {2, 1, 99, -3};  // (2, 1), and (2, 1) again after clamping
  const Case cases[] = {
      // Per pair: u[i] and the middle, plus u[i + 1] on the last U span;
      // the same in V. Each line crosses one span: 2 steps, 2 segments.
      {"every pair", [&] { drawPatchIso(p, 2, 2, lines, kColour); }, 10, 10, 40},
      {"one pair by its rectangle", [&] { drawPatchIsoRect(p, 1, 1, 1, 1, 2, 2, lines, kColour); }, 2, 2, 8},
      {"a rectangle clamped to the spans", [&] { drawPatchIsoRect(p, -4, 2, 7, 8, 2, 2, lines, kColour); }, 5, 6,
       22},
      {"listed pairs, clamped", [&] { drawPatchIsoRanges(p, pairs, 2, 2, 2, lines, kColour); }, 6, 4, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rasterClearLog();
    k.draw();
    EXPECT_EQ(lines->nU, k.nU);
    EXPECT_EQ(lines->nV, k.nV);
    EXPECT_EQ(rasterCalls(RC_LINETO).size(), k.lines);
  }
  // Knot lines: the knots 0, 1, 2 each way, each line across both spans of
  // the other direction, all in the multiple colour: at degree 1 even a
  // single knot is not below the first span index.
  rasterClearLog();
  drawPatchKnotLines(p, 2, 2, kSimple, kMultiple);
  EXPECT_EQ(rasterCalls(RC_LINETO).size(), 6u * 2u * 2u);
  for (const RasterCall& c : rasterCalls(RC_LINETO)) EXPECT_EQ(c.color, drawViewRef(kMultiple));
}

TEST_F(NurbsDrawTest, KnotLinesOfACubicPatchColourItsInnerKnots) {
  // Cubic along U with a single and a double inner knot, linear along V.
  std::vector<POINT3D> control;
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < 2; j++) control.push_back({float(-21 + 7 * i), float(-10 + 20 * j), 0});
  Patch_NURBS* p = patch(3, 1, 7, 2, control, {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3}, {0, 0, 1, 1});
  ASSERT_TRUE(gkPatchCheck(p));
  drawPatchKnotLines(p, 1, 1, kSimple, kMultiple);
  // U knots 0 (multiple), 1 and 2 (simple: single and double below 3), 3
  // (multiple), each one segment across the V span; then V knots 0 and 1
  // (multiple), across the three U spans, one segment each.
  std::vector<DevColorRef> colours;
  for (const RasterCall& c : rasterCalls(RC_LINETO)) colours.push_back(c.color);
  const DevColorRef s = drawViewRef(kSimple), m = drawViewRef(kMultiple);
  EXPECT_EQ(colours, (std::vector<DevColorRef>{m, s, s, m, m, m, m, m, m, m}));
}

TEST_F(NurbsDrawTest, GridPiecesKeepTheirRowsAndDrawEachSegmentOnce) {
  // The 2 x 2-span bilinear patch at 2 steps each way: 5 x 5 samples 8
  // pixels apart.
  std::vector<POINT3D> control;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) control.push_back({float(-16 + 16 * i), float(-16 + 16 * j), 0});
  Patch_NURBS* p = patch(1, 1, 3, 3, control, {0, 0, 1, 2, 2}, {0, 0, 1, 2, 2});
  MAT_MAT* grids = Creer_MAT_MAT(2, 2);
  struct Case {
    int32_t u, v;
    int32_t rows;  // the closing row only on the last V span
    size_t lines;  // joins along rows (not the closing row's unless last V)
                   // and links between rows (not the closing column's
                   // unless last U)
  };
  const Case cases[] = {{1, 1, 2, 4 + 4}, {2, 1, 2, 4 + 6}, {1, 2, 3, 6 + 4}, {2, 2, 3, 6 + 6}};
  std::multiset<std::pair<Pixel, Pixel>> all;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.u << " " << k.v);
    rasterClearLog();
    const int32_t pair[] = {k.u, k.v};
    drawPatchGridRanges(p, pair, 1, 2, 2, kColour, grids);
    EXPECT_EQ(rasterCalls(RC_LINETO).size(), k.lines);
    for (const auto& s : segmentsDrawn()) all.insert(s);
    const MAT_GRID& g = grids->grids[(k.u - 1) * 2 + (k.v - 1)];
    ASSERT_EQ(g.nRows, k.rows);
    ASSERT_EQ(g.rowLength, 3) << "a row holds its closing sample";
    for (int32_t r = 0; r < g.nRows; r++) {
      for (int32_t c = 0; c < 3; c++) {
        const MAT_POINT& s = g.samples[r * 3 + c];
        const double u = (k.u - 1) + 0.5 * c, v = (k.v - 1) + 0.5 * r;
        EXPECT_EQ(s.position, c + 1);
        EXPECT_EQ(s.u, float(u));
        EXPECT_EQ(s.v, float(v));
        EXPECT_TRUE(Egal_POINT3D_xx({s.x, s.y, s.z}, Calcul_Point_Patch_NURBS(p, k.u, k.v, u, v), 0));
      }
    }
  }
  // Together the four pieces draw the 5 x 5 grid's 40 segments, each once.
  std::multiset<std::pair<Pixel, Pixel>> want;
  auto at = [](int a, int b) { return Pixel{32 - 16 + 8 * a, 24 + 16 - 8 * b}; };
  for (int a = 0; a < 5; a++) {
    for (int b = 0; b < 5; b++) {
      for (Pixel n : {at(a + 1, b), at(a, b + 1)}) {
        if (n.x > 32 + 16 || n.y < 24 - 16) continue;
        const Pixel q = at(a, b);
        want.insert({std::min(q, n), std::max(q, n)});
      }
    }
  }
  EXPECT_EQ(want.size(), 40u);
  EXPECT_EQ(all, want);
  Free_MAT_MAT(grids);
}

// ---- Control polygons and exclusive-or --------------------------------------------------------

TEST_F(NurbsDrawTest, APolygonOfHomogeneousPointsHasASquareOnEachPoint) {
  // (-10, 0) with weight 1, (0, 10) with weight 2, (10, 0) with weight 0.5,
  // each stored as (w x, w y, w z, w).
  TAB* control = tab();
  const POINT4D entries[] = {{-10, 0, 0, 1}, {0, 20, 0, 2}, {5, 0, 0, 0.5f}};
  for (const POINT4D& e : entries) Ajouter_POINT3D_TAB(control, {e.x, e.y, e.z}, e.w);
  drawNurbsPolygon(control, kColour);
  const std::vector<RasterCall> segs = rasterCalls(RC_LINETO);
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ((Pixel{segs[0].x1, segs[0].y1}), (Pixel{22, 24}));
  EXPECT_EQ((Pixel{segs[0].x2, segs[0].y2}), (Pixel{32, 14}));
  EXPECT_EQ((Pixel{segs[1].x2, segs[1].y2}), (Pixel{42, 24}));
  const std::vector<Square> squares = squaresDrawn();
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_EQ(squares[1].at, (Pixel{30, 12}));
  EXPECT_EQ(squares[2].colour, drawViewRef(kColour));
  // Empty tables draw nothing.
  rasterClearLog();
  const TAB* none[] = {tab(), nullptr};
  drawNurbsPolygons(none, 2, kColour);
  EXPECT_TRUE(rasterLog().empty());
}

TEST_F(NurbsDrawTest, EachDrawingTwiceInExclusiveOrLeavesTheViewAsItWas) {
  const std::vector<double> knots = {0, 0, 0, 0, 0.5, 0.5, 1.25, 2, 2, 2, 2};
  std::vector<POINT3D> ctl;
  for (int i = 0; i < 7; i++) ctl.push_back({float(-24 + 8 * i), float((i % 2) * 14 - 7), 0});
  NURBS* c = curve(3, ctl, knots);
  std::vector<POINT3D> grid;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) grid.push_back({float(-18 + 12 * i), float(-15 + 10 * j + (i % 2) * 3), 0});
  Patch_NURBS* p = patch(2, 2, 4, 4, grid, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 0, 0.5, 2, 2, 2});
  TAB* control = tab();
  TAB* shifted = tab();
  for (const POINT3D& q : ctl) {
    Ajouter_POINT3D_TAB(control, q, 1);
    Ajouter_POINT3D_TAB(shifted, {q.x, q.y + 3, q.z}, 1);
  }
  const TAB* polygons[] = {control, shifted};
  TAB* samples[2] = {tab(), tab()};
  const int32_t ranges[] = {3, 3, 5, 6};
  const int32_t pairs[] = {2, 3, 3, 2};
  MAT_MAT* grids = Creer_MAT_MAT(2, 2);
  drawPatchIso(p, 3, 3, lines, kColour);
  const std::pair<const char*, std::function<void()>> drawings[] = {
      {"spans", [&] { drawNurbsSpans(c, 3, 5, 4, samples[0], kColour); }},
      {"span ranges", [&] { drawNurbsSpanRanges(c, ranges, 2, 4, samples, kColour); }},
      {"curve", [&] { drawNurbsCurve(c, 4, samples[0], kColour); }},
      {"polygon", [&] { drawNurbsPolygon(control, kColour); }},
      {"polygons", [&] { drawNurbsPolygons(polygons, 2, kColour); }},
      {"lines", [&] { drawLinesUV(lines, kColour); }},
      {"knots", [&] { drawNurbsKnots(c, kSimple, kMultiple); }},
      {"iso", [&] { drawPatchIso(p, 3, 3, nullptr, kColour); }},
      {"iso rectangle", [&] { drawPatchIsoRect(p, 2, 2, 3, 3, 3, 3, nullptr, kColour); }},
      {"iso ranges", [&] { drawPatchIsoRanges(p, pairs, 2, 3, 3, nullptr, kColour); }},
      {"knot lines", [&] { drawPatchKnotLines(p, 3, 3, kSimple, kMultiple); }},
      {"grid", [&] { drawPatchGridRanges(p, pairs, 2, 3, 3, kColour, grids); }},
  };
  devSetWriteMode(DEV_MODE_XOR);
  for (const auto& [what, draw] : drawings) {
    SCOPED_TRACE(what);
    devClearView(0);
    const std::vector<uint32_t> before = rasterSnapshot(v.dc);
    draw();
    EXPECT_NE(rasterSnapshot(v.dc), before) << "drew something";
    draw();
    EXPECT_EQ(rasterSnapshot(v.dc), before);
  }
  devSetWriteMode(DEV_MODE_COPY);
  Free_MAT_MAT(grids);
}

TEST_F(NurbsDrawTest, RecordsTheKernelRefusesAndNoStepsDrawNothing) {
  NURBS* bad = twoSpans(*this);
  bad->knots[2] = -1;  // decreasing
  Patch_NURBS* p = oneSpan(*this);
  TAB* out = tab();
  Ajouter_POINT3D_TAB(out, {1, 2, 3}, 0);
  drawNurbsCurve(bad, 4, out, kColour);
  EXPECT_EQ(out->count, 0);
  drawNurbsCurve(twoSpans(*this), 0, out, kColour);
  drawNurbsKnots(bad, kSimple, kMultiple);
  drawPatchIso(p, 0, 2, lines, kColour);
  EXPECT_EQ(lines->nU + lines->nV, 0);
  drawNurbsCurve(nullptr, 4, out, kColour);
  drawPatchIso(nullptr, 2, 2, lines, kColour);
  drawLinesUV(nullptr, kColour);
  EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
  EXPECT_TRUE(rasterCalls(RC_PATBLT).empty());
}

}  // namespace
