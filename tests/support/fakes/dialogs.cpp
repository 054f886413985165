// dialogs.cpp -- the fake of the dialog manager: each function forwards to its member.
#include "support/fakes/dialogs.h"

#include <memory>

#include "core/above/dialogs.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "dialogs/ndlg.h"
#include "support/fakes/fakes.h"

namespace {

FakeDialogs gFake;
std::vector<FakeBar> gBars;
std::vector<std::unique_ptr<NdlgDialog>> gRecords;
const bool kRegistered = fakesRegisterReset([] {
  gFake = FakeDialogs{};
  gBars.clear();
  gRecords.clear();
});

FakeBar* barOf(NdlgDialog* dialog) {
  for (FakeBar& b : gBars)
    if (b.dialog == dialog && !b.disposed) return &b;
  return nullptr;
}

NdlgDialog* openBar(int number) {
  gRecords.push_back(std::make_unique<NdlgDialog>());
  NdlgDialog* d = gRecords.back().get();
  gBars.push_back({number, d, "", {}, false});
  return d;
}

}  // namespace

void fakeDialogsKeepBars() {
  gFake.ndlgGetNewDialog = [](int number, int) { return openBar(number); };
  gFake.ndlgGetDialogById = [](int number, int) { return openBar(number); };
  gFake.ndlgDisposeDialog = [](NdlgDialog* d) {
    if (FakeBar* b = barOf(d)) b->disposed = true;
  };
  gFake.ndlgSetDialogTitle = [](NdlgDialog* d, const char* title) {
    if (FakeBar* b = barOf(d)) b->title = title ? title : "";
  };
  gFake.ndlgGetTextItem = [](NdlgDialog* d, int32_t item) -> const char* {
    static std::string buffer;
    if (!d) return nullptr;
    FakeBar* b = barOf(d);
    buffer = b && item >= 1 && size_t(item) <= b->texts.size() ? b->texts[size_t(item) - 1] : "";
    return buffer.c_str();
  };
  gFake.ndlgSetTextItem = [](NdlgDialog* d, int32_t item, const char* text) {
    FakeBar* b = barOf(d);
    if (!b || item < 1) return;
    if (b->texts.size() < size_t(item)) b->texts.resize(size_t(item));
    b->texts[size_t(item) - 1] = text ? text : "";
  };
  gFake.ndlgModalDialog = [](NdlgDialog* d) {
    if (d) d->mode = NDLG_MODE_MODAL;
  };
  gFake.ndlgEndModalDialog = [](NdlgDialog* d, int32_t item) {
    if (!d) return;
    evtPost(EVT_SYST, d->mode == NDLG_MODE_MODAL ? EVM_EDLG : EVM_ESHR, 0, item);
    d->mode = NDLG_MODE_PASSIVE;
  };
}

const std::vector<FakeBar>& fakeBars() { return gBars; }

FakeBar* fakeOpenBar(int number) {
  for (auto b = gBars.rbegin(); b != gBars.rend(); ++b)
    if (b->number == number && !b->disposed) return &*b;
  return nullptr;
}

void fakeTypeInto(int number, const std::vector<std::string>& texts) {
  FakeBar* b = fakeOpenBar(number);
  if (!b) return;
  for (size_t i = 0; i < texts.size(); i++) ndlgSetTextItem(b->dialog, int32_t(i + 1), texts[i].c_str());
}

FakeDialogs& fakeDialogs() {
  (void)kRegistered;
  return gFake;
}

int ndlgOpenDialogManager(void) { return gFake.ndlgOpenDialogManager(); }
NdlgDialog* ndlgGetNewDialog(int number, int focusKind) {
  return gFake.ndlgGetNewDialog(number, focusKind);
}
NdlgDialog* ndlgGetDialogById(int number, int focusKind) {
  return gFake.ndlgGetDialogById(number, focusKind);
}
NdlgDialog* ndlgGetDialogWithPicture(int number, int focusKind, Bmap* picture) {
  return gFake.ndlgGetDialogWithPicture(number, focusKind, picture);
}
bool ndlgOpenBuiltDialog(NdlgDialog* dialog, int flag) {
  return gFake.ndlgOpenBuiltDialog(dialog, flag);
}
void ndlgDisposeDialog(NdlgDialog* dialog) { gFake.ndlgDisposeDialog(dialog); }
void ndlgHideDialog(NdlgDialog* dialog) { gFake.ndlgHideDialog(dialog); }
void ndlgShowDialog(NdlgDialog* dialog) { gFake.ndlgShowDialog(dialog); }
void ndlgSetDialogTitle(NdlgDialog* dialog, const char* title) {
  gFake.ndlgSetDialogTitle(dialog, title);
}
void ndlgAttachMethodUserItem(NdlgDialog* dialog, int32_t item, NdlgDrawMethod method,
                              void* argument) {
  gFake.ndlgAttachMethodUserItem(dialog, item, method, argument);
}
void ndlgInvalItem(NdlgDialog* dialog, int32_t item) { gFake.ndlgInvalItem(dialog, item); }
BOITE_2D ndlgGetItemRect(NdlgDialog* dialog, int32_t item) {
  return gFake.ndlgGetItemRect(dialog, item);
}
const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t item) { return gFake.ndlgGetTextItem(dialog, item); }
void ndlgSetTextItem(NdlgDialog* dialog, int32_t item, const char* text) {
  gFake.ndlgSetTextItem(dialog, item, text);
}
void ndlgModalDialog(NdlgDialog* dialog) { gFake.ndlgModalDialog(dialog); }
void ndlgEndModalDialog(NdlgDialog* dialog, int32_t item) { gFake.ndlgEndModalDialog(dialog, item); }
