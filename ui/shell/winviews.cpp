// winviews.cpp -- the Window-menu list, titles, measure scaling and palette
// fitting of the document-window shell.
#include "ui/shell/winviews.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies n bytes of text into out, fewer when out is smaller, never
// splitting a UTF-8 character; always terminated.
void copyCut(const char* text, size_t n, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  if (n >= outSize) {
    // text[n] is the first byte dropped; while it is a continuation byte the cut would split a
    // character, so it moves back. "abé" (4 bytes) into 4 bytes starts at n = 3 and ends as "ab".
    n = outSize - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(out, text, n);
  out[n] = '\0';
}

bool inList(const WinMenuList* list, int index) {
  return list && index >= 0 && index < list->count && list->count <= WIN_MENU_MAX;
}

}  // namespace

void winCutTitle(const char* name, char* out, size_t outSize) {
  if (!name) name = "";
  size_t n = std::strlen(name);
  // The first dot cuts, not the last: "a.b.c" becomes "a". A name whose first dot is its last
  // character keeps it.
  const char* dot = std::strchr(name, '.');
  if (dot && dot[1]) n = size_t(dot - name);
  copyCut(name, n, out, outSize);
}

WinMenuList* winWindowMenuList(void) {
  static WinMenuList list = {};
  return &list;
}

int winMenuListAdd(WinMenuList* list, const char* name) {
  if (!list || list->count < 0 || list->count >= WIN_MENU_MAX) return -1;
  if (!name) name = "";
  const int index = list->count++;
  // The name is stored whole here, cut only to fit; winMenuListRename also drops the text from the
  // dot.
  copyCut(name, std::strlen(name), list->names[index], WIN_MENU_NAME_MAX);
  return winMenuCommand(index);
}

bool winMenuListRemove(WinMenuList* list, int index) {
  if (!inList(list, index)) return false;
  // Later names move down one place, so an index above the removed one is stale afterwards.
  for (int i = index; i + 1 < list->count; ++i)
    std::memcpy(list->names[i], list->names[i + 1], WIN_MENU_NAME_MAX);
  --list->count;
  list->names[list->count][0] = '\0';
  return true;
}

bool winMenuListRename(WinMenuList* list, int index, const char* name) {
  if (!inList(list, index)) return false;
  winCutTitle(name, list->names[index], WIN_MENU_NAME_MAX);
  return true;
}

int winScaleMeasure(int value, int fontKind) {
  switch (fontKind) {
    case 4: case 5: case 6: case 8: case 16: case 65:
      // Multiplying before dividing keeps the fraction until the end, then truncates: 15 gives 195
      // / 10 = 19.
      return int(value * 13 / 10);
  }
  return value;
}

void winPaletteFitSize(const BOITE_2D* boxes, int count, int* width, int* height) {
  // Starting at 0 means edges left of or above the origin don't count, and a null or empty list
  // gives 4 by 4.
  int right = 0, bottom = 0;
  for (int i = 0; boxes && i < count; ++i) {
    right = std::max(right, int(boxes[i].right));
    bottom = std::max(bottom, int(boxes[i].bottom));
  }
  *width = right + 4;
  *height = bottom + 4;
}
