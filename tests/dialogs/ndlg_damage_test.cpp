// Damaged resources and refused windows: no dialog, an error text, and no
// block left over.
#include <cstring>
#include <string>

#include "dlg_fixture.h"
#include "geomkern/gk_globals.h"

namespace {

// Each case starts from the same encoded good resource and overwrites one field or byte of it, so
// the error that follows can come from that change alone.
class Damaged : public DialogTest {
 protected:
  // A good resource of one dialog (400, one button with a text).
  std::vector<uint8_t> good() {
    // Two items are needed for the messages that say "of 2" and for the list test, which expects
    // two records to be read.
    return encodeDialogs({smallDialog(400, {itemAt(SPC_ITEM_BUTTON, 1, 1, 20, 20, "OK"),
                                            itemAt(SPC_ITEM_EDIT, 1, 22, 40, 38)})});
  }
  // Reads a big-endian 32-bit field. The top bytes are widened to unsigned before shifting,
  // because a byte of 0x80 or more shifted by 24 would overflow a signed int.
  static int32_t field(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
                   b[at + 3]);
  }
  // Writes the most significant byte first, with shifts of 24, 16, 8 and 0, as field() reads it.
  // The value 796 becomes the bytes 0, 0, 3, 28.
  static void setField(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = uint8_t(uint32_t(v) >> (24 - 8 * k));
  }
};

TEST_F(Damaged, RefusedWithAnErrorAndNothingLeft) {
  const std::vector<uint8_t> base = good();
  // The index holds the window record's start at byte 4 and its end at 8, then the item list's
  // start at 12 and its end at 16. Both starts are taken from the good bytes, before a case can
  // spoil them.
  const size_t dlogStart = size_t(field(base, 4)), ditlStart = size_t(field(base, 12));
  // The item list opens with a two-byte count that is one less than the number of items. The bytes
  // 0x7F 0xFF are 32767, so 32768 items are announced, and reading fails at item 3 because two are
  // really there.
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>&, size_t dlog, size_t ditl);
    const char* error;
  } const cases[] = {
      {"short index", [](std::vector<uint8_t>& b, size_t, size_t) { b.resize(799); },
       "(DIALOGS.SPC: the index is shorter than 800 bytes)"},
      {"past the end", [](std::vector<uint8_t>& b, size_t, size_t) { setField(b, 16, int32_t(b.size()) + 1); },
       "(DIALOGS.SPC: the records of dialog 400 lie past the end)"},
      {"inside the index", [](std::vector<uint8_t>& b, size_t, size_t) { setField(b, 4, 796); },
       "(DIALOGS.SPC: the offsets of dialog 400 are out of order)"},
      {"window record backwards",
       [](std::vector<uint8_t>& b, size_t, size_t) { setField(b, 8, field(b, 4) - 1); },
       "(DIALOGS.SPC: the offsets of dialog 400 are out of order)"},
      {"list before the record",
       [](std::vector<uint8_t>& b, size_t, size_t) { setField(b, 12, field(b, 8) - 2); },
       "(DIALOGS.SPC: the offsets of dialog 400 are out of order)"},
      {"title past the record", [](std::vector<uint8_t>& b, size_t dlog, size_t) { b[dlog + 20] = 200; },
       "(DIALOGS.SPC, dialog 400: the window record is too short for its title)"},
      {"item data past the list", [](std::vector<uint8_t>& b, size_t, size_t ditl) { b[ditl + 2 + 13] = 250; },
       "(DIALOGS.SPC, dialog 400: item 1 of 2 lies past the end of its list)"},
      {"huge count", [](std::vector<uint8_t>& b, size_t, size_t ditl) { b[ditl] = 0x7F, b[ditl + 1] = 0xFF; },
       "(DIALOGS.SPC, dialog 400: item 3 of 32768 lies past the end of its list)"},
      {"count below zero", [](std::vector<uint8_t>& b, size_t, size_t ditl) { b[ditl] = 0x80, b[ditl + 1] = 0; },
       "(DIALOGS.SPC, dialog 400: the item count is below zero)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = base;
    c.damage(bytes, dlogStart, ditlStart);
    useResource(bytes);
    // Cleared before each call, so that a text found afterwards was written by that call and not
    // by the case before.
    eventerror[0] = 0;
    NdlgSpecCopy copy{};
    EXPECT_FALSE(ndlgReadSpec(400, &copy));
    EXPECT_EQ(copy.dlog, nullptr);
    EXPECT_EQ(copy.ditl, nullptr);
    EXPECT_EQ(std::string(eventerror), std::string("Unable to open a dialog ") + c.error);
    eventerror[0] = 0;
    // The same bytes go through the loader as well, which has to pass the refusal on as a null
    // dialog and still leave an error text.
    EXPECT_EQ(ndlgLoadSpecDialog(400), nullptr);
    EXPECT_NE(eventerror[0], 0);
    // Checked inside the loop, so a block left over is reported under the name of the case that
    // left it.
    EXPECT_EQ(leftover(), 0);
  }
  EXPECT_TRUE(dlgRecorderLog("create").empty());

  // The good resource reads, and a number it does not hold is no error.
  useResource(base);
  eventerror[0] = 0;
  NdlgDialog* d = ndlgLoadSpecDialog(400);
  ASSERT_NE(d, nullptr);
  ndlgDisposeDialog(d);
  EXPECT_EQ(ndlgLoadSpecDialog(401), nullptr);
  EXPECT_EQ(eventerror[0], 0);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Damaged, AnItemListReadAloneStopsAtItsEnd) {
  // ndlgReadItemList trusts nothing either: a record past the list ends it.
  const std::vector<uint8_t> base = good();
  const size_t ditl = size_t(field(base, 12)), end = size_t(field(base, 16));
  // Cuts out the item list alone, count included, as the reader takes it without the index around
  // it.
  std::vector<uint8_t> list(base.begin() + long(ditl), base.begin() + long(end));
  list[1] = 5;  // six items counted, two there
  ndlgReadItemList(list.data(), list.size());
  int n = 0;
  for (NdlgItem* i = ndlgPendingItems(); i; i = i->next) ++n;
  EXPECT_EQ(n, 2);
  ndlgReadItemList(list.data(), 1);  // not even a count
  // No dialog takes over the items read here, so the test has to empty the pending list itself
  // before it counts leftovers.
  ndlgEmptyPending();
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Damaged, ARefusedWindowRaisesAfterFreeingEverything) {
  // Stays set for both loads below, the guarded one and the unguarded one.
  dlgRecorder().refuse = true;
  // Inside a guard, the interruption unwinds to it.
  eventerror[0] = 0;
  bool ended = garbyGuarded([] { ndlgLoadSpecDialog(318); });
  EXPECT_FALSE(ended);
  EXPECT_STREQ(eventerror, "Unable to open a dialog");
  // The pending items and frame must already be gone when the interruption unwinds, since nothing
  // after the raise in the loader gets to run.
  EXPECT_EQ(ndlgPendingItems(), nullptr);
  EXPECT_EQ(ndlgPendingFrame(), nullptr);
  EXPECT_EQ(leftover(), 0);
  // Without a guard the loader answers null.
  eventerror[0] = 0;
  EXPECT_EQ(ndlgLoadSpecDialog(321), nullptr);
  EXPECT_STREQ(eventerror, "Unable to open a dialog");
  EXPECT_EQ(leftover(), 0);
  // One creation was tried for each load, and neither got as far as tying a dialog to a window.
  EXPECT_EQ(dlgRecorderLog("create").size(), 2u);
  EXPECT_TRUE(dlgRecorderLog("userdata").empty());
}

}  // namespace
