// menurecorder.cpp -- the headless menu backend.
#include "support/menurecorder.h"

#include <cctype>

namespace {

// Keeps menus, the accelerator table and a call log in one shared recorder, so code that drives
// menus can run without a window system and be checked afterwards. A menu handle is the address of
// its record, and the calls turn a handle back into a record by searching for that address. The
// setters write their log line first and then change the item if it exists. menuRecorderInstall
// must run before the code under test, since it empties the recorder and puts kBackend in place.
MenuRecorder sRecorder;

// A handle that matches no record, null included, shows as "?", so a bad call still leaves a line
// such as "enable|?|2|1".
std::string numberOf(MenuHandle h) {
  const int n = menuRecordedNumber(menuRecorded(h));
  return n < 0 ? "?" : std::to_string(n);
}

void logLine(const std::string& line) { sRecorder.log.push_back(line); }

MenuHandle make(bool bar) {
  // Each record has its own allocation, so its address, which is the handle, stays put when the
  // vector grows.
  sRecorder.menus.push_back(std::make_unique<RecordedMenu>());
  sRecorder.menus.back()->bar = bar;
  return sRecorder.menus.back().get();
}

MenuHandle createMenu(void) { return make(true); }
MenuHandle createPopupMenu(void) { return make(false); }

// The item at position, or null (as Windows, a call outside the items
// changes nothing).
RecordedMenuItem* itemAt(MenuHandle menu, int position) {
  RecordedMenu* m = menuRecorded(menu);
  if (!m || position < 0 || position >= int(m->items.size())) return nullptr;
  return &m->items[size_t(position)];
}

bool insertAt(MenuHandle menu, int position, RecordedMenuItem item) {
  RecordedMenu* m = menuRecorded(menu);
  if (!m || !m->alive) return false;
  // With three items, position 1 goes before the second item, while -1 or 7 becomes 3 and appends;
  // the append functions pass -1 for this.
  if (position < 0 || position > int(m->items.size())) position = int(m->items.size());
  m->items.insert(m->items.begin() + position, item);
  return true;
}

bool appendItem(MenuHandle menu, int command, const char* text) {
  RecordedMenuItem item;
  item.command = command;
  item.text = text ? text : "";
  return insertAt(menu, -1, item);
}

bool appendSeparator(MenuHandle menu) {
  RecordedMenuItem item;
  item.separator = true;
  return insertAt(menu, -1, item);
}

bool appendPopup(MenuHandle menu, MenuHandle popup, const char* text) {
  RecordedMenuItem item;
  item.popup = menuRecorded(popup);
  item.text = text ? text : "";
  // A null or unknown popup adds no entry and gives false.
  return item.popup && insertAt(menu, -1, item);
}

bool insertPopup(MenuHandle menu, int position, MenuHandle popup, const char* text) {
  RecordedMenuItem item;
  item.popup = menuRecorded(popup);
  item.text = text ? text : "";
  return item.popup && insertAt(menu, position, item);
}

void enableItem(MenuHandle menu, int position, bool enabled) {
  // Logged before the position is checked, so a call past the end shows in the log though no item
  // changes.
  logLine("enable|" + numberOf(menu) + "|" + std::to_string(position) + "|" + (enabled ? "1" : "0"));
  if (RecordedMenuItem* item = itemAt(menu, position)) item->enabled = enabled;
}

void checkItem(MenuHandle menu, int position, bool checked) {
  logLine("check|" + numberOf(menu) + "|" + std::to_string(position) + "|" + (checked ? "1" : "0"));
  if (RecordedMenuItem* item = itemAt(menu, position)) item->checked = checked;
}

void checkMarkSize(int* width, int* height) {
  *width = sRecorder.checkWidth;
  *height = sRecorder.checkHeight;
}

void setItemBitmaps(MenuHandle menu, int position, DevBitmap bitmap) {
  logLine("bitmaps|" + numberOf(menu) + "|" + std::to_string(position));
  if (RecordedMenuItem* item = itemAt(menu, position)) item->bitmap = bitmap;
}

void destroyMenu(MenuHandle menu) {
  logLine("destroy|" + numberOf(menu));
  // The record and its items stay in menus, so later menus keep their numbers and the contents can
  // still be inspected.
  if (RecordedMenu* m = menuRecorded(menu)) m->alive = false;
}

void setFrameMenu(MenuHandle bar) {
  sRecorder.frameMenu = menuRecorded(bar);
  // Null logs "frame|none"; an unknown handle logs "frame|?" and leaves frameMenu null as well.
  logLine("frame|" + (bar ? numberOf(bar) : std::string("none")));
}

int16_t keyScan(char c) {
  return sRecorder.keyScan ? sRecorder.keyScan(c) : menuRecorderUsKeyScan(c);
}

// The table's handle: the recorder itself (there is one table at a time).
MenuAccelTable createAccelerators(const MenuAccel* entries, int count) {
  // The entries are copied, so the caller's array may go away. A count of zero or less gives an
  // empty table that still counts as present.
  sRecorder.accelerators.assign(entries, entries + (count > 0 ? count : 0));
  sRecorder.hasAccelerators = true;
  logLine("accel|" + std::to_string(count));
  return &sRecorder;
}

void destroyAccelerators(MenuAccelTable) {
  sRecorder.accelerators.clear();
  sRecorder.hasAccelerators = false;
  logLine("accel|destroy");
}

// Filled by position, so the order must follow the fields of MenuBackend.
const MenuBackend kBackend = {
    createMenu,   createPopupMenu, appendItem,   appendSeparator, appendPopup,
    insertPopup,  enableItem,      checkItem,    checkMarkSize,   setItemBitmaps,
    destroyMenu,  setFrameMenu,    keyScan,      createAccelerators, destroyAccelerators,
};

}  // namespace

MenuRecorder& menuRecorder() { return sRecorder; }

// Frees the records and drops the log, the keyScan hook and changed sizes. Older handles must not
// be dereferenced after this.
void menuRecorderReset() { sRecorder = MenuRecorder{}; }

void menuRecorderInstall() {
  // Reset comes first, so anything a test sets on the recorder has to be set after the install.
  menuRecorderReset();
  menuSetBackend(&kBackend);
}

const MenuBackend* menuRecorderBackend() { return &kBackend; }

// The low byte is the key and 0x100 stands for Shift: 'a' gives 0x41, 'A' gives 0x141 and '7'
// gives 0x37.
int16_t menuRecorderUsKeyScan(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return int16_t(std::toupper(u));
  if (u >= 'A' && u <= 'Z') return int16_t(0x100 | u);
  if (u >= '0' && u <= '9') return int16_t(u);
  switch (c) {
    case '-': return 0xBD;          // VK_OEM_MINUS
    case '=': return 0xBB;          // VK_OEM_PLUS
    case '+': return 0x1BB;         // Shift and VK_OEM_PLUS
    case '*': return 0x100 | '8';   // Shift and 8
    case '\'': return 0xDE;         // VK_OEM_7
    case '"': return 0x1DE;         // Shift and VK_OEM_7
  }
  return -1;
}

// Only compares addresses and doesn't read through the handle, so a stale or foreign pointer
// simply finds nothing unless a new record has taken its address.
RecordedMenu* menuRecorded(MenuHandle handle) {
  for (const auto& m : sRecorder.menus)
    if (m.get() == handle) return m.get();
  return nullptr;
}

int menuRecordedNumber(const RecordedMenu* menu) {
  for (size_t i = 0; i < sRecorder.menus.size(); ++i)
    if (sRecorder.menus[i].get() == menu) return int(i);
  return -1;
}

int menuRecorderLiveMenus() {
  int n = 0;
  for (const auto& m : sRecorder.menus) n += m->alive ? 1 : 0;
  return n;
}

int menuRecorderCommandOf(uint8_t fVirt, uint16_t key) {
  if (!sRecorder.hasAccelerators) return -1;
  // Both values must be equal as a whole, so an entry with one more modifier bit doesn't match.
  for (const MenuAccel& a : sRecorder.accelerators)
    if (a.fVirt == fVirt && a.key == key) return a.cmd;
  return -1;
}

std::vector<std::string> menuRecorderLog(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : sRecorder.log)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}
