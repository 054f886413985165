// dialogs.h -- the fake of the dialog manager (core/above/dialogs.h).
#ifndef TESTS_SUPPORT_FAKES_DIALOGS_H
#define TESTS_SUPPORT_FAKES_DIALOGS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/above/dialogs.h"

struct FakeDialogs {
  std::function<int()> ndlgOpenDialogManager = []() { return 0; };
  std::function<NdlgDialog*(int, int)> ndlgGetNewDialog = [](int, int) { return nullptr; };
  std::function<NdlgDialog*(int, int)> ndlgGetDialogById = [](int, int) { return nullptr; };
  std::function<NdlgDialog*(int, int, Bmap*)> ndlgGetDialogWithPicture = [](int, int, Bmap*) {
    return nullptr;
  };
  std::function<bool(NdlgDialog*, int)> ndlgOpenBuiltDialog = [](NdlgDialog*, int) {
    return false;
  };
  std::function<void(NdlgDialog*)> ndlgDisposeDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*)> ndlgHideDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*)> ndlgShowDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*, const char*)> ndlgSetDialogTitle = [](NdlgDialog*, const char*) {
  };
  std::function<void(NdlgDialog*, int32_t, NdlgDrawMethod, void*)> ndlgAttachMethodUserItem =
      [](NdlgDialog*, int32_t, NdlgDrawMethod, void*) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgInvalItem = [](NdlgDialog*, int32_t) {};
  std::function<BOITE_2D(NdlgDialog*, int32_t)> ndlgGetItemRect = [](NdlgDialog*, int32_t) {
    return BOITE_2D{};
  };
  std::function<const char*(NdlgDialog*, int32_t)> ndlgGetTextItem = [](NdlgDialog* d, int32_t) {
    return d ? "" : nullptr;
  };
  std::function<void(NdlgDialog*, int32_t, const char*)> ndlgSetTextItem = [](NdlgDialog*, int32_t,
                                                                              const char*) {};
  std::function<void(NdlgDialog*)> ndlgModalDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgEndModalDialog = [](NdlgDialog*, int32_t) {};
};

// The record the fake's functions forward to.
FakeDialogs& fakeDialogs();

// Value bars that keep what is written into them, for tool tests: from the
// call on (until the next reset), a numbered dialog opens as a record that
// holds its items' texts, a title and a mode; the modal state starts and
// ends as the dialog manager's does (its end posts 'EDLG' or 'ESHR').
struct FakeBar {
  int number;
  NdlgDialog* dialog;
  std::string title;
  std::vector<std::string> texts;  // item n at n - 1
  bool disposed;
};
void fakeDialogsKeepBars();
// The bars opened since, in order (disposed ones included).
const std::vector<FakeBar>& fakeBars();
// The open bar of that number (the last one opened), or null.
FakeBar* fakeOpenBar(int number);
// The user types into the items of an open bar, from item 1 on.
void fakeTypeInto(int number, const std::vector<std::string>& texts);

#endif
