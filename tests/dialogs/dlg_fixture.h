// dlg_fixture.h -- what the dialog tests share: the recording backend
// installed, a resource of the test's own in place of "DIALOGS.SPC", and the
// kernel's live blocks counted around each test.
#ifndef TESTS_DIALOGS_DLG_FIXTURE_H
#define TESTS_DIALOGS_DLG_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "support/dlgrecorder.h"

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgRecorderInstall();
    blocks_ = garbyLiveBlocks();
  }
  void TearDown() override {
    ndlgEmptyPending();
    if (replaced_) rsrcRemoveTable(&entry_);
  }

  // Serves bytes as "DIALOGS.SPC" for the rest of the test.
  void useResource(std::vector<uint8_t> bytes) {
    if (replaced_) rsrcRemoveTable(&entry_);
    bytes_ = std::move(bytes);
    entry_ = {"DIALOGS.SPC", bytes_.data(), unsigned(bytes_.size())};
    replaced_ = rsrcAddTable(&entry_, 1);
  }

  // The blocks made since SetUp and still alive.
  long leftover() const { return long(garbyLiveBlocks()) - long(blocks_); }

  size_t blocks_ = 0;
  std::vector<uint8_t> bytes_;
  GkResource entry_{};
  bool replaced_ = false;
};

// A small resource: dialog id with the given items, or several dialogs.
inline std::vector<uint8_t> encodeDialogs(const std::vector<SpcDialog>& dialogs) {
  std::vector<uint8_t> out;
  std::string why;
  EXPECT_TRUE(spcEncode(dialogs, &out, &why)) << why;
  return out;
}

inline SpcDialog smallDialog(int32_t id, std::vector<DitlItem> items, const char* title = "",
                             uint16_t position = NDLG_PLACE_CENTRE) {
  SpcDialog d;
  d.id = id;
  d.dlog = DlogSpec{0, 0, 50, 100, 16, 1, 1, 0, int16_t(id), title, position};
  d.items = std::move(items);
  return d;
}

// An item at left, top, right, bottom.
inline DitlItem itemAt(uint8_t type, int16_t l, int16_t t, int16_t r, int16_t b,
                       std::string data = "") {
  return DitlItem{t, l, b, r, type, std::move(data)};
}

#endif
