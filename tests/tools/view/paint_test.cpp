// The colour chooser through the fake shell's colour dialog, and the render
// kit's menu entries through the recorded menu commands.
#include <cstdint>
#include <string>

#include "core/protocol.h"
#include "support/fakes/colors.h"
#include "support/fakes/menucmd.h"
#include "support/fakeshell.h"
#include "uibase/uibase.h"
#include "view_fixture.h"

namespace {

// The colour the last colour dialog started at, as "r g b".
std::string started() {
  // The first six characters are the "color|" prefix. The last entry is taken because a test may
  // open several dialogs.
  auto lines = fakeShellLog("color|");
  return lines.empty() ? "(no dialog)" : lines.back().substr(6);
}

class Paint : public ViewTool {
 protected:
  // The base SetUp runs first, because scene() needs the harness window.
  void SetUp() override {
    ViewTool::SetUp();
    shape = square(-20, -20, 20, 20, 0);
    shape->red = 10;
    shape->green = 20;
    shape->blue = 30;
    scene({shape});
  }
  // The dialog answers OK with this colour (or cancels with ok false).
  void answer(bool ok, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0) {
    // The dialog runs after answer() has returned, so the lambda holds copies of ok and the
    // colour. On a cancel it leaves rgb as it was.
    fakeShell().chooseColor = [=](uint8_t rgb[3], uint32_t*) {
      if (ok) {
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
      }
      return ok;
    };
  }
  // The answer's colour as "r g b", or "" for an answer without one.
  std::string answered() {
    const std::string r = resultOf("paint");
    int32_t c[3];
    const char* names[3] = {"red", "grn", "blu"};
    // The first channel that does not match ends the loop. An empty result gives "", any other
    // text is reported as unreadable, so a half-written answer cannot pass for a cancel.
    for (int i = 0; i < 3; ++i)
      if (!protoMatch(r.c_str(), names[i], PROTO_INT, &c[i])) return r.empty() ? "" : "unreadable: " + r;
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
  }
  std::string colourOf(const GEN3D* s) {
    return std::to_string(s->red) + " " + std::to_string(s->green) + " " + std::to_string(s->blue);
  }
  GEN3D* shape = nullptr;
};

// 300 is clamped to 255 and -5 to 0, while 128 stays. With all three options the chosen colour
// goes into the answer alone; with fewer, the dialog starts at the current shape's 10 20 30 and OK
// recolours that shape as well.
TEST_F(Paint, OptionsStartTheDialogClampedAndOnlyAllThreeCount) {
  h->window()->currentShape = shape;
  struct Case {
    const char* command;
    const char* start;     // the dialog's starting colour
    const char* shapeNow;  // the shape's colour after OK with 1 2 3
  } cases[] = {
      {"paint -red 300 -grn -5 -blu 128", "255 0 128", "10 20 30"},
      {"paint -red 7 -grn 8 -blu 9", "7 8 9", "10 20 30"},
      {"paint -red 300 -grn 8", "10 20 30", "1 2 3"},  // as without options
      {"paint", "10 20 30", "1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The last two cases recolour the shape, so without this reset the plain "paint" would start
    // at the 1 2 3 left by the case before it.
    shape->red = 10, shape->green = 20, shape->blue = 30;
    shape->ownColour = 0;
    answer(true, 1, 2, 3);
    h->call(c.command);
    EXPECT_EQ(h->contexts(), 1);
    EXPECT_EQ(started(), c.start);
    EXPECT_EQ(answered(), "1 2 3");
    EXPECT_EQ(colourOf(shape), c.shapeNow);
  }
  // ownColour goes back to 0 on each pass, so this check speaks for the last case.
  EXPECT_EQ(shape->ownColour, 1) << "the shape keeps its own colour";
}

TEST_F(Paint, ACancelKeepsTheColourAndAnswersNothing) {
  h->window()->currentShape = shape;
  answer(false);
  h->call("paint");
  EXPECT_EQ(started(), "10 20 30");
  EXPECT_EQ(answered(), "");
  EXPECT_EQ(colourOf(shape), "10 20 30");
  EXPECT_EQ(h->contexts(), 1);
}

// ViewTool, unlike Paint, sets up no shape. Two of the three options count as none, so the tool
// needs a current shape and ends with one alert and no dialog.
TEST_F(ViewTool, PaintWithoutOptionsOrCurrentShapeFailsWithItsMessage) {
  ASSERT_EQ(h->window()->currentShape, nullptr);
  h->call("paint -red 4 -blu 5");
  EXPECT_EQ(started(), "(no dialog)");
  EXPECT_EQ(h->contexts(), 1);
  const auto alerts = h->alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("Current shape needed"), std::string::npos) << alerts[0];
}

TEST_F(Paint, CustomColoursCarryToTheNextUse) {
  // This dialog stores a custom colour and is then cancelled; the next one must still find it, so
  // a cancel does not discard custom colours.
  fakeShell().chooseColor = [](uint8_t*, uint32_t* custom) {
    EXPECT_EQ(custom[3], 0u) << "none chosen yet";
    custom[3] = 0x00112233;
    return false;
  };
  h->call("paint -red 1 -grn 1 -blu 1");
  uint32_t seen = 0;
  fakeShell().chooseColor = [&](uint8_t*, uint32_t* custom) {
    seen = custom[3];
    custom[3] = 0;  // as the other tests found them
    return false;
  };
  h->call("paint -red 1 -grn 1 -blu 1");
  EXPECT_EQ(seen, 0x00112233u);
}

TEST_F(ViewTool, EachRenderMenuNameRunsItsOwnCommand) {
  h->answer(gToolNames[UI_SLOT_CATALOG], "");
  struct Case {
    int slot;
    std::vector<std::pair<int, int>> commands;
  } cases[] = {
      {UI_SLOT_CAMERA, {{400, 7}}},  {UI_SLOT_BULB, {{1300, 2}}},     {UI_SLOT_SPOT, {{1300, 3}}},
      {UI_SLOT_RENDERNOW, {{400, 12}}}, {UI_SLOT_SHADERSLIB, {}},
  };
  for (const Case& c : cases) {
    const char* name = gToolNames[c.slot];
    SCOPED_TRACE(name);
    fakeMenuCommands().commands.clear();
    h->calls.clear();
    h->call(name);
    EXPECT_EQ(h->contexts(), 1);
    EXPECT_EQ(fakeMenuCommands().commands, c.commands);
    const auto browsed = h->callsOf(gToolNames[UI_SLOT_CATALOG]);
    // The shader library entry sends no menu command but calls the catalogue tool once, with the
    // shaders flag.
    if (c.slot == UI_SLOT_SHADERSLIB) {
      ASSERT_EQ(browsed.size(), 1u) << "the catalogue browser";
      EXPECT_TRUE(protoMatch(browsed[0].c_str(), "shaders", PROTO_FLAG, nullptr)) << browsed[0];
    } else {
      EXPECT_TRUE(browsed.empty());
    }
  }
}

}  // namespace
