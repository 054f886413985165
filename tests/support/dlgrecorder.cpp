// dlgrecorder.cpp -- the headless dialog backend.
#include "support/dlgrecorder.h"

#include <cstring>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"

namespace {

// Stands in for a window system: it decodes a dialog template into a RecordedDialog with its
// items, and the other backend functions then read and change those records. A window handle is
// simply the address of a RecordedDialog or RecordedItem, so each call first looks its pointer up
// in this one recorder, and pointers it does not know fall back to a neutral answer. makeBackend
// gathers the functions into the table that dlgRecorderInstall hands to the dialog code, after
// resetting the recorder. Tests then inspect the records or the text log.
DlgRecorder sRecorder;

// Pixels per dialog unit at the recorder's base units (8, 16).
constexpr int32_t kPixelsPerUnit = 2;

void logLine(const std::string& line) {
  if (sRecorder.logging) sRecorder.log.push_back(line);
}

// Reads a little-endian template with bounds; ok turns false past the end.
struct Reader {
  // Held by reference, so the bytes must outlive the reader; decode reads from the dialog's own
  // copy.
  const std::vector<uint8_t>& b;
  size_t at = 0;
  bool ok = true;
  uint32_t u16() {
    // A failed read does not advance and yields 0: with 5 bytes and at = 4, 6 > 5 clears ok. ok is
    // never set again, so callers may read several fields and test it once.
    if (at + 2 > b.size()) {
      ok = false;
      return 0;
    }
    const uint32_t v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
    at += 2;
    return v;
  }
  uint32_t u32() {
    // The low half is read in its own statement because the operands of | have no fixed evaluation
    // order; two calls in one expression could swap the halves.
    const uint32_t lo = u16();
    return lo | u16() << 16;
  }
  // Goes through uint16_t so that the sign comes back: 0xFFFF becomes -1, which coordinates may
  // need.
  int16_t i16() { return int16_t(uint16_t(u16())); }
  std::u16string text() {
    std::u16string s;
    // Stops at the terminating zero, which is consumed, or when a read runs past the end.
    for (uint32_t c = u16(); ok && c; c = u16()) s += char16_t(c);
    return s;
  }
};

std::string utf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // Joins a surrogate pair and skips its second unit: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600, which then takes the four-byte branch.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Fields must be read in exactly this order, since the reader has no other notion of position.
// Whatever was decoded before a failure stays in d.
bool decode(RecordedDialog& d) {
  Reader r{d.bytes};
  d.style = r.u32();
  d.exStyle = r.u32();
  const uint32_t count = r.u16();
  d.x = r.i16(), d.y = r.i16(), d.cx = r.i16(), d.cy = r.i16();
  if (r.u16() != 0 || r.u16() != 0) return false;  // no menu, the dialog class
  d.title = r.text();
  for (uint32_t k = 0; k < count && r.ok; ++k) {
    // Each item starts on a multiple of 4 from the template's start. The header takes 22 bytes
    // before the title, so a one-letter title ends at 26 and the first item is read from 28.
    if (r.at % 4) r.at += 4 - r.at % 4;
    RecordedItem item;
    item.style = r.u32();
    item.exStyle = r.u32();
    item.x = r.i16(), item.y = r.i16(), item.cx = r.i16(), item.cy = r.i16();
    item.id = uint16_t(r.u16());
    for (char16_t c : r.text()) item.className += char(c);
    item.text = r.text();
    if (r.u16() != 0) return false;  // no creation data
    d.items.push_back(item);
  }
  // Leftover bytes count as an error too, which catches a template whose item count or size does
  // not match its contents.
  return r.ok && r.at == d.bytes.size();
}

// Compares against the whole mask, so a style that has only some of the mask's bits does not count
// as having a caption.
bool hasCaption(const RecordedDialog& d) { return (d.style & NDLG_WS_CAPTION) == NDLG_WS_CAPTION; }

// The frame a dialog's window has around its client area.
NdlgRect frameOf(const RecordedDialog& d) {
  if (!hasCaption(d)) return {0, 0, 0, 0};
  return {DLG_RECORDER_BORDER, DLG_RECORDER_BORDER + DLG_RECORDER_CAPTION, DLG_RECORDER_BORDER,
          DLG_RECORDER_BORDER};
}

// What Windows makes of a decoded template: the client area of its size,
// the window at (0, 0), hidden; each control at its pixels with its text.
void readyWindow(RecordedDialog& d) {
  // The frame is added outside the template's size: 100 by 50 units with a caption gives a client
  // area of 200 by 100 and a window of 206 by 124 pixels.
  const NdlgRect f = frameOf(d);
  d.window = {0, 0, d.cx * kPixelsPerUnit + f.left + f.right,
              d.cy * kPixelsPerUnit + f.top + f.bottom};
  d.text = utf8(d.title);
  for (RecordedItem& i : d.items) {
    // This back pointer and the items' addresses serve as handles, so the dialog must stay where
    // it is on the heap and its items vector must not grow after this.
    i.dialog = &d;
    i.rect = {i.x * kPixelsPerUnit, i.y * kPixelsPerUnit, (i.x + i.cx) * kPixelsPerUnit,
              (i.y + i.cy) * kPixelsPerUnit};
    i.value = utf8(i.text);
  }
}

// Compares addresses without dereferencing the argument, so null or a foreign pointer gives -1.
// Destroyed dialogs stay in the list, which keeps the numbers in the log stable.
int indexOf(const void* window) {
  for (size_t i = 0; i < sRecorder.dialogs.size(); ++i)
    if (sRecorder.dialogs[i].get() == window) return int(i);
  return -1;
}

std::string nameOf(void* window) {
  if (!window) return "none";
  const int n = indexOf(window);
  if (n >= 0) return "dialog " + std::to_string(n);
  if (RecordedItem* i = dlgRecorderItem(window))
    return "item " + std::to_string(indexOf(i->dialog)) + "." + std::to_string(i->id);
  return "other";
}

// Client origin of any window in screen coordinates.
NdlgPoint originOf(void* window) {
  // A captioned dialog at (0, 0) has its client origin at (3, 21). A control at (20, 10) in it
  // then gets (23, 31) through one recursive call on its dialog.
  if (RecordedDialog* d = dlgRecorderDialog(window)) {
    const NdlgRect f = frameOf(*d);
    return {d->window.left + f.left, d->window.top + f.top};
  }
  if (RecordedItem* i = dlgRecorderItem(window)) {
    const NdlgPoint o = originOf(i->dialog);
    return {o.x + i->rect.left, o.y + i->rect.top};
  }
  const auto found = sRecorder.origins.find(window);
  return found == sRecorder.origins.end() ? NdlgPoint{0, 0} : found->second;
}

void* createDialogIndirect(const void* dialogTemplate, size_t size, int32_t position) {
  auto d = std::make_unique<RecordedDialog>();
  const auto* p = static_cast<const uint8_t*>(dialogTemplate);
  d->bytes.assign(p, p + size);
  d->position = position;
  // A template that fails to decode still yields a window; the failure shows only in
  // templateError, which a test has to check.
  if (!decode(*d)) sRecorder.templateError = "a template could not be decoded";
  readyWindow(*d);
  logLine("create|" + std::to_string(position) + "|" + std::to_string(d->items.size()));
  // Tested after logging, so a refused creation leaves its "create" line but no entry in dialogs.
  // The flag stays set until it is cleared or the recorder is reset.
  if (sRecorder.refuse) return nullptr;
  sRecorder.dialogs.push_back(std::move(d));
  return sRecorder.dialogs.back().get();
}

// Grows the rectangle by the full frame whatever the styles are; they only go to the log. {0, 0,
// 200, 100} becomes {-3, -21, 203, 103}, the same 206 by 124 that readyWindow gives a captioned
// dialog.
void adjustWindowRectEx(NdlgRect* rect, uint32_t style, uint32_t exStyle) {
  logLine("adjust|" + std::to_string(style) + "|" + std::to_string(exStyle));
  rect->left -= DLG_RECORDER_BORDER;
  rect->top -= DLG_RECORDER_BORDER + DLG_RECORDER_CAPTION;
  rect->right += DLG_RECORDER_BORDER;
  rect->bottom += DLG_RECORDER_BORDER;
}

void getDialogBaseUnits(int32_t* x, int32_t* y) {
  logLine("baseunits");
  *x = 8;
  *y = 16;
}

void destroyWindow(void* window) {
  const int n = indexOf(window);
  logLine("destroy|" + std::to_string(n));
  if (n < 0) return;
  RecordedDialog& d = *sRecorder.dialogs[size_t(n)];
  // The record is only marked, not erased, so tests can still examine it and handles to it remain
  // resolvable.
  d.destroyed = true;
  d.shown = false;
  // The focus goes with the window that had it.
  const RecordedItem* focused = dlgRecorderItem(sRecorder.focus);
  if (sRecorder.focus == window || (focused && focused->dialog == &d)) sRecorder.focus = nullptr;
}

void setDialogUserData(void* window, NdlgDialog* dialog) {
  const int n = indexOf(window);
  logLine("userdata|" + std::to_string(n));
  if (n >= 0) sRecorder.dialogs[size_t(n)]->userData = dialog;
}

void setItemUserData(void* control, NdlgItem* item) {
  if (RecordedItem* i = dlgRecorderItem(control)) i->userData = item;
}

// The window procedures find their records through the windows: every
// control must carry its item by then.
void subclassWindows(void* window) {
  const int n = indexOf(window);
  if (n < 0) return;
  RecordedDialog& d = *sRecorder.dialogs[size_t(n)];
  // Computed from the user data present at this moment, so setDialogUserData and setItemUserData
  // must have run before; one control without its item leaves it false.
  d.subclassed = d.userData != nullptr;
  for (const RecordedItem& i : d.items) d.subclassed = d.subclassed && i.userData;
}

bool registerUserItemClass(void) {
  logLine("register");
  return !sRecorder.refuseClass;
}

void* getDlgItem(void* dialog, int32_t id) {
  RecordedDialog* d = dlgRecorderDialog(dialog);
  // Destroyed dialogs are still found by the lookup, so they are excluded here explicitly.
  return d && !d->destroyed ? d->item(id) : nullptr;
}

void setDialogFont(void* control) {
  if (RecordedItem* i = dlgRecorderItem(control)) i->font = true;
}

void showWindow(void* window, bool show) {
  RecordedDialog* d = dlgRecorderDialog(window);
  if (!d) return;
  d->shown = show;
  logLine(std::string(show ? "show|" : "hide|") + std::to_string(indexOf(window)));
}

bool isWindowShown(void* window) {
  const RecordedDialog* d = dlgRecorderDialog(window);
  return d && d->shown;
}

// A dialog's rectangle is in its parent's coordinates, a control's in its dialog's client area.
// Only dialog moves are logged.
void moveWindow(void* window, const NdlgRect* rect, bool) {
  if (RecordedDialog* d = dlgRecorderDialog(window)) {
    d->window = *rect;
    logLine("move|" + std::to_string(indexOf(window)));
  } else if (RecordedItem* i = dlgRecorderItem(window)) {
    i->rect = *rect;
  }
}

void getClientRect(void* window, NdlgRect* rect) {
  *rect = {0, 0, 0, 0};
  if (const RecordedDialog* d = dlgRecorderDialog(window)) {
    const NdlgRect f = frameOf(*d);
    // Takes the frame off again, undoing readyWindow: 206 - 3 - 3 = 200.
    rect->right = d->window.right - d->window.left - f.left - f.right;
    rect->bottom = d->window.bottom - d->window.top - f.top - f.bottom;
  } else if (const RecordedItem* i = dlgRecorderItem(window)) {
    rect->right = i->rect.right - i->rect.left;
    rect->bottom = i->rect.bottom - i->rect.top;
  }
}

void getWindowRect(void* window, NdlgRect* rect) {
  *rect = {0, 0, 0, 0};
  if (const RecordedDialog* d = dlgRecorderDialog(window)) {
    *rect = d->window;
  } else if (RecordedItem* i = dlgRecorderItem(window)) {
    // Controls are stored relative to the client area, so the dialog's client origin shifts them
    // to the screen; a dialog's own rectangle is returned as stored.
    const NdlgPoint o = originOf(i->dialog);
    *rect = {o.x + i->rect.left, o.y + i->rect.top, o.x + i->rect.right, o.y + i->rect.bottom};
  }
}

void clientToScreen(void* window, NdlgPoint* point) {
  const NdlgPoint o = originOf(window);
  point->x += o.x;
  point->y += o.y;
}

void screenToClient(void* window, NdlgPoint* point) {
  const NdlgPoint o = originOf(window);
  point->x -= o.x;
  point->y -= o.y;
}

void invalidateRect(void* window, bool) {
  if (RecordedItem* i = dlgRecorderItem(window)) ++i->invalidated;
}

void repaintStrip(void*) { logLine("strip"); }

void setActiveWindow(void* window) {
  sRecorder.active = window;
  logLine("active|" + nameOf(window));
}

void setFocus(void* window) {
  sRecorder.focus = window;
  logLine("focus|" + nameOf(window));
}

void getCursorPos(NdlgPoint* point) { *point = sRecorder.cursor; }

void setWindowText(void* window, const char* text) {
  if (RecordedDialog* d = dlgRecorderDialog(window))
    d->text = text;
  else if (RecordedItem* i = dlgRecorderItem(window))
    i->value = text;
}

size_t getWindowText(void* window, char* buffer, size_t size) {
  const std::string* text = nullptr;
  if (RecordedDialog* d = dlgRecorderDialog(window))
    text = &d->text;
  else if (RecordedItem* i = dlgRecorderItem(window))
    text = &i->value;
  const size_t n = text ? text->size() : 0;
  // The strict comparison leaves room for the terminator: 5 bytes of text need a size of 6. Text
  // that does not fit leaves the buffer untouched, while the full length is returned either way.
  if (n < size) std::memcpy(buffer, text ? text->c_str() : "", n + 1);
  return n;
}

void enableWindow(void* window, bool enable) {
  if (RecordedItem* i = dlgRecorderItem(window)) i->enabled = enable;
}

bool isButtonChecked(void* dialog, int32_t id) {
  RecordedDialog* d = dlgRecorderDialog(dialog);
  RecordedItem* i = d ? d->item(id) : nullptr;
  return i && i->checked;
}

void checkButton(void* dialog, int32_t id, bool checked) {
  RecordedDialog* d = dlgRecorderDialog(dialog);
  if (RecordedItem* i = d ? d->item(id) : nullptr) i->checked = checked;
}

void setDefaultButton(void* dialog, int32_t id) {
  RecordedDialog* d = dlgRecorderDialog(dialog);
  if (!d) return;
  d->defaultId = id;
  if (RecordedItem* i = d->item(id)) i->defaultButton = true;
}

void popupReset(void* control) {
  if (RecordedItem* i = dlgRecorderItem(control)) {
    i->lines.clear();
    // The choice is an index into lines, so it must be dropped together with them.
    i->choice = -1;
  }
}

void popupAdd(void* control, const char* text) {
  if (RecordedItem* i = dlgRecorderItem(control)) i->lines.push_back(text);
}

int32_t popupItemHeight(void*) { return DLG_RECORDER_LINE_HEIGHT; }

int32_t popupGetChoice(void* control) {
  const RecordedItem* i = dlgRecorderItem(control);
  return i ? i->choice : -1;
}

// Negative lines select none as well; with three lines, 2 is kept and 3 becomes -1.
void popupSetChoice(void* control, int32_t line) {
  RecordedItem* i = dlgRecorderItem(control);
  if (!i) return;
  // CB_SETCURSEL: a line past the end selects none.
  i->choice = line >= 0 && size_t(line) < i->lines.size() ? line : -1;
}

void setScrollInfo(void* control, uint32_t what, int32_t min, int32_t max, int32_t pos, bool) {
  RecordedItem* i = dlgRecorderItem(control);
  if (!i) return;
  // Range and position are updated only when their flag is set, but the clamping below runs
  // regardless: narrowing the range to 0..50 pulls an old position of 80 down to 50.
  if (what & NDLG_SIF_RANGE) {
    i->scrollMin = min;
    i->scrollMax = max;
  }
  if (what & NDLG_SIF_POS) i->scrollPos = pos;
  // Windows keeps the position within the range.
  if (i->scrollPos < i->scrollMin) i->scrollPos = i->scrollMin;
  if (i->scrollPos > i->scrollMax) i->scrollPos = i->scrollMax;
}

int32_t getScrollPos(void* control) {
  const RecordedItem* i = dlgRecorderItem(control);
  return i ? i->scrollPos : 0;
}

void trackPopupList(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                    const uint32_t* keep) {
  std::string line = "popup|" + std::to_string(check) + "|";
  // The texts end at a null pointer, and a null list gives an empty field. A typical line is
  // "popup|2|A,B|10,20|left|-"; of keep, only its presence is recorded.
  for (char** t = texts; t && *t; ++t) line += (t == texts ? "" : ",") + std::string(*t);
  line += "|" + std::to_string(at.x) + "," + std::to_string(at.y) + "|" +
          (alignRight ? "right" : "left") + "|" + (keep ? "keep" : "-");
  logLine(line);
}

// Member by member, as the Win32 backend's table is filled.
NdlgBackend makeBackend(void) {
  // Zeroed first, so an entry that is not assigned below is null rather than garbage.
  NdlgBackend b = {};
  b.createDialogIndirect = createDialogIndirect;
  b.adjustWindowRectEx = adjustWindowRectEx;
  b.getDialogBaseUnits = getDialogBaseUnits;
  b.destroyWindow = destroyWindow;
  b.setDialogUserData = setDialogUserData;
  b.setItemUserData = setItemUserData;
  b.registerUserItemClass = registerUserItemClass;
  b.getDlgItem = getDlgItem;
  b.setDialogFont = setDialogFont;
  b.subclassWindows = subclassWindows;
  b.showWindow = showWindow;
  b.isWindowShown = isWindowShown;
  b.moveWindow = moveWindow;
  b.getClientRect = getClientRect;
  b.getWindowRect = getWindowRect;
  b.clientToScreen = clientToScreen;
  b.screenToClient = screenToClient;
  b.invalidateRect = invalidateRect;
  b.repaintStrip = repaintStrip;
  b.setActiveWindow = setActiveWindow;
  b.setFocus = setFocus;
  b.getCursorPos = getCursorPos;
  b.setWindowText = setWindowText;
  b.getWindowText = getWindowText;
  b.enableWindow = enableWindow;
  b.isButtonChecked = isButtonChecked;
  b.checkButton = checkButton;
  b.setDefaultButton = setDefaultButton;
  b.popupReset = popupReset;
  b.popupAdd = popupAdd;
  b.popupItemHeight = popupItemHeight;
  b.popupGetChoice = popupGetChoice;
  b.popupSetChoice = popupSetChoice;
  b.setScrollInfo = setScrollInfo;
  b.getScrollPos = getScrollPos;
  b.trackPopupList = trackPopupList;
  return b;
}

}  // namespace

// The first match wins if ids repeat. The pointer doubles as the control's window handle.
RecordedItem* RecordedDialog::item(int32_t id) {
  for (RecordedItem& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

DlgRecorder& dlgRecorder() { return sRecorder; }

void dlgRecorderInstall() {
  // Frees the recorded dialogs, so window pointers from before are dangling afterwards. Flags,
  // origins and focus return to their defaults, so tests must set them after this call.
  sRecorder = DlgRecorder{};
  ndlgSetBackend(dlgRecorderBackend());
}

const NdlgBackend* dlgRecorderBackend() {
  // Built on the first call and kept for the rest of the program, so the installed pointer stays
  // valid across resets.
  static const NdlgBackend backend = makeBackend();
  return &backend;
}

RecordedDialog* dlgRecorderDialog(void* window) {
  const int n = indexOf(window);
  return n >= 0 ? sRecorder.dialogs[size_t(n)].get() : nullptr;
}

RecordedItem* dlgRecorderItem(void* window) {
  // Searches by address through every dialog, destroyed ones included, and never dereferences the
  // argument, so it can be asked about a dialog or a foreign window.
  if (!window) return nullptr;
  for (const auto& d : sRecorder.dialogs)
    for (RecordedItem& i : d->items)
      if (&i == window) return &i;
  return nullptr;
}

// Returns copies, which survive a reset of the recorder; an empty prefix gives the whole log.
std::vector<std::string> dlgRecorderLog(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : sRecorder.log)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}
