// ndlg_spec.cpp -- dialogs made from their specification in "DIALOGS.SPC".
//
// The resource is checked before anything is made from it (dialogs/ndlg_spc.h
// reads every part with its bounds), so a damaged resource gives no dialog,
// an error text and no block left over.
#include <cstring>
#include <string>

#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"

// Turns a dialog number into a dialog with a window. ndlgReadSpec checks the records and copies
// them out of the resource; ndlgLoadSpecDialog decodes the copies and queues the frame and the
// items in the module's pending state, from which the window is made. The order matters: the
// pending state is emptied, filled, used for the window and only then moved to the dialog.
// ndlgReadItemList stops at the same ending types as spcCheckItemList, so the records it uses are
// those already checked.
const char NDLG_UNABLE_TO_OPEN[] = "Unable to open a dialog";

namespace {

const char kResource[] = "dialogs.spc";

// The text in what follows the resource name directly, so callers bring their own leading space or
// punctuation.
void setDamaged(const std::string& what) {
  const std::string text = std::string(NDLG_UNABLE_TO_OPEN) + " (DIALOGS.SPC" + what + ")";
  errSetStrError(text.c_str());
}

uint8_t* copyOf(const uint8_t* from, size_t size) {
  auto* block = static_cast<uint8_t*>(Alloc(size ? size : 1, 1));
  if (size) std::memcpy(block, from, size);
  return block;
}

// The kind row of an item type byte; -1 when the item ends the list.
int32_t kindOf(const DitlItem& item) {
  // Sends off the ending types first, so only a scroll bar reaches the default below. There the
  // longer side decides: 100 wide by 16 tall is horizontal, a square is vertical.
  if (spcItemEndsList(item.type)) return -1;
  switch (spcItemType(item.type)) {
    case SPC_ITEM_USER:
      return NDLG_KIND_USER;
    case SPC_ITEM_BUTTON:
      return NDLG_KIND_BUTTON;
    case SPC_ITEM_CHECK:
      return NDLG_KIND_CHECK;
    case SPC_ITEM_RADIO:
      return NDLG_KIND_RADIO;
    case SPC_ITEM_STATIC:
      return (item.type & SPC_ITEM_DISABLED) ? NDLG_KIND_LABEL : NDLG_KIND_POPUP;
    case SPC_ITEM_EDIT:
      return NDLG_KIND_EDIT;
    default:  // SPC_ITEM_SCROLL
      return item.right - item.left > item.bottom - item.top ? NDLG_KIND_HSCROLL
                                                             : NDLG_KIND_VSCROLL;
  }
}

// Frees the dialog when an interruption unwinds its making.
struct DialogUnderway {
  NdlgDialog* dialog;
  ~DialogUnderway() { FreeSafe(dialog); }
};

}  // namespace

bool ndlgReadSpec(int32_t number, NdlgSpecCopy* copy) {
  char* res = rsrcGetResource(kResource);
  if (!res) {
    setDamaged(" is missing");
    return false;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(res);
  const size_t size = rsrcGetResourceSize(kResource);
  DialogSpecEntry entry{};
  std::string why;
  const SpcFind found = spcFindDialog(bytes, size, number, &entry, &why);
  bool ok = found == SPC_FOUND;
  if (ok) {
    const uint8_t* dlog = bytes + entry.dlogStart;
    const uint8_t* ditl = bytes + entry.ditlStart;
    const size_t dlogSize = size_t(entry.dlogEnd - entry.dlogStart);
    const size_t ditlSize = size_t(entry.ditlEnd - entry.ditlStart);
    DlogSpec d;
    // Both records are checked before either is copied, so a refusal has no block to free.
    ok = spcReadDlog(dlog, dlogSize, &d, &why) && spcCheckItemList(ditl, ditlSize, &why);
    if (ok) {
      copy->dlog = copyOf(dlog, dlogSize);
      copy->dlogSize = dlogSize;
      copy->ditl = copyOf(ditl, ditlSize);
      copy->ditlSize = ditlSize;
    } else {
      setDamaged(", dialog " + std::to_string(number) + ": " + why);
    }
  } else if (found == SPC_DAMAGED) {
    // SPC_ABSENT sets no error text: false alone reports an unknown number.
    setDamaged(": " + why);
  }
  FreeSafe(res);
  return ok;
}

void ndlgReadItemList(const uint8_t* ditl, size_t size) {
  int32_t count = 0;
  if (!spcReadItemCount(ditl, size, &count, nullptr)) return;
  size_t offset = 2;
  for (int32_t i = 1; i <= count; ++i) {
    DitlItem item;
    if (!spcReadItem(ditl, size, &offset, &item, nullptr)) return;
    const int32_t kind = kindOf(item);
    if (kind < 0) return;
    const bool hasText = spcItemHasText(item.type);
    // For a static item the bit has already chosen between label and popup in kindOf, so it must
    // not disable the item as well.
    const bool disabled = (item.type & SPC_ITEM_DISABLED) && kind != NDLG_KIND_LABEL &&
                          kind != NDLG_KIND_POPUP;
    const NdlgRect pixels = {item.left, item.top, item.right, item.bottom};
    ndlgAddPendingItem(kind, pixels, i, hasText ? item.data.data() : nullptr,
                       hasText ? item.data.size() : 0, disabled, nullptr);
  }
}

NdlgDialog* ndlgLoadSpecDialog(int32_t number) {
  NdlgSpecCopy copy{};
  if (!ndlgReadSpec(number, &copy)) return nullptr;
  DlogSpec dlog;
  spcReadDlog(copy.dlog, copy.dlogSize, &dlog, nullptr);  // checked by ndlgReadSpec

  DialogUnderway underway{static_cast<NdlgDialog*>(AllocSafe(1, sizeof(NdlgDialog)))};
  NdlgDialog* d = underway.dialog;
  d->position = dlog.position;
  d->windowKind = dlog.procID;
  d->mode = NDLG_MODE_PASSIVE;
  d->nextItemId = 1;
  std::memcpy(d->title, dlog.title.data(), dlog.title.size());  // at most 255 bytes

  ndlgEmptyPending();
  NdlgRect frame = {dlog.left, dlog.top, dlog.right, dlog.bottom};
  const NdlgKindRow& row = NdlgKind[NDLG_KIND_FRAME];
  // Grows the client rectangle in place to the outer window rectangle, by the borders and caption
  // the frame row's styles ask for.
  ndlgBackend()->adjustWindowRectEx(&frame, row.style, row.exStyle);
  ndlgAddPendingItem(NDLG_KIND_FRAME, frame, 0, dlog.title.data(), dlog.title.size(), 0, d);
  ndlgReadItemList(copy.ditl, copy.ditlSize);
  // Freed before ndlgCreateWindow, which may raise and skip everything after it.
  Free(copy.dlog);
  Free(copy.ditl);

  void* window = ndlgCreateWindow(d->position);
  if (!window) return nullptr;  // the guard frees the dialog
  // From here the dialog is the caller's: the guard must let go, or its destructor would free what
  // is returned.
  underway.dialog = nullptr;
  d->hwnd = window;
  ndlgTakePending(&d->items, &d->frame);
  ndlgBackend()->setDialogUserData(window, d);
  return d;
}
