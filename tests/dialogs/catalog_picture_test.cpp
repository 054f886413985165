// The catalogue browser's background picture under its dialog: a dark well
// under every item of dialog 306 that the browser fills (the pop-ups, the
// trash, the page field, the eight boxes, their names and the scroll bar),
// the grey panel between them.
#include <string>

#include "dlg_fixture.h"
#include "geomkern/gk_dib.h"

namespace {

class CatalogPicture : public DialogTest {};

int indexAt(const GkDibInfo& d, int x, int y) {
  const uint8_t* row = d.pixels + size_t(d.height - 1 - y) * size_t(d.stride);
  return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
}

TEST_F(CatalogPicture, HasAWellUnderEachItemOfTheBrowser) {
  const int kDarkGrey = 1, kGrey = 2;  // of the program's common table
  void* dib = ReadDIBRsrc("catalog.icn");
  GkDibInfo d;
  ASSERT_TRUE(gkDibInfo(dib, &d));
  NdlgSpecCopy copy{};
  ASSERT_TRUE(ndlgReadSpec(306, &copy));
  EXPECT_EQ(d.width, 615);
  EXPECT_EQ(d.height, 122);
  ASSERT_EQ(d.bits, 4);
  int32_t records = 0;
  ASSERT_TRUE(spcReadItemCount(copy.ditl, copy.ditlSize, &records, nullptr));
  size_t at = 2;
  int wells = 0;
  for (int32_t k = 1; k <= records; ++k) {
    DitlItem item;
    ASSERT_TRUE(spcReadItem(copy.ditl, copy.ditlSize, &at, &item, nullptr));
    const uint8_t type = spcItemType(item.type);
    if (type == SPC_ITEM_PICTURE || type == SPC_ITEM_STATIC) continue;  // the picture itself, "Page :"
    SCOPED_TRACE(::testing::Message() << "item " << k);
    EXPECT_EQ(indexAt(d, item.left + 1, item.top + 1), kDarkGrey);
    EXPECT_EQ(indexAt(d, (item.left + item.right) / 2, (item.top + item.bottom) / 2), kDarkGrey);
    EXPECT_EQ(indexAt(d, item.left - 1, item.top - 1), kGrey);
    ++wells;
  }
  EXPECT_EQ(wells, 22);
  Free(copy.dlog);
  Free(copy.ditl);
  FreeSafe(dib);
}

}  // namespace
