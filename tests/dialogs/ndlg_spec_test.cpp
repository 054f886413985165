// Dialogs read from the compiled DIALOGS.SPC: every dialog's record and
// item count, and the reader's edge cases (lists that end early, edit
// fields made 20 pixels tall, popups, scroll bars, title padding, the end of
// the index).
#include <cstring>
#include <string>

#include "dialogs/ndlg_kinds.h"
#include "dlg_fixture.h"
#include "geomkern/gk_globals.h"

namespace {

class SpecReader : public DialogTest {};

struct Expected {
  int32_t id, width, height;
  uint16_t position;
  int16_t procID;
  const char* title;
  int items;  // as created
};

constexpr uint16_t C = NDLG_PLACE_CENTRE, V = NDLG_PLACE_VALUE_BAR, T = NDLG_PLACE_TOP_MIDDLE;

const Expected kDialogs[] = {
    {300, 270, 268, C, 16, "", 20}, {301, 400, 362, C, 16, "", 62}, {302, 255, 86, C, 16, "", 8},
    {303, 234, 252, C, 16, "", 17}, {304, 504, 198, C, 16, "", 27}, {305, 231, 245, C, 16, "", 16},
    {306, 615, 122, T, 16, "", 23}, {307, 254, 317, C, 16, "", 22}, {308, 408, 136, C, 0, "", 20},
    {309, 381, 76, T, 16, "", 4},   {310, 381, 77, T, 16, "", 5},   {311, 381, 76, T, 16, "", 6},
    {312, 202, 116, C, 16, "", 7},  {313, 202, 257, C, 16, "", 15}, {315, 212, 211, C, 16, "", 19},
    {316, 170, 49, C, 16, "", 3},   {317, 312, 21, V, 16, "XYZ", 3}, {318, 111, 25, V, 16, "", 1},
    {319, 200, 10, T, 16, "", 1},   {320, 261, 77, C, 16, "", 4},   {321, 361, 198, T, 16, "", 19},
    {322, 346, 16, T, 16, "", 1},   {323, 336, 21, V, 2, "XYZ", 4}, {325, 356, 255, C, 16, "", 29},
    {327, 176, 56, C, 16, "", 3},   {328, 231, 227, C, 16, "", 13}, {329, 191, 100, C, 16, "", 6},
    {330, 375, 346, C, 16, "", 37}, {331, 328, 90, C, 16, "", 7},   {333, 196, 257, C, 16, "", 20},
    {334, 233, 125, C, 16, "", 6},  {335, 322, 132, C, 16, "", 11}, {336, 247, 349, C, 16, "", 14},
};

int count(const NdlgItem* items) {
  int n = 0;
  for (; items; items = items->next) ++n;
  return n;
}

const NdlgItem* itemOf(const NdlgDialog* d, int32_t id) {
  for (const NdlgItem* i = d->items; i; i = i->next)
    if (i->id == id) return i;
  return nullptr;
}

TEST_F(SpecReader, EveryDialogOfTheResource) {
  for (const Expected& e : kDialogs) {
    SCOPED_TRACE(e.id);
    NdlgSpecCopy copy{};
    ASSERT_TRUE(ndlgReadSpec(e.id, &copy));
    DlogSpec dlog;
    ASSERT_TRUE(spcReadDlog(copy.dlog, copy.dlogSize, &dlog, nullptr));
    EXPECT_EQ(dlog.right - dlog.left, e.width);
    EXPECT_EQ(dlog.bottom - dlog.top, e.height);
    EXPECT_EQ(dlog.position, e.position);
    EXPECT_EQ(dlog.procID, e.procID);
    EXPECT_EQ(dlog.title, e.title);
    Free(copy.dlog);
    Free(copy.ditl);

    NdlgDialog* d = ndlgLoadSpecDialog(e.id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(count(d->items), e.items);
    EXPECT_EQ(d->position, e.position);
    EXPECT_EQ(d->windowKind, e.procID);
    EXPECT_STREQ(d->title, e.title);
    EXPECT_EQ(d->mode, NDLG_MODE_PASSIVE);
    ASSERT_NE(d->frame, nullptr);
    EXPECT_EQ(d->frame->kind, NDLG_KIND_FRAME);
    EXPECT_EQ(d->frame->dialog, d);
    // The window made is attached to the dialog and holds every item.
    RecordedDialog* w = dlgRecorderDialog(d->hwnd);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->userData, d);
    EXPECT_EQ(int(w->items.size()), e.items);
    EXPECT_EQ(w->position, e.position);
    int32_t id = 1;
    for (const RecordedItem& item : w->items) EXPECT_EQ(item.id, id++);
    ndlgDisposeDialog(d);
    EXPECT_TRUE(w->destroyed);
  }
  EXPECT_EQ(dlgRecorder().templateError, "");
  EXPECT_EQ(leftover(), 0);
  EXPECT_EQ(ndlgLoadSpecDialog(314), nullptr);  // not in the index
  EXPECT_EQ(leftover(), 0);
}

TEST_F(SpecReader, ListsEndAtAPictureOrAControl) {
  // 306 counts 24 records; its 24th, a picture, ends the list.
  NdlgSpecCopy copy{};
  ASSERT_TRUE(ndlgReadSpec(306, &copy));
  int32_t records = 0;
  ASSERT_TRUE(spcReadItemCount(copy.ditl, copy.ditlSize, &records, nullptr));
  EXPECT_EQ(records, 24);
  Free(copy.dlog);
  Free(copy.ditl);

  // A control by number, and a type the program does not know, end a list
  // the same way; the items after them are not made.
  for (uint8_t ender : {uint8_t(SPC_ITEM_CONTROL), uint8_t(SPC_ITEM_PICTURE), uint8_t(3), uint8_t(0x7F)}) {
    SCOPED_TRACE(int(ender));
    useResource(encodeDialogs({smallDialog(
        400, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20, "A"), itemAt(ender, 1, 1, 9, 9, std::string(2, '\0')),
              itemAt(SPC_ITEM_BUTTON, 30, 1, 50, 20, "B")})}));
    NdlgDialog* d = ndlgLoadSpecDialog(400);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(count(d->items), 1);
    ndlgDisposeDialog(d);
  }
  // Nothing past the item that ends the list is read, so a list that counts
  // more records than it holds after it is no fault.
  std::vector<uint8_t> bytes = encodeDialogs({smallDialog(
      400, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20, "A"), itemAt(SPC_ITEM_PICTURE, 0, 0, 9, 9, std::string(2, '\0'))})});
  const size_t ditl = size_t(bytes[12]) << 24 | size_t(bytes[13]) << 16 | size_t(bytes[14]) << 8 | bytes[15];
  bytes[ditl + 1] = 9;  // ten records counted
  useResource(bytes);
  NdlgDialog* d = ndlgLoadSpecDialog(400);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(count(d->items), 1);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(SpecReader, ItemKindsAndStates) {
  // 317's edit fields are made 20 pixels tall (15 or 16 in the resource):
  // 3 to 23 pixels at 16 pixels a base unit is 2 to 12 dialog units, before
  // the value bar moves the first to the top.
  NdlgDialog* bar = ndlgLoadSpecDialog(317);
  ASSERT_NE(bar, nullptr);
  for (const NdlgItem* i = bar->items; i; i = i->next) {
    EXPECT_EQ(i->kind, NDLG_KIND_EDIT);
    EXPECT_EQ(i->rect.bottom - i->rect.top, 10) << "item " << i->id;
  }
  EXPECT_EQ(itemOf(bar, 2)->rect.top, 2);
  ndlgDisposeDialog(bar);

  // 321: an enabled static text is a popup, never disabled; a disabled
  // static text is a label, whose flag is ignored; the disabled bit holds
  // for buttons, radio buttons, edit fields and user items.
  NdlgDialog* d = ndlgLoadSpecDialog(321);
  ASSERT_NE(d, nullptr);
  struct {
    int32_t id, kind;
    uint8_t disabled;
  } const kinds[] = {{1, NDLG_KIND_BUTTON, 1}, {2, NDLG_KIND_RADIO, 1}, {5, NDLG_KIND_LABEL, 0},
                     {6, NDLG_KIND_EDIT, 1},   {8, NDLG_KIND_POPUP, 0}, {12, NDLG_KIND_USER, 1},
                     {17, NDLG_KIND_POPUP, 0}, {19, NDLG_KIND_LABEL, 0}};
  for (const auto& k : kinds) {
    const NdlgItem* i = itemOf(d, k.id);
    ASSERT_NE(i, nullptr) << k.id;
    EXPECT_EQ(i->kind, k.kind) << "item " << k.id;
    EXPECT_EQ(i->disabled, k.disabled) << "item " << k.id;
    EXPECT_EQ(i->style, NdlgKind[k.kind].style) << "item " << k.id;
    EXPECT_EQ(i->exStyle, NdlgKind[k.kind].exStyle) << "item " << k.id;
  }
  ndlgDisposeDialog(d);

  // Scroll bars: horizontal when wider than tall, else vertical (a square
  // one too); 301's are all horizontal.
  useResource(encodeDialogs({smallDialog(400, {itemAt(SPC_ITEM_SCROLL, 0, 0, 20, 20, std::string(2, '\0')),
                                               itemAt(SPC_ITEM_SCROLL, 0, 0, 21, 20, std::string(2, '\0')),
                                               itemAt(SPC_ITEM_SCROLL, 0, 0, 20, 21, std::string(2, '\0'))})}));
  d = ndlgLoadSpecDialog(400);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(itemOf(d, 1)->kind, NDLG_KIND_VSCROLL);
  EXPECT_EQ(itemOf(d, 2)->kind, NDLG_KIND_HSCROLL);
  EXPECT_EQ(itemOf(d, 3)->kind, NDLG_KIND_VSCROLL);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(SpecReader, TextsAreDecodedToUtf16) {
  // "µScribe Mouse" (336, item 8): UTF-8 in the resource, one UTF-16 unit
  // for the µ, not two widened bytes; items without a text have none.
  NdlgDialog* d = ndlgLoadSpecDialog(336);
  ASSERT_NE(d, nullptr);
  const uint16_t* t = itemOf(d, 8)->text;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[0], 0x00B5);
  EXPECT_EQ(t[1], 'S');
  EXPECT_EQ(itemOf(d, 3)->text, nullptr);
  EXPECT_EQ(d->frame->text, nullptr);  // the empty title
  ndlgDisposeDialog(d);

  // A title and a text outside the first plane, and a byte that is not
  // UTF-8, which becomes U+FFFD.
  useResource(encodeDialogs({smallDialog(400, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20, "a\xFF" "b")},
                                         "\xF0\x9F\x98\x80")}));
  d = ndlgLoadSpecDialog(400);
  ASSERT_NE(d, nullptr);
  const uint16_t* title = d->frame->text;
  EXPECT_EQ(title[0], 0xD83D);
  EXPECT_EQ(title[1], 0xDE00);
  EXPECT_EQ(title[2], 0);
  const uint16_t* text = d->items->text;
  EXPECT_EQ(text[0], 'a');
  EXPECT_EQ(text[1], 0xFFFD);
  EXPECT_EQ(text[2], 'b');
  EXPECT_EQ(text[3], 0);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(SpecReader, TitlesAreEvenedByOnePadByte) {
  // 20 fixed bytes, the length byte and the title, a pad byte after a title
  // of even length (the empty one too), then the 2-byte placement code.
  struct {
    int32_t id;
    size_t size;
  } const records[] = {{317, 20 + 1 + 3 + 2}, {323, 20 + 1 + 3 + 2}, {318, 20 + 1 + 0 + 1 + 2}};
  for (const auto& r : records) {
    NdlgSpecCopy copy{};
    ASSERT_TRUE(ndlgReadSpec(r.id, &copy));
    EXPECT_EQ(copy.dlogSize, r.size) << r.id;
    Free(copy.dlog);
    Free(copy.ditl);
  }
  useResource(encodeDialogs({smallDialog(400, {}, "ab", NDLG_PLACE_TOP_MIDDLE)}));
  NdlgSpecCopy copy{};
  ASSERT_TRUE(ndlgReadSpec(400, &copy));
  ASSERT_EQ(copy.dlogSize, 20u + 1 + 2 + 1 + 2);
  EXPECT_EQ(copy.dlog[23], 0);  // the pad
  DlogSpec dlog;
  ASSERT_TRUE(spcReadDlog(copy.dlog, copy.dlogSize, &dlog, nullptr));
  EXPECT_EQ(dlog.title, "ab");
  EXPECT_EQ(dlog.position, NDLG_PLACE_TOP_MIDDLE);
  Free(copy.dlog);
  Free(copy.ditl);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(SpecReader, TheFirstEndSlotEndsTheScan) {
  // Slot 1 says -1 although slot 2 holds a whole dialog: it is not found.
  std::vector<uint8_t> bytes = encodeDialogs(
      {smallDialog(400, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20)}), smallDialog(401, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20)})});
  for (int k = 0; k < 4; ++k) bytes[SPC_SLOT_SIZE + k] = 0xFF;
  useResource(bytes);
  NdlgSpecCopy copy{};
  EXPECT_FALSE(ndlgReadSpec(401, &copy));
  EXPECT_EQ(copy.dlog, nullptr);
  ASSERT_TRUE(ndlgReadSpec(400, &copy));
  Free(copy.dlog);
  Free(copy.ditl);
  // Forty dialogs fill the index without an end slot, and the fortieth is found.
  std::vector<SpcDialog> forty;
  for (int32_t id = 500; id < 540; ++id) forty.push_back(smallDialog(id, {itemAt(SPC_ITEM_USER, 0, 0, 5, 5)}));
  useResource(encodeDialogs(forty));
  NdlgDialog* d = ndlgLoadSpecDialog(539);
  ASSERT_NE(d, nullptr);
  ndlgDisposeDialog(d);
  EXPECT_EQ(ndlgLoadSpecDialog(540), nullptr);
  EXPECT_EQ(leftover(), 0);
}

}  // namespace
