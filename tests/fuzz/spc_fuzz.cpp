// "DIALOGS.SPC" (dialogs/ndlg_spc, dialogs/ndlg_spec): the dialog
// specifications read by their codec, looked up and copied by ndlgReadSpec,
// and made into dialogs as the core opens a numbered one (ndlgGetNewDialog)
// on the tests' headless dialog backend.
//
// Input: the bytes of a resource, served as "DIALOGS.SPC".
// Promises checked, for every id the index names and one it does not:
// ndlgReadSpec finds a dialog exactly when the codec finds it with its
// records readable, copies exactly its two records, and otherwise says why
// when the resource is damaged and nothing when the id is only absent; a
// dialog opens exactly when its specification reads, with its items
// numbered 1, 2, 3 ... of the kinds the reader makes, no more than its list
// counts, and a template that decodes to those items with their classes,
// ids and texts; once disposed nothing is left and no item is pending. A
// resource the codec decodes whole opens every dialog it lists, and encodes
// to a resource that decodes to the same dialogs and encodes to the same
// bytes.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "support/dlgrecorder.h"

namespace {

constexpr char kResource[] = "DIALOGS.SPC";
constexpr int32_t kAbsent = 0x7FFF0001;  // an id the seeds do not hold

int32_t be32(const uint8_t* p) {
  return int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}

// The ids of the index's slots, up to the first -1.
std::vector<int32_t> indexIds(const uint8_t* data, size_t size) {
  std::vector<int32_t> ids;
  for (int slot = 0; slot < SPC_SLOT_COUNT && size_t(slot + 1) * SPC_SLOT_SIZE <= size; ++slot) {
    const int32_t id = be32(data + slot * SPC_SLOT_SIZE);
    if (id == -1) break;
    ids.push_back(id);
  }
  return ids;
}

std::u16string utf16(const uint16_t* s) {
  std::u16string out;
  for (; s && *s; ++s) out += char16_t(*s);
  return out;
}

// The specification of id as the codec reads it: found, with its records
// readable; the records' bytes.
bool readsByCodec(const uint8_t* data, size_t size, int32_t id, std::string* dlog,
                  std::string* ditl, bool* damaged) {
  DialogSpecEntry e{};
  const SpcFind found = spcFindDialog(data, size, id, &e, nullptr);
  *damaged = found == SPC_DAMAGED;
  if (found != SPC_FOUND) return false;
  DlogSpec d;
  const size_t dlogSize = size_t(e.dlogEnd - e.dlogStart), ditlSize = size_t(e.ditlEnd - e.ditlStart);
  if (!spcReadDlog(data + e.dlogStart, dlogSize, &d, nullptr) ||
      !spcCheckItemList(data + e.ditlStart, ditlSize, nullptr)) {
    *damaged = true;
    return false;
  }
  dlog->assign(reinterpret_cast<const char*>(data + e.dlogStart), dlogSize);
  ditl->assign(reinterpret_cast<const char*>(data + e.ditlStart), ditlSize);
  return true;
}

void checkReadSpec(const uint8_t* data, size_t size, int32_t id, bool* reads) {
  std::string dlog, ditl;
  bool damaged = false;
  *reads = readsByCodec(data, size, id, &dlog, &ditl, &damaged);
  const std::string which = "dialog " + std::to_string(id) + ": ";
  KernelCounts counts;
  eventerror[0] = 0;
  NdlgSpecCopy copy{};
  const bool found = ndlgReadSpec(id, &copy);
  FUZZ_CHECK(found == *reads, which + "ndlgReadSpec and the codec disagree");
  if (found) {
    FUZZ_CHECK(std::string(reinterpret_cast<char*>(copy.dlog), copy.dlogSize) == dlog &&
                   std::string(reinterpret_cast<char*>(copy.ditl), copy.ditlSize) == ditl,
               which + "the copies are not the records");
    Free(copy.dlog);
    Free(copy.ditl);
  } else if (damaged) {
    FUZZ_CHECK(std::strncmp(eventerror, "Unable to open a dialog (DIALOGS.SPC", 36) == 0,
               which + "a damaged resource is refused with \"" + eventerror + "\"");
  } else {
    FUZZ_CHECK(eventerror[0] == 0, which + "an absent dialog set \"" + eventerror + "\"");
  }
  counts.check("ndlgReadSpec");
}

// The kinds the reader makes of items.
bool readerKind(int32_t kind) {
  switch (kind) {
    case NDLG_KIND_USER: case NDLG_KIND_BUTTON: case NDLG_KIND_CHECK: case NDLG_KIND_RADIO:
    case NDLG_KIND_LABEL: case NDLG_KIND_POPUP: case NDLG_KIND_EDIT: case NDLG_KIND_HSCROLL:
    case NDLG_KIND_VSCROLL:
      return true;
    default:
      return false;
  }
}

int32_t countedItems(const uint8_t* data, size_t size, int32_t id) {
  DialogSpecEntry e{};
  int32_t count = 0;
  spcFindDialog(data, size, id, &e, nullptr);
  spcReadItemCount(data + e.ditlStart, size_t(e.ditlEnd - e.ditlStart), &count, nullptr);
  return count;
}

void checkOpen(const uint8_t* data, size_t size, int32_t id, bool reads) {
  const std::string which = "dialog " + std::to_string(id) + ": ";
  KernelCounts counts;
  DlgRecorder& r = dlgRecorder();
  r.dialogs.clear();
  r.templateError.clear();
  NdlgDialog* d = ndlgGetNewDialog(id, 1);
  FUZZ_CHECK((d != nullptr) == reads, which + "opens " + std::to_string(d != nullptr) +
                                          " though its specification reads " + std::to_string(reads));
  if (d) {
    FUZZ_CHECK(r.templateError.empty(), which + "the template does not decode");
    const RecordedDialog* w = dlgRecorderDialog(d->hwnd);
    FUZZ_CHECK(w && w->userData == d, which + "no window attached to the dialog");
    FUZZ_CHECK(d->frame && d->frame->kind == NDLG_KIND_FRAME && d->frame->dialog == d,
               which + "the frame item");
    FUZZ_CHECK(w->title == utf16(d->frame->text), which + "the template's title");
    size_t n = 0;
    for (const NdlgItem* i = d->items; i; i = i->next, ++n) {
      const std::string item = which + "item " + std::to_string(n + 1) + ": ";
      FUZZ_CHECK(i->id == int32_t(n + 1), item + "numbered " + std::to_string(i->id));
      FUZZ_CHECK(readerKind(i->kind), item + "kind " + std::to_string(i->kind));
      FUZZ_CHECK(n < w->items.size(), item + "not in the template");
      const RecordedItem& t = w->items[n];
      FUZZ_CHECK(t.id == i->id && t.className == NdlgKind[i->kind].className &&
                     t.text == utf16(i->text) && t.style == i->style,
                 item + "the template holds another item");
    }
    FUZZ_CHECK(n == w->items.size(), which + "the template holds more items");
    FUZZ_CHECK(int32_t(n) <= countedItems(data, size, id), which + "more items than counted");
    ndlgDisposeDialog(d);
  }
  FUZZ_CHECK(!ndlgPendingItems() && !ndlgPendingFrame(), which + "items left pending");
  counts.check(d ? "an opened dialog" : "a dialog that did not open");
}

bool sameDialogs(const std::vector<SpcDialog>& a, const std::vector<SpcDialog>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const DlogSpec &x = a[k].dlog, &y = b[k].dlog;
    if (a[k].id != b[k].id || x.top != y.top || x.left != y.left || x.bottom != y.bottom ||
        x.right != y.right || x.procID != y.procID || x.visible != y.visible ||
        x.goAway != y.goAway || x.refCon != y.refCon || x.itemsID != y.itemsID ||
        x.title != y.title || x.position != y.position || a[k].items.size() != b[k].items.size())
      return false;
    for (size_t i = 0; i < a[k].items.size(); ++i) {
      const DitlItem &p = a[k].items[i], &q = b[k].items[i];
      if (p.top != q.top || p.left != q.left || p.bottom != q.bottom || p.right != q.right ||
          p.type != q.type || p.data != q.data)
        return false;
    }
  }
  return true;
}

void checkCodec(const uint8_t* data, size_t size, const std::vector<int32_t>& opened,
                const std::set<int32_t>& reading) {
  std::vector<SpcDialog> dialogs;
  if (!spcDecode(data, size, &dialogs, nullptr)) return;
  for (int32_t id : opened)
    FUZZ_CHECK(reading.count(id), "dialog " + std::to_string(id) + " of a whole resource does not read");
  std::vector<uint8_t> once, twice;
  std::string why;
  FUZZ_CHECK(spcEncode(dialogs, &once, &why), "a decoded resource does not encode: " + why);
  std::vector<SpcDialog> back;
  FUZZ_CHECK(spcDecode(once.data(), once.size(), &back, &why), "the encoding does not decode: " + why);
  FUZZ_CHECK(sameDialogs(dialogs, back), "the encoding decodes to other dialogs");
  FUZZ_CHECK(spcEncode(back, &twice, nullptr) && twice == once, "encoding again gives other bytes");
}

void writeSeeds() {
  // The program's own resource, and small ones of its dialogs made by the
  // codec: a value bar, the list that ends at a picture, the largest list.
  char* res = rsrcGetResource(kResource);
  FUZZ_CHECK(res, "the program has no DIALOGS.SPC");
  const std::string real(res, rsrcGetResourceSize(kResource));
  FreeSafe(res);
  fuzzWriteSeed("dialogs_spc", real);
  std::vector<SpcDialog> all;
  FUZZ_CHECK(spcDecode(reinterpret_cast<const uint8_t*>(real.data()), real.size(), &all, nullptr),
             "the program's DIALOGS.SPC does not decode");
  for (int32_t id : {317, 306, 321}) {
    for (const SpcDialog& d : all) {
      if (d.id != id) continue;
      std::vector<uint8_t> one;
      spcEncode({d}, &one, nullptr);
      fuzzWriteSeed(("dialog_" + std::to_string(id)).c_str(), std::string(one.begin(), one.end()));
    }
  }
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-spc");
  dlgRecorderInstall();
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KernelCounts counts;
  const GkResource entry = {kResource, data, unsigned(size)};
  rsrcAddTable(&entry, 1);
  dlgRecorder().log.clear();
  std::vector<int32_t> ids = indexIds(data, size);
  std::set<int32_t> reading;
  for (int32_t id : std::set<int32_t>(ids.begin(), ids.end()))
    if (id != kAbsent) {
      bool reads = false;
      checkReadSpec(data, size, id, &reads);
      checkOpen(data, size, id, reads);
      if (reads) reading.insert(id);
    }
  bool reads = true;
  checkReadSpec(data, size, kAbsent, &reads);
  checkOpen(data, size, kAbsent, reads);
  if (reads) reading.insert(kAbsent);  // the input may name it after all
  checkCodec(data, size, ids, reading);
  rsrcRemoveTable(&entry);
  counts.check("the resource");
  return 0;
}
