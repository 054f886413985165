// dialogs.cpp -- the fake of the dialog manager: each function forwards to its member.
#include "support/fakes/dialogs.h"

#include "core/above/dialogs.h"
#include "dialogs/ndlg.h"
#include "support/fakes/fakes.h"

namespace {

// Implements the dialog manager's functions for tests by passing each call, arguments and result
// unchanged, to the member of the same name in one static record. Code under test calls the
// ordinary functions, and a test decides what they do by assigning members through fakeDialogs().
// Members not assigned keep the defaults given in the header. The record is shared by the whole
// program, so an assignment lasts until the member is assigned again or the registered reset runs.
FakeDialogs gFake;
// Must stay below gFake: variables in one file are initialised in order, so the record is
// constructed before its reset is registered. The reset assigns a new record in place, which
// restores the defaults and drops whatever the test's lambdas had captured.
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDialogs{}; });

}  // namespace

// Returns the live record, not a copy. A reference kept by a test stays valid across a reset, but
// the members it assigned are gone.
FakeDialogs& fakeDialogs() {
  (void)kRegistered;
  // Calling through a member that was set to an empty function throws std::bad_function_call, so
  // silence a call with a lambda that does nothing.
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
// The draw method is only handed on here; it runs only if the assigned member calls it, with the
// argument the member chooses to give it.
void ndlgAttachMethodUserItem(NdlgDialog* dialog, int32_t item, NdlgDrawMethod method,
                              void* argument) {
  gFake.ndlgAttachMethodUserItem(dialog, item, method, argument);
}
void ndlgInvalItem(NdlgDialog* dialog, int32_t item) { gFake.ndlgInvalItem(dialog, item); }
BOITE_2D ndlgGetItemRect(NdlgDialog* dialog, int32_t item) {
  return gFake.ndlgGetItemRect(dialog, item);
}

// The pointer is returned as it comes, so a replacement must point at text that outlives the call,
// such as a literal or a captured static string.
const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t item) { return gFake.ndlgGetTextItem(dialog, item); }
void ndlgSetTextInteger(NdlgDialog* dialog, int32_t item, int32_t value) {
  gFake.ndlgSetTextInteger(dialog, item, value);
}
void ndlgSetTextWorld(NdlgDialog* dialog, int32_t item, double length) {
  gFake.ndlgSetTextWorld(dialog, item, length);
}
void ndlgSetTextPOINT3D(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D point) {
  gFake.ndlgSetTextPOINT3D(dialog, first, origin, point);
}
// A replacement that returns true should also write through out, since nothing here fills it in.
bool ndlgVerifyWorld(const char* text, float* out, double min, double max, bool checkMin, bool checkMax) {
  return gFake.ndlgVerifyWorld(text, out, min, max, checkMin, checkMax);
}
bool ndlgVerifyInt(const char* text, int32_t* out, int32_t min, int32_t max, bool checkMin, bool checkMax) {
  return gFake.ndlgVerifyInt(text, out, min, max, checkMin, checkMax);
}
bool ndlgVerifyCoordXYZ(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D* out) {
  return gFake.ndlgVerifyCoordXYZ(dialog, first, origin, out);
}
void ndlgModalDialog(NdlgDialog* dialog) { gFake.ndlgModalDialog(dialog); }
void ndlgEndModalDialog(NdlgDialog* dialog, int32_t code) { gFake.ndlgEndModalDialog(dialog, code); }
int32_t ndlgGetDialogMode(NdlgDialog* dialog) { return gFake.ndlgGetDialogMode(dialog); }
bool ndlgManagerIsOpen(void) { return gFake.ndlgManagerIsOpen(); }
void ndlgSetTextItem(NdlgDialog* dialog, int32_t item, const char* text) {
  gFake.ndlgSetTextItem(dialog, item, text);
}
void ndlgSetTextFloat(NdlgDialog* dialog, int32_t item, double value) {
  gFake.ndlgSetTextFloat(dialog, item, value);
}
void ndlgSetTextAngle(NdlgDialog* dialog, int32_t item, double radians) {
  gFake.ndlgSetTextAngle(dialog, item, radians);
}
void ndlgMakeEditTextEdited(NdlgDialog* dialog, int32_t item) { gFake.ndlgMakeEditTextEdited(dialog, item); }
void ndlgDisableItem(NdlgDialog* dialog, int32_t item) { gFake.ndlgDisableItem(dialog, item); }
bool ndlgVerifyFloat(const char* text, float* out, double min, double max, bool checkMin, bool checkMax) {
  return gFake.ndlgVerifyFloat(text, out, min, max, checkMin, checkMax);
}
bool ndlgVerifyAngle(const char* text, float* out, double min, double max, bool checkMin, bool checkMax) {
  return gFake.ndlgVerifyAngle(text, out, min, max, checkMin, checkMax);
}
NdlgDialog* ndlgNewDialog(const BOITE_2D* rect, int32_t windowKind, bool visible, bool goAway,
                          const char* title, int32_t position, int32_t focusKind) {
  return gFake.ndlgNewDialog(rect, windowKind, visible, goAway, title, position, focusKind);
}
NdlgDialog* ndlgAddItem(NdlgDialog* dialog, BOITE_2D rect, int32_t type, const char* text) {
  return gFake.ndlgAddItem(dialog, rect, type, text);
}
