// ctxt_draw.cpp -- the cursor table, the icon table and the program's
// cursor drawn from them, for the context services' drawing.
#include "ui/draw/ctxt_draw.h"

#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap_handle.h"
#include "ui/draw/dev.h"

namespace {

// The tables the drawing reads. Loaded ones are owned here (allocated by
// iconTableNew and cursorTableNew); those a test gives with
// ctxtDrawSetTables are borrowed and never freed here.
CursorEntry* sCursors = nullptr;
int sCursorCount = 0;
bool sCursorsOwned = false;
Bmap* sIcons = nullptr;
int sIconCount = 0;
bool sIconsOwned = false;

// A picture of an owned table goes: its handle first, so that no text can
// name it once it is freed, then its pixels.
void freePicture(Bmap* picture) {
  bmapReleaseHandle(picture);
  devFreeBmap(picture);
}

// Loads an empty entry and names it.
bool loadPicture(Bmap* picture, const char* name) {
  if (picture->dib) return false;
  if (!devLoadBmap(name, picture)) {
    *picture = Bmap{};
    return false;
  }
  bmapGetHandle(picture);
  return true;
}

}  // namespace

Bmap* cursorPicture(int entry) {
  if (!sCursors || entry < 0 || entry >= sCursorCount) return nullptr;
  return &sCursors[entry].picture;
}

Bmap* iconPicture(int index) {
  if (!sIcons || index < 0 || index >= sIconCount) return nullptr;
  return &sIcons[index];
}

int iconTableCount(void) { return sIconCount; }
int cursorTableCount(void) { return sCursorCount; }

void iconTableFree(void) {
  if (sIconsOwned) {
    for (int i = 0; i < sIconCount; i++) freePicture(&sIcons[i]);
    FreeSafe(sIcons);
  }
  sIcons = nullptr;
  sIconCount = 0;
  sIconsOwned = false;
}

void cursorTableFree(void) {
  if (sCursorsOwned) {
    for (int i = 0; i < sCursorCount; i++) freePicture(&sCursors[i].picture);
    FreeSafe(sCursors);
  }
  sCursors = nullptr;
  sCursorCount = 0;
  sCursorsOwned = false;
}

void iconTableNew(int count) {
  iconTableFree();
  if (count <= 0) return;
  sIcons = static_cast<Bmap*>(AllocSafe(size_t(count), sizeof(Bmap)));
  sIconCount = count;
  sIconsOwned = true;
}

void cursorTableNew(int count) {
  cursorTableFree();
  if (count <= 0) return;
  sCursors = static_cast<CursorEntry*>(AllocSafe(size_t(count), sizeof(CursorEntry)));
  sCursorCount = count;
  sCursorsOwned = true;
}

bool iconTableLoad(int index, const char* name) {
  Bmap* picture = sIconsOwned ? iconPicture(index) : nullptr;
  return picture && loadPicture(picture, name);
}

bool cursorTableLoad(int entry, const char* name, int16_t hotX, int16_t hotY) {
  Bmap* picture = sCursorsOwned ? cursorPicture(entry) : nullptr;
  if (!picture || !loadPicture(picture, name)) return false;
  sCursors[entry].hotX = hotX;
  sCursors[entry].hotY = hotY;
  return true;
}

bool cursorHotSpot(int entry, int16_t* hotX, int16_t* hotY) {
  if (!cursorPicture(entry)) return false;
  if (hotX) *hotX = sCursors[entry].hotX;
  if (hotY) *hotY = sCursors[entry].hotY;
  return true;
}

bool bmapSize(const Bmap* picture, int32_t* width, int32_t* height) {
  if (!picture) return false;
  if (width) *width = picture->width;
  if (height) *height = picture->height;
  return true;
}

void ctxtDrawSetTables(CursorEntry* cursors, int cursorCount, Bmap* icons, int iconCount) {
  iconTableFree();
  cursorTableFree();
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
