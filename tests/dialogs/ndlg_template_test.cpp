// Templates and placement: the exact template bytes of two value bars at
// base units (8, 16), the frame of a dialog over the view, the calls the
// loader makes, the rounding of pixels into dialog units, and where each
// placement code puts a dialog.
#include <cstdio>
#include <string>

#include "dialogs/ndlg_kinds.h"
#include "dlg_fixture.h"

namespace {

class Template : public DialogTest {};

std::string hex(const std::vector<uint8_t>& b) {
  std::string s;
  char two[3];
  for (uint8_t c : b) {
    std::snprintf(two, sizeof two, "%02x", c);
    s += two;
  }
  return s;
}

std::string strip(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

TEST_F(Template, OneValueBar318) {
  NdlgDialog* d = ndlgLoadSpecDialog(318);
  ASSERT_NE(d, nullptr);
  // The edit field 6, 5, 106, 25 (made 20 tall) is 3, 3, 53, 13 in dialog
  // units, moved to 1, 1; the frame spans 0, 0 to 53, 13. A child with a
  // system menu and no caption, one item, no menu, the dialog class, no title.
  const std::string expected = strip(
      "00000840 80000000 0100 0000 0000 3500 0d00 0000 0000 0000"
      "80008150 00000000 0100 0100 3200 0a00 0100 45004400490054000000 0000 0000");
  EXPECT_EQ(hex(dlgRecorderDialog(d->hwnd)->bytes), expected);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Template, TwoValueBar323) {
  NdlgDialog* d = ndlgLoadSpecDialog(323);
  ASSERT_NE(d, nullptr);
  // Only the first label moves, from (1, 2) to (1, 1) dialog units; the
  // others keep their places. The header ends at 30 bytes with the title
  // "XYZ", so the first item starts after two pad bytes at 32; the labels
  // take 36 bytes, the edit fields 32.
  const std::string expected = strip(
      "00000840 80000000 0400 0000 0000 a600 0e00 0000 0000 580059005a000000 0000"
      "00000250 00000000 0100 0100 1e00 0800 0100 53005400410054004900430000000000 0000"
      "80008150 00000000 2000 0200 3200 0a00 0200 45004400490054000000 0000 0000"
      "00000250 00000000 5300 0200 1e00 0800 0300 53005400410054004900430000000000 0000"
      "80008150 00000000 7200 0200 3200 0a00 0400 45004400490054000000 0000 0000");
  EXPECT_EQ(hex(dlgRecorderDialog(d->hwnd)->bytes), expected);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Template, ADialogOverTheView) {
  NdlgDialog* d = ndlgLoadSpecDialog(320);
  ASSERT_NE(d, nullptr);
  // The frame's style without WS_VISIBLE; its rectangle, 261 x 77 grown by
  // the caption and borders to -3, -21, 264, 80 pixels, in dialog units.
  const RecordedDialog* w = dlgRecorderDialog(d->hwnd);
  EXPECT_EQ(w->style, NDLG_WS_POPUP | NDLG_WS_CAPTION | NDLG_WS_SYSMENU);
  EXPECT_EQ(w->exStyle, NDLG_WS_EX_TOOLWINDOW);
  EXPECT_EQ(w->x, -2);
  EXPECT_EQ(w->y, -11);
  EXPECT_EQ(w->cx, 134);
  EXPECT_EQ(w->cy, 51);
  ASSERT_EQ(w->items.size(), 4u);
  EXPECT_EQ(w->items[0].className, "BUTTON");
  EXPECT_EQ(w->items[0].text, u"Ok");
  EXPECT_EQ(w->items[3].className, "EDIT");
  EXPECT_EQ(w->items[3].text, u"");
  // The loader grew the frame by the frame row's styles, made the window
  // with the dialog's placement and attached the dialog to it.
  const std::vector<std::string> calls = {dlgRecorderLog("adjust")[0], dlgRecorderLog("create")[0],
                                          dlgRecorderLog("userdata")[0]};
  EXPECT_EQ(calls[0], "adjust|" + std::to_string(NdlgKind[NDLG_KIND_FRAME].style) + "|" +
                          std::to_string(NDLG_WS_EX_TOOLWINDOW));
  EXPECT_EQ(calls[1], "create|" + std::to_string(NDLG_PLACE_CENTRE) + "|4");
  EXPECT_EQ(calls[2], "userdata|0");
  ndlgDisposeDialog(d);
  EXPECT_EQ(dlgRecorder().log.back(), "destroy|0");
  EXPECT_EQ(leftover(), 0);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct {
    int32_t a, b, c, result;
  } const cases[] = {
      {3, 4, 8, 2},     {1, 4, 8, 1},       {-1, 4, 8, -1},   {5, 8, 16, 3},    {-3, 4, 8, -2},
      {10, 1, -4, -3},  {-10, 1, -4, 3},    {7, 0, 3, 0},     {1, 1, 0, -1},    {INT32_MAX, 2, 1, -1},
      {INT32_MAX, 1, 1, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ndlgMulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(Placement, EachCode) {
  // A 200 x 100 window over an 801 x 601 view; code 0 and unknown codes
  // keep the dialog's own corner.
  struct {
    uint16_t code;
    int32_t x, y;
  } const cases[] = {
      {NDLG_PLACE_OWN, 30, 40},           {NDLG_PLACE_CENTRE, 300, 250},
      {NDLG_PLACE_TOP_LEFT, 10, 10},      {NDLG_PLACE_TOP_RIGHT, 591, 10},
      {NDLG_PLACE_BOTTOM_MIDDLE, 300, 491}, {NDLG_PLACE_LEFT_MIDDLE, 10, 250},
      {NDLG_PLACE_RIGHT_MIDDLE, 591, 250}, {NDLG_PLACE_BOTTOM_RIGHT, 591, 491},
      {NDLG_PLACE_VALUE_BAR, 0, 0},       {NDLG_PLACE_TOP_MIDDLE, 300, 10},
      {0x1234, 30, 40},
  };
  for (const auto& c : cases) {
    NdlgDialog d{};
    d.position = c.code;
    d.rect = {30, 40, 230, 140};
    const NdlgPoint p = ndlgPlaceDialog(&d, 801, 601, 200, 100);
    EXPECT_EQ(p.x, c.x) << std::hex << c.code;
    EXPECT_EQ(p.y, c.y) << std::hex << c.code;
  }
  // A dialog larger than the view goes above and left of it, as Windows allows.
  NdlgDialog big{};
  big.position = NDLG_PLACE_CENTRE;
  EXPECT_EQ(ndlgPlaceDialog(&big, 100, 100, 301, 201).x, -100);
  EXPECT_EQ(ndlgPlaceDialog(nullptr, 100, 100, 10, 10).x, 0);
}

}  // namespace
