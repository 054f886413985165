// dlg_fixture.h -- what the dialog tests share: the recording backend
// installed, a resource of the test's own in place of "DIALOGS.SPC", and the
// kernel's live blocks counted around each test.
#ifndef TESTS_DIALOGS_DLG_FIXTURE_H
#define TESTS_DIALOGS_DLG_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "support/dlgrecorder.h"

// Rectangles compare field by field (and print so) in the checks.
inline bool operator==(const BOITE_2D& a, const BOITE_2D& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const NdlgRect& a, const NdlgRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const BOITE_2D& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const NdlgRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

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

// A dialog test over a current view: the window record's view of
// kViewWidth x kViewHeight with its client area at kViewOrigin on the
// screen, and the frame's at kFrameOrigin.
class ViewTest : public DialogTest {
 protected:
  static constexpr int32_t kViewWidth = 800, kViewHeight = 600;
  static constexpr NdlgPoint kViewOrigin = {100, 50};
  static constexpr NdlgPoint kFrameOrigin = {90, 20};

  void SetUp() override {
    DialogTest::SetUp();
    savedWindow_ = gWindow;
    savedFrame_ = hWndOrlun;
    window_.viewHwnd = view();
    window_.viewWidth = kViewWidth;
    window_.viewHeight = kViewHeight;
    gWindow = &window_;
    hWndOrlun = &frameToken_;
    dlgRecorder().origins[view()] = kViewOrigin;
    dlgRecorder().origins[&frameToken_] = kFrameOrigin;
  }
  void TearDown() override {
    gWindow = savedWindow_;
    hWndOrlun = savedFrame_;
    DialogTest::TearDown();
  }
  void* view() { return &viewToken_; }

  WindowRec window_{};
  WindowRec* savedWindow_ = nullptr;
  void* savedFrame_ = nullptr;
  char viewToken_ = 0, frameToken_ = 0;
};

// The item ids of everyKind(), in order.
enum EveryKindItem {
  kUser = 1, kButton, kCheck, kRadio, kLabel, kEdit, kHScroll, kVScroll, kPopup, kEveryKindCount = kPopup
};

// A dialog built item by item with one item of every type, opened (null
// when it could not be).
inline NdlgDialog* everyKind(const char* title = "Every kind") {
  NdlgDialog* d = ndlgNewDialog(nullptr, 0, true, true, title, NDLG_PLACE_TOP_LEFT, 2);
  const struct {
    int32_t type;
    BOITE_2D rect;
    const char* text;
  } items[] = {
      {0, {0, 0, 40, 40}, nullptr},     {4, {50, 0, 110, 20}, "OK"},
      {5, {0, 50, 80, 66}, "Check"},    {6, {0, 70, 80, 86}, "Radio"},
      {8, {0, 90, 80, 106}, "Label"},   {16, {90, 50, 190, 70}, "édit"},
      {32, {0, 110, 100, 126}, nullptr}, {32, {200, 0, 216, 100}, nullptr},
      {65, {90, 90, 190, 110}, nullptr},
  };
  for (const auto& i : items) ndlgAddItem(d, i.rect, i.type, i.text);
  if (!ndlgOpenBuiltDialog(d, 0)) {
    ndlgDisposeDialog(d);
    return nullptr;
  }
  return d;
}

// The recorder's control of a dialog's item.
inline RecordedItem* control(NdlgDialog* d, int32_t id) {
  return dlgRecorderItem(ndlgGetItemWindow(d, id));
}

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
