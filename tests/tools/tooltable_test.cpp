// 'ITOO' registers the built-in tools from their one table. The fixture is
// the whole list of built-in tools in registration order, with each one's
// slot, fixed name, kind, picture and caption: every row the program has
// today must agree with its fixture row and keep the fixture's order, so a
// tool that joins later finds its place and its values here.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/pictures.h"
#include "tools/tools.h"
#include "ui/draw/bmap.h"
#include "uibase/uibase.h"

namespace {

// The General settings tool's row: entry 0 of gPrefsToolNames, not a slot
// of gToolNames.
constexpr int kPrefs0 = TOOL_SLOT_PREFS - 0;

// The name a row registers under: its slot's, or its preference tool's.
const char* rowName(int slot) { return slot >= 0 ? gToolNames[slot] : gPrefsToolNames[TOOL_SLOT_PREFS - slot]; }

constexpr ToolPicture kNone = TOOL_NO_ICON;
constexpr ToolPicture icon(int index) { return ToolPicture(TOOL_PICTURE_ICON, index); }
constexpr ToolPicture cursor(int entry) { return toolCursor(entry); }
constexpr int32_t menus(int number) { return msgId(number, MSG_CAT_ORLMENUS); }
constexpr int32_t newmsg(int number) { return msgId(number, MSG_CAT_NEWMSG); }

struct FixtureRow {
  int slot;          // in gToolNames, or kPrefs0
  const char* name;  // fixed by palettes, widgets, bindings or scripts; null when free
  uint32_t kind;
  ToolPicture picture;
  int32_t caption;
};

// clang-format off
const FixtureRow kFixture[] = {
    {0, nullptr, 0x4081, kNone, 0},  // root tool
    {102, nullptr, 0x200, kNone, menus(90)},  // utilities dashboard
    {10, "main2dtool", 0x200, icon(8), menus(27)},  // 2D drawing mode
    {25, "nurbscurve", 0x200, icon(49), menus(41)},  // NURBS curve
    {26, "nurbsinter", 0x200, icon(50), menus(41)},  // NURBS curve
    {27, "mirror2d", 0x200, icon(51), menus(43)},  // mirror 2D curve
    {20, "circle", 0x200, icon(44), menus(36)},  // circle
    {23, "arc", 0x200, icon(47), menus(39)},  // arc
    {24, "rect", 0x200, icon(48), menus(40)},  // rectangle
    {21, "polyline", 0x200, icon(45), menus(37)},  // polyline
    {22, "bcurve", 0x200, icon(46), menus(38)},  // Bezier curve
    {1, "move", 0x200, icon(2), menus(54)},  // move
    {61, "rotate", 0x200, icon(1), menus(55)},  // rotate
    {75, "axescale", 0x200, icon(26), menus(51)},  // scale
    {74, "scale", 0x200, icon(25), menus(50)},  // scale
    {60, "snap", 0x200, icon(0), menus(56)},  // snap
    {65, "mirror", 0x200, icon(6), menus(60)},  // mirror 3D
    {73, "delfacet", 0x200, icon(22), menus(47)},  // delete faces
    {64, "duplicate", 0x200, icon(5), menus(59)},  // duplicate
    {71, "mold", 0x200, icon(20), menus(45)},  // mold
    {29, "strech", 0x200, icon(19), menus(44)},  // stretch
    {39, "extrude", 0x200, icon(12), menus(29)},  // extrusion
    {38, "grille", 0x200, icon(11), menus(101)},  // rectangular surface
    {13, "sphere", 0x200, icon(9), menus(28)},  // sphere
    {37, "cube", 0x200, icon(10), menus(100)},  // cube
    {3, nullptr, 0x200, kNone, menus(8)},  // catalogue browser
    {17, "facet", 0x200, icon(17), menus(34)},  // surface/curve extraction
    {70, "extractcurve", 0x200, icon(16), menus(33)},  // surface/curve extraction
    {67, "sweep", 0x200, icon(13), menus(30)},  // sweep
    {45, "punch", 0x200, icon(24), menus(49)},  // boolean operations
    {55, nullptr, 0x200, icon(54), 0},  // boolean operations
    {33, "smooth", 0x200, icon(27), menus(52)},  // smoothing dispatcher
    {34, nullptr, 0x80, icon(27), 0},  // mesh smoothing
    {35, nullptr, 0x80, icon(27), 0},  // curve smoothing
    {36, nullptr, 0x80, icon(27), 0},  // NURBS smoothing
    {40, "filet", 0x200, icon(28), menus(53)},  // fillet dispatcher
    {42, nullptr, 0x80, icon(28), 0},  // curve fillet
    {41, nullptr, 0x80, icon(28), 0},  // shape fillet
    {50, "thickness", 0x200, icon(18), menus(35)},  // thickness
    {52, "cut", 0x200, icon(23), menus(48)},  // cut by plane
    {62, "layon", 0x200, icon(3), menus(57)},  // lay on
    {63, "weld", 0x200, icon(4), menus(58)},  // weld
    {72, "bend", 0x200, icon(21), menus(46)},  // bend
    {68, "ruledsurf", 0x200, icon(14), menus(31)},  // ruled surface
    {69, "hull", 0x200, icon(15), menus(32)},  // hull surface
    {66, "unfold", 0x200, icon(7), menus(61)},  // unfold
    {104, nullptr, 0x0, kNone, newmsg(317)},  // select current object
    {103, nullptr, 0x0, kNone, newmsg(325)},  // tessellation
    {16, nullptr, 0x200, icon(2), 0},  // box move
    {7, "BREAK", 0x200, kNone, 0},  // alert and value box
    {19, nullptr, 0x200, kNone, 0},  // file dialog for scripts
    {4, "placepoint", 0x200, cursor(1), 0},  // point input
    {5, nullptr, 0x200, cursor(0), 0},  // point selection
    {44, "paint", 0x200, icon(36), 0},  // colour chooser
    {30, "ruler", 0x200, kNone, 0},  // vector input
    {51, nullptr, 0x0, icon(57), newmsg(327)},  // close an object
    {83, nullptr, 0x200, kNone, 0},  // rename
    {82, nullptr, 0x200, kNone, 0},  // plane placement
    {56, nullptr, 0x200, kNone, 0},  // message balloon
    {59, nullptr, 0x0, icon(59), newmsg(328)},  // orient normals
    {9, nullptr, 0x200, kNone, 0},  // command entry
    {28, nullptr, 0x220, icon(58), 0},  // binding and macro editor
    {79, nullptr, 0x200, kNone, 0},  // macro save
    {80, "choose", 0x200, kNone, 0},  // shape choice
    {81, nullptr, 0x200, kNone, 0},  // parameter dialog
    {8, nullptr, 0x80, kNone, 0},  // scripted tool
    {91, "traj", 0x200, icon(80), menus(136)},  // path animation
    {100, "playsc", 0x200, icon(84), menus(139)},  // animation playback
    {93, nullptr, 0x200, icon(82), menus(137)},  // cinematic path edit
    {94, "keys", 0x200, icon(83), menus(138)},  // key framer
    {96, "bulb", 0x200, icon(76), menus(83)},  // render menu command
    {97, "spot", 0x200, icon(77), menus(84)},  // render menu command
    {95, "camera", 0x200, icon(74), menus(114)},  // render menu command
    {99, "rendernow", 0x200, icon(78), menus(108)},  // render menu command
    {98, "shaderslib", 0x200, icon(36), menus(112)},  // render menu command
    {86, nullptr, 0x80, kNone, menus(81)},  // light properties
    {85, nullptr, 0x80, icon(74), menus(114)},  // camera properties
    {57, nullptr, 0x200, kNone, menus(111)},  // render set-up
    {84, nullptr, 0x200, kNone, menus(112)},  // shader editor
    {101, nullptr, 0x200, kNone, menus(142)},  // texture position
    {11, "fitview", 0x200, icon(41), menus(67)},  // zoom extents
    {12, "zoom", 0x200, icon(40), menus(66)},  // zoom window
    {15, "laser", 0x200, cursor(5), menus(75)},  // delete object
    {31, "group", 0x200, icon(29), menus(62)},  // group
    {32, "ungroup", 0x200, icon(30), menus(63)},  // ungroup
    {49, "bye", 0x200, icon(32), menus(5)},  // close window
    {43, nullptr, 0x200, icon(78), menus(71)},  // render selection
    {14, "pers", 0x200, icon(34), menus(69)},  // perspective toggle
    {48, "hideline", 0x200, icon(33), menus(70)},  // rear facets / hidden lines
    {47, "show", 0x200, icon(38), menus(64)},  // show and hide
    {46, "hide", 0x200, icon(37), menus(65)},  // show and hide
    {53, "workplane", 0x200, icon(35), menus(72)},  // working plane
    {78, "shapeinfo", 0x200, icon(43), menus(74)},  // shape information
    {76, "view", 0x200, icon(39), menus(68)},  // view point
    {77, "measure", 0x200, icon(42), menus(73)},  // measure
    {54, "print", 0x200, icon(31), menus(12)},  // print page layout
    {105, "mcalibr", 0x200, kNone, 0},  // digitizer calibration
    {106, nullptr, 0x200, kNone, 0},  // digitizer camera
    {107, "msettings", 0x2, kNone, newmsg(173)},  // digitizer settings
    {kPrefs0, nullptr, 0x0, icon(56), newmsg(118)},  // general settings
    {90, nullptr, 0x200, kNone, 0},  // about box
};
// clang-format on

constexpr size_t kFixtureRows = sizeof kFixture / sizeof kFixture[0];
static_assert(kFixtureRows == 101, "every built-in tool has its row");

// The fixture row of a gToolNames slot, as an index; -1 for none.
int fixtureIndex(int slot) {
  for (size_t i = 0; i < kFixtureRows; ++i)
    if (kFixture[i].slot == slot) return int(i);
  return -1;
}

std::string describe(ToolPicture p) {
  if (p.table == TOOL_PICTURE_NONE) return "none";
  return std::string(p.table == TOOL_PICTURE_ICON ? "icon " : "cursor ") + std::to_string(p.index);
}

bool countTool(ToolDescriptor*, void* data) {
  ++*static_cast<int*>(data);
  return false;
}

int registeredTools() {
  int n = 0;
  extFindTool(countTool, &n);
  return n;
}

class ToolTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gOrlun;
    appl_ = std::make_unique<ApplRecord>();
    gOrlun = appl_.get();
    // The tables as 'IBMP' and 'ICUR' leave them: 87 icons, 20 cursors.
    fakePictures().iconPicture = [this](int i) { return i >= 0 && i < 87 ? &icons_[i] : nullptr; };
    fakePictures().cursorPicture = [this](int i) { return i >= 0 && i < 20 ? &cursors_[i] : nullptr; };
  }
  void TearDown() override {
    extFreeTables();
    gOrlun = saved_;
    mainToolId = alertToolId = -1;
  }

  Bmap* picture(ToolPicture p) {
    if (p.table == TOOL_PICTURE_ICON) return &icons_[p.index];
    if (p.table == TOOL_PICTURE_CURSOR) return &cursors_[p.index];
    return nullptr;
  }

  ApplRecord* saved_ = nullptr;
  std::unique_ptr<ApplRecord> appl_;
  Bmap icons_[87] = {};
  Bmap cursors_[20] = {};
};

// The slots' names: the fixed ones as palettes, widgets, bindings and
// scripts spell them, the free ones distinct single words.
TEST(ToolNames, EverySlotOfTheFixtureHasItsNameAndNoTwoAreAlike) {
  std::set<std::string> seen;
  for (const FixtureRow& f : kFixture) {
    if (f.slot == kPrefs0) continue;
    SCOPED_TRACE("slot " + std::to_string(f.slot));
    ASSERT_TRUE(f.slot >= 0 && f.slot < UI_TOOL_SLOTS);
    const char* name = gToolNames[f.slot];
    ASSERT_NE(name, nullptr);
    if (f.name) EXPECT_STREQ(name, f.name);
    EXPECT_EQ(std::strpbrk(name, " \t"), nullptr);
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
}

TEST_F(ToolTable, EveryRowAgreesWithItsFixtureRowInTheFixturesOrder) {
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  int previous = -1, rows = 0;
  int32_t firstId = -1;
  for (const ToolRow* const* row = toolTable; *row; ++row, ++rows) {
    const ToolRow& r = **row;
    const int at = fixtureIndex(r.slot);
    SCOPED_TRACE("slot " + std::to_string(r.slot));
    ASSERT_GE(at, 0) << "a row the fixture lacks";
    const FixtureRow& f = kFixture[at];
    EXPECT_GT(at, previous) << "out of the fixture's order";
    previous = at;
    EXPECT_EQ(r.kind, f.kind);
    EXPECT_EQ(describe(r.icon), describe(f.picture));
    EXPECT_EQ(r.caption, f.caption);

    // Registered under the slot's own name (not a copy), with the picture
    // found in its table; ids follow the rows, the root's first.
    const ToolDescriptor* d = extFindToolByName(rowName(r.slot));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, rowName(r.slot));
    EXPECT_EQ(d->callback, r.callback);
    EXPECT_EQ(d->kind, f.kind);
    EXPECT_EQ(d->icon, picture(f.picture));
    EXPECT_EQ(d->nameMsg, f.caption);
    EXPECT_EQ(d->owned, 0u);
    if (rows == 0) firstId = d->id;
    EXPECT_EQ(d->id, firstId + rows);
  }
  EXPECT_EQ(toolTable[0]->slot, int(UI_SLOT_ROOT)) << "the root tool comes first, so its id is 0";
  EXPECT_EQ(registeredTools(), rows);
  EXPECT_EQ(mainToolId, extFindToolId(gToolNames[UI_SLOT_ROOT]));
  EXPECT_EQ(alertToolId, extFindToolId(gToolNames[UI_SLOT_BREAK]));
}

TEST_F(ToolTable, ASecondRegistrationIsRefusedRowByRowAndTheFirstStays) {
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  std::vector<const ToolDescriptor*> first;
  for (const ToolRow* const* row = toolTable; *row; ++row)
    first.push_back(extFindToolByName(rowName((*row)->slot)));
  const int count = registeredTools();
  ASSERT_EQ(applRegisterTools(), EVT_DONE);
  EXPECT_EQ(registeredTools(), count);
  size_t i = 0;
  for (const ToolRow* const* row = toolTable; *row; ++row, ++i) {
    const ToolDescriptor* d = extFindToolByName(rowName((*row)->slot));
    EXPECT_EQ(d, first[i]) << rowName((*row)->slot);
  }
  EXPECT_EQ(mainToolId, first[0]->id);
}

}  // namespace
