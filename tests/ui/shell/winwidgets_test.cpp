// Tests of widget placement in the shell's windows and of the widget found
// under a point.
#include <gtest/gtest.h>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "support/fakeshell.h"
#include "ui/shell/winwidgets.h"

namespace {

constexpr intptr_t kViewPalette = 5000;  // the window of the View palette (kind 8)

// The expected strip places below come from these two numbers: the first widget starts at x = 120,
// and each is centred in the height of 26, so one 16 high gets top (26 - 16) / 2 = 5 and one 12
// high gets top 7.
bool fakeStrip(int* childRight, int* height) {
  *childRight = 120;
  *height = 26;
  return true;
}
int fakeCell(uint32_t kinds) { return (kinds & WIDGET_KIND_HELP_PAL) ? 38 : 22; }
// Any port but kViewPalette answers 0, which stands for "not a palette"; the lookup at port 4242
// depends on that.
uint32_t fakePaletteKinds(intptr_t port) { return port == kViewPalette ? uint32_t(WIDGET_KIND_VIEW_PAL) : 0u; }

// The shell's answers about its windows.
void answerFromFakeWindows() {
  fakeShell().stripArea = fakeStrip;
  fakeShell().paletteCellSize = fakeCell;
  fakeShell().paletteKindsOfPort = fakePaletteKinds;
}

// The box starts at the origin, so its right and bottom edges equal the size. The place stays all
// zero until a test or a placement call sets it.
Widget widgetOf(uint32_t kind, int width, int height) {
  Widget w = {};
  w.kind = kind;
  w.box = {0, 0, int16_t(width), int16_t(height)};
  return w;
}

class WidgetShell : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals are saved before they are pointed at members of this fixture. TearDown must put
    // them back, or they would dangle once the fixture is destroyed.
    saved_ = {gWindow, gOrlun, gTopContext, gTargetContext};
    gWindow = &window_;
    // Corner widgets are placed from this size: they end 2 pixels inside it, at x = 798 and y =
    // 598.
    window_.viewWidth = 800;
    window_.viewHeight = 600;
    gOrlun = &appl_;
    gTopContext = &top_;
    gTargetContext = nullptr;
    fakeShellInstall();
    answerFromFakeWindows();
  }
  void TearDown() override {
    gWindow = saved_.window;
    gOrlun = saved_.appl;
    gTopContext = saved_.top;
    gTargetContext = saved_.target;
    fakeShellInstall();
  }
  struct Saved {
    WindowRec* window;
    ApplRecord* appl;
    ToolContext* top;
    ToolContext* target;
  } saved_ = {};
  WindowRec window_{};
  ApplRecord appl_{};
  ToolContext top_{};
};

// Neighbours in the strip and in the corner are 5 pixels apart. The strip grows rightwards (136 +
// 5 = 141), the corner leftwards (738 - 5 = 733 is the next right edge), and corner widgets share
// the bottom edge 598.
TEST_F(WidgetShell, PlacesEachKindInItsWindow) {
  struct Case {
    const char* what;
    uint32_t kind;
    int width, height, index;
    // Palettes have three columns, a margin of 4 and a gap of 4 between cells. Index 6 with
    // 22-pixel cells is row 2, column 0: the cell starts at (4, 4 + 2 * 26 = 56), and a 20 by 18
    // widget centred in it lands at (5, 58). Index 4 with 38-pixel cells is row 1, column 1,
    // starting at (46, 46); the height of 19 leaves 19 spare pixels, halved to 9, hence top 55.
    BOITE_2D place;
  };
  // Each row is placed after the row before it when index > 0.
  const Case cases[] = {
      {"strip first", WIDGET_KIND_STRIP, 16, 16, 0, {120, 5, 136, 21}},
      {"strip next", WIDGET_KIND_STRIP, 16, 12, 1, {141, 7, 157, 19}},
      {"corner 60", WIDGET_KIND_CORNER, 60, 60, 0, {738, 538, 798, 598}},
      {"corner 60 next", WIDGET_KIND_CORNER, 60, 60, 1, {673, 538, 733, 598}},
      {"corner 40 next", WIDGET_KIND_CORNER, 40, 30, 2, {628, 568, 668, 598}},
      // The seventh cell of a 22-pixel palette: row 2, column 0.
      {"seventh cell", WIDGET_KIND_RENDER_PAL, 20, 18, 6, {5, 58, 25, 76}},
      {"help palette cell 4", WIDGET_KIND_HELP_PAL, 38, 19, 4, {46, 55, 84, 74}},
      // A strip icon that is also a palette button goes in the strip.
      {"strip and palette", WIDGET_KIND_STRIP | WIDGET_KIND_VIEW_PAL, 16, 16, 0, {120, 5, 136, 21}},
  };
  Widget previous = {};
  for (const Case& c : cases) {
    Widget w = widgetOf(c.kind, c.width, c.height);
    if (c.index == 0) widgetPlaceFirst(&w, c.index);
    else widgetPlaceNext(&previous, &w, c.index);
    EXPECT_EQ(w.place.left, c.place.left) << c.what;
    EXPECT_EQ(w.place.top, c.place.top) << c.what;
    EXPECT_EQ(w.place.right, c.place.right) << c.what;
    EXPECT_EQ(w.place.bottom, c.place.bottom) << c.what;
    // The next row is placed from this widget's finished place, so the order of the rows matters
    // wherever index is above 0.
    previous = w;
  }
}

TEST_F(WidgetShell, OwnersKeepTheirPlaces) {
  for (uint32_t kind : {WIDGET_KIND_HOT, WIDGET_KIND_KEYS}) {
    Widget w = widgetOf(kind, 10, 10);
    w.place = {300, 200, 310, 210};
    widgetPlaceFirst(&w, 0);
    // The widget is passed as its own predecessor: even then a place set by its owner must not
    // move.
    widgetPlaceNext(&w, &w, 3);
    EXPECT_EQ(w.place.left, 300) << kind;
    EXPECT_EQ(w.place.top, 200) << kind;
  }
  widgetPlaceFirst(nullptr, 0);  // ignored
  // Without a strip or view to ask, placement still gives a box of the
  // widget's own size.
  fakeShellReset();
  Widget w = widgetOf(WIDGET_KIND_CORNER, 60, 60);
  widgetPlaceFirst(&w, 0);
  // Only the width is checked, since the position has no strip or view to be measured from.
  EXPECT_EQ(w.place.right - w.place.left, 60);
}

TEST_F(WidgetShell, FindsTheWidgetUnderAPointInItsPort) {
  Widget palette = widgetOf(WIDGET_KIND_VIEW_PAL, 20, 20);  // wrongly on the view
  Widget strip = widgetOf(WIDGET_KIND_STRIP, 40, 40);       // wrongly on the view too
  // It has the same box as corner and comes before it in the list, so a search that ignored the
  // flag would return this one.
  Widget hidden = widgetOf(WIDGET_KIND_CORNER, 40, 40);
  hidden.flags = WIDGET_FLAG_HIDDEN;
  Widget corner = widgetOf(WIDGET_KIND_CORNER, 40, 40);
  Widget stripIcon = widgetOf(WIDGET_KIND_STRIP, 16, 16);
  Widget button = widgetOf(WIDGET_KIND_VIEW_PAL, 22, 22);
  Widget global = widgetOf(WIDGET_KIND_CORNER, 100, 100);  // under corner
  Widget hiddenGlobal = widgetOf(WIDGET_KIND_HOT, 100, 100);
  hiddenGlobal.flags = WIDGET_FLAG_HIDDEN | WIDGET_FLAG_NOLAZY;
  for (Widget* w : {&palette, &strip, &hidden, &corner, &global, &hiddenGlobal}) w->place = w->box;
  // These six overlap at the origin with port 0, the view, so the kind, the flag and the list
  // order decide between them, not the position alone.
  stripIcon.port = -1;
  stripIcon.place = {120, 5, 136, 21};
  button.port = kViewPalette;
  button.place = {4, 4, 26, 26};
  // Both lists end with a null entry, which is how the search knows where to stop.
  Widget* contextList[] = {&palette, &strip, &hidden, &corner, &stripIcon, &button, nullptr};
  Widget* globalList[] = {&hiddenGlobal, &global, nullptr};
  top_.widgets = contextList;
  appl_.widgets = globalList;

  struct Case {
    const char* what;
    uint32_t mask;
    int x, y;
    intptr_t port;
    Widget* found;
  };
  // Edges belong to the box: (40, 40) still hits corner, whose right and bottom are 40, while (41,
  // 41) falls through to the 100-pixel global widget.
  const Case cases[] = {
      {"view ignores palette and strip kinds", 255, 10, 10, 0, &corner},
      {"even when the mask asks only for them", 1 | 8, 10, 10, 0, nullptr},
      {"a mask of 0 means 255", 0, 10, 10, 0, &corner},
      {"inclusive corner", 255, 40, 40, 0, &corner},
      {"context first, then global", 255, 41, 41, 0, &global},
      {"hidden global never found", 4, 50, 50, 0, nullptr},
      {"strip icon", 255, 130, 10, -1, &stripIcon},
      {"strip keeps kind 1 only", 2, 130, 10, -1, nullptr},
      {"palette button", 255, 10, 10, kViewPalette, &button},
      {"palette keeps its own kinds", 16, 10, 10, kViewPalette, nullptr},
      {"not a palette", 255, 10, 10, 4242, nullptr},
      {"outside every box", 255, 200, 200, 0, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(widgetFindInPort(c.mask, c.x, c.y, c.port), c.found) << c.what;

  // A running tool's own widgets are the ones looked at, not the top's.
  ToolContext target{};
  // The only widget here sits in port -1, so a search of the view finds nothing in the target's
  // list and goes on to the global one. Had the top context been searched, corner would have been
  // the answer.
  Widget* targetList[] = {&stripIcon, nullptr};
  target.widgets = targetList;
  gTargetContext = &target;
  EXPECT_EQ(widgetFindInPort(255, 10, 10, 0), &global);
  gTargetContext = nullptr;

  // In a port, at the last pointer event's position; in none, where the
  // shell says the pointer is now.
  EvtInputState input = {};
  // The point lies inside stripIcon's place (120 to 136 by 5 to 21) but beyond the right edge,
  // 100, of the widest view widget. The same position therefore hits in port -1 and misses in port
  // 0.
  input.mouseX = 130;
  input.mouseY = 10;
  evtSetInputState(&input);
  const intptr_t stripPort = -1, viewPort = 0;
  EXPECT_EQ(widgetFindAt(255, &stripPort), &stripIcon);
  EXPECT_EQ(widgetFindAt(255, &viewPort), nullptr);
  EXPECT_EQ(widgetFindAt(255, nullptr), nullptr) << "the shell knows of no pointer";
  fakeShell().pointerAt = [](int32_t* x, int32_t* y, intptr_t* port) {
    *x = 10;
    *y = 10;
    *port = kViewPalette;
    return true;
  };
  EXPECT_EQ(widgetFindAt(255, nullptr), &button);
  evtSetInputState(nullptr);

  // The widget lists are still set here, so the null results come from the missing window alone.
  gWindow = nullptr;
  EXPECT_EQ(widgetFindInPort(255, 10, 10, 0), nullptr);
  EXPECT_EQ(widgetFindAt(255, nullptr), nullptr);
}

}  // namespace
