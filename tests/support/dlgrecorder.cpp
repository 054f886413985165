// dlgrecorder.cpp -- the headless dialog backend.
#include "support/dlgrecorder.h"

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"

namespace {

DlgRecorder sRecorder;

// Reads a little-endian template with bounds; ok turns false past the end.
struct Reader {
  const std::vector<uint8_t>& b;
  size_t at = 0;
  bool ok = true;
  uint32_t u16() {
    if (at + 2 > b.size()) {
      ok = false;
      return 0;
    }
    const uint32_t v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
    at += 2;
    return v;
  }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | u16() << 16;
  }
  int16_t i16() { return int16_t(uint16_t(u16())); }
  std::u16string text() {
    std::u16string s;
    for (uint32_t c = u16(); ok && c; c = u16()) s += char16_t(c);
    return s;
  }
};

bool decode(RecordedDialog& d) {
  Reader r{d.bytes};
  d.style = r.u32();
  d.exStyle = r.u32();
  const uint32_t count = r.u16();
  d.x = r.i16(), d.y = r.i16(), d.cx = r.i16(), d.cy = r.i16();
  if (r.u16() != 0 || r.u16() != 0) return false;  // no menu, the dialog class
  d.title = r.text();
  for (uint32_t k = 0; k < count && r.ok; ++k) {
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
  return r.ok && r.at == d.bytes.size();
}

int indexOf(void* window) {
  for (size_t i = 0; i < sRecorder.dialogs.size(); ++i)
    if (sRecorder.dialogs[i].get() == window) return int(i);
  return -1;
}

void* createDialogIndirect(const void* dialogTemplate, size_t size, int32_t position) {
  auto d = std::make_unique<RecordedDialog>();
  const auto* p = static_cast<const uint8_t*>(dialogTemplate);
  d->bytes.assign(p, p + size);
  d->position = position;
  if (!decode(*d)) sRecorder.templateError = "a template could not be decoded";
  sRecorder.log.push_back("create|" + std::to_string(position) + "|" +
                          std::to_string(d->items.size()));
  if (sRecorder.refuse) return nullptr;
  sRecorder.dialogs.push_back(std::move(d));
  return sRecorder.dialogs.back().get();
}

void adjustWindowRectEx(NdlgRect* rect, uint32_t style, uint32_t exStyle) {
  sRecorder.log.push_back("adjust|" + std::to_string(style) + "|" + std::to_string(exStyle));
  rect->left -= DLG_RECORDER_BORDER;
  rect->top -= DLG_RECORDER_BORDER + DLG_RECORDER_CAPTION;
  rect->right += DLG_RECORDER_BORDER;
  rect->bottom += DLG_RECORDER_BORDER;
}

void getDialogBaseUnits(int32_t* x, int32_t* y) {
  sRecorder.log.push_back("baseunits");
  *x = 8;
  *y = 16;
}

void destroyWindow(void* window) {
  const int n = indexOf(window);
  sRecorder.log.push_back("destroy|" + std::to_string(n));
  if (n >= 0) sRecorder.dialogs[size_t(n)]->destroyed = true;
}

void setDialogUserData(void* window, NdlgDialog* dialog) {
  const int n = indexOf(window);
  sRecorder.log.push_back("userdata|" + std::to_string(n));
  if (n >= 0) sRecorder.dialogs[size_t(n)]->userData = dialog;
}

bool registerUserItemClass(void) {
  sRecorder.log.push_back("register");
  return !sRecorder.refuseClass;
}

// Member by member, as the Win32 backend's table is filled.
NdlgBackend makeBackend(void) {
  NdlgBackend b = {};
  b.createDialogIndirect = createDialogIndirect;
  b.adjustWindowRectEx = adjustWindowRectEx;
  b.getDialogBaseUnits = getDialogBaseUnits;
  b.destroyWindow = destroyWindow;
  b.setDialogUserData = setDialogUserData;
  b.registerUserItemClass = registerUserItemClass;
  return b;
}

}  // namespace

DlgRecorder& dlgRecorder() { return sRecorder; }

void dlgRecorderInstall() {
  sRecorder = DlgRecorder{};
  ndlgSetBackend(dlgRecorderBackend());
}

const NdlgBackend* dlgRecorderBackend() {
  static const NdlgBackend backend = makeBackend();
  return &backend;
}

RecordedDialog* dlgRecorderDialog(void* window) {
  const int n = indexOf(window);
  return n >= 0 ? sRecorder.dialogs[size_t(n)].get() : nullptr;
}

std::vector<std::string> dlgRecorderLog(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : sRecorder.log)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}
