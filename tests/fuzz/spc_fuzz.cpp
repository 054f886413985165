// "DIALOGS.SPC" (dialogs/ndlg_spc, dialogs/ndlg_spec): the dialog
// specifications decoded by their codec, looked up and copied by
// ndlgReadSpec, their item lists read into pending items, and made into
// dialogs as the core opens a numbered one (ndlgGetNewDialog) on the tests'
// headless dialog backend.
//
// Input: the bytes of a resource, served as "DIALOGS.SPC".
// Promises checked, against the layout the header describes (the index,
// each dialog's window record with its even-padded title and its placement,
// its item list and records) and against the codec, for every id the index
// names and one it does not: ndlgReadSpec finds a dialog exactly when its
// records are in order, inside the resource and whole up to the item that
// ends the list, copies exactly those two records, and otherwise gives "Unable
// to open a dialog" with the reason when the resource is damaged and nothing
// when the id is only absent; a dialog opens exactly when its layout
// reads, with its title and placement and the items its list gives up to
// its end (ids 1, 2, 3 ..., kinds from the types, the disabled bit but for
// labels and popups, edit fields 20 pixels tall, texts of the text types,
// rectangles in dialog units, a value bar's first item at (1, 1)), on a
// template that decodes to those items with their classes, ids and texts; a
// window the backend refuses gives no dialog; an item list read alone gives
// the same items; once disposed nothing is left and no item is pending. The
// codec decodes exactly the resources the layout allows (every record each
// list counts), refusing others with a reason and its output as it was; a
// resource it decodes whole opens every dialog it lists, and encodes to a
// resource that decodes to the same dialogs and encodes to the same bytes.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/above/dialogs.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "support/dlgrecorder.h"

namespace {

constexpr char kResource[] = "DIALOGS.SPC";
constexpr int32_t kAbsent = 0x7FFF0001;  // an id the seeds do not hold

int16_t be16(const uint8_t* p) { return int16_t(uint16_t(p[0] << 8 | p[1])); }
int32_t be32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

// ---- The layout, by the header -----------------------------------------------------

bool endsList(uint8_t type) {
  switch (type & 0x7F) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 8:
    case 16:
    case 32:
      return false;
    default:
      return true;
  }
}
bool hasText(uint8_t type) {
  switch (type & 0x7F) {
    case 4:
    case 5:
    case 6:
    case 8:
    case 16:
      return true;
    default:
      return false;
  }
}

struct Entry {
  int32_t id, dlogStart, dlogEnd, ditlStart, ditlEnd;
};
Entry slot(const uint8_t* res, int k) {
  const uint8_t* p = res + 20 * k;
  return {be32(p), be32(p + 4), be32(p + 8), be32(p + 12), be32(p + 16)};
}
// In order, after the index and inside the resource.
bool inside(const Entry& e, size_t size) {
  return 800 <= e.dlogStart && e.dlogStart <= e.dlogEnd && e.dlogEnd <= e.ditlStart &&
         e.ditlStart <= e.ditlEnd && uint64_t(e.ditlEnd) <= size;
}

enum Found { FOUND, ABSENT, DAMAGED };
Found findByHeader(const uint8_t* res, size_t size, int32_t id, Entry* out) {
  if (size < 800) return DAMAGED;
  for (int k = 0; k < 40; ++k) {
    const Entry e = slot(res, k);
    if (e.id == -1) break;
    if (e.id != id) continue;
    if (!inside(e, size)) return DAMAGED;
    *out = e;
    return FOUND;
  }
  return ABSENT;
}

bool dlogByHeader(const uint8_t* p, size_t n, std::string* title, uint16_t* position) {
  if (n < 21) return false;
  const size_t length = p[20];
  const size_t at = 21 + length + (length % 2 ? 0 : 1);  // length byte and title even
  if (n < at + 2) return false;
  title->assign(reinterpret_cast<const char*>(p + 21), length);
  *position = uint16_t(be16(p + at));
  return true;
}

struct Item {
  int16_t top, left, bottom, right;
  uint8_t type;
  std::string data;
};

// The records of a list: every one it counts (all), or those up to the one
// that ends it. False when the count or a record read lies past the list;
// items then holds the records before it.
bool itemsByHeader(const uint8_t* p, size_t n, bool all, std::vector<Item>* items) {
  if (n < 2) return false;
  const int32_t count = int32_t(be16(p)) + 1;
  if (count < 0) return false;
  size_t at = 2;
  for (int32_t i = 0; i < count; ++i) {
    if (at > n || n - at < 14) return false;
    const uint8_t* r = p + at;
    const size_t length = r[13];
    if (n - at - 14 < length) return false;
    if (!all && endsList(r[12])) return true;
    items->push_back({be16(r + 4), be16(r + 6), be16(r + 8), be16(r + 10), r[12],
                      std::string(reinterpret_cast<const char*>(r + 14), length)});
    at += 14 + length + length % 2;
  }
  return true;
}

// The ids of the index's slots, up to the first -1.
std::vector<int32_t> indexIds(const uint8_t* data, size_t size) {
  std::vector<int32_t> ids;
  for (int k = 0; k < SPC_SLOT_COUNT && size_t(k + 1) * SPC_SLOT_SIZE <= size; ++k) {
    const int32_t id = be32(data + k * SPC_SLOT_SIZE);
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

// ---- The codec -----------------------------------------------------------------------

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

void checkCodec(const uint8_t* res, size_t size, const std::vector<int32_t>& listed,
                const std::set<int32_t>& reading) {
  // What the header says a decoding holds.
  bool valid = size >= 800;
  std::vector<SpcDialog> want;
  for (int k = 0; valid && k < 40; ++k) {
    const Entry e = slot(res, k);
    if (e.id == -1) break;
    SpcDialog d;
    d.id = e.id;
    std::vector<Item> items;
    valid = inside(e, size) &&
            dlogByHeader(res + e.dlogStart, size_t(e.dlogEnd - e.dlogStart), &d.dlog.title,
                         &d.dlog.position) &&
            itemsByHeader(res + e.ditlStart, size_t(e.ditlEnd - e.ditlStart), true, &items);
    for (const Item& i : items)
      d.items.push_back({i.top, i.left, i.bottom, i.right, i.type, i.data});
    want.push_back(d);
  }

  std::vector<SpcDialog> out(1);
  out[0].id = 77;
  std::string why;
  const bool ok = spcDecode(res, size, &out, &why);
  FUZZ_CHECK(ok == valid,
             std::string("spcDecode ") + (ok ? "read" : "refused") + " a resource: " + why);
  if (!ok) {
    FUZZ_CHECK(out.size() == 1 && out[0].id == 77 && out[0].items.empty(),
               "a refusal changed its output");
    FUZZ_CHECK(!why.empty(), "a refusal without its reason");
    return;
  }
  FUZZ_CHECK(out.size() == want.size(), "the dialogs decoded");
  for (int32_t id : listed)
    FUZZ_CHECK(reading.count(id),
               "dialog " + std::to_string(id) + " of a whole resource does not read");
  for (size_t k = 0; k < out.size(); ++k) {
    const SpcDialog &d = out[k], &w = want[k];
    FUZZ_CHECK(d.id == w.id && d.dlog.title == w.dlog.title && d.dlog.position == w.dlog.position &&
                   d.items.size() == w.items.size(),
               "dialog " + std::to_string(d.id) + " decoded otherwise");
    for (size_t i = 0; i < d.items.size(); ++i)
      FUZZ_CHECK(sameDialogs({SpcDialog{0, {}, {d.items[i]}}}, {SpcDialog{0, {}, {w.items[i]}}}),
                 "dialog " + std::to_string(d.id) + ": item " + std::to_string(i + 1) +
                     " decoded otherwise");
  }
  // What is decoded writes back and reads the same.
  std::vector<uint8_t> bytes, again;
  FUZZ_CHECK(spcEncode(out, &bytes, &why), "what was decoded cannot be written: " + why);
  std::vector<SpcDialog> back;
  FUZZ_CHECK(spcDecode(bytes.data(), bytes.size(), &back, &why) && sameDialogs(back, out),
             "what was written reads otherwise: " + why);
  FUZZ_CHECK(spcEncode(back, &again, &why) && again == bytes, "a second writing differs");
}

// ---- Items ---------------------------------------------------------------------------

constexpr char kUnable[] = "Unable to open a dialog";
constexpr char kUntouched[] = "(untouched)";

bool refusedWithReason() {
  return std::strncmp(eventerror, kUnable, sizeof kUnable - 1) == 0 &&
         std::strlen(eventerror) > sizeof kUnable;
}

int32_t dialogUnits(int32_t pixels) {  // the recorder's base units: half a pixel count
  return pixels >= 0 ? (pixels + 1) / 2 : -((1 - pixels) / 2);
}

int32_t kindOf(const Item& i) {
  switch (i.type & 0x7F) {
    case 0:
      return NDLG_KIND_USER;
    case 4:
      return NDLG_KIND_BUTTON;
    case 5:
      return NDLG_KIND_CHECK;
    case 6:
      return NDLG_KIND_RADIO;
    case 8:
      return (i.type & 0x80) ? NDLG_KIND_LABEL : NDLG_KIND_POPUP;
    case 16:
      return NDLG_KIND_EDIT;
    default:
      return i.right - i.left > i.bottom - i.top ? NDLG_KIND_HSCROLL : NDLG_KIND_VSCROLL;
  }
}

// UTF-8 that decodes whole, for which the item's text must be the same
// characters.
bool wellFormed(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!n || i + size_t(n) > s.size()) return false;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((t >> 6) != 2) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += size_t(n);
  }
  return true;
}

std::string utf8Of(const uint16_t* t) {
  std::string out;
  for (; t && *t; ++t) {
    uint32_t cp = *t;
    if (cp >= 0xD800 && cp < 0xDC00 && t[1] >= 0xDC00 && t[1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*++t - 0xDC00);
    const int n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static const uint8_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += char(n == 1 ? cp : kLead[n] | cp >> (6 * (n - 1)));
    for (int k = n - 2; k >= 0; --k) out += char(0x80 | (cp >> (6 * k) & 0x3F));
  }
  return out;
}

// The items as the header says a list gives them; in a value bar the first
// is moved to (1, 1).
void checkItems(const NdlgItem* got, const std::vector<Item>& want, const char* what,
                bool valueBar = false) {
  int32_t id = 1;
  for (const Item& w : want) {
    const std::string where = std::string(what) + ": item " + std::to_string(id);
    FUZZ_CHECK(got, where + " is missing");
    const int32_t kind = kindOf(w);
    FUZZ_CHECK(got->id == id && got->kind == kind, where + ": its id or kind");
    FUZZ_CHECK(
        got->disabled == ((w.type & 0x80) && kind != NDLG_KIND_LABEL && kind != NDLG_KIND_POPUP),
        where + ": its disabled flag");
    const int32_t bottom = kind == NDLG_KIND_EDIT ? w.top + 20 : w.bottom;
    const bool moved = valueBar && id == 1;
    const int32_t dx = moved ? 1 - dialogUnits(w.left) : 0, dy = moved ? 1 - dialogUnits(w.top) : 0;
    FUZZ_CHECK(got->rect.left == dialogUnits(w.left) + dx &&
                   got->rect.top == dialogUnits(w.top) + dy &&
                   got->rect.right == dialogUnits(w.right) + dx &&
                   got->rect.bottom == dialogUnits(bottom) + dy,
               where + ": its rectangle");
    const bool text = hasText(w.type) && !w.data.empty();
    FUZZ_CHECK(bool(got->text) == text, where + ": its text");
    if (text && wellFormed(w.data))
      FUZZ_CHECK(utf8Of(got->text) == w.data.substr(0, w.data.find('\0')),
                 where + ": its text's characters");
    got = got->next;
    ++id;
  }
  FUZZ_CHECK(!got, std::string(what) + ": items past the list's end");
}

void checkItemList(const uint8_t* p, size_t n) {
  std::vector<Item> want;
  itemsByHeader(p, n, false, &want);
  KernelCounts counts;
  ndlgReadItemList(p, n);
  checkItems(ndlgPendingItems(), want, "the item list");
  FUZZ_CHECK(!ndlgPendingFrame(), "an item list made a frame");
  ndlgEmptyPending();
  counts.check("an item list");
}

// ---- One dialog ------------------------------------------------------------------------

// What the layout says of dialog id: whether it is found (or the resource
// damaged), and when its records read, their bytes, its title, its
// placement and the items the program makes of its list.
struct Spec {
  Found found = ABSENT;
  bool reads = false;
  std::string dlog, ditl, title;
  uint16_t position = 0;
  std::vector<Item> items;
};

Spec specOf(const uint8_t* res, size_t size, int32_t id) {
  Spec s;
  Entry e{};
  s.found = findByHeader(res, size, id, &e);
  if (s.found != FOUND) return s;
  const size_t dlogSize = size_t(e.dlogEnd - e.dlogStart),
               ditlSize = size_t(e.ditlEnd - e.ditlStart);
  s.reads = dlogByHeader(res + e.dlogStart, dlogSize, &s.title, &s.position) &&
            itemsByHeader(res + e.ditlStart, ditlSize, false, &s.items);
  s.dlog.assign(reinterpret_cast<const char*>(res + e.dlogStart), dlogSize);
  s.ditl.assign(reinterpret_cast<const char*>(res + e.ditlStart), ditlSize);
  return s;
}

// The codec's answer: found, with its records readable.
bool readsByCodec(const uint8_t* res, size_t size, int32_t id) {
  DialogSpecEntry e{};
  if (spcFindDialog(res, size, id, &e, nullptr) != SPC_FOUND) return false;
  DlogSpec d;
  return spcReadDlog(res + e.dlogStart, size_t(e.dlogEnd - e.dlogStart), &d, nullptr) &&
         spcCheckItemList(res + e.ditlStart, size_t(e.ditlEnd - e.ditlStart), nullptr);
}

void checkReadSpec(const uint8_t* res, size_t size, int32_t id, const Spec& s) {
  const std::string which = "dialog " + std::to_string(id) + ": ";
  FUZZ_CHECK(readsByCodec(res, size, id) == s.reads, which + "the codec reads it otherwise");
  KernelCounts counts;
  errSetStrError(kUntouched);
  NdlgSpecCopy copy{};
  const bool read = ndlgReadSpec(id, &copy);
  FUZZ_CHECK(read == s.reads, which + (read ? "read: " : "refused: ") + eventerror);
  if (read) {
    FUZZ_CHECK(std::string(reinterpret_cast<char*>(copy.dlog), copy.dlogSize) == s.dlog &&
                   std::string(reinterpret_cast<char*>(copy.ditl), copy.ditlSize) == s.ditl,
               which + "the copies are not the records");
    Free(copy.dlog);
    Free(copy.ditl);
  } else if (s.found == ABSENT) {
    FUZZ_CHECK(std::strcmp(eventerror, kUntouched) == 0,
               which + "an absent dialog set \"" + eventerror + "\"");
  } else {
    FUZZ_CHECK(refusedWithReason(),
               which + "a damaged resource is refused with \"" + eventerror + "\"");
  }
  counts.check("ndlgReadSpec");
}

void checkOpen(int32_t id, const Spec& s) {
  const std::string which = "dialog " + std::to_string(id);
  KernelCounts counts;
  DlgRecorder& r = dlgRecorder();
  r.dialogs.clear();
  r.templateError.clear();
  NdlgDialog* d = ndlgGetNewDialog(id, 1);
  FUZZ_CHECK((d != nullptr) == s.reads, which + ": opens " + std::to_string(d != nullptr) +
                                            " though its layout reads " +
                                            std::to_string(s.reads));
  if (d) {
    checkItems(d->items, s.items, which.c_str(), s.position == NDLG_PLACE_VALUE_BAR);
    FUZZ_CHECK(d->position == s.position &&
                   std::memcmp(d->title, s.title.data(), s.title.size()) == 0 &&
                   d->title[s.title.size()] == 0,
               which + ": its title or placement");
    FUZZ_CHECK(r.templateError.empty(), which + ": the template does not decode");
    const RecordedDialog* w = dlgRecorderDialog(d->hwnd);
    FUZZ_CHECK(w && w->userData == d, which + ": no window attached to the dialog");
    FUZZ_CHECK(d->frame && d->frame->kind == NDLG_KIND_FRAME && d->frame->dialog == d,
               which + ": the frame item");
    FUZZ_CHECK(w->title == utf16(d->frame->text), which + ": the template's title");
    size_t n = 0;
    for (const NdlgItem* i = d->items; i; i = i->next, ++n) {
      const std::string item = which + ": item " + std::to_string(n + 1) + ": ";
      FUZZ_CHECK(n < w->items.size(), item + "not in the template");
      const RecordedItem& t = w->items[n];
      FUZZ_CHECK(t.id == i->id && t.className == NdlgKind[i->kind].className &&
                     t.text == utf16(i->text) && t.style == i->style,
                 item + "the template holds another item");
    }
    FUZZ_CHECK(n == w->items.size(), which + ": the template holds more items");
    ndlgDisposeDialog(d);
  }
  FUZZ_CHECK(!ndlgPendingItems() && !ndlgPendingFrame(), which + ": items left pending");
  counts.check(d ? "an opened dialog" : "a dialog that did not open");
}

// A window the backend refuses: no dialog, the interruption's text (no
// guard runs here), nothing left.
void checkRefusedWindow(int32_t id) {
  KernelCounts counts;
  dlgRecorder().refuse = true;
  errSetStrError(kUntouched);
  NdlgDialog* d = ndlgLoadSpecDialog(id);
  dlgRecorder().refuse = false;
  FUZZ_CHECK(!d && std::strcmp(eventerror, kUnable) == 0,
             "dialog " + std::to_string(id) + " on a refused window: " + eventerror);
  FUZZ_CHECK(!ndlgPendingItems() && !ndlgPendingFrame(),
             "items left pending after a refused window");
  counts.check("a refused window");
}

void writeSeeds() {
  // The program's own resource, and small ones of its dialogs made by the
  // codec: a value bar, the list that ends at a picture, the largest list.
  char* program = rsrcGetResource(kResource);
  FUZZ_CHECK(program, "the program has no DIALOGS.SPC");
  const std::string real(program, rsrcGetResourceSize(kResource));
  FreeSafe(program);
  fuzzWriteSeed("dialogs_spc", real);
  std::vector<SpcDialog> all;
  FUZZ_CHECK(spcDecode(reinterpret_cast<const uint8_t*>(real.data()), real.size(), &all, nullptr),
             "the program's DIALOGS.SPC does not decode");
  auto encode = [](const std::vector<SpcDialog>& dialogs) {
    std::vector<uint8_t> b;
    spcEncode(dialogs, &b, nullptr);
    return std::string(b.begin(), b.end());
  };
  for (int32_t id : {317, 306, 321})
    for (const SpcDialog& d : all)
      if (d.id == id) fuzzWriteSeed(("dialog_" + std::to_string(id)).c_str(), encode({d}));

  // Every kind of item, with a list that ends at a picture before its last;
  // two dialogs, one a value bar; a dialog of no items.
  auto dialog = [](int32_t id, uint16_t position, const char* title, std::vector<DitlItem> items) {
    SpcDialog d;
    d.id = id;
    d.dlog = DlogSpec{0, 0, 60, 120, 16, 1, 1, 0, int16_t(id), title, position};
    d.items = std::move(items);
    return d;
  };
  const std::vector<DitlItem> every = {
      {1, 1, 20, 60, SPC_ITEM_BUTTON, "OK"},
      {22, 1, 38, 60, SPC_ITEM_CHECK, "Caf\xc3\xa9"},
      {40, 1, 56, 60, SPC_ITEM_RADIO | SPC_ITEM_DISABLED, "r"},
      {1, 62, 14, 110, SPC_ITEM_STATIC | SPC_ITEM_DISABLED, "Label"},
      {16, 62, 30, 110, SPC_ITEM_STATIC, ""},
      {32, 62, 40, 110, SPC_ITEM_EDIT, "12"},
      {1, 112, 60, 118, SPC_ITEM_SCROLL, ""},
      {58, 1, 62, 60, SPC_ITEM_SCROLL, ""},
      {2, 2, 8, 8, SPC_ITEM_USER, ""},
      {0, 0, 4, 4, SPC_ITEM_PICTURE, "\x01\x02"},
      {0, 0, 4, 4, SPC_ITEM_BUTTON, "after the end"}};
  fuzzWriteSeed("every_kind", encode({dialog(500, NDLG_PLACE_CENTRE, "Odd", every)}));
  fuzzWriteSeed("two_dialogs",
                encode({dialog(7, NDLG_PLACE_TOP_LEFT, "", {every[0]}),
                        dialog(8, NDLG_PLACE_VALUE_BAR, "XY", {every[5], every[3]})}));
  fuzzWriteSeed("no_items", encode({dialog(9, NDLG_PLACE_OWN, "", {})}));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-spc");
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KernelCounts counts;
  // The resource in a block of its own size, so that a read past it is seen.
  const std::vector<uint8_t> bytes(data, data + size);
  const uint8_t* res = bytes.data();
  const GkResource entry = {kResource, res, unsigned(size)};
  rsrcAddTable(&entry, 1);
  dlgRecorder().log.clear();
  std::vector<int32_t> ids = indexIds(res, size);
  std::set<int32_t> reading;
  bool refused = false;
  for (int32_t id : std::set<int32_t>(ids.begin(), ids.end()))
    if (id != kAbsent) {
      const Spec s = specOf(res, size, id);
      checkReadSpec(res, size, id, s);
      checkOpen(id, s);
      if (!s.reads) continue;
      reading.insert(id);
      if (!refused) checkRefusedWindow(id), refused = true;
    }
  const Spec absent = specOf(res, size, kAbsent);  // the input may name it after all
  checkReadSpec(res, size, kAbsent, absent);
  checkOpen(kAbsent, absent);
  if (absent.reads) reading.insert(kAbsent);
  checkCodec(res, size, ids, reading);
  checkItemList(res, size);
  rsrcRemoveTable(&entry);
  counts.check("the resource");
  return 0;
}
