// ctxt_draw.cpp -- the cursor table, the icon table and the program's
// cursor drawn from them, for the context services' drawing.
#include "ui/draw/ctxt_draw.h"

#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "ui/draw/dev.h"

namespace {

CursorEntry* sCursors = nullptr;
int sCursorCount = 0;
Bmap* sIcons = nullptr;
int sIconCount = 0;

}  // namespace

Bmap* cursorPicture(int entry) {
  if (!sCursors || entry < 0 || entry >= sCursorCount) return nullptr;
  return &sCursors[entry].picture;
}

Bmap* iconPicture(int index) {
  if (!sIcons || index < 0 || index >= sIconCount) return nullptr;
  return &sIcons[index];
}

bool bmapSize(const Bmap* picture, int32_t* width, int32_t* height) {
  if (!picture) return false;
  if (width) *width = picture->width;
  if (height) *height = picture->height;
  return true;
}

void ctxtDrawSetTables(CursorEntry* cursors, int cursorCount, Bmap* icons, int iconCount) {
  sCursors = cursorCount > 0 ? cursors : nullptr;
  sCursorCount = sCursors ? cursorCount : 0;
  sIcons = iconCount > 0 ? icons : nullptr;
  sIconCount = sIcons ? iconCount : 0;
}

void drawCursorAt(Bmap* picture, int x, int y) {
  if (!picture) return;
  int hotX = 0, hotY = 0;
  for (int i = 0; i < sCursorCount; i++) {
    if (&sCursors[i].picture == picture) {
      hotX = sCursors[i].hotX;
      hotY = sCursors[i].hotY;
      break;
    }
  }
  devDrawBmap(x - hotX, y - hotY, picture, DEV_MODE_XOR);
}
