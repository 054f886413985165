// ndlg_template.cpp -- the Win32 dialog template of the pending items, and
// the dialog window made from it.
//
// The template is what CreateDialogIndirectParamA reads: a DLGTEMPLATE
// header, then one DLGITEMTEMPLATE per item on a 4-byte boundary, all
// little-endian, texts as UTF-16. It names no font: the dialog manager gives
// the controls the program's dialog font once they exist.
#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"

namespace {

struct Writer {
  std::vector<uint8_t> b;
  void u16(uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void align4() {
    while (b.size() % 4) b.push_back(0);
  }
  // A text as UTF-16 and a zero; a single zero for none.
  void text(const uint16_t* s) {
    for (; s && *s; ++s) u16(*s);
    u16(0);
  }
  void ascii(const char* s) {
    for (; *s; ++s) u16(uint8_t(*s));
    u16(0);
  }
  // x, y, cx, cy of a rectangle.
  void box(const NdlgRect& r) {
    u16(uint16_t(int16_t(r.left)));
    u16(uint16_t(int16_t(r.top)));
    u16(uint16_t(int16_t(r.right - r.left)));
    u16(uint16_t(int16_t(r.bottom - r.top)));
  }
};

}  // namespace

void ndlgLayoutValueBar(void) {
  NdlgItem* first = ndlgPendingItems();
  NdlgItem* frame = ndlgPendingFrame();
  if (!first || !frame) return;
  const int32_t dx = 1 - first->rect.left, dy = 1 - first->rect.top;
  first->rect.left += dx;
  first->rect.right += dx;
  first->rect.top += dy;
  first->rect.bottom += dy;
  int32_t lowest = first->rect.bottom;
  const NdlgItem* last = first;
  for (const NdlgItem* i = first; i; i = i->next) {
    lowest = std::max(lowest, i->rect.bottom);
    last = i;
  }
  frame->rect = {0, 0, last->rect.right + 2, lowest + 2};
}

uint8_t* ndlgBuildTemplate(int32_t position, size_t* size) {
  *size = 0;
  const NdlgItem* frame = ndlgPendingFrame();
  if (!frame) return nullptr;
  uint32_t count = 0;
  for (const NdlgItem* i = ndlgPendingItems(); i; i = i->next) ++count;

  Writer w;
  const uint32_t style = position == NDLG_PLACE_VALUE_BAR ? NDLG_WS_CHILD | NDLG_WS_SYSMENU
                                                          : frame->style & ~NDLG_WS_VISIBLE;
  w.u32(style);
  w.u32(NDLG_WS_EX_TOOLWINDOW);
  w.u16(count);
  w.box(frame->rect);
  w.u16(0);  // no menu
  w.u16(0);  // the dialog class
  w.text(frame->text);
  for (const NdlgItem* i = ndlgPendingItems(); i; i = i->next) {
    w.align4();
    w.u32(i->style);
    w.u32(i->exStyle);
    w.box(i->rect);
    w.u16(uint16_t(i->id));
    w.ascii(NdlgKind[i->kind].className);
    w.text(i->text);
    w.u16(0);  // no creation data
  }
  auto* block = static_cast<uint8_t*>(Alloc(w.b.size(), 1));
  std::memcpy(block, w.b.data(), w.b.size());
  *size = w.b.size();
  return block;
}

void* ndlgCreateWindow(int32_t position) {
  if (position == NDLG_PLACE_VALUE_BAR) ndlgLayoutValueBar();
  size_t size = 0;
  uint8_t* dialogTemplate = ndlgBuildTemplate(position, &size);
  void* window =
      dialogTemplate ? ndlgBackend()->createDialogIndirect(dialogTemplate, size, position) : nullptr;
  Free(dialogTemplate);
  if (window) return window;
  ndlgEmptyPending();
  garbyTryToRaise(NDLG_UNABLE_TO_OPEN);
  return nullptr;
}
