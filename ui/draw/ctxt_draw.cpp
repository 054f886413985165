// ctxt_draw.cpp -- the drawing entries of the context services' hooks.
#include "ui/draw/ctxt_draw.h"

#include "core/ctxt_hooks.h"
#include "ui/color/colorscales.h"
#include "ui/color/drawshape_standin.h"
#include "ui/draw/dev.h"

namespace {

CursorEntry* sCursors = nullptr;
int sCursorCount = 0;
Bmap* sIcons = nullptr;
int sIconCount = 0;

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

void drawShapeEntry(GEN3D* shape, int32_t mode) { drawShape(shape, mode); }

}  // namespace

void ctxtDrawSetTables(CursorEntry* cursors, int cursorCount, Bmap* icons, int iconCount) {
  sCursors = cursorCount > 0 ? cursors : nullptr;
  sCursorCount = sCursors ? cursorCount : 0;
  sIcons = iconCount > 0 ? icons : nullptr;
  sIconCount = sIcons ? iconCount : 0;
}

void ctxtDrawCursorPicture(Bmap* picture, int x, int y) {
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

void ctxtDrawInstall(void) {
  CtxtHooks hooks = *ctxtHooks();
  hooks.devSetColor = devSetColor;
  hooks.drawShape = drawShapeEntry;
  hooks.devDrawBmap = devDrawBmap;
  hooks.drawCursorAt = ctxtDrawCursorPicture;
  hooks.bmapSize = bmapSize;
  hooks.cursorPicture = cursorPicture;
  hooks.iconPicture = iconPicture;
  // The registry and the context manager keep the shapes' colours and the
  // running tool's selection through the colour tables.
  hooks.devAssignShapeColor = devAssignShapeColor;
  hooks.devReleaseShapeColor = devReleaseShapeColor;
  hooks.devResetShapeColors = devResetShapeColors;
  hooks.pickClearSelection = pickClearSelection;
  ctxtSetHooks(&hooks);
}
