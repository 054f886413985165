// Laying widgets out and drawing them by kind, asking for redraws, the
// update after an event, the highlight and a palette's fit.
#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_dib.h"
#include "support/drawview.h"
#include "support/fakes/dragdrop.h"
#include "support/fakes/dragfilter.h"
#include "tests/ui/widgets/widget_fixture.h"

namespace {

constexpr intptr_t kUtilities = 0x6000;  // the Utilities palette's window (kind 32)
const DevColorRef kRed = devRGB(255, 0, 0);

// The answer is read through data at each call, so a test can flip its bool later and the same
// widget changes state. The pointer must not be null, which is why global() passes this function
// only along with a bool.
bool activeIf(Widget*, void* data) { return *static_cast<bool*>(data); }

// A drawing of a widget's picture, as the shell was asked for it.
struct Drawn {
  Widget* widget;
  int mode;
  // False for a picture that was drawn dimmed.
  bool shown;
};

// Nothing is painted here: the fake shell's picture call is replaced by one that appends to
// drawn_, so a test compares which widgets were drawn, in what order and how, while the places
// come from the layout of an 800 by 600 view.
class WidgetDrawTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    gWindow->viewWidth = 800;
    gWindow->viewHeight = 600;
    // The kinds are masked before the comparison, so bits outside the palettes do not matter, and
    // 38 is answered only when the help palette is the sole palette bit. Other kinds get cells of
    // 22.
    fakeShell().paletteCellSize = [](uint32_t kinds) {
      return (kinds & WIDGET_KINDS_PALETTES) == WIDGET_KIND_HELP_PAL ? 38 : 22;
    };
    // Bit 0 is tested first, so a kind that carries both it and the Utilities bit gets -1, not the
    // palette's window.
    fakeShell().palettePortOfKinds = [](uint32_t kinds) -> intptr_t {
      return (kinds & 1) ? -1 : (kinds & WIDGET_KIND_UTILS_PAL) ? kUtilities : 0;
    };
    fakeShell().widgetPicture = [this](Widget* w, int mode, bool shown) {
      drawn_.push_back({w, mode, shown});
    };
    pushContext(3);
  }

  // A global widget of that kind with a picture of that size and a test
  // answering *active (always active without one).
  Widget* global(uint32_t kind, int width, int height, bool* active = nullptr) {
    return widgetNewGlobal(bmapOption(picture(width, height)).c_str(), active ? activeIf : nullptr,
                           active, kind, 0);
  }

  // In the order of the calls. Tests clear it before the step they check, since it keeps growing
  // otherwise.
  std::vector<Drawn> drawn_;
};

std::string boxText(const BOITE_2D& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) +
         "," + std::to_string(b.bottom);
}

// ---- Layouts ----------------------------------------------------------------------------------

TEST_F(WidgetDrawTest, EachKindIsLaidOutInItsOwnWay) {
  // The key case below needs this table. Its first entry is 85,380 and the expected box starts at
  // x 85 and ends at y 576; the next, 40,360, ends at 556. In this view each bottom edge is thus
  // the table's y plus 196.
  ASSERT_TRUE(widgetReadHelpPos());
  struct Item {
    int width, height;
    bool active;
    const char* place;  // null: not checked (a widget that is not drawn)
  };
  // The corner row runs leftwards from 2 pixels inside the 800 by 600 view. The first right edge
  // is 798, so a width of 60 starts at 738; the next ends 5 pixels before that, at 733, and starts
  // at 673; the third ends at 668. A hidden button is skipped, so its neighbour moves up to 733.
  struct Case {
    const char* what;
    uint32_t kind;
    // Palette items sit in cells of 22 with 4 pixels between them: cells start at x 4, 30 and 56,
    // and the fourth item goes to a second row at y 30. A 20 by 20 picture is centred in its cell,
    // hence 57,5 and not 56,4.
    std::vector<Item> items;
  } cases[] = {
      {"corner row, 5 pixels apart from the bottom right",
       WIDGET_KIND_CORNER,
       {{60, 60, true, "738,538,798,598"},
        {60, 60, true, "673,538,733,598"},
        {40, 60, true, "628,538,668,598"}}},
      {"a hidden corner button takes no place",
       WIDGET_KIND_CORNER,
       {{60, 60, true, "738,538,798,598"},
        {50, 60, false, nullptr},
        {40, 60, true, "693,538,733,598"}}},
      {"key pictures at the help line's positions, a fifth at the top left",
       WIDGET_KIND_KEYS,
       {{20, 10, true, "85,566,105,576"},
        {20, 10, true, "40,546,60,556"},
        {20, 10, true, "12,508,32,518"},
        {20, 10, true, "0,466,20,476"},
        {30, 12, true, "0,0,30,12"}}},
      {"an inactive palette button keeps its cell",
       WIDGET_KIND_UTILS_PAL,
       {{22, 22, true, "4,4,26,26"},
        {22, 22, false, "30,4,52,26"},
        {20, 20, true, "57,5,77,25"},
        {22, 22, true, "4,30,26,52"}}},
  };
  for (const Case& c : cases) {
    std::vector<Widget*> made(c.items.size());
    // A plain array, because activeIf needs the address of a real bool and std::vector<bool> has
    // none to give. It must live until the widgets are disposed at the end of the round.
    std::unique_ptr<bool[]> flags(new bool[c.items.size()]);
    for (size_t i = 0; i < c.items.size(); ++i) {
      flags[i] = c.items[i].active;
      made[i] = global(c.kind, c.items[i].width, c.items[i].height, &flags[i]);
    }
    // widgetDrawContext leaves out kinds that are still pending, so with a bit left here the case
    // could draw nothing.
    gWindow->pendingWidgetKinds = 0;
    drawn_.clear();
    widgetDrawContext(gTopContext, int(c.kind));
    for (size_t i = 0; i < made.size(); ++i) {
      if (c.items[i].place) EXPECT_EQ(boxText(made[i]->place), c.items[i].place) << c.what << " #" << i;
      // The hidden flag follows the widget's test even for palette buttons, which are drawn all
      // the same; for them it tells dimmed from whole.
      EXPECT_EQ((made[i]->flags & WIDGET_FLAG_HIDDEN) != 0, !c.items[i].active) << c.what << " #" << i;
    }
    // Inactive widgets over the view are not drawn; inactive palette
    // buttons are drawn dimmed.
    size_t expected = 0;
    // This gives 3, 2, 5 and 4 drawings for the four cases: the inactive corner button drops out,
    // the inactive palette button does not.
    for (const Item& item : c.items)
      if (item.active || c.kind == WIDGET_KIND_UTILS_PAL) ++expected;
    EXPECT_EQ(drawn_.size(), expected) << c.what;
    for (const Drawn& d : drawn_) {
      EXPECT_EQ(d.mode, 6) << c.what;
      EXPECT_EQ(d.shown, !(d.widget->flags & WIDGET_FLAG_HIDDEN)) << c.what;
    }
    // Two cases use the corner kind, so widgets left over from one would take places in the next
    // one's row.
    for (Widget* w : made) widgetDisposeGlobal(w);
  }
}

TEST_F(WidgetDrawTest, KindsAreDrawnInTheirOrderGlobalWidgetsFirstPendingKindsLeft) {
  // Not plain numeric order: 64 comes before 16.
  const uint32_t order[] = {1, 2, 4, 8, 64, 16, 32, 128};
  std::vector<Widget*> expected;
  // Made in another order than drawn; one context widget of the first kind.
  Widget* own = widgetNew(bmapOption(picture(16, 16)).c_str(), nullptr, nullptr, 1, 0);
  for (uint32_t kind : {128u, 32u, 16u, 64u, 8u, 4u, 2u, 1u}) global(kind, 16, 16);
  for (uint32_t kind : order) {
    // The expected order within a kind is taken from the global list itself, which ends with a
    // null pointer, so the test does not depend on how the list is sorted.
    for (Widget** w = gOrlun->widgets; *w; ++w)
      if ((*w)->kind == kind) expected.push_back(*w);
    if (kind == 1) expected.push_back(own);
  }
  // Added after the expected list was built, so any drawing of it would make the comparison fail.
  Widget* noPicture = widgetNewGlobal("", nullptr, nullptr, WIDGET_KIND_CORNER, 0);
  gWindow->pendingWidgetKinds = 0;
  // 255 asks for all eight kinds, 1 to 128, at once.
  widgetDrawContext(gTopContext, 255);
  std::vector<Widget*> seen;
  for (const Drawn& d : drawn_) seen.push_back(d.widget);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(noPicture->flags & WIDGET_FLAG_HIDDEN, 0u) << "shown, though it has nothing to draw";

  drawn_.clear();
  // Of the three kinds asked for, 8 and 128 are pending, which leaves only the widget of kind 16.
  gWindow->pendingWidgetKinds = 8 | 128;
  widgetDrawContext(gTopContext, 8 | 16 | 128);
  ASSERT_EQ(drawn_.size(), 1u) << "the pending kinds wait for their repaint";
  EXPECT_EQ(drawn_[0].widget->kind, 16u);
  drawn_.clear();
  gWindow = nullptr;
  widgetDrawContext(gTopContext, 255);
  gWindow = window_.get();
  EXPECT_TRUE(drawn_.empty()) << "nothing without a window";
}

// ---- Redraw ------------------------------------------------------------------------------------

TEST_F(WidgetDrawTest, ARedrawErasesTheShownWidgetsAndMarksTheirKindsPending) {
  bool paletteActive = true;
  Widget* corner = global(WIDGET_KIND_CORNER, 40, 40);
  Widget* button = global(WIDGET_KIND_UTILS_PAL, 22, 22, &paletteActive);
  Widget* icon = global(WIDGET_KIND_STRIP, 16, 16);
  gWindow->pendingWidgetKinds = 0;
  // The widgets must be on screen first, since a redraw erases only what is shown.
  widgetDrawContext(gTopContext, 255);
  widgetHighlight(corner);
  drawn_.clear();
  fakeShell().log.clear();

  widgetRedraw(WIDGET_KIND_CORNER | WIDGET_KIND_UTILS_PAL);
  // The order matters over the view: the highlight has to be gone before the picture is drawn a
  // second time to take it out. The mask 34 is the corner's 2 plus the Utilities palette's 32.
  EXPECT_EQ(fakeShell().log,
            (std::vector<std::string>{"widget|erase", "tooltip|remove", "widget|picture|6",
                                      "palettes|invalidate|34"}))
      << "the highlight goes first; over the view the picture is drawn out; the palettes repaint";
  // The palette button is hidden without a drawing of its own; the invalidated palette repaints it
  // later.
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].widget, corner);
  EXPECT_TRUE(drawn_[0].shown) << "erased as it was drawn";
  EXPECT_EQ(gWindow->highlightedWidget, nullptr);
  EXPECT_EQ(gWindow->pendingWidgetKinds, 34);
  EXPECT_TRUE(corner->flags & WIDGET_FLAG_HIDDEN);
  EXPECT_TRUE(button->flags & WIDGET_FLAG_HIDDEN);
  EXPECT_FALSE(icon->flags & WIDGET_FLAG_HIDDEN) << "another kind";

  fakeShell().log.clear();
  // The corner is already hidden and its kind pending. Drawing its picture once more would put it
  // back on the view instead of erasing it, so only the palettes are invalidated.
  widgetRedraw(WIDGET_KIND_CORNER);
  EXPECT_EQ(fakeShell().log, (std::vector<std::string>{"palettes|invalidate|2"}))
      << "a pending kind is not erased twice";

  // After an event: only the kinds whose widgets changed are redrawn.
  gWindow->pendingWidgetKinds = 0;
  widgetDrawContext(gTopContext, 255);
  fakeShell().log.clear();
  widgetUpdateAll();
  EXPECT_TRUE(fakeShell().log.empty()) << "nothing changed";
  // Only the button's test changes its answer, so the mask is 32 alone and the corner and strip
  // kinds stay as they are.
  paletteActive = false;
  widgetUpdateAll();
  EXPECT_EQ(fakeShell().log, (std::vector<std::string>{"palettes|invalidate|32"}));
  EXPECT_EQ(gWindow->pendingWidgetKinds, 32);

  fakeShell().log.clear();
  gWindow = nullptr;
  widgetRedraw(255);
  widgetUpdateAll();
  gWindow = window_.get();
  EXPECT_TRUE(fakeShell().log.empty()) << "nothing without a window";
}

// A widget drawn dimmed over the view (it refused the drag under way) is
// erased dimmed, though the drag has ended by then.
TEST_F(WidgetDrawTest, AViewWidgetIsErasedAsItWasDrawn) {
  Widget* corner = global(WIDGET_KIND_CORNER, 40, 40);
  gWindow->pendingWidgetKinds = 0;
  fakeDragdrop().dragActive = [] { return true; };
  // Refusing is recorded as a flag on the widget, and this is what makes the first drawing dimmed.
  fakeDragfilter().dragFilterTarget = [](Widget* w) {
    w->flags |= WIDGET_FLAG_REFUSES_DRAG;
    return true;
  };
  widgetDrawContext(gTopContext, WIDGET_KIND_CORNER);
  // The drag ends between drawing and erasing, so the widget's present state no longer tells how
  // it looks on screen.
  fakeDragdrop().dragActive = [] { return false; };
  EXPECT_TRUE(widgetIsActive(corner)) << "no longer refusing";
  // Erasing works by repeating the same drawing. A whole picture over a dimmed one would leave
  // part of it on the view, so the redraw has to repeat the dimmed form.
  widgetRedraw(WIDGET_KIND_CORNER);
  ASSERT_EQ(drawn_.size(), 2u);
  EXPECT_FALSE(drawn_[0].shown) << "dimmed";
  EXPECT_FALSE(drawn_[1].shown) << "erased the same way";
}


// ---- On the raster device --------------------------------------------------------------------

// The view of a window drawn on the raster device.
class WidgetRasterTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    view_ = drawViewOpen(RasterCaps(), 100, 80);
    // Both the current window and the application's list must name the raster's window, or the
    // widget code would work on two different ones.
    gWindow = view_.rec;
    appl_->windows[0] = gWindow;
    // As the shell draws it: at the size of its placed box, dimmed when not
    // shown; every window is the view here.
    fakeShell().widgetPicture = [](Widget* w, int mode, bool shown) {
      const BOITE_2D& p = w->place;
      devStretchBmap(nullptr, p.left, p.top, p.right - p.left, p.bottom - p.top, w->bmap,
                     mode | (shown ? 0 : DEV_BMAP_DIM));
    };
    pushContext(3);
  }
  void TearDown() override {
    // A shown widget is erased when it is disposed, so the view stays open until the base teardown
    // is done, and the pixels go last.
    WidgetTest::TearDown();
    drawViewClose(view_);
    for (void* dib : dibs_) FreeSafe(dib);
  }

  // A 24-bit picture of one colour with a handle, kept until the test ends.
  Bmap* solid(int width, int height, DevColorRef colour) {
    Bmap* p = picture(width, height);
    void* dib = CreateDIB(width, height, 24, nullptr);
    GkDibInfo d;
    if (!dib || !gkDibInfo(dib, &d)) return p;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Rows are stepped by the stride, not by width * 3, because DIB rows are padded to 4
        // bytes: 10 pixels take 30 bytes but the next row starts 32 bytes on. Each pixel is stored
        // blue, green, red.
        uint8_t* px = d.pixels + size_t(y) * size_t(d.stride) + size_t(x) * 3;
        px[0] = uint8_t(devBValue(colour));
        px[1] = uint8_t(devGValue(colour));
        px[2] = uint8_t(devRValue(colour));
      }
    p->depth = 24;
    p->size = int32_t(d.stride * height);
    p->dib = dib;
    dibs_.push_back(dib);
    return p;
  }

  bool viewIsBlank() { return rasterCountOther(view_.dc, 0) == 0; }

  DrawView view_{};
  std::vector<void*> dibs_;
};

TEST_F(WidgetRasterTest, ViewWidgetsDrawnTwiceLeaveTheViewAsItWas) {
  Widget* corner = widgetNewGlobal(bmapOption(solid(10, 6, kRed)).c_str(), nullptr, nullptr,
                                   WIDGET_KIND_CORNER, 0);
  gWindow->pendingWidgetKinds = 0;
  widgetDrawContext(gTopContext, WIDGET_KINDS_VIEW);
  EXPECT_EQ(boxText(corner->place), "88,72,98,78");
  EXPECT_EQ(rasterCountOther(view_.dc, 0), 60) << "the picture, in the bottom right corner";
  // Right and bottom edges lie outside the box, so 97,77 is the last pixel of a box ending at
  // 98,78.
  EXPECT_EQ(rasterGetRGB(view_.dc, 97, 77), kRed);
  widgetDrawContext(gTopContext, WIDGET_KINDS_VIEW);
  EXPECT_TRUE(viewIsBlank()) << "the second drawing erases it";

  widgetDrawContext(gTopContext, WIDGET_KINDS_VIEW);
  widgetRedraw(WIDGET_KIND_CORNER);
  EXPECT_TRUE(viewIsBlank()) << "a redraw erases it";
  // The redraw left the corner kind pending, so this call draws nothing until the bit is cleared
  // below.
  widgetDrawContext(gTopContext, WIDGET_KINDS_VIEW);
  EXPECT_TRUE(viewIsBlank()) << "and it waits for its kind's repaint";
  gWindow->pendingWidgetKinds = 0;
  widgetDrawContext(gTopContext, WIDGET_KINDS_VIEW);
  EXPECT_FALSE(viewIsBlank());
  widgetDisposeGlobal(corner);
  EXPECT_TRUE(viewIsBlank()) << "a shown widget is erased when it goes";
}

// An inactive palette button is drawn dimmed: every other pixel of its
// cell black, the top left one first; active, it is drawn whole.
TEST_F(WidgetRasterTest, AnInactivePaletteButtonIsDimmed) {
  fakeShell().paletteCellSize = [](uint32_t) { return 22; };
  bool active = false;
  Widget* w = widgetNewGlobal(bmapOption(solid(22, 22, kRed)).c_str(), activeIf, &active,
                              WIDGET_KIND_UTILS_PAL, 0);
  gWindow->pendingWidgetKinds = 0;
  widgetDrawContext(gTopContext, WIDGET_KIND_UTILS_PAL);
  ASSERT_EQ(boxText(w->place), "4,4,26,26");
  int red = 0, wrong = 0;
  for (int y = 4; y < 26; ++y)
    for (int x = 4; x < 26; ++x) {
      const DevColorRef c = rasterGetRGB(view_.dc, x, y);
      // Counted from the cell's corner at 4,4: that pixel has sum 0 and is black, 5,4 has sum 1
      // and stays red, and 5,5 has sum 2 and is black again.
      const bool black = ((x - 4) + (y - 4)) % 2 == 0;
      if (c == kRed) ++red;
      if (c != (black ? 0u : kRed)) ++wrong;
    }
  // Half of the cell's 22 * 22 = 484 pixels.
  EXPECT_EQ(red, 242);
  EXPECT_EQ(wrong, 0) << "a checker from the cell's top left pixel";
  EXPECT_EQ(rasterCountOther(view_.dc, 0), 242) << "nothing outside the cell";

  // The view is wiped first, so the count below sees the second drawing alone and not a mix with
  // the dimmed one.
  rasterFill(view_.dc, 0);
  active = true;
  widgetDrawContext(gTopContext, WIDGET_KIND_UTILS_PAL);
  EXPECT_EQ(rasterCountOther(view_.dc, 0), 22 * 22);
  EXPECT_EQ(rasterGetRGB(view_.dc, 4, 4), kRed);
}

}  // namespace
