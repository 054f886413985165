// valuebar.cpp -- a tool's value bar (valuebar.h), over the dialog
// manager's texts, verifications and modal state.
#include "tools/valuebar.h"

#include <climits>

#include "core/above/dialogs.h"
#include "core/ctxtserv.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_msg.h"

// A null from ctxtOpenDialog needs no test here: vbarSetTitle ignores it and it goes back to the
// caller as it is.
NdlgDialog* vbarOpen(int number, int32_t title) {
  NdlgDialog* bar = ctxtOpenDialog(number, 1);
  vbarSetTitle(bar, title);
  return bar;
}

void vbarSetTitle(NdlgDialog* bar, int32_t title) {
  if (bar && title) ndlgSetDialogTitle(bar, msgGetMessage(title));
}

void vbarShowPoint(NdlgDialog* bar, const POINT3D& origin, const POINT3D& point) {
  if (bar) ndlgSetTextPOINT3D(bar, 1, origin, point);
}

void vbarShowLength(NdlgDialog* bar, double length) {
  if (bar) ndlgSetTextWorld(bar, 1, length);
}

void vbarShowInt(NdlgDialog* bar, int32_t value) {
  if (bar) ndlgSetTextInteger(bar, 1, value);
}

bool vbarReadPoint(NdlgDialog* bar, const POINT3D& origin, POINT3D* out) {
  return bar && ndlgVerifyCoordXYZ(bar, 1, origin, out);
}

// The verifications write a value that breaks a bound too: read into a
// copy, so that a refusal changes nothing.
bool vbarReadLength(NdlgDialog* bar, double minimum, float* out) {
  float v;
  if (!bar || !ndlgVerifyWorld(ndlgGetTextItem(bar, 1), &v, minimum, 0, true, false)) return false;
  *out = v;
  return true;
}

bool vbarReadInt(NdlgDialog* bar, int32_t minimum, int32_t* out) {
  int32_t v;
  // INT32_MAX as the upper bound excludes no int32_t, so only minimum limits the value: with
  // minimum 3, 2 is refused and 3 passes.
  if (!bar || !ndlgVerifyInt(ndlgGetTextItem(bar, 1), &v, minimum, INT32_MAX, true, false)) return false;
  *out = v;
  return true;
}

void vbarEdit(NdlgDialog* bar) {
  // A bar that is already modal is left alone, so a repeated "edit" does not start a second modal
  // state.
  if (bar && !vbarIsModal(bar)) ndlgModalDialog(bar);
}

bool vbarIsModal(NdlgDialog* bar) { return ndlgGetDialogMode(bar) == NDLG_MODE_MODAL; }

VbarHit vbarHit(NdlgDialog* bar, intptr_t item, bool (*read)(NdlgDialog* bar, void* data), void* data) {
  if (!bar) return VBAR_OTHER;
  if (item == NDLG_HIT_CANCEL) {
    // The code passed here tells the endings apart: toolView places its point only on
    // NDLG_HIT_RETURN, so Escape leaves the view as it was.
    ndlgEndModalDialog(bar, NDLG_HIT_CANCEL);
    return VBAR_ESCAPED;
  }
  if (item != NDLG_HIT_RETURN) return VBAR_OTHER;
  // Reading comes before the modal state ends, because the tool uses the stored values when 'EDLG'
  // arrives.
  if (!read(bar, data)) return VBAR_REFUSED;
  ndlgEndModalDialog(bar, NDLG_HIT_RETURN);
  return VBAR_READ;
}
