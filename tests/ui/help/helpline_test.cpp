// The help layer: the lists a tool declares, the help line in the title
// strip, and the contextual help window's placement and painting, over the
// fake shell (which records the strip texts and the window's calls) and the
// raster device.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"
#include "ui/help/help.h"

namespace {

// Checks the help layer from three sides: the collected list, the help line and the contextual
// window. A test collects entries, then updates the status or opens the window, and compares the
// calls logged by the fake shell; the painting test reads pixels instead. HelpTest points the
// global preferences, window and top context at its own records and puts the old ones back
// afterwards. Because log and list outlive a single step, tests clear the log just before the step
// they measure, and setMode starts again with a closed window and no entries.
constexpr int32_t help(int n) { return msgId(n, MSG_CAT_HELP); }
// Texts of the sphere's entries.
const int32_t kPlaceCentre = help(13), kReplaceBottom = help(12), kMorePoints = help(10),
              kFewerPoints = help(11), kEnterSphere = help(315);

using Items = std::vector<std::pair<int, int32_t>>;

// Replaces the whole list. The pairs may come in any order, since the list is sorted by slot when
// it is read back.
void collect(const Items& items) {
  helpBeginItems();
  for (const auto& [slot, message] : items) helpAddItem(slot, message);
  helpEndItems();
}

// Keeps the order of the list itself, so that a test can check the sorting.
std::vector<int> slotsOf(void) {
  int n = 0;
  const HelpItem* items = helpItems(&n);
  std::vector<int> slots;
  for (int i = 0; i < n; i++) slots.push_back(items[i].slot);
  return slots;
}

class HelpTest : public ::testing::Test {
 protected:
  // The tests compare English texts, so the language is chosen before the messages are loaded.
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  void SetUp() override {
    fakeShellInstall();
    savedPrefs = gPrefsPtr;
    savedWindow = gWindow;
    savedTop = gTopContext;
    gPrefsPtr = &prefs;
    gWindow = &window;
    // With no tool on top the window's title is the plain "Contextual help".
    gTopContext = nullptr;
    // Leaves room for both places of the window, which is 200 wide: at x 50 on the left, and at x
    // 370 on the right, where it ends at 570.
    window.viewWidth = 640;
    // Comes last because it writes through the state set above: the preferences are already
    // installed when the window is reset.
    setMode(2);
  }

  void TearDown() override {
    // The window and the list go while the globals still point at the fixture's records; only then
    // are the old values restored.
    helpCloseWindow();
    helpFreeItems();
    gPrefsPtr = savedPrefs;
    gWindow = savedWindow;
    gTopContext = savedTop;
  }

  // The help mode, and the window's reset that follows it as the menus do.
  void setMode(int mode) {
    // The mode is stored first so that the reset sees the new one. Freeing the list means the next
    // collection is compared with nothing left over from an earlier case.
    prefs.helpMode = mode;
    helpCloseWindow();
    helpResetWindow();
    helpFreeItems();
  }

  // The window opened over the list collected so far, with the log emptied.
  void open() {
    // Counts as new user activity. The opening below is forced and would go ahead without it.
    ++ctxtLastActivity;
    helpOpenWindow(true);
    ASSERT_TRUE(helpWindowShown());
    fakeShell().log.clear();
  }

  // Takes one title written as one repaint, so it counts from the last time the log was emptied.
  int repaints() const { return int(fakeShellLog("help|title").size()); }

  PrefsRecord prefs{};
  WindowRec window{};
  PrefsRecord* savedPrefs = nullptr;
  WindowRec* savedWindow = nullptr;
  ToolContext* savedTop = nullptr;
};

// ---- Lists ------------------------------------------------------------------------------

TEST_F(HelpTest, EntriesAreSortedBySlotAndFoundBySlot) {
  collect({{3, kPlaceCentre}, {9, kReplaceBottom}, {8, kMorePoints}});
  EXPECT_EQ(slotsOf(), (std::vector<int>{3, 8, 9}));
  // The result is an index into the sorted list 3, 8, 9, not a slot, and -1 stands for a slot that
  // is not there.
  EXPECT_EQ(helpFindSlot(8), 1);
  EXPECT_EQ(helpFindSlot(4), -1);
  helpFreeItems();
  EXPECT_EQ(helpFindSlot(3), -1);
  EXPECT_FALSE(helpHasItems());
}

TEST_F(HelpTest, TheWindowIsRepaintedOnlyWhenWhatItShowsChanged) {
  struct Case {
    const char* what;
    int mode;
    Items before, after;
    bool repaints;
  };
  const Items three = {{3, kPlaceCentre}, {5, kMorePoints}, {6, kFewerPoints}};
  // Lists are compared after sorting, so 6, 3, 5 equals 3, 5, 6. Only the slots that the mode
  // shows count: modes 2 and 3 leave out slot 9, so adding or removing it repaints nothing.
  const Case cases[] = {
      {"three entries down to two", 2, three, {{3, kPlaceCentre}, {5, kMorePoints}}, true},
      {"the same entries in the same order", 2, three, three, false},
      {"the same entries declared in another order", 2, three,
       {{6, kFewerPoints}, {3, kPlaceCentre}, {5, kMorePoints}}, false},
      {"a slot with another message", 2, three,
       {{3, kEnterSphere}, {5, kMorePoints}, {6, kFewerPoints}}, true},
      {"a new slot", 2, three,
       {{1, kEnterSphere}, {3, kPlaceCentre}, {5, kMorePoints}, {6, kFewerPoints}}, true},
      {"everything gone", 2, three, {}, true},
      {"nothing before, nothing now", 2, {}, {}, false},
      {"mode 2: an UNDO entry more is not shown", 2, three,
       {{3, kPlaceCentre}, {5, kMorePoints}, {6, kFewerPoints}, {9, kReplaceBottom}}, false},
      {"mode 2: an UNDO entry less is not shown", 2,
       {{3, kPlaceCentre}, {9, kReplaceBottom}}, {{3, kPlaceCentre}}, false},
      {"mode 3 shows what mode 2 shows", 3, {{3, kPlaceCentre}},
       {{3, kPlaceCentre}, {9, kReplaceBottom}}, false},
  };
  for (const Case& c : cases) {
    setMode(c.mode);
    collect(c.before);
    // Opened between the two lists, and with the log emptied, so that the only repaint counted is
    // the one the second list causes.
    open();
    collect(c.after);
    EXPECT_EQ(repaints(), c.repaints ? 1 : 0) << c.what;
  }
}

TEST_F(HelpTest, InModeTwoAnUndoEntryIsCollectedButNotShown) {
  collect({{3, kPlaceCentre}, {9, kReplaceBottom}});
  open();
  EXPECT_EQ(slotsOf(), (std::vector<int>{3, 9}));
  // Slot 9 lies above this limit, which is why it stays in the list but takes no room: the window
  // below is 48 high, for one entry, where two shown entries make it 92.
  EXPECT_EQ(helpMaxSlot(), 6);
  helpCloseWindow();
  fakeShell().log.clear();
  helpOpenWindow(true);  // placed afresh: one entry shown
  EXPECT_EQ(fakeShellLog("help|place"), (std::vector<std::string>{"help|place|50|50|200|48"}));
}

TEST_F(HelpTest, SlotLabelsComeFromTheCatalogue) {
  // Slots 0, 16 and -3 lie outside the known ones and give an empty string, not a null pointer.
  const std::pair<int, const char*> cases[] = {
      {1, "PUT ASIDE"}, {2, "ENTER"}, {3, "ACTION"}, {4, "OPTIONS"},
      {7, "CALIBRATE"}, {8, "TOGGLE"}, {11, "Control ACTION"}, {13, "Alt-control ACTION"},
      {15, "CTRL MINUS"}, {0, ""}, {16, ""}, {-3, ""},
  };
  for (const auto& [slot, label] : cases) EXPECT_STREQ(helpGetSlotLabel(slot), label) << slot;
}

// ---- The help line ----------------------------------------------------------------------

TEST_F(HelpTest, TheStatusShowsActionElseTheFirstOfEnterPutAsideUndo) {
  struct Case {
    Items items;
    std::string strip;  // "" for nothing shown
  };
  // ACTION wins wherever it stands in the list. Failing that, slot 2 comes before 1, and 1 before
  // 9, and the strip is labelled ENTER whichever of the three gave the message. Slots 5 and 6 put
  // nothing on the line.
  const Case cases[] = {
      {{{9, kReplaceBottom}, {3, kPlaceCentre}}, "strip|Place sphere center|ACTION"},
      {{{1, kEnterSphere}, {9, kReplaceBottom}}, "strip|Enter sphere and quit tool|ENTER"},
      {{{9, kReplaceBottom}}, "strip|Replace the bottom of the sphere|ENTER"},
      {{{1, kReplaceBottom}, {2, kEnterSphere}}, "strip|Enter sphere and quit tool|ENTER"},
      {{{5, kMorePoints}, {6, kFewerPoints}}, ""},
      {{}, ""},
  };
  setMode(1);
  for (const Case& c : cases) {
    collect(c.items);
    fakeShell().log.clear();
    // Makes each case independent of the one before, since a message that is already shown would
    // not be written again.
    helpForceRefresh();
    helpUpdateStatus();
    const std::vector<std::string> shown = fakeShellLog("strip|");
    EXPECT_EQ(shown, c.strip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.strip})
        << c.strip;
  }
}

TEST_F(HelpTest, AnUnchangedStatusIsShownAgainOnlyWhenForced) {
  setMode(1);
  collect({{3, kPlaceCentre}});
  helpForceRefresh();
  helpUpdateStatus();
  // The new entry does not change the line, because ACTION still supplies its message, so the
  // update that follows writes nothing.
  collect({{3, kPlaceCentre}, {9, kReplaceBottom}});
  helpUpdateStatus();
  EXPECT_EQ(fakeShellLog("strip|").size(), 1u) << "an unchanged message was shown again";
  helpForceRefresh();
  helpUpdateStatus();
  helpUpdateStatus();  // the force is used up
  EXPECT_EQ(fakeShellLog("strip|").size(), 2u);
  // Here the message of ACTION itself differs, so the line is written without being forced.
  collect({{3, kMorePoints}});
  helpUpdateStatus();
  EXPECT_EQ(fakeShellLog("strip|").back(), "strip|Increase num of points|ACTION");
}

// ---- The window: opening, title and placement -----------------------------------------------

TEST_F(HelpTest, TwoEntriesArePlacedAtTheLeftAndMovedAwayFromThePointer) {
  collect({{3, kPlaceCentre}, {5, kMorePoints}});
  open();
  helpCloseWindow();
  fakeShell().log.clear();
  // An opening that is not forced needs activity newer than the last opening, which open() has
  // just used up.
  ++ctxtLastActivity;
  helpOpenWindow(false);
  EXPECT_EQ(fakeShellLog("help|"),
            (std::vector<std::string>{"help|create", "help|title|Contextual help", "help|invalidate",
                                      "help|place|50|50|200|92"}));
  EXPECT_EQ(helpWindowState(), HELP_WINDOW_LEFT);
  fakeShell().log.clear();
  helpPlaceWindow();  // neither side nor size changed
  EXPECT_TRUE(fakeShellLog("help|place").empty());

  // The pointer on the window's place at the left, then off it.
  bool on = true;
  std::vector<std::string> asked;
  // Stands for the shell's answer to whether the pointer lies on a rectangle, and records which
  // rectangle was asked about.
  fakeShell().pointerOnHelp = [&](int x, int y, int width, int height) {
    asked.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                    std::to_string(height));
    return on;
  };
  // The left place is asked about first; as the pointer is on it, the window goes to x 370
  // instead.
  helpPlaceWindow();
  EXPECT_EQ(asked, (std::vector<std::string>{"50 50 200 92"}));
  EXPECT_EQ(fakeShellLog("help|place"), (std::vector<std::string>{"help|place|370|50|200|92"}));
  EXPECT_EQ(helpWindowState(), HELP_WINDOW_RIGHT);
  on = false;
  fakeShell().log.clear();
  // The side is chosen afresh at each call, so the window returns to the left once the pointer is
  // away.
  helpPlaceWindow();
  EXPECT_EQ(fakeShellLog("help|place"), (std::vector<std::string>{"help|place|50|50|200|92"}));
}

TEST_F(HelpTest, OpeningWaitsForTheHelpModeAWindowAndNewActivity) {
  collect({{3, kPlaceCentre}});
  setMode(1);
  helpOpenWindow(true);
  EXPECT_FALSE(helpWindowShown()) << "help mode 1 has no window";
  setMode(2);
  gWindow = nullptr;
  helpOpenWindow(true);
  EXPECT_FALSE(helpWindowShown()) << "no document window";
  gWindow = &window;
  open();
  helpCloseWindow();
  // open() raised the activity count and its opening used that up, so this one is refused until
  // the count is raised again or the opening is forced.
  helpOpenWindow(false);
  EXPECT_FALSE(helpWindowShown()) << "the user has not been active since the last opening";
  helpOpenWindow(true);
  EXPECT_TRUE(helpWindowShown()) << "F1 opens it all the same";
  helpCloseWindow();
  ++ctxtLastActivity;
  helpOpenWindow(false);
  EXPECT_TRUE(helpWindowShown());
  EXPECT_FALSE(fakeShellLog("help|place").empty()) << "a reopened window is shown again";
  fakeShell().log.clear();
  helpCloseWindow();
  // The second close must do nothing: the log below holds a single destroy.
  helpCloseWindow();
  EXPECT_EQ(fakeShellLog("help|"), (std::vector<std::string>{"help|destroy"}));
}

TEST_F(HelpTest, ARefusedWindowStaysClosedAndLoadsNothing) {
  TempDataFolder data;
  ASSERT_TRUE(data.openDataFolder("helprefused"));
  std::filesystem::create_directories(data.dir / "help");
  const unsigned char bmp[] = {'B', 'M'};  // unreadable, but it would be opened
  data.write("help/lmouse.bmp", bmp, sizeof bmp);
  collect({{3, kPlaceCentre}});
  // A null window is how the shell refuses. The opening must then give up before it loads pictures
  // or writes a title.
  fakeShell().createHelpWindow = [] { return static_cast<void*>(nullptr); };
  // Counted after the list and the files are set up, so that any difference comes from the opening
  // alone.
  const size_t blocks = garbyLiveBlocks();
  helpOpenWindow(true);
  EXPECT_FALSE(helpWindowShown());
  EXPECT_EQ(garbyLiveBlocks(), blocks);
  EXPECT_TRUE(fakeShellLog("help|title").empty());
}

TEST_F(HelpTest, AToolWithoutANameLeavesTheTitleAlone) {
  ToolContext top{};
  top.toolId = 12345;  // no tool of the registry
  gTopContext = &top;
  open();
  // open() has emptied the log, so the title compared below is the one this repaint writes.
  helpRepaintWindow();
  EXPECT_EQ(fakeShellLog("help|title"), (std::vector<std::string>{"help|title|Contextual help"}));
}

// ---- The window's painting ----------------------------------------------------------------

// A BMP file of width x height pixels of one colour, 24 bits a pixel.
std::vector<unsigned char> solidBmp(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  // Rows of a BMP are padded to a multiple of four bytes: 6 pixels take 18 bytes, and (18 + 3) &
  // ~3 gives 20.
  const int stride = (width * 3 + 3) & ~3;
  // The pixels follow a file header of 14 bytes and an information header of 40. A 6 x 5 picture
  // thus takes 54 + 20 * 5 = 154 bytes.
  const uint32_t size = 54 + uint32_t(stride * height);
  std::vector<unsigned char> f(size, 0);
  // Writes the low byte first, as the format requires. Fields that are not written stay zero,
  // which for the compression field means plain pixels.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) f[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(width), 4);
  put(22, uint32_t(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const size_t at = 54 + size_t(y * stride + x * 3);
      // The format stores blue, green, red. Rows run from the bottom up, which makes no difference
      // to a picture of one colour.
      f[at] = b;
      f[at + 1] = g;
      f[at + 2] = r;
    }
  }
  return f;
}

class HelpPaintTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    view = drawViewOpen(RasterCaps(), 320, 240);
    // Replaces the plain record the base fixture installed, since painting takes its colours from
    // a real view.
    gWindow = view.rec;
    ASSERT_TRUE(data.openDataFolder("helppaint"));
    std::filesystem::create_directories(data.dir / "help");
    // Higher than two entries need, so that the rows from 90 down can be checked for stray
    // drawing.
    helpWindow = rasterCreateWindow(HELP_WINDOW_WIDTH, 140);
    dc = rasterWindowDC(helpWindow);
    // inked() counts whatever is not white, so the window must start white throughout.
    rasterFill(dc, kWhite);
    fakeShell().createHelpWindow = [this] { return helpWindow; };
  }
  void TearDown() override {
    // Closed before the view that gWindow points into. The base closes it again later, which then
    // has no effect.
    helpCloseWindow();
    drawViewClose(view);
    data.closeDataFolder();
    HelpTest::TearDown();
  }

  // Pixels of the rectangle (right and bottom exclusive) that are not white.
  int inked(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; y++)
      for (int x = left; x < right; x++) n += rasterGetPixel(dc, x, y) != kWhite;
    return n;
  }

  static constexpr uint32_t kWhite = 0xFFFFFF;
  DrawView view{};
  TempDataFolder data;
  DevWindow helpWindow = nullptr;
  DevDC dc = nullptr;
};

TEST_F(HelpPaintTest, EachEntryHasItsFramedKeyItsTextAndASeparator) {
  // ACTION's mouse picture is there (6 x 5); PLUS's key picture is missing.
  data.write("help/lmouse.bmp", solidBmp(6, 5, 200, 10, 10));
  // Declared in reverse on purpose: painting follows the sorted list, so ACTION takes the top rows
  // and PLUS those from 45 down.
  collect({{5, kMorePoints}, {3, kPlaceCentre}});
  open();
  helpPaintWindow();
  const DevColorRef light = drawViewRef(9), dark = drawViewRef(3), key = devRGB(200, 10, 10);
  struct Pixel {
    int x, y;
    DevColorRef color;
    const char* what;
  };
  // Two rings of one pixel surround the 6 x 5 picture, so it covers x 2 to 7 and y 2 to 6, and the
  // frame x 0 to 9 and y 0 to 8. Top and left are light, right and bottom dark, and the dark sides
  // take the top right and bottom left corners. The separators lie 45 rows apart, at 44 and 89.
  const Pixel pixels[] = {
      {0, 0, light, "outer ring, top left"},     {5, 0, light, "outer ring, top"},
      {0, 5, light, "outer ring, left"},         {9, 0, dark, "outer ring, top right"},
      {9, 5, dark, "outer ring, right"},         {5, 8, dark, "outer ring, bottom"},
      {0, 8, dark, "outer ring, bottom left"},   {1, 1, light, "inner ring, top left"},
      {8, 4, dark, "inner ring, right"},         {4, 7, dark, "inner ring, bottom"},
      {2, 2, key, "picture, top left"},          {7, 6, key, "picture, bottom right"},
      {10, 4, devRGB(255, 255, 255), "beside the frame"},
      {0, 44, 0, "first separator, left"},       {199, 44, 0, "first separator, right"},
      {0, 89, 0, "second separator"},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(rasterGetRGB(dc, p.x, p.y), p.color) << p.what << " at " << p.x << ", " << p.y;
  // The text beside the picture (from x 6 + 12), wrapped in its column.
  EXPECT_GT(inked(18, 2, 200, 44), 0);
  // The columns between the frame, which ends at x 9, and the text, which starts at 18, must stay
  // blank.
  EXPECT_EQ(inked(10, 0, 18, 44), 0);
  // The missing picture leaves its place empty: no frame, the text at 12.
  EXPECT_EQ(inked(0, 45, 12, 89), 0);
  EXPECT_GT(inked(12, 47, 200, 89), 0);
  EXPECT_EQ(inked(0, 90, 200, 140), 0) << "only the two entries are drawn";
}

}  // namespace
