// ndlg.h -- the fake of the dialog manager's own operations (dialogs/ndlg.h)
// that the tools call: the manager never opens, so a tool that asks it is
// told so, and the others do nothing.
#ifndef TESTS_SUPPORT_FAKES_NDLG_H
#define TESTS_SUPPORT_FAKES_NDLG_H

#include <functional>

struct FakeNdlg {
  std::function<bool()> ndlgManagerIsOpen = []() { return false; };
};

// The record the fake's functions forward to.
FakeNdlg& fakeNdlg();

#endif
