// dialogs.h -- the fake of the dialog manager (core/above/dialogs.h, and
// of dialogs/ndlg.h what the tools' value bars and the alert tool call).
#ifndef TESTS_SUPPORT_FAKES_DIALOGS_H
#define TESTS_SUPPORT_FAKES_DIALOGS_H

#include <cstdint>
#include <functional>

#include "core/above/dialogs.h"
#include "geomkern/gk_types.h"

// Holds one replaceable function for each dialog manager call, with defaults that behave as if no
// dialog could be made. The openers answer null or false, the setters do nothing, and the
// verifiers reject their text. A test overrides just the members it cares about, and a newly
// constructed record brings the defaults back. The signatures must stay compatible with the
// forwarding functions, which pass their arguments straight through.
struct FakeDialogs {
  std::function<int()> ndlgOpenDialogManager = []() { return 0; };
  // Null is the failure answer, so by default the caller takes its path for a dialog that could
  // not be made. To go further, a test has to supply a dialog pointer here.
  std::function<NdlgDialog*(int, int)> ndlgGetNewDialog = [](int, int) { return nullptr; };
  std::function<NdlgDialog*(int, int)> ndlgGetDialogById = [](int, int) { return nullptr; };
  std::function<NdlgDialog*(int, int, Bmap*)> ndlgGetDialogWithPicture = [](int, int, Bmap*) {
    return nullptr;
  };
  // Reports failure even for a dialog that a test has supplied, so a test that hands out its own
  // dialog may need to override this as well.
  std::function<bool(NdlgDialog*, int)> ndlgOpenBuiltDialog = [](NdlgDialog*, int) {
    return false;
  };
  std::function<void(NdlgDialog*)> ndlgDisposeDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*)> ndlgHideDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*)> ndlgShowDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*, const char*)> ndlgSetDialogTitle = [](NdlgDialog*, const char*) {
  };
  // The default drops both method and argument, so a user item's drawing is never run. Capture
  // them in a replacement to call the method directly.
  std::function<void(NdlgDialog*, int32_t, NdlgDrawMethod, void*)> ndlgAttachMethodUserItem =
      [](NdlgDialog*, int32_t, NdlgDrawMethod, void*) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgInvalItem = [](NdlgDialog*, int32_t) {};
  // The rectangle is value-initialised, so code that lays out or hit-tests by item bounds needs a
  // replacement returning real ones.
  std::function<BOITE_2D(NdlgDialog*, int32_t)> ndlgGetItemRect = [](NdlgDialog*, int32_t) {
    return BOITE_2D{};
  };
  // The value bars' calls: no text, nothing reads, the mode stays 0.
  std::function<const char*(NdlgDialog*, int32_t)> ndlgGetTextItem = [](NdlgDialog* d, int32_t) {
    // Null goes in and null comes out, while any other dialog yields an empty string that can be
    // read without a check.
    return d ? "" : nullptr;
  };
  std::function<void(NdlgDialog*, int32_t, int32_t)> ndlgSetTextInteger = [](NdlgDialog*, int32_t, int32_t) {};
  std::function<void(NdlgDialog*, int32_t, double)> ndlgSetTextWorld = [](NdlgDialog*, int32_t, double) {};
  std::function<void(NdlgDialog*, int32_t, POINT3D, POINT3D)> ndlgSetTextPOINT3D =
      [](NdlgDialog*, int32_t, POINT3D, POINT3D) {};
  // Returns false without touching the output, so the caller's variable keeps the value it had
  // before the call.
  std::function<bool(const char*, float*, double, double, bool, bool)> ndlgVerifyWorld =
      [](const char*, float*, double, double, bool, bool) { return false; };
  std::function<bool(const char*, int32_t*, int32_t, int32_t, bool, bool)> ndlgVerifyInt =
      [](const char*, int32_t*, int32_t, int32_t, bool, bool) { return false; };
  // The output point is likewise left unwritten; a replacement that returns true has to fill it
  // in.
  std::function<bool(NdlgDialog*, int32_t, POINT3D, POINT3D*)> ndlgVerifyCoordXYZ =
      [](NdlgDialog*, int32_t, POINT3D, POINT3D*) { return false; };
  // Returns at once instead of running a modal loop. A test can simulate the user here, for
  // instance by calling the item handlers before returning.
  std::function<void(NdlgDialog*)> ndlgModalDialog = [](NdlgDialog*) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgEndModalDialog = [](NdlgDialog*, int32_t) {};
  // Not linked to ndlgEndModalDialog, whose default discards its code. A test that needs the
  // ending code to show up here must store it in one replacement and return it from the other.
  std::function<int32_t(NdlgDialog*)> ndlgGetDialogMode = [](NdlgDialog*) { return 0; };
  // The alert tool's calls besides: the manager never opens, so the alert
  // goes to the shell's message box.
  std::function<bool()> ndlgManagerIsOpen = []() { return false; };
  std::function<void(NdlgDialog*, int32_t, const char*)> ndlgSetTextItem =
      [](NdlgDialog*, int32_t, const char*) {};
  std::function<void(NdlgDialog*, int32_t, double)> ndlgSetTextFloat = [](NdlgDialog*, int32_t, double) {};
  std::function<void(NdlgDialog*, int32_t, double)> ndlgSetTextAngle = [](NdlgDialog*, int32_t, double) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgMakeEditTextEdited = [](NdlgDialog*, int32_t) {};
  std::function<void(NdlgDialog*, int32_t)> ndlgDisableItem = [](NdlgDialog*, int32_t) {};
  std::function<bool(const char*, float*, double, double, bool, bool)> ndlgVerifyFloat =
      [](const char*, float*, double, double, bool, bool) { return false; };
  std::function<bool(const char*, float*, double, double, bool, bool)> ndlgVerifyAngle =
      [](const char*, float*, double, double, bool, bool) { return false; };
  // The general settings' dialog built item by item: none is made.
  std::function<NdlgDialog*(const BOITE_2D*, int32_t, bool, bool, const char*, int32_t, int32_t)>
      ndlgNewDialog = [](const BOITE_2D*, int32_t, bool, bool, const char*, int32_t, int32_t) {
        // The cast gives the lambda the return type NdlgDialog* directly, instead of the null
        // pointer type a bare nullptr would give.
        return static_cast<NdlgDialog*>(nullptr);
      };
  // Hands back the dialog it was given, so a chain of additions keeps its pointer. Starting from
  // the null that ndlgNewDialog returns by default, the chain stays null to the end.
  std::function<NdlgDialog*(NdlgDialog*, BOITE_2D, int32_t, const char*)> ndlgAddItem =
      [](NdlgDialog* d, BOITE_2D, int32_t, const char*) { return d; };
};

// The record the fake's functions forward to.
FakeDialogs& fakeDialogs();

#endif
