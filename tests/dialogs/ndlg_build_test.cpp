// Dialogs built item by item and the set-up every dialog gets once its
// window exists: items placed 5 pixels in with the dialog grown around them,
// the builder's own table of item types, the window made from the grown
// rectangle, and then placed over the view, its controls readied, shown,
// and the keyboard left with the view.
#include <cstring>
#include <string>

#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_priv.h"
#include "dlg_fixture.h"

namespace {

class Builder : public ViewTest {};


NdlgDialog* emptyDialog(const BOITE_2D* rect = nullptr) {
  return ndlgNewDialog(rect, 7, false, false, "Built", NDLG_PLACE_OWN, 2);
}

TEST_F(Builder, AnItemSitsFivePixelsInAndTheDialogGrowsToHoldItWithAMargin) {
  NdlgDialog* d = emptyDialog();
  EXPECT_EQ(d->mode, NDLG_MODE_PASSIVE);
  EXPECT_EQ(d->nextItemId, 1);
  EXPECT_STREQ(d->title, "Built");
  EXPECT_EQ(ndlgAddItem(d, {0, 0, 100, 20}, 4, "OK"), d);
  EXPECT_EQ(d->rect, (BOITE_2D{0, 0, 110, 30}));
  // (5, 5, 105, 25) in dialog units at base units 8 and 16, halves rounded up.
  const NdlgItem* item = ndlgPendingItems();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rect, (NdlgRect{3, 3, 53, 13}));
  EXPECT_EQ(item->id, 1);
  // An item inside the room already there grows only what it passes.
  ndlgAddItem(d, {10, 40, 30, 60}, 4, nullptr);
  EXPECT_EQ(d->rect, (BOITE_2D{0, 0, 110, 70}));
  EXPECT_EQ(d->nextItemId, 3);
  ndlgDisposeDialog(d);

  // A dialog with a rectangle grows from its own corner.
  const BOITE_2D given = {10, 10, 50, 50};
  d = emptyDialog(&given);
  ndlgAddItem(d, {0, 0, 100, 20}, 4, nullptr);
  EXPECT_EQ(d->rect, (BOITE_2D{10, 10, 120, 50}));
  ndlgDisposeDialog(d);
  EXPECT_EQ(ndlgPendingItems(), nullptr) << "disposing it dropped its pending items";
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Builder, TheBuildersTypesAreItsOwnAndAnUnknownTypeAddsNothing) {
  const struct {
    int32_t type;
    BOITE_2D rect;
    int32_t kind;  // -1: nothing added
  } cases[] = {
      {0, {0, 0, 10, 10}, NDLG_KIND_USER},      {64, {0, 0, 10, 10}, NDLG_KIND_USER},
      {4, {0, 0, 10, 10}, NDLG_KIND_BUTTON},    {7, {0, 0, 10, 10}, NDLG_KIND_BUTTON},
      {5, {0, 0, 10, 10}, NDLG_KIND_CHECK},     {6, {0, 0, 10, 10}, NDLG_KIND_RADIO},
      {8, {0, 0, 10, 10}, NDLG_KIND_LABEL},     {16, {0, 0, 10, 10}, NDLG_KIND_EDIT},
      {32, {0, 0, 30, 10}, NDLG_KIND_HSCROLL},  {32, {0, 0, 10, 10}, NDLG_KIND_VSCROLL},
      {65, {0, 0, 10, 10}, NDLG_KIND_POPUP},    {1, {0, 0, 10, 10}, -1},
      {9, {0, 0, 10, 10}, -1},                  {66, {0, 0, 10, 10}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    NdlgDialog* d = emptyDialog();
    ndlgAddItem(d, c.rect, c.type, "x");
    const NdlgItem* item = ndlgPendingItems();
    if (c.kind < 0) {
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(d->nextItemId, 1) << "an unknown type takes no id";
      EXPECT_EQ(d->rect, (BOITE_2D{0, 0, 0, 0}));
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->kind, c.kind);
      EXPECT_EQ(item->style, NdlgKind[c.kind].style);
      EXPECT_EQ(item->disabled, 0);
      // An edit field is 20 pixels tall whatever it was given: 10 units.
      if (c.kind == NDLG_KIND_EDIT) EXPECT_EQ(item->rect.bottom - item->rect.top, 10);
    }
    ndlgDisposeDialog(d);
  }
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Builder, OnlyTheDialogUnderConstructionTakesItemsAndOpens) {
  EXPECT_EQ(ndlgAddItem(nullptr, {0, 0, 10, 10}, 4, nullptr), nullptr);
  NdlgDialog* first = emptyDialog();
  NdlgDialog* second = emptyDialog();  // the first's construction is over
  ndlgAddItem(first, {0, 0, 10, 10}, 4, nullptr);
  EXPECT_EQ(ndlgPendingItems(), nullptr);
  EXPECT_FALSE(ndlgOpenBuiltDialog(first, 0));
  EXPECT_TRUE(dlgRecorderLog("create").empty());
  ndlgAddItem(second, {0, 0, 10, 10}, 4, nullptr);
  EXPECT_TRUE(ndlgOpenBuiltDialog(second, 0));
  EXPECT_FALSE(ndlgOpenBuiltDialog(second, 0)) << "it has its window";
  EXPECT_EQ(ndlgAddItem(second, {0, 0, 10, 10}, 4, nullptr), second);
  EXPECT_EQ(second->items->next, nullptr) << "an opened dialog takes no more items";
  ndlgDisposeDialog(first);
  ndlgDisposeDialog(second);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Builder, ABuiltDialogsWindowIsItsGrownRectangleWithItsTitle) {
  NdlgDialog* d = everyKind("Été");
  ASSERT_NE(d, nullptr);
  RecordedDialog* w = dlgRecorderDialog(d->hwnd);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->userData, d);
  EXPECT_EQ(w->title, u"Été");
  ASSERT_EQ(w->items.size(), size_t(kEveryKindCount));
  const char* classes[] = {"CUSTOM", "BUTTON", "BUTTON", "BUTTON", "STATIC",
                           "EDIT",   "SCROLLBAR", "SCROLLBAR", "COMBOBOX"};
  for (int i = 0; i < kEveryKindCount; ++i) {
    EXPECT_EQ(w->items[size_t(i)].className, classes[i]);
    EXPECT_EQ(w->items[size_t(i)].userData, ndlgFindItem(d, i + 1));
  }
  EXPECT_EQ(w->item(kEdit)->value, "édit");
  // Its items' room and margin, grown by the recorder's frame, in units.
  EXPECT_EQ(d->rect, (BOITE_2D{0, 0, 226, 136}));
  EXPECT_EQ(w->cx, ndlgMulDiv(226 + DLG_RECORDER_BORDER, 4, 8) - ndlgMulDiv(-DLG_RECORDER_BORDER, 4, 8));
  EXPECT_EQ(ndlgPendingItems(), nullptr);
  EXPECT_EQ(ndlgPendingFrame(), nullptr);
  ndlgDisposeDialog(d);
  EXPECT_TRUE(w->destroyed);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Builder, AWindowRefusedLeavesTheDialogTheCallersAndNothingPending) {
  NdlgDialog* d = emptyDialog();
  ndlgAddItem(d, {0, 0, 10, 10}, 4, nullptr);
  dlgRecorder().refuse = true;
  EXPECT_FALSE(ndlgOpenBuiltDialog(d, 0));  // no guard: no interruption either
  EXPECT_EQ(d->hwnd, nullptr);
  EXPECT_EQ(ndlgPendingItems(), nullptr);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// ---- The set-up ---------------------------------------------------------------------

TEST_F(Builder, ADialogIsPlacedOverTheViewReadiedShownAndLeavesTheKeyboardThere) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  RecordedDialog* w = dlgRecorderDialog(d->hwnd);
  // Top left of the view, 10 pixels in; the outer size the client size the
  // template gave, so that the client area ends the dialog's own size.
  const int32_t width = w->cx * 2, height = w->cy * 2;
  EXPECT_EQ(w->window, (NdlgRect{kViewOrigin.x + 10, kViewOrigin.y + 10,
                                 kViewOrigin.x + 10 + width, kViewOrigin.y + 10 + height}));
  EXPECT_TRUE(w->shown);
  for (const RecordedItem& i : w->items) {
    EXPECT_TRUE(i.font) << i.id;
    EXPECT_TRUE(i.enabled) << i.id;
    EXPECT_NE(i.userData, nullptr) << i.id;
  }
  for (int32_t id : {kHScroll, kVScroll}) {
    EXPECT_EQ(w->item(id)->scrollMin, 0);
    EXPECT_EQ(w->item(id)->scrollMax, 100);
    EXPECT_EQ(w->item(id)->scrollPos, 0);
  }
  EXPECT_EQ(dlgRecorder().focus, view());
  EXPECT_EQ(dlgRecorder().active, view());
  // Shown before the keyboard goes back to the view.
  const std::vector<std::string> order = {"show|0", "active|other", "focus|other"};
  std::vector<std::string> seen;
  for (const std::string& l : dlgRecorder().log)
    if (l.rfind("show", 0) == 0 || l.rfind("active", 0) == 0 || l.rfind("focus", 0) == 0)
      seen.push_back(l);
  EXPECT_EQ(seen, order);
  EXPECT_EQ(ndlgGetDialogRect(d),
            (BOITE_2D{int16_t(w->window.left - kFrameOrigin.x), int16_t(w->window.top - kFrameOrigin.y),
                      int16_t(w->window.right - kFrameOrigin.x),
                      int16_t(w->window.bottom - kFrameOrigin.y)}));
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Builder, AValueBarStaysInItsStripAndDisabledItemsStartDisabled) {
  NdlgDialog* bar = ndlgGetNewDialog(317, 1);
  ASSERT_NE(bar, nullptr);
  RecordedDialog* w = dlgRecorderDialog(bar->hwnd);
  EXPECT_TRUE(dlgRecorderLog("move").empty()) << "a value bar is not moved";
  EXPECT_EQ(w->window.left, 0);
  EXPECT_EQ(w->window.top, 0);
  EXPECT_TRUE(w->shown);
  EXPECT_GE(dlgRecorderLog("strip").size(), 1u) << "its strip shows its label";
  ndlgDisposeDialog(bar);

  // Dialog 321 opens with its button and three radio buttons, items 1 to
  // 4, disabled; its popup, item 8, is not.
  NdlgDialog* d = ndlgGetNewDialog(321, 2);
  ASSERT_NE(d, nullptr);
  for (int32_t id : {1, 2, 3, 4, 8}) {
    EXPECT_EQ(control(d, id)->enabled, id == 8) << id;
    EXPECT_EQ(ndlgFindItem(d, id)->disabled, id == 8 ? 0 : 1) << id;
  }
  ndlgEnableItem(d, 3);
  EXPECT_TRUE(control(d, 3)->enabled);
  EXPECT_EQ(ndlgFindItem(d, 3)->disabled, 0);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// ---- Popups ---------------------------------------------------------------------

TEST_F(Builder, APopupsListShowsUpToFiveLinesAndItsChoiceCountsFromZero) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  RecordedItem* popup = control(d, kPopup);
  const NdlgRect before = popup->rect;
  EXPECT_EQ(ndlgGetPopupChoice(d, kPopup), 0) << "none selected";
  const char* three[] = {"one", "---", "three", nullptr};
  ndlgSetPopupList(d, kPopup, const_cast<char**>(three));
  EXPECT_EQ(popup->lines, (std::vector<std::string>{"one", "---", "three"}));
  EXPECT_EQ(popup->rect, (NdlgRect{before.left, before.top, before.right,
                                   before.top + 5 * DLG_RECORDER_LINE_HEIGHT}));
  EXPECT_EQ(ndlgGetPopupChoice(d, kPopup), 0) << "still none selected";
  ndlgSetPopupChoice(d, kPopup, 0);
  EXPECT_EQ(popup->choice, 0);
  EXPECT_EQ(ndlgGetPopupChoice(d, kPopup), 0) << "the first line";
  ndlgSetPopupChoice(d, kPopup, 2);
  EXPECT_EQ(ndlgGetPopupChoice(d, kPopup), 2);

  const char* eight[] = {"1", "2", "3", "4", "5", "6", "7", "8", nullptr};
  ndlgSetPopupList(d, kPopup, const_cast<char**>(eight));
  EXPECT_EQ(popup->lines.size(), 8u);
  EXPECT_EQ(popup->choice, -1) << "a new list has no choice";
  EXPECT_EQ(popup->rect.bottom - popup->rect.top, 7 * DLG_RECORDER_LINE_HEIGHT);
  EXPECT_EQ(popup->rect.left, before.left);
  EXPECT_EQ(popup->rect.right, before.right);

  ndlgSetPopupList(d, kPopup, nullptr);
  EXPECT_TRUE(popup->lines.empty());
  EXPECT_EQ(popup->rect.bottom - popup->rect.top, 7 * DLG_RECORDER_LINE_HEIGHT)
      << "emptying leaves the size";
  // Only popups have lines.
  ndlgSetPopupList(d, kEdit, const_cast<char**>(three));
  EXPECT_TRUE(control(d, kEdit)->lines.empty());
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

}  // namespace
