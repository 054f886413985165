// The dialog manager's entry points for numbered dialogs and its start: each
// opener makes the dialog of its number with the focus kind it is given
// (the picture variant also takes its background), an unknown number makes
// nothing, and the start registers the user items' class or says why not.
#include <cstring>
#include <functional>

#include "core/eventmgr.h"
#include "dialogs/ndlg_kinds.h"
#include "dlg_fixture.h"
#include "geomkern/gk_globals.h"

namespace {

class Opener : public DialogTest {};

Bmap* picture() { return reinterpret_cast<Bmap*>(intptr_t(0x5150)); }

struct Case {
  const char* name;
  std::function<NdlgDialog*(int number, int focusKind)> open;
  bool withPicture;
};

const Case kOpeners[] = {
    {"ndlgGetNewDialog", ndlgGetNewDialog, false},
    {"ndlgGetDialogById", ndlgGetDialogById, false},
    {"ndlgGetDialogWithPicture",
     [](int n, int k) { return ndlgGetDialogWithPicture(n, k, picture()); }, true},
};

TEST_F(Opener, EachOpenerMakesItsNumberedDialogWithItsFocusKind) {
  for (const Case& c : kOpeners) {
    SCOPED_TRACE(c.name);
    dlgRecorder().dialogs.clear();
    NdlgDialog* d = c.open(310, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->focusKind, 2);
    EXPECT_EQ(d->background, c.withPicture ? picture() : nullptr);
    EXPECT_EQ(d->mode, NDLG_MODE_PASSIVE);
    // The window is the alert's: two buttons and three labels, in order.
    RecordedDialog* w = dlgRecorderDialog(d->hwnd);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->userData, d);
    EXPECT_TRUE(w->subclassed);
    ASSERT_EQ(w->items.size(), 5u);
    const char* classes[] = {"BUTTON", "BUTTON", "STATIC", "STATIC", "STATIC"};
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(w->items[i].id, i + 1);
      EXPECT_EQ(w->items[i].className, classes[i]);
    }
    ndlgDisposeDialog(d);
    EXPECT_TRUE(w->destroyed);
    EXPECT_EQ(leftover(), 0);

    // A number the resource does not hold: no dialog, no window, no block.
    const size_t created = dlgRecorderLog("create").size();
    EXPECT_EQ(c.open(314, 1), nullptr);
    EXPECT_EQ(dlgRecorderLog("create").size(), created);
    EXPECT_EQ(leftover(), 0);
  }
}

TEST_F(Opener, TheStartRegistersTheUserItemsClassOrStopsTheProgram) {
  EXPECT_EQ(ndlgOpenDialogManager(), EVT_DONE);
  EXPECT_EQ(dlgRecorderLog("register").size(), 1u);

  dlgRecorder().refuseClass = true;
  eventerror[0] = 0;
  EXPECT_EQ(ndlgOpenDialogManager(), EVT_FATAL);
  EXPECT_STREQ(eventerror, "Cannot open dialog manager");
  EXPECT_EQ(leftover(), 0);
}

}  // namespace
