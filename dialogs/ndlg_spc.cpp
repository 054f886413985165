// ndlg_spc.cpp -- reading and writing the layout of "DIALOGS.SPC".
#include "dialogs/ndlg_spc.h"

namespace {

// Translates between big-endian resource bytes and host structures, in both directions. Lookup and
// full decoding pass slots through slotAt and checkEntry before an offset becomes a pointer, so
// the record readers get ranges inside the resource. Readers with an output fill a local first and
// copy it out after the last check. The encoder reserves the index, appends each dialog's records
// and patches their offsets back into its slot. No state outlives a call; whoever walks an item
// list owns the offset, which starts at 2, just after the count.
int16_t be16(const uint8_t* p) { return int16_t(uint16_t((p[0] << 8) | p[1])); }
// Each byte is widened to unsigned before the shift, as a high byte moved up 24 bits would
// overflow a signed int. FF FF FF FF comes out as -1, the end mark of the index.
int32_t be32(const uint8_t* p) {
  return int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                 uint32_t(p[3]));
}

void put16(std::vector<uint8_t>& b, int32_t v) {
  b.push_back(uint8_t(uint32_t(v) >> 8));
  b.push_back(uint8_t(v));
}
void put32(std::vector<uint8_t>& b, int32_t v) {
  put16(b, int32_t(uint32_t(v) >> 16));
  put16(b, v);
}
void set32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (24 - 8 * i));
}

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// No bounds check here: callers first require 800 bytes and keep slot below 40, so the last slot
// covers bytes 780 to 799.
DialogSpecEntry slotAt(const uint8_t* res, int slot) {
  const uint8_t* p = res + slot * SPC_SLOT_SIZE;
  return {be32(p), be32(p + 4), be32(p + 8), be32(p + 12), be32(p + 16)};
}

// A found slot's two ranges: in order, after the index, inside the resource.
bool checkEntry(const DialogSpecEntry& e, size_t size, std::string* error) {
  const std::string which = "dialog " + std::to_string(e.id);
  // The chain starts at 800 and never falls, so no offset can be negative when it is cast to
  // size_t, and only the last end needs comparing with the size. Empty ranges and a gap between
  // the two records pass.
  if (e.dlogStart < SPC_INDEX_SIZE || e.dlogEnd < e.dlogStart || e.ditlStart < e.dlogEnd ||
      e.ditlEnd < e.ditlStart)
    return fail(error, "the offsets of " + which + " are out of order");
  if (size_t(e.ditlEnd) > size) return fail(error, "the records of " + which + " lie past the end");
  return true;
}

}  // namespace

bool spcItemEndsList(uint8_t typeByte) {
  switch (spcItemType(typeByte)) {
    case SPC_ITEM_USER:
    case SPC_ITEM_BUTTON:
    case SPC_ITEM_CHECK:
    case SPC_ITEM_RADIO:
    case SPC_ITEM_STATIC:
    case SPC_ITEM_EDIT:
    case SPC_ITEM_SCROLL:
      return false;
    default:
      return true;
  }
}

bool spcItemHasText(uint8_t typeByte) {
  switch (spcItemType(typeByte)) {
    case SPC_ITEM_BUTTON:
    case SPC_ITEM_CHECK:
    case SPC_ITEM_RADIO:
    case SPC_ITEM_STATIC:
    case SPC_ITEM_EDIT:
      return true;
    default:
      return false;
  }
}

SpcFind spcFindDialog(const uint8_t* res, size_t size, int32_t id, DialogSpecEntry* entry,
                      std::string* error) {
  if (!res || size < size_t(SPC_INDEX_SIZE)) {
    fail(error, "the index is shorter than 800 bytes");
    return SPC_DAMAGED;
  }
  for (int slot = 0; slot < SPC_SLOT_COUNT; ++slot) {
    const DialogSpecEntry e = slotAt(res, slot);
    if (e.id == -1) break;
    // Other dialogs' slots are passed over unchecked, so their damage does not block this one. Of
    // two slots with the same id the first wins.
    if (e.id != id) continue;
    if (!checkEntry(e, size, error)) return SPC_DAMAGED;
    *entry = e;
    return SPC_FOUND;
  }
  return SPC_ABSENT;
}

bool spcReadDlog(const uint8_t* p, size_t n, DlogSpec* out, std::string* error) {
  if (n < size_t(SPC_DLOG_TITLE_AT) + 1) return fail(error, "the window record is too short");
  const size_t length = p[SPC_DLOG_TITLE_AT];
  // The length byte and the title take an even number of bytes.
  const size_t placeAt = SPC_DLOG_TITLE_AT + 1 + length + (length % 2 == 0 ? 1 : 0);
  // The two bytes after the padded title hold the placement code. Titles of 4 and 5 bytes both put
  // it at 26, so both need a record of 28 bytes.
  if (n < placeAt + 2) return fail(error, "the window record is too short for its title");
  DlogSpec d;
  d.top = be16(p);
  d.left = be16(p + 2);
  d.bottom = be16(p + 4);
  d.right = be16(p + 6);
  d.procID = be16(p + 8);
  d.visible = p[10];
  d.goAway = p[12];
  d.refCon = be32(p + 14);
  d.itemsID = be16(p + 18);
  d.title.assign(reinterpret_cast<const char*>(p + SPC_DLOG_TITLE_AT + 1), length);
  // Codes from 0x8000 up, such as 0xB00A, leave be16 negative; the cast restores them.
  d.position = uint16_t(be16(p + placeAt));
  *out = d;
  return true;
}

bool spcReadItemCount(const uint8_t* p, size_t n, int32_t* count, std::string* error) {
  if (n < 2) return fail(error, "the item list is shorter than its count");
  // The word holds the count less one: FFFF means an empty list and 7FFF means 32768, which is why
  // the sum is made in 32 bits.
  const int32_t c = int32_t(be16(p)) + 1;
  if (c < 0) return fail(error, "the item count is below zero");
  *count = c;
  return true;
}

bool spcReadItem(const uint8_t* p, size_t n, size_t* offset, DitlItem* out, std::string* error) {
  const size_t at = *offset;
  // The first test guards the second, since n - at is unsigned and would wrap. The case is real:
  // the pad byte after odd data need not be present, so the last item may leave the offset at n +
  // 1.
  if (at > n || n - at < size_t(SPC_ITEM_HEADER)) return fail(error, "an item lies past the end of its list");
  const uint8_t* r = p + at;
  const size_t length = r[13];
  if (n - at - SPC_ITEM_HEADER < length) return fail(error, "an item's data lies past the end of its list");
  DitlItem item;
  item.top = be16(r + 4);
  item.left = be16(r + 6);
  item.bottom = be16(r + 8);
  item.right = be16(r + 10);
  item.type = r[12];
  item.data.assign(reinterpret_cast<const char*>(r + SPC_ITEM_HEADER), length);
  *out = item;
  *offset = at + SPC_ITEM_HEADER + length + length % 2;
  return true;
}

bool spcCheckItemList(const uint8_t* p, size_t n, std::string* error) {
  int32_t count = 0;
  if (!spcReadItemCount(p, n, &count, error)) return false;
  size_t offset = 2;
  for (int32_t i = 1; i <= count; ++i) {
    DitlItem item;
    if (!spcReadItem(p, n, &offset, &item, error))
      return fail(error, "item " + std::to_string(i) + " of " + std::to_string(count) +
                             " lies past the end of its list");
    // The ending record itself has been checked; those after it are not, unlike in spcDecode,
    // which reads every counted record.
    if (spcItemEndsList(item.type)) break;
  }
  return true;
}

bool spcDecode(const uint8_t* res, size_t size, std::vector<SpcDialog>* out, std::string* error) {
  if (!res || size < size_t(SPC_INDEX_SIZE)) return fail(error, "the index is shorter than 800 bytes");
  std::vector<SpcDialog> dialogs;
  for (int slot = 0; slot < SPC_SLOT_COUNT; ++slot) {
    const DialogSpecEntry e = slotAt(res, slot);
    if (e.id == -1) break;
    if (!checkEntry(e, size, error)) return false;
    const std::string which = "dialog " + std::to_string(e.id) + ": ";
    SpcDialog d;
    d.id = e.id;
    std::string why;
    if (!spcReadDlog(res + e.dlogStart, size_t(e.dlogEnd - e.dlogStart), &d.dlog, &why))
      return fail(error, which + why);
    const uint8_t* list = res + e.ditlStart;
    const size_t n = size_t(e.ditlEnd - e.ditlStart);
    int32_t count = 0;
    if (!spcReadItemCount(list, n, &count, &why)) return fail(error, which + why);
    size_t offset = 2;
    for (int32_t i = 1; i <= count; ++i) {
      DitlItem item;
      if (!spcReadItem(list, n, &offset, &item, &why))
        return fail(error, which + "item " + std::to_string(i) + " lies past the end of its list");
      d.items.push_back(item);
    }
    dialogs.push_back(d);
  }
  *out = dialogs;
  return true;
}

bool spcEncode(const std::vector<SpcDialog>& dialogs, std::vector<uint8_t>* out,
               std::string* error) {
  if (dialogs.size() > size_t(SPC_SLOT_COUNT))
    return fail(error, "more than 40 dialogs");
  std::vector<uint8_t> b(size_t(SPC_INDEX_SIZE), 0);
  for (size_t k = 0; k < dialogs.size(); ++k) {
    const SpcDialog& d = dialogs[k];
    const std::string which = "dialog " + std::to_string(d.id) + ": ";
    // A slot with this id would end a scan there and hide the dialogs after it.
    if (d.id == -1) return fail(error, "a dialog may not have the id -1");
    if (d.dlog.title.size() > size_t(SPC_TEXT_MAX))
      return fail(error, which + "the title is longer than 255 bytes");
    if (d.items.size() > size_t(SPC_ITEM_MAX))
      return fail(error, which + "a list holds at most 32768 items");
    const size_t slot = k * SPC_SLOT_SIZE;
    set32(b, slot, d.id);
    // The buffer's size is the offset of the next byte appended, so it is taken before the record
    // is written.
    set32(b, slot + 4, int32_t(b.size()));
    put16(b, d.dlog.top);
    put16(b, d.dlog.left);
    put16(b, d.dlog.bottom);
    put16(b, d.dlog.right);
    put16(b, d.dlog.procID);
    b.push_back(d.dlog.visible);
    b.push_back(0);
    b.push_back(d.dlog.goAway);
    b.push_back(0);
    put32(b, d.dlog.refCon);
    put16(b, d.dlog.itemsID);
    b.push_back(uint8_t(d.dlog.title.size()));
    b.insert(b.end(), d.dlog.title.begin(), d.dlog.title.end());
    // The length byte counts too, so an even title gets the pad; item data follows a 14-byte
    // header and is padded when odd.
    if (d.dlog.title.size() % 2 == 0) b.push_back(0);
    put16(b, d.dlog.position);
    set32(b, slot + 8, int32_t(b.size()));
    set32(b, slot + 12, int32_t(b.size()));
    put16(b, int32_t(d.items.size()) - 1);
    for (const DitlItem& item : d.items) {
      if (item.data.size() > size_t(SPC_TEXT_MAX))
        return fail(error, which + "an item's data is longer than 255 bytes");
      put32(b, 0);
      put16(b, item.top);
      put16(b, item.left);
      put16(b, item.bottom);
      put16(b, item.right);
      b.push_back(item.type);
      b.push_back(uint8_t(item.data.size()));
      b.insert(b.end(), item.data.begin(), item.data.end());
      if (item.data.size() % 2) b.push_back(0);
    }
    set32(b, slot + 16, int32_t(b.size()));
  }
  // Without the mark, the next slot's zeros would read as a dialog 0 with offsets below 800. A
  // full index has no room for it, and scans stop after 40 slots anyway.
  if (dialogs.size() < size_t(SPC_SLOT_COUNT)) set32(b, dialogs.size() * SPC_SLOT_SIZE, -1);
  *out = b;
  return true;
}
