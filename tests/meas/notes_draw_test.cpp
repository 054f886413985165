// Drawing the notes: on the raster device in XOR (drawn twice, a note is
// gone), the arrow heads, the lines of a shape's information, and the cells
// a note gives a print job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/feedback.h"
#include "meas_fixture.h"
#include "support/fakes/printlist.h"
#include "ui/draw/dev.h"
#include "uibase/uibase.h"

namespace {

// Equality compares the two ends in order, so a line drawn from its tip outwards differs from the
// same line drawn back. The expected lists therefore fix the direction of each stroke as well as
// its place.
struct Segment {
  int x1, y1, x2, y2;
  bool operator==(const Segment& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};

// Reads the raster device's call log, oldest call first. It holds whatever was drawn since the
// last rasterClearLog(), so a test clears the log just before the drawing it wants to examine.
std::vector<Segment> linesDrawn() {
  std::vector<Segment> out;
  for (const RasterCall& c : rasterCalls(RC_LINETO)) out.push_back({c.x1, c.y1, c.x2, c.y2});
  return out;
}

std::vector<std::string> textsDrawn() {
  std::vector<std::string> out;
  for (const RasterCall& c : rasterCalls(RC_TEXTOUT)) out.push_back(c.text);
  return out;
}

// ---- The screen ------------------------------------------------------------------------------

TEST_F(NotesTest, EachKindDrawnTwiceLeavesTheViewAsItWas) {
  rasterFill(screen.dc, 0x203040);
  // Pixels: (100 + x, 75 - y).
  MeasureNote* kinds[] = {
      distance(MEAS_MODE_V, at({-30, -20, 0}), at({30, 20, 0}), {-50, -20, 0}, {-50, 20, 0}),
      angle(at({50, 0, 0}), at({0, 0, 0}), at({0, 50, 0}), {30, 0, 0}, {0, 30, 0}),
      info(at({-40, -40, 0}), {20, -20, 0}, 6, 0, 1),
  };
  for (MeasureNote* n : kinds) {
    SCOPED_TRACE(n->kind);
    const std::vector<uint32_t> before = rasterSnapshot(screen.dc);
    measDrawNote(n);
    // Without this check a note that drew nothing would also pass the comparison after the second
    // drawing.
    EXPECT_GT(rasterCountOther(screen.dc, 0x203040), 20);
    EXPECT_EQ(screen.rec->writeMode, DEV_MODE_COPY) << "copy mode again after a note";
    measDrawNote(n);
    EXPECT_EQ(rasterSnapshot(screen.dc), before);
  }
  // Now the three notes together. Where they cross, a pixel is inverted by more than one note, and
  // the second pass still has to bring the view back.
  const std::vector<uint32_t> before = rasterSnapshot(screen.dc);
  measDrawNotes();
  measDrawNotes();
  EXPECT_EQ(rasterSnapshot(screen.dc), before);

  // A distance along V is drawn in the V axis's colour, its text in 10.
  rasterClearLog();
  // The measured points are (-30, -20) and (30, 20), so along V the text is 20 - (-20) = 40, where
  // the straight distance would be about 72.
  measDrawNote(kinds[0]);
  ASSERT_FALSE(rasterCalls(RC_LINETO).empty());
  EXPECT_EQ(rasterCalls(RC_LINETO)[0].color, drawViewRef(FEED_COLOR_Y));
  EXPECT_EQ(textsDrawn(), std::vector<std::string>{"40"});
  // Drawn once more to take the note off the view again, as XOR needs an even number of drawings.
  measDrawNote(kinds[0]);
}

TEST_F(NotesTest, ArrowHeadsTurnAnEighthOfATurnEitherWayFromTheLine) {
  struct Case {
    const char* what;
    POINT3D from, tip;
    std::vector<Segment> sides;  // tip to E1, tip to E2, E1 to E2
  };
  const Case cases[] = {
      {"pointing right", {-20, 0, 0}, {20, 0, 0},
       {{120, 75, 114, 80}, {120, 75, 114, 69}, {114, 80, 114, 69}}},
      {"pointing down", {0, 30, 0}, {0, -10, 0},
       {{100, 85, 94, 79}, {100, 85, 105, 79}, {94, 79, 105, 79}}},
      {"slanted, the base taken along x", {20, -10, 0}, {-10, 0, 0},
       {{90, 75, 97, 71}, {90, 75, 93, 82}, {97, 71, 93, 82}}},
      {"less than a pixel long: no arrow", {0.3f, 0, 0}, {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The arrows of earlier cases stay on the view, which does no harm because only the log is
    // compared. It has to be emptied here or their lines would be counted again.
    rasterClearLog();
    measDrawArrow(12, c.from, c.tip);
    EXPECT_EQ(linesDrawn(), c.sides);
    for (const RasterCall& line : rasterCalls(RC_LINETO)) EXPECT_EQ(line.color, drawViewRef(12));
  }
}

TEST_F(NotesTest, AnInformationNoteWritesOnlyTheMeasuresItHas) {
  struct Case {
    float area, circumference, volume;
    std::vector<std::string> texts;
  };
  // A measure is written from 0.0001 upwards, and 0.00009 counts as none. The volume is also left
  // out as soon as there is a circumference: the second and third rows have volumes of 5 and 3
  // that don't appear, while the first and fourth have no circumference and show theirs.
  const Case cases[] = {
      {6, 0, 1, {"Area: 6", "Volume: 1"}},
      {1, 0.0001f, 5, {"Area: 1", "Circumference: 0.0001"}},
      {0, 2.5f, 3, {"Circumference: 2.5"}},
      {0, 0, 0.5f, {"Volume: 0.5"}},
      {0.00009f, 0.00009f, 0.00009f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    MeasureNote* n = info(at({-40, -40, 0}), {20, -20, 0}, c.area, c.circumference, c.volume);
    rasterClearLog();
    measDrawNote(n);
    EXPECT_EQ(textsDrawn(), c.texts);
    // The leader runs from the anchor (-40, -40), at pixel (60, 115), to the label (20, -20), at
    // pixel (120, 95). It is drawn even in the last case, where no text is.
    EXPECT_EQ(linesDrawn(), (std::vector<Segment>{{60, 115, 120, 95}})) << "the leader line";
    measRemoveNote(n);
  }
}

// ---- Printing ------------------------------------------------------------------------------------

// Records the cells a note gives the print job, one line each.
struct PrintRecorder {
  std::vector<std::string> cells;
  // Only the address of this int is used, as a print job that is not null. It is no real
  // PrintInfos, so nothing may read through the pointer; the hooks below ignore it.
  int job = 0;

  static std::string rgb(const uint8_t* c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
  }
  static std::string xy(int x1, int y1, int x2, int y2) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2);
  }

  // The hooks capture this recorder by its address, so it must stay where it is for as long as
  // notes are printed. Setting printInfos comes last and is what turns the drawing from the screen
  // to the print job.
  explicit PrintRecorder(float dpi = 72) {
    FakePrintlist& f = fakePrintlist();
    f.printAddColor = [this](PrintInfos*, const uint8_t* c) { cells.push_back("colour " + rgb(c)); };
    f.printAddDotDotLine = [this](PrintInfos*, int a, int b, int c, int d) {
      cells.push_back("dotted " + xy(a, b, c, d));
    };
    f.printAddDotLongDotLine = [this](PrintInfos*, int a, int b, int c, int d) {
      cells.push_back("dot-long-dot " + xy(a, b, c, d));
    };
    f.printAddLine = [this](PrintInfos*, int a, int b, int c, int d) {
      cells.push_back("line " + xy(a, b, c, d));
    };
    f.printAddText = [this](PrintInfos*, int x, int y, const char* t) {
      cells.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + t);
    };
    f.printAddFillRect = [this](PrintInfos*, const uint8_t* c, BOITE_2D r) {
      cells.push_back("fill " + rgb(c) + " " + xy(r.left, r.top, r.right, r.bottom));
    };
    f.printDriverDpi = [dpi](const PrintInfos*) { return dpi; };
    printInfos = reinterpret_cast<PrintInfos*>(&job);
  }
  // Sends later drawing back to the screen, and keeps printInfos from pointing at a job that no
  // longer exists.
  ~PrintRecorder() { printInfos = nullptr; }

  // The cells with their coordinates and texts left out.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const std::string& c : cells) out.push_back(c.substr(0, c.find(' ')));
    return out;
  }
};

// Writes a palette colour in the recorder's own form, so expected cells follow the palette and
// hold no fixed colour values.
std::string colour(int index) {
  uint8_t c[3];
  drawViewColor(index, c);
  return PrintRecorder::rgb(c);
}

TEST_F(NotesTest, APrintedDistanceGivesItsCellsInOrderAndNothingOnTheScreen) {
  // On the page as on the screen, the measured points are at (70, 95) and (130, 95), and the
  // dimension line runs 30 pixels higher, from (70, 65) to (130, 65).
  distance(MEAS_MODE_3D, at({-30, -20, 0}), at({30, -20, 0}), {-30, 10, 0}, {30, 10, 0});
  PrintRecorder print;
  measDrawNotes();
  const std::string c10 = colour(10);
  EXPECT_EQ(print.cells, (std::vector<std::string>{
                             "colour " + c10,
                             // the end marks, 3 x 7 about the line's ends
                             "fill " + c10 + " 69 62 72 69",
                             "fill " + c10 + " 129 62 132 69",
                             "dotted 70 65 130 65",
                             // the arrow at the line's end, then at its start
                             "colour " + c10,
                             "line 130 65 124 70",
                             "line 130 65 124 59",
                             "line 124 70 124 59",
                             "colour " + c10,
                             "line 70 65 75 59",
                             "line 70 65 75 70",
                             "line 75 59 75 70",
                             // the extension lines to the points measured
                             "dot-long-dot 70 65 70 95",
                             "dot-long-dot 130 65 130 95",
                             "colour " + c10,
                             "text 94 65 60",
                         }));
  EXPECT_EQ(rasterCountOther(screen.dc, 0), 0);
  // SetUp() emptied the log, so a single line sent to the screen by mistake would show here.
  EXPECT_TRUE(rasterCalls(RC_LINETO).empty());
}

TEST_F(NotesTest, APrintedAngleDrawsItsArmsDashedAndItsArcDotted) {
  angle(at({50, 0, 0}), at({0, 0, 0}), at({0, 50, 0}), {30, 0, 0}, {0, 30, 0});
  PrintRecorder print;
  measDrawNotes();
  // One colour and the two arms, six dotted pieces for the arc, then two arrow heads of a colour
  // and three lines each, and the text last. Unlike a distance, an angle sets no new colour before
  // its text.
  const std::vector<std::string> want = {
      "colour", "dot-long-dot", "dot-long-dot", "dotted", "dotted", "dotted", "dotted", "dotted",
      "dotted", "colour", "line", "line", "line", "colour", "line", "line", "line", "text"};
  EXPECT_EQ(print.kinds(), want);
  EXPECT_EQ(print.cells.front(), "colour " + colour(9));
  EXPECT_EQ(print.cells[1], "dot-long-dot 100 75 150 75");
  // 90 degrees, its text half a line and a line above the middle of the
  // arc's ends (115, 60).
  EXPECT_EQ(print.cells.back(), "text 109 43 90");
}

TEST_F(NotesTest, PrintingScalesArrowsAndLineSpacingByTheDriversResolution) {
  info(at({0, 0, 0}), {20, 10, 0}, 6, 0, 1);
  {
    // The inner block ends this recorder before the next one is made. Otherwise its destructor
    // would run last and clear the printInfos set by the other.
    PrintRecorder print(144);
    measDrawNotes();
    // The label is at (120, 65). At 144 dots per inch a line is 22 high, twice the 11 at 72, so
    // the second text is at 65 - 22 = 43.
    EXPECT_EQ(print.cells, (std::vector<std::string>{"colour " + colour(13),
                                                     "dot-long-dot 100 75 120 65",
                                                     "text 120 65 Area: 6", "text 120 43 Volume: 1"}));
    print.cells.clear();
    measDrawArrow(12, {-20, 0, 0}, {20, 0, 0});
    // The sides are doubled too, to 16: 16 x 0.707 = 11.31, so 120 - 11.31 is cut to 108, and 75 +
    // 11.31 and 75 - 11.31 to 86 and 63.
    EXPECT_EQ(print.cells, (std::vector<std::string>{"colour " + colour(12), "line 120 75 108 86",
                                                     "line 120 75 108 63", "line 108 86 108 63"}));
  }
  // At 72 dots per inch the line spacing is the screen's text height.
  PrintRecorder print(72);
  measDrawNotes();
  EXPECT_EQ(print.cells.back(), "text 120 54 Volume: 1");
}

}  // namespace
