// ndlg.cpp -- the dialog manager: making dialogs from their layouts
// or item by item, setting them up once their window exists, showing,
// hiding and titling them.
//
// Every dialog window is modeless and opens hidden; the set-up places it
// over the current view (a value bar stays in its title strip), readies its
// controls, shows it and hands the keyboard straight back to the view, so a
// dialog never takes the keyboard when it opens.
#include <algorithm>
#include <cstring>

#include "core/above/dialogs.h"
#include "core/eventmgr.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_priv.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"

namespace {

// Items of a dialog built item by item sit this far from the client
// area's edges, and the dialog keeps as much room past its last item.
constexpr int32_t kItemMargin = 5;

// Scroll bars start with this range (their position at 0).
constexpr int32_t kScrollMax = 100;

bool isValueBar(const NdlgDialog* dialog) { return dialog->position == NDLG_PLACE_VALUE_BAR; }

bool isScrollBar(const NdlgItem* item) {
  return item->kind == NDLG_KIND_HSCROLL || item->kind == NDLG_KIND_VSCROLL;
}

int16_t toInt16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// A value bar stays where its strip put it. Any other dialog goes to its
// place over the current view, its outer size the client size Windows gave
// it: the template holds the layout's rectangle grown by the caption
// and borders, so its client area ends the size of that rectangle.
void place(NdlgDialog* dialog) {
  if (isValueBar(dialog)) {
    ndlgRepaintStrip();
    return;
  }
  const NdlgBackend* b = ndlgBackend();
  NdlgRect client{};
  b->getClientRect(dialog->hwnd, &client);
  const int32_t width = client.right - client.left, height = client.bottom - client.top;
  const WindowRec* w = gWindow;
  NdlgPoint origin{0, 0};
  if (w && w->viewHwnd) b->clientToScreen(w->viewHwnd, &origin);
  const NdlgPoint at = ndlgPlaceDialog(dialog, w ? w->viewWidth : 0, w ? w->viewHeight : 0,
                                       width, height);
  const NdlgRect r = {origin.x + at.x, origin.y + at.y, origin.x + at.x + width,
                      origin.y + at.y + height};
  b->moveWindow(dialog->hwnd, &r, true);
}

// Each control gets its record (whose id is its place in the list), the
// interface font, the range of a scroll bar and the state of a disabled
// item.
void readyControls(NdlgDialog* dialog) {
  const NdlgBackend* b = ndlgBackend();
  for (NdlgItem* item = dialog->items; item; item = item->next) {
    void* control = b->getDlgItem(dialog->hwnd, item->id);
    if (!control) continue;
    if (isScrollBar(item))
      b->setScrollInfo(control, NDLG_SIF_RANGE | NDLG_SIF_POS, 0, kScrollMax, 0, false);
    b->setItemUserData(control, item);
    item->dialog = dialog;
    if (item->disabled) b->enableWindow(control, false);
    b->setDialogFont(control);
  }
}

// Once a dialog's window exists.
void setUpDialog(NdlgDialog* dialog) {
  place(dialog);
  readyControls(dialog);
  ndlgBackend()->subclassWindows(dialog->hwnd);
  ndlgShowDialog(dialog);
  ndlgFocusView();
}

// The kind row of an item type of ndlgAddItem; -1 for a type it does not
// know. Its own table: the specifications' reader numbers types otherwise.
int32_t kindOfType(int32_t type, const BOITE_2D& rect) {
  switch (type) {
    case 0:
    case 64:
      return NDLG_KIND_USER;
    case 4:
    case 7:
      return NDLG_KIND_BUTTON;
    case 5:
      return NDLG_KIND_CHECK;
    case 6:
      return NDLG_KIND_RADIO;
    case 8:
      return NDLG_KIND_LABEL;
    case 16:
      return NDLG_KIND_EDIT;
    case 32:
      return rect.right - rect.left > rect.bottom - rect.top ? NDLG_KIND_HSCROLL
                                                             : NDLG_KIND_VSCROLL;
    case 65:
      return NDLG_KIND_POPUP;
    default:
      return -1;
  }
}

}  // namespace

// ---- Shared by the manager's files ------------------------------------------------

NdlgItem* ndlgFindItem(const NdlgDialog* dialog, int32_t id) {
  for (NdlgItem* item = dialog ? dialog->items : nullptr; item; item = item->next)
    if (item->id == id) return item;
  return nullptr;
}

void* ndlgControlOf(const NdlgDialog* dialog, int32_t id) {
  if (!dialog || !dialog->hwnd) return nullptr;
  return ndlgBackend()->getDlgItem(dialog->hwnd, id);
}

void ndlgFocusView(void) {
  const WindowRec* w = gWindow;
  if (!w || !w->viewHwnd) return;
  ndlgBackend()->setActiveWindow(w->viewHwnd);
  ndlgBackend()->setFocus(w->viewHwnd);
}

void ndlgRepaintStrip(void) {
  const WindowRec* w = gWindow;
  if (w && w->viewHwnd) ndlgBackend()->repaintStrip(w->viewHwnd);
}

void ndlgCopyText(char* buffer, size_t size, const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n >= size) {
    const size_t room = size - 1;
    n = room;
    // Back to the first byte of the character that would be cut; no
    // character is longer than 4 bytes, so a text that is no UTF-8 loses
    // at most 3.
    while (n > 0 && room - n < 3 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

// ---- Start-up --------------------------------------------------------------------

bool ndlgManagerIsOpen(void) { return ndlgManagerMarked(); }

int ndlgOpenDialogManager(void) {
  if (ndlgBackend()->registerUserItemClass()) {
    ndlgMarkManagerOpen();
    return EVT_DONE;
  }
  errSetStrError("Cannot open dialog manager");
  return EVT_FATAL;
}

// ---- Making dialogs -----------------------------------------------------------------

NdlgDialog* ndlgGetNewDialog(int number, int focusKind) {
  NdlgDialog* dialog = ndlgLoadSpecDialog(number);
  if (!dialog) return nullptr;
  dialog->focusKind = int16_t(focusKind);
  setUpDialog(dialog);
  return dialog;
}

NdlgDialog* ndlgGetDialogById(int number, int focusKind) {
  return ndlgGetNewDialog(number, focusKind);
}

NdlgDialog* ndlgGetDialogWithPicture(int number, int focusKind, Bmap* picture) {
  NdlgDialog* dialog = ndlgGetNewDialog(number, focusKind);
  if (dialog) dialog->background = picture;
  return dialog;
}

NdlgDialog* ndlgNewDialog(const BOITE_2D* rect, int32_t windowKind, bool, bool, const char* title,
                          int32_t position, int32_t focusKind) {
  // Outside every pool, as the dialogs of the specifications: a dialog
  // outlives the tool call that made it.
  auto* dialog = static_cast<NdlgDialog*>(AllocSafe(1, sizeof(NdlgDialog)));
  if (rect) dialog->rect = *rect;
  dialog->windowKind = windowKind;
  dialog->position = position;
  dialog->focusKind = int16_t(focusKind);
  dialog->mode = NDLG_MODE_PASSIVE;
  dialog->nextItemId = 1;
  ndlgCopyText(dialog->title, sizeof dialog->title, title);
  ndlgEmptyPending();
  ndlgSetBuilding(dialog);
  return dialog;
}

NdlgDialog* ndlgAddItem(NdlgDialog* dialog, BOITE_2D rect, int32_t type, const char* text) {
  if (!dialog || dialog != ndlgBuilding()) return dialog;
  const int32_t kind = kindOfType(type, rect);
  if (kind < 0) return dialog;
  const NdlgRect r = {rect.left + kItemMargin, rect.top + kItemMargin, rect.right + kItemMargin,
                      rect.bottom + kItemMargin};
  BOITE_2D& d = dialog->rect;
  if (d.right - d.left < r.right + kItemMargin) d.right = toInt16(d.left + r.right + kItemMargin);
  if (d.bottom - d.top < r.bottom + kItemMargin) d.bottom = toInt16(d.top + r.bottom + kItemMargin);
  ndlgAddPendingItem(kind, r, dialog->nextItemId++, text, text ? std::strlen(text) : 0, 0,
                     nullptr);
  return dialog;
}

bool ndlgOpenBuiltDialog(NdlgDialog* dialog, int) {
  if (!dialog || dialog->hwnd || dialog != ndlgBuilding()) return false;
  NdlgRect frame = {dialog->rect.left, dialog->rect.top, dialog->rect.right, dialog->rect.bottom};
  const NdlgKindRow& row = NdlgKind[NDLG_KIND_FRAME];
  ndlgBackend()->adjustWindowRectEx(&frame, row.style, row.exStyle);
  ndlgAddPendingItem(NDLG_KIND_FRAME, frame, 0, dialog->title, std::strlen(dialog->title), 0,
                     dialog);
  void* window = ndlgCreateWindow(dialog->position);
  if (!window) return false;
  dialog->hwnd = window;
  ndlgTakePending(&dialog->items, &dialog->frame);
  ndlgBackend()->setDialogUserData(window, dialog);
  setUpDialog(dialog);
  return true;
}

// ---- Showing ------------------------------------------------------------------------

void ndlgHideDialog(NdlgDialog* dialog) {
  if (!dialog || !dialog->hwnd || !ndlgBackend()->isWindowShown(dialog->hwnd)) return;
  ndlgBackend()->showWindow(dialog->hwnd, false);
  if (isValueBar(dialog)) ndlgRepaintStrip();
}

void ndlgShowDialog(NdlgDialog* dialog) {
  if (!dialog || !dialog->hwnd || ndlgBackend()->isWindowShown(dialog->hwnd)) return;
  ndlgBackend()->showWindow(dialog->hwnd, true);
  if (isValueBar(dialog)) ndlgRepaintStrip();
}

void ndlgSetDialogTitle(NdlgDialog* dialog, const char* title) {
  if (!dialog) return;
  ndlgCopyText(dialog->title, sizeof dialog->title, title);
  if (!dialog->hwnd) return;
  ndlgBackend()->setWindowText(dialog->hwnd, dialog->title);
  if (isValueBar(dialog)) ndlgRepaintStrip();
}

void ndlgDrawDialog(NdlgDialog*) {}
void ndlgMoveDialog(NdlgDialog*, int32_t) {}
void ndlgBeforeShow(NdlgDialog*) {}
bool ndlgPointInDialog(NdlgDialog*, NdlgPoint) { return false; }
bool ndlgIsDrawnInView(NdlgDialog*) { return false; }

int32_t ndlgGetDialogMode(NdlgDialog* dialog) { return dialog ? dialog->mode : 0; }

// ---- Geometry --------------------------------------------------------------------------

namespace {

BOITE_2D boxOf(const NdlgRect& r) {
  return BOITE_2D{toInt16(r.left), toInt16(r.top), toInt16(r.right), toInt16(r.bottom)};
}

}  // namespace

BOITE_2D ndlgGetDialogRect(NdlgDialog* dialog) {
  if (!dialog || !dialog->hwnd) return BOITE_2D{};
  const NdlgBackend* b = ndlgBackend();
  NdlgRect r{};
  b->getWindowRect(dialog->hwnd, &r);
  NdlgPoint a{r.left, r.top}, z{r.right, r.bottom};
  if (hWndOrlun) {
    b->screenToClient(hWndOrlun, &a);
    b->screenToClient(hWndOrlun, &z);
  }
  return boxOf({a.x, a.y, z.x, z.y});
}

BOITE_2D ndlgGetItemRect(NdlgDialog* dialog, int32_t item) {
  void* control = ndlgControlOf(dialog, item);
  if (!control) return BOITE_2D{};
  NdlgRect r{};
  ndlgBackend()->getClientRect(control, &r);
  return boxOf(r);
}

BOITE_2D ndlgGetItemScreenRect(NdlgDialog* dialog, int32_t item) {
  void* control = ndlgControlOf(dialog, item);
  if (!control) return BOITE_2D{};
  const NdlgBackend* b = ndlgBackend();
  NdlgRect r{};
  b->getClientRect(control, &r);
  NdlgPoint a{r.left, r.top}, z{r.right, r.bottom};
  b->clientToScreen(control, &a);
  b->clientToScreen(control, &z);
  return boxOf({a.x, a.y, z.x, z.y});
}

NdlgPoint ndlgGetItemMouse(NdlgDialog* dialog, int32_t item) {
  NdlgPoint p{0, 0};
  if (ndlgControlOf(dialog, item)) ndlgBackend()->getCursorPos(&p);
  return p;
}

void* ndlgGetItemWindow(NdlgDialog* dialog, int32_t item) {
  if (!dialog) return nullptr;
  return item == 0 ? dialog->hwnd : ndlgControlOf(dialog, item);
}
