// ndlg_items.cpp -- what a tool does with a dialog's items: texts and the
// numbers, lengths, points and angles written into them, check boxes and
// radio buttons, enabling and framing, popups, scroll bars and user items.
//
// Every operation looks the item up by id; a null dialog, a dialog without
// a window or an id with no control makes it do nothing.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "core/above/dialogs.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_priv.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_units.h"

namespace {

// The shared buffer of ndlgGetTextItem.
constexpr size_t kTextBuffer = 256;
// Each call of ndlgGetTextItem overwrites this buffer, so a caller that needs two texts must use
// or copy the first before asking for the second. ndlgVerifyCoordXYZ keeps to this by parsing each
// field before it reads the next.
char sText[kTextBuffer];

// Set while ndlgSetTextItem changes a text.
bool sSettingText = false;

// A popup's list shows at most this many lines at once.
constexpr int32_t kPopupLines = 5;

// Text kinds: how a control is framed.
enum : int32_t { kFrameNone = 0, kFrameX = 1, kFrameSpecial = 4 };

// An item of that kind with a control: its record and its control.
struct Target {
  NdlgItem* item;
  void* control;
  explicit operator bool() const { return item && control; }
};

// The control is looked up first, so a null dialog or one without a window gives two nulls.
// Callers test the Target as a bool before they touch either pointer.
Target targetOf(NdlgDialog* dialog, int32_t id) {
  void* control = ndlgControlOf(dialog, id);
  return {control ? ndlgFindItem(dialog, id) : nullptr, control};
}

bool isScrollBar(const NdlgItem* item) {
  return item->kind == NDLG_KIND_HSCROLL || item->kind == NDLG_KIND_VSCROLL;
}

// The origin points are written and read against: the window's working
// origin while its relative coordinates are on.
POINT3D originOf(const POINT3D& given) {
  // Without a window, or with its relative coordinates off, the origin the caller gave is used.
  const WindowRec* w = gWindow;
  return w && w->relCoords ? w->origin : given;
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------

const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t item) {
  // Only a null dialog gives null; an id with no control gives an empty string.
  if (!dialog) return nullptr;
  sText[0] = '\0';
  void* control = ndlgControlOf(dialog, item);
  if (!control) return sText;
  // The whole text is read, so that the cut falls on a character boundary.
  const NdlgBackend* b = ndlgBackend();
  char small[2 * kTextBuffer];
  const size_t n = b->getWindowText(control, small, sizeof small);
  // The backend's answer is taken as the length of the whole text without its zero. Below 512 the
  // text fitted in small; a text of 600 bytes gives n = 600 and is read again into 601 bytes.
  if (n < sizeof small) {
    ndlgCopyText(sText, sizeof sText, small);
  } else {
    std::vector<char> whole(n + 1);
    // If the text has grown since the first read, the answer no longer fits and sText stays the
    // empty string set at the start.
    if (b->getWindowText(control, whole.data(), whole.size()) < whole.size())
      ndlgCopyText(sText, sizeof sText, whole.data());
  }
  return sText;
}

void ndlgSetTextItem(NdlgDialog* dialog, int32_t item, const char* text) {
  void* control = ndlgControlOf(dialog, item);
  if (!control) return;
  // The flag is up only during the backend call, so that a change notice arriving within it can be
  // told from the user's typing; it is what ndlgIsSettingText reports.
  sSettingText = true;
  ndlgBackend()->setWindowText(control, text ? text : "");
  sSettingText = false;
}

bool ndlgIsSettingText(void) { return sSettingText; }

void ndlgSetTextInteger(NdlgDialog* dialog, int32_t item, int32_t value) {
  ndlgSetTextItem(dialog, item, std::to_string(value).c_str());
}

void ndlgSetTextFloat(NdlgDialog* dialog, int32_t item, double value) {
  // "%f", but with a point in every locale.
  char text[400];
  // 399 bytes hold any finite double in this form: at most 309 digits, a sign, a point and six
  // decimals. to_chars writes no terminating zero, so one byte is held back for it. 1.5 becomes
  // "1.500000".
  auto r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc())
    r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, 6);
  *r.ptr = '\0';
  ndlgSetTextItem(dialog, item, text);
}

void ndlgSetTextWorld(NdlgDialog* dialog, int32_t item, double length) {
  ndlgSetTextItem(dialog, item, unitWorldToUnitString(length));
}

void ndlgSetTextAngle(NdlgDialog* dialog, int32_t item, double radians) {
  ndlgSetTextItem(dialog, item, unitAngleToUnitString(radians));
}

// Fills the three items first, first + 1 and first + 2 with x, y and z, so their ids must be
// consecutive. With origin (1, 2, 3) in force, the point (4, 6, 8) is written as 3, 4 and 5.
void ndlgSetTextPOINT3D(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D point) {
  if (!dialog) return;
  const POINT3D o = originOf(origin);
  const double v[3] = {double(point.x) - o.x, double(point.y) - o.y, double(point.z) - o.z};
  for (int32_t k = 0; k < 3; ++k) {
    // Gives the frame kinds 1, 2 and 3 for x, y and z. The mark goes on the item's record, so it
    // is set even when there is no control to take the text.
    if (NdlgItem* item = ndlgFindItem(dialog, first + k)) item->textKind = kFrameX + k;
    ndlgSetTextWorld(dialog, first + k, v[k]);
  }
}

// The angles go to three consecutive ids with the same axis marks as a point's coordinates, but no
// origin is subtracted.
void ndlgSetTextROT3D(NdlgDialog* dialog, int32_t first, const float angles[3]) {
  if (!dialog || !angles) return;
  for (int32_t k = 0; k < 3; ++k) {
    if (NdlgItem* item = ndlgFindItem(dialog, first + k)) item->textKind = kFrameX + k;
    ndlgSetTextAngle(dialog, first + k, angles[k]);
  }
}

// The reverse of ndlgSetTextPOINT3D: the origin is added back, so 3 typed against an origin of 1
// gives 4. *out is written only when all three fields are valid; a null out just checks them.
bool ndlgVerifyCoordXYZ(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D* out) {
  if (!dialog) return false;
  float v[3] = {0, 0, 0};
  bool all = true;
  for (int32_t k = 0; k < 3; ++k)  // each is read, whatever the one before gave
    all = ndlgVerifyWorld(ndlgGetTextItem(dialog, first + k), &v[k], 0, 0, false, false) && all;
  if (!all) return false;
  const POINT3D o = originOf(origin);
  if (out) *out = POINT3D{v[0] + o.x, v[1] + o.y, v[2] + o.z};
  return true;
}

// As with ndlgVerifyCoordXYZ, out stays untouched unless all three angles are valid, and may be
// null for a check alone.
bool ndlgVerifyRotXYZ(NdlgDialog* dialog, int32_t first, float out[3]) {
  if (!dialog) return false;
  float v[3] = {0, 0, 0};
  bool all = true;
  for (int32_t k = 0; k < 3; ++k)
    all = ndlgVerifyAngle(ndlgGetTextItem(dialog, first + k), &v[k], 0, 0, false, false) && all;
  if (!all) return false;
  if (out) std::copy(v, v + 3, out);
  return true;
}

void ndlgMakeEditTextEdited(NdlgDialog* dialog, int32_t item) {
  const Target t = targetOf(dialog, item);
  if (!t) return;
  // Enabling comes first because Windows gives no keyboard focus to a disabled window.
  if (t.item->disabled) ndlgEnableItem(dialog, item);
  ndlgBackend()->setFocus(t.control);
}

// ---- Buttons, enabling and framing ---------------------------------------------

bool ndlgIsActivateItem(NdlgDialog* dialog, int32_t item) {
  // The button is addressed by the dialog's window and its id. ndlgControlOf is null for a null
  // dialog, so the test also guards the read of dialog->hwnd.
  return ndlgControlOf(dialog, item) && ndlgBackend()->isButtonChecked(dialog->hwnd, item);
}

// Only this item is passed on, so a tool that moves the mark within a radio group also calls
// ndlgDeactivateItem for the old button.
void ndlgActivateItem(NdlgDialog* dialog, int32_t item) {
  if (ndlgControlOf(dialog, item)) ndlgBackend()->checkButton(dialog->hwnd, item, true);
}

void ndlgDeactivateItem(NdlgDialog* dialog, int32_t item) {
  if (ndlgControlOf(dialog, item)) ndlgBackend()->checkButton(dialog->hwnd, item, false);
}

void ndlgToggleItem(NdlgDialog* dialog, int32_t item) {
  if (!ndlgControlOf(dialog, item)) return;
  const NdlgBackend* b = ndlgBackend();
  b->checkButton(dialog->hwnd, item, !b->isButtonChecked(dialog->hwnd, item));
}

void ndlgEnableItem(NdlgDialog* dialog, int32_t item) {
  const Target t = targetOf(dialog, item);
  if (!t) return;
  // Record and window change together, because ndlgMakeEditTextEdited decides from the record
  // whether to enable the item.
  t.item->disabled = 0;
  ndlgBackend()->enableWindow(t.control, true);
}

void ndlgDisableItem(NdlgDialog* dialog, int32_t item) {
  const Target t = targetOf(dialog, item);
  if (!t) return;
  t.item->disabled = 1;
  ndlgBackend()->enableWindow(t.control, false);
}

void ndlgSetOkButton(NdlgDialog* dialog, int32_t item) {
  if (ndlgControlOf(dialog, item)) ndlgBackend()->setDefaultButton(dialog->hwnd, item);
}

void ndlgSpecialItem(NdlgDialog* dialog, int32_t item, bool on) {
  const Target t = targetOf(dialog, item);
  if (!t) return;
  // One field holds both the special frame and the axis marks: switching on replaces an axis mark,
  // and switching off leaves no frame instead of bringing the mark back.
  t.item->textKind = on ? kFrameSpecial : kFrameNone;
  ndlgBackend()->invalidateRect(t.control, true);
}

void ndlgInvalItem(NdlgDialog* dialog, int32_t item) {
  if (void* control = ndlgControlOf(dialog, item)) ndlgBackend()->invalidateRect(control, false);
}

// ---- Popups -----------------------------------------------------------------------

void ndlgSetPopupList(NdlgDialog* dialog, int32_t item, char** texts) {
  const Target t = targetOf(dialog, item);
  if (!t || t.item->kind != NDLG_KIND_POPUP) return;
  const NdlgBackend* b = ndlgBackend();
  b->popupReset(t.control);
  // The old lines are gone by now, so null texts leave an empty list at its old size. Otherwise
  // the array must end with a null pointer.
  if (!texts) return;
  int32_t count = 0;
  for (char** line = texts; *line; ++line, ++count) b->popupAdd(t.control, *line);
  // The control's height is that of the list it drops: its lines and room
  // for the closed field.
  const int32_t height = (std::min(count, kPopupLines) + 2) * b->popupItemHeight(t.control);
  NdlgRect r{};
  b->getWindowRect(t.control, &r);
  NdlgPoint a{r.left, r.top}, z{r.right, r.bottom};
  // The window rectangle is in screen coordinates, while a child window is placed in its parent's
  // client coordinates, so both corners are converted.
  b->screenToClient(dialog->hwnd, &a);
  b->screenToClient(dialog->hwnd, &z);
  const NdlgRect placed = {a.x, a.y, z.x, a.y + height};
  b->moveWindow(t.control, &placed, true);
}

int32_t ndlgGetPopupChoice(NdlgDialog* dialog, int32_t item) {
  const Target t = targetOf(dialog, item);
  if (!t || t.item->kind != NDLG_KIND_POPUP) return 0;
  // A negative choice, meaning no line is selected, becomes 0, so the caller cannot tell it from
  // the first line.
  return std::max(ndlgBackend()->popupGetChoice(t.control), 0);
}

void ndlgSetPopupChoice(NdlgDialog* dialog, int32_t item, int32_t line) {
  const Target t = targetOf(dialog, item);
  if (t && t.item->kind == NDLG_KIND_POPUP) ndlgBackend()->popupSetChoice(t.control, line);
}

// ---- Scroll bars -------------------------------------------------------------------

void ndlgSetScrollLimits(NdlgDialog* dialog, int32_t item, int32_t min, int32_t max) {
  const Target t = targetOf(dialog, item);
  // The flag names the part to change: the 0 given as position is ignored here, as the two zeros
  // given as range are in ndlgSetScrollValue.
  if (t && isScrollBar(t.item)) ndlgBackend()->setScrollInfo(t.control, NDLG_SIF_RANGE, min, max, 0, true);
}

void ndlgSetScrollValue(NdlgDialog* dialog, int32_t item, int32_t value) {
  const Target t = targetOf(dialog, item);
  if (t && isScrollBar(t.item)) ndlgBackend()->setScrollInfo(t.control, NDLG_SIF_POS, 0, 0, value, true);
}

int32_t ndlgGetScrollValue(NdlgDialog* dialog, int32_t item) {
  const Target t = targetOf(dialog, item);
  // 0 also stands for a missing item or one that is no scroll bar.
  return t && isScrollBar(t.item) ? ndlgBackend()->getScrollPos(t.control) : 0;
}

// ---- User items -----------------------------------------------------------------------

namespace {

// Needs only the item's record, not its control, so a picture or method can be attached before the
// dialog has a window; redraw then does nothing.
NdlgItem* userItem(NdlgDialog* dialog, int32_t id) {
  NdlgItem* item = ndlgFindItem(dialog, id);
  return item && item->kind == NDLG_KIND_USER ? item : nullptr;
}

void redraw(NdlgDialog* dialog, int32_t id) {
  if (void* control = ndlgControlOf(dialog, id)) ndlgBackend()->invalidateRect(control, true);
}

}  // namespace

// A user item has either a picture or a drawing method, so attaching one clears the other. The
// pointer itself is stored, and the picture must stay valid while it is attached.
void ndlgAttachBitmapUserItem(NdlgDialog* dialog, int32_t id, Bmap* picture) {
  NdlgItem* item = userItem(dialog, id);
  if (!item) return;
  item->bitmap = picture;
  item->drawMethod = nullptr;
  item->drawArg = nullptr;
  redraw(dialog, id);
}

void ndlgAttachMethodUserItem(NdlgDialog* dialog, int32_t id, NdlgDrawMethod method,
                              void* argument) {
  NdlgItem* item = userItem(dialog, id);
  if (!item) return;
  item->drawMethod = method;
  // Stored as given, so whatever it points to must live as long as the method can be called.
  item->drawArg = argument;
  item->bitmap = nullptr;
  redraw(dialog, id);
}

// The popup list is independent of what the item draws: picture and method stay, and nothing is
// repainted.
void ndlgAttachPopupUserItem(NdlgDialog* dialog, int32_t id, NdlgPopupListMethod list,
                             void* argument) {
  NdlgItem* item = userItem(dialog, id);
  if (!item) return;
  item->popupList = list;
  item->popupArg = argument;
}
