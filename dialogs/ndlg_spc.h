// ndlg_spc.h -- the dialog specification resource "DIALOGS.SPC": its layout,
// a checked reader of its parts and a writer of the whole.
//
// The resource is big-endian throughout: an index of 40 slots of 20 bytes
// (id, then the start and end offsets of the dialog's window record and of
// its item list), then each dialog's window record (DLOG) followed by its
// item list (DITL), dialog after dialog. Offsets count from the start of the
// resource; the slot after the last dialog holds the id -1.
//
// This file needs nothing but the standard library, so that the resource
// compiler (resources/embed/mkdlg.cpp) builds it too: the program reads the
// resource with the very code that checks what the compiler wrote. Every
// reader takes the bytes and their count and checks each length and offset
// before it reads; a refusal says why in *error and leaves its output as it
// was.
#ifndef DIALOGS_NDLG_SPC_H
#define DIALOGS_NDLG_SPC_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SPC_SLOT_COUNT = 40;
constexpr int SPC_SLOT_SIZE = 20;
constexpr int SPC_INDEX_SIZE = SPC_SLOT_COUNT * SPC_SLOT_SIZE;  // 800
constexpr int SPC_DLOG_TITLE_AT = 20;   // the title's length byte
constexpr int SPC_ITEM_HEADER = 14;     // an item's bytes before its data
constexpr int SPC_TEXT_MAX = 255;       // bytes of a title or an item's data
constexpr int SPC_ITEM_MAX = 32768;     // items a list can count (an int16 + 1)

// Item types (the low 7 bits of an item's type byte) and the disabled bit.
enum : uint8_t {
  SPC_ITEM_USER = 0,
  SPC_ITEM_BUTTON = 4,
  SPC_ITEM_CHECK = 5,
  SPC_ITEM_RADIO = 6,
  SPC_ITEM_CONTROL = 7,   // a control by resource number: ends the list
  SPC_ITEM_STATIC = 8,    // enabled a popup, disabled a label
  SPC_ITEM_EDIT = 16,
  SPC_ITEM_SCROLL = 32,
  SPC_ITEM_PICTURE = 64,  // ends the list
};
constexpr uint8_t SPC_ITEM_DISABLED = 0x80;

// Placement codes of a dialog: where it opens relative to the current view.
enum : uint16_t {
  NDLG_PLACE_OWN = 0,              // the dialog's own rectangle
  NDLG_PLACE_CENTRE = 0x280A,
  NDLG_PLACE_TOP_LEFT = 0x300A,
  NDLG_PLACE_TOP_RIGHT = 0x380A,
  NDLG_PLACE_BOTTOM_MIDDLE = 0x680A,
  NDLG_PLACE_LEFT_MIDDLE = 0x700A,
  NDLG_PLACE_RIGHT_MIDDLE = 0x780A,
  NDLG_PLACE_BOTTOM_RIGHT = 0xA80A,
  NDLG_PLACE_VALUE_BAR = 0xB00A,   // a child of the view's title strip
  NDLG_PLACE_TOP_MIDDLE = 0xB80A,
};

// One index slot, in host order.
struct DialogSpecEntry {
  int32_t id;
  int32_t dlogStart, dlogEnd;  // the window record, end exclusive
  int32_t ditlStart, ditlEnd;  // the item list, end exclusive
};

// A window record (DLOG), decoded.
struct DlogSpec {
  int16_t top, left, bottom, right;  // client rectangle, pixels
  int16_t procID;                    // window kind, kept only
  uint8_t visible, goAway;           // read and ignored
  int32_t refCon;
  int16_t itemsID;
  std::string title;                 // its bytes (UTF-8), at most 255
  uint16_t position;                 // placement code
};

// One item record (DitlItem), decoded.
struct DitlItem {
  int16_t top, left, bottom, right;  // pixels, relative to the client area
  uint8_t type;                      // with the disabled bit
  std::string data;                  // a text, or a 2-byte resource number
};

// A whole dialog, as the writer takes it and the full decoder gives it.
struct SpcDialog {
  int32_t id;
  DlogSpec dlog;
  std::vector<DitlItem> items;  // every record the list counts
};

// The item type of a type byte (without the disabled bit).
inline uint8_t spcItemType(uint8_t typeByte) { return typeByte & 0x7F; }

// True when an item of this type byte ends the list that holds it: a
// control by resource number, a picture, and every type the program does
// not know.
bool spcItemEndsList(uint8_t typeByte);

// True for the types whose data is a text (buttons, check boxes, radio
// buttons, static texts, edit fields).
bool spcItemHasText(uint8_t typeByte);

// Looks up dialog id in the index, scanning from the first slot until that
// id, an id of -1, or the 40th slot. SPC_FOUND fills *entry and promises
// that both of its byte ranges are in order and inside the resource;
// SPC_ABSENT when the scan ends without it; SPC_DAMAGED (with *error) when
// the resource is shorter than its index or the found slot's offsets are out
// of order or past the end.
enum SpcFind { SPC_FOUND, SPC_ABSENT, SPC_DAMAGED };
SpcFind spcFindDialog(const uint8_t* res, size_t size, int32_t id, DialogSpecEntry* entry,
                      std::string* error);

// Decodes a window record of n bytes; false when it is too short for its
// title and placement code.
bool spcReadDlog(const uint8_t* p, size_t n, DlogSpec* out, std::string* error);

// The number of items an item list of n bytes counts (0 to 32768); false
// when it is shorter than its count word or the count is below zero.
bool spcReadItemCount(const uint8_t* p, size_t n, int32_t* count, std::string* error);

// Decodes the item record at *offset of an item list of n bytes and moves
// *offset past it (past its data and the pad byte that evens it); false when
// the record or its data runs past the list.
bool spcReadItem(const uint8_t* p, size_t n, size_t* offset, DitlItem* out, std::string* error);

// Checks an item list the way the program reads it: its count, then every
// record up to the count or the first that ends the list.
bool spcCheckItemList(const uint8_t* p, size_t n, std::string* error);

// Decodes every dialog of a resource, in index order, with every record
// each list counts; false (out as it was) on the first fault.
bool spcDecode(const uint8_t* res, size_t size, std::vector<SpcDialog>* out, std::string* error);

// Encodes dialogs into a whole resource; false (out as it was) when there
// are more than 40, a title or an item's data is longer than 255 bytes, or a
// list holds more than 32768 items.
bool spcEncode(const std::vector<SpcDialog>& dialogs, std::vector<uint8_t>* out,
               std::string* error);

#endif
