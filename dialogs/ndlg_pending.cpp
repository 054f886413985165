// ndlg_pending.cpp -- the pending items of the dialog under construction.
//
// Items and their texts live outside every pool: a dialog outlives the tool
// call that opened it.
#include <cstring>
#include <vector>

#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"

namespace {

NdlgItem* sItems = nullptr;  // the pending items, in order
NdlgItem* sLast = nullptr;   // the last of them, where the next goes
NdlgItem* sFrame = nullptr;  // the pending frame
NdlgDialog* sBuilding = nullptr;  // the dialog built item by item, if any

constexpr int32_t kEditHeight = 20;  // pixels, whatever the rectangle says

// The next code point of UTF-8 text at *i, moving *i past it; U+FFFD for a
// byte that starts no well-formed sequence (it is skipped alone).
uint32_t nextCodePoint(const unsigned char* s, size_t n, size_t* i) {
  const unsigned char c = s[*i];
  const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (len == 0 || *i + size_t(len) > n) {
    ++*i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    const unsigned char t = s[*i + size_t(k)];
    if ((t >> 6) != 2) {
      ++*i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (t & 0x3F);
  }
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*i;
    return 0xFFFD;
  }
  *i += size_t(len);
  return cp;
}

// The text as UTF-16 in a fresh zero-terminated block; null when empty.
uint16_t* toUtf16(const char* text, size_t length) {
  if (!text || length == 0) return nullptr;
  std::vector<uint16_t> units;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < length;) {
    const uint32_t cp = nextCodePoint(s, length, &i);
    if (cp < 0x10000) {
      units.push_back(uint16_t(cp));
    } else {
      units.push_back(uint16_t(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  auto* block = static_cast<uint16_t*>(AllocSafe(units.size() + 1, sizeof(uint16_t)));
  std::memcpy(block, units.data(), units.size() * sizeof(uint16_t));
  return block;
}

void freeItem(NdlgItem* item) {
  FreeSafe(item->text);
  FreeSafe(item);
}

}  // namespace

int32_t ndlgMulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = int64_t(a) * b;
  int64_t divisor = c;
  if (divisor < 0) product = -product, divisor = -divisor;
  const int64_t half = divisor / 2;
  const int64_t q = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
  if (q > INT32_MAX || q < -INT32_MAX) return -1;
  return int32_t(q);
}

void ndlgAddPendingItem(int32_t kind, NdlgRect pixels, int32_t id, const char* text,
                        size_t length, uint8_t disabled, NdlgDialog* dialog) {
  if (kind < 0 || kind >= NDLG_KIND_COUNT) return;
  if (kind == NDLG_KIND_EDIT) pixels.bottom = pixels.top + kEditHeight;
  int32_t baseX = 0, baseY = 0;
  ndlgBackend()->getDialogBaseUnits(&baseX, &baseY);

  auto* item = static_cast<NdlgItem*>(AllocSafe(1, sizeof(NdlgItem)));
  item->kind = kind;
  item->style = NdlgKind[kind].style;
  item->exStyle = NdlgKind[kind].exStyle;
  item->id = id;
  item->text = toUtf16(text, length);
  item->rect.left = ndlgMulDiv(pixels.left, 4, baseX);
  item->rect.top = ndlgMulDiv(pixels.top, 8, baseY);
  item->rect.right = ndlgMulDiv(pixels.right, 4, baseX);
  item->rect.bottom = ndlgMulDiv(pixels.bottom, 8, baseY);

  if (kind == NDLG_KIND_FRAME) {
    item->dialog = dialog;
    if (sFrame) freeItem(sFrame);
    sFrame = item;
    return;
  }
  item->disabled = disabled ? 1 : 0;
  if (sLast)
    sLast->next = item;
  else
    sItems = item;
  sLast = item;
}

NdlgItem* ndlgPendingItems(void) { return sItems; }
NdlgItem* ndlgPendingFrame(void) { return sFrame; }

void ndlgTakePending(NdlgItem** items, NdlgItem** frame) {
  *items = sItems;
  *frame = sFrame;
  sItems = sLast = sFrame = nullptr;
  sBuilding = nullptr;
}

void ndlgFreeItems(NdlgItem* items) {
  while (items) {
    NdlgItem* next = items->next;
    freeItem(items);
    items = next;
  }
}

void ndlgEmptyPending(void) {
  ndlgFreeItems(sItems);
  ndlgFreeItems(sFrame);
  sItems = sLast = sFrame = nullptr;
  sBuilding = nullptr;
}

void ndlgSetBuilding(NdlgDialog* dialog) { sBuilding = dialog; }
NdlgDialog* ndlgBuilding(void) { return sBuilding; }
