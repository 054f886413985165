// The drawing commands on a view of the raster test device: lines between
// projected points, from where the last one ended, in the colour and write
// mode the scripts choose.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_view.h"
#include "script/script.h"
#include "support/drawview.h"
#include "support/fakeshell.h"

namespace {

// Runs the drawing commands through a Tcl interpreter on a 64 by 48 raster view, then reads back
// the pixels or the recorded drawing state. SetUp opens the device, pushes a view and makes the
// interpreter last; TearDown starts with the interpreter, then pulls views until none is left.
// at() projects through the same view the scripts draw on, so the expected pixels follow from the
// projection and not from fixed numbers.
struct Draw : ::testing::Test {
  static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }
  void SetUp() override {
    fakeShellInstall();
    v = drawViewOpen(RasterCaps(), 64, 48);
    PUSH_VIEW();
    New_view(64, 48);
    interp = scriptNewInterp();
    ASSERT_NE(interp, nullptr);
  }
  void TearDown() override {
    Tcl_DeleteInterp(interp);
    while (gkViewDepth() > 0) PULL_VIEW();
    drawViewClose(v);
  }
  int eval(const std::string& script) {
    const int r = Tcl_Eval(interp, script.c_str());
    EXPECT_EQ(r, TCL_OK) << script << ": " << Tcl_GetStringResult(interp);
    return r;
  }
  static PROJ3D at(POINT3D p) {
    PROJ3D q;
    Project_POINT3D(p, &q);
    return q;
  }
  DrawView v{};
  Tcl_Interp* interp = nullptr;
};

TEST_F(Draw, MoveThenTwoLinesDrawTwoJoinedLines) {
  const POINT3D a{-250, 125, 0}, b{250, 125, 0}, c{250, -125, 0};
  const PROJ3D pa = at(a), pb = at(b), pc = at(c);
  // Across, then down: the second line starts where the first ended.
  ASSERT_EQ(pa.y, pb.y);
  ASSERT_EQ(pb.x, pc.x);
  // The pixel loops below only count upwards, so the first line has to run right and the second
  // down.
  ASSERT_LT(pa.x, pb.x);
  ASSERT_LT(pb.y, pc.y);
  eval("drawcolor 11; writemodeis copy");
  eval("move3dto {-250 125 0}");
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0) << "a move draws nothing";
  eval("line3dto {250 125 0}; line3dto {250 -125 0}");
  std::set<std::pair<int, int>> lit;
  // A line lights its first pixel but not its last: the corner pb is lit by the second line, and
  // pc stays dark.
  for (int x = pa.x; x < pb.x; ++x) lit.insert({x, pa.y});
  for (int y = pb.y; y < pc.y; ++y) lit.insert({pb.x, y});
  const uint32_t red = drawViewRef(11);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(rasterGetPixel(v.dc, x, y), lit.count({x, y}) ? red : 0u)
          << x << "," << y << "\n" << rasterAscii(v.dc, DevRect{0, 0, 64, 48}, 0);
}

TEST_F(Draw, ExclusiveOrLinesDrawnTwiceLeaveNothing) {
  eval("drawcolor 5; writemodeis xor");
  EXPECT_EQ(v.rec->writeMode, 6);
  // The second pass flips the same pixels back to 0.
  for (int pass = 0; pass < 2; ++pass) eval("move3dto {-250 -100 0}; line3dto {200 150 0}");
  EXPECT_EQ(rasterCountOther(v.dc, 0), 0);
}

TEST_F(Draw, AColourWordIsReadFromItsLeadingDigits) {
  const struct {
    const char* word;
    int index;
  } cases[] = {{"12", 12}, {" +7th", 7}, {"-0", 0}, {"255", 255}, {"red", 0}, {"", 0}};
  for (const auto& c : cases) {
    // Starts from a nonzero index, so that the 0 expected for "red" cannot be left over from the
    // case before.
    eval("drawcolor 9");
    eval(std::string("drawcolor {") + c.word + "}");
    EXPECT_EQ(v.rec->colorIndex, c.index) << "\"" << c.word << "\"";
  }
}

}  // namespace
