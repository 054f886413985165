// valuebar.cpp -- a tool's value bar (valuebar.h).
#include "tools/valuebar.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/above/dialogs.h"
#include "core/ctxtserv.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_units.h"

namespace {

constexpr int32_t kReturn = -4, kEscape = -5;

// The origin points are shown from: the window's coordinate origin while
// its relative coordinates are on.
POINT3D originFor(const POINT3D& origin) { return gWindow && gWindow->relCoords ? gWindow->origin : origin; }

bool readLength(NdlgDialog* bar, int32_t item, float* out) {
  const char* text = ndlgGetTextItem(bar, item);
  return text && unitUnitStringToWorld(text, out);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool vbarParseInt(const char* text, int32_t* out) {
  if (!text) return false;
  while (isBlank(*text)) text++;
  // strtol alone would take more: leading newlines, a locale's forms.
  const char* p = text;
  if (*p == '+' || *p == '-') p++;
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  while (isBlank(*end)) end++;
  if (*end != '\0') return false;
  *out = int32_t(v);
  return true;
}

NdlgDialog* vbarOpen(int number, int32_t title) {
  NdlgDialog* bar = ctxtOpenDialog(number, 1);
  vbarSetTitle(bar, title);
  return bar;
}

void vbarSetTitle(NdlgDialog* bar, int32_t title) {
  if (bar && title) ndlgSetDialogTitle(bar, msgGetMessage(title));
}

void vbarShowPoint(NdlgDialog* bar, const POINT3D& origin, const POINT3D& point) {
  if (!bar) return;
  const POINT3D o = originFor(origin);
  ndlgSetTextItem(bar, 1, unitWorldToUnitString(double(point.x) - o.x));
  ndlgSetTextItem(bar, 2, unitWorldToUnitString(double(point.y) - o.y));
  ndlgSetTextItem(bar, 3, unitWorldToUnitString(double(point.z) - o.z));
}

void vbarShowLength(NdlgDialog* bar, double length) {
  if (bar) ndlgSetTextItem(bar, 1, unitWorldToUnitString(length));
}

void vbarShowInt(NdlgDialog* bar, int32_t value) {
  if (!bar) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(value));
  ndlgSetTextItem(bar, 1, text);
}

bool vbarReadPoint(NdlgDialog* bar, const POINT3D& origin, POINT3D* out) {
  float x, y, z;
  if (!bar || !readLength(bar, 1, &x) || !readLength(bar, 2, &y) || !readLength(bar, 3, &z)) return false;
  const POINT3D o = originFor(origin);
  *out = {o.x + x, o.y + y, o.z + z};
  return true;
}

bool vbarReadLength(NdlgDialog* bar, double minimum, float* out) {
  float v;
  if (!bar || !readLength(bar, 1, &v) || !(v >= minimum)) return false;
  *out = v;
  return true;
}

bool vbarReadInt(NdlgDialog* bar, int32_t minimum, int32_t* out) {
  int32_t v;
  if (!bar || !vbarParseInt(ndlgGetTextItem(bar, 1), &v) || v < minimum) return false;
  *out = v;
  return true;
}

void vbarEdit(NdlgDialog* bar) {
  if (bar && !vbarIsModal(bar)) ndlgModalDialog(bar);
}

bool vbarIsModal(const NdlgDialog* bar) { return bar && bar->mode == NDLG_MODE_MODAL; }

VbarHit vbarHit(NdlgDialog* bar, intptr_t item, bool (*read)(NdlgDialog* bar, void* data), void* data) {
  if (!bar) return VBAR_OTHER;
  if (item == kEscape) {
    ndlgEndModalDialog(bar, kEscape);
    return VBAR_ESCAPED;
  }
  if (item != kReturn) return VBAR_OTHER;
  if (!read(bar, data)) return VBAR_REFUSED;
  ndlgEndModalDialog(bar, kReturn);
  return VBAR_READ;
}
