// ctxt_serv_draw.cpp -- the context services that draw in the view: shape
// highlighting, the program's cursor, the current-shape marker and the
// running tool's corner icon.
//
// Everything here draws exclusive-or, so each drawing is undone by drawing
// it again; the state bits (the cursor's hidden bit, the window's marker
// flag, the shapes' highlight bit) say which drawings are on the view. The
// pictures and the drawing are the drawing layer's (core/above/drawing.h,
// pictures.h).
#include <vector>

#include "core/above/dragdrop.h"
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/ctxtserv.h"
#include "core/feedback.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

uint32_t ctxtCursorWord = CTXT_CURSOR_TOOL;

namespace {

constexpr int kXorFlags = 6;

void drawPicture(Bmap* picture, int x, int y) {
  if (picture) devDrawBmap(x, y, picture, kXorFlags);
}

void drawCursorPicture(Bmap* picture, int x, int y) {
  if (picture) drawCursorAt(picture, x, y);
}

Bmap* cursorEntry(int entry) { return cursorPicture(entry); }

// ---- Highlighting ------------------------------------------------------------------

// Only shapes whose highlight shows something can carry it: NURBS curves
// and patches (their control polygon), lights and cameras (their handles).
bool canHighlight(const GEN3D* s) {
  const uint32_t kinds = GK_KIND_CURVE | GK_KIND_FACETS | GK_KIND_CAMERA | GK_KIND_LIGHT;
  if (!(s->status & kinds)) return false;
  if ((s->status & (GK_KIND_CURVE | GK_KIND_FACETS)) && !s->curve && !s->patch) return false;
  return true;
}

// Erases a member (drawn over in colour 0), then, with its highlight bit
// set or cleared, draws it again with colourIndex in place of its own.
void redrawMember(GEN3D* member, bool highlight, uint8_t colourIndex) {
  const bool canDraw = gWindow != nullptr;
  if (canDraw) {
    devSetColor(0);
    drawShape(member, 2);
  }
  if (highlight) {
    member->status |= GK_ST_HIGHLIGHT;
  } else {
    member->status &= ~uint32_t(GK_ST_HIGHLIGHT);
  }
  if (canDraw) {
    const uint8_t own = member->colourIndex;
    member->colourIndex = colourIndex;
    drawShape(member, 1);
    member->colourIndex = own;
  }
}

// The members are gathered first, so that drawing never runs inside the
// kernel's walk.
void unhighlightGroup(GEN3D* shape) {
  for (GEN3D* m : gkTreeRecords(shape)) {
    if (m->status & GK_ST_HIGHLIGHT) redrawMember(m, false, shape->colourIndex);
  }
}

// ---- The corner icon -----------------------------------------------------------------

Bmap* cornerIcon(void) {
  WindowRec* w = gWindow;
  if (!w || !w->contexts || w->contextCount <= 0 || !gTopContext) return nullptr;
  for (int i = w->contextCount - 1; i >= 0; i--) {
    const ToolContext& c = w->contexts[i];
    if (c.callFlags & CTXT_CALL_TRANSPARENT) {
      if (c.icon) return c.icon;
      break;
    }
  }
  if (w->contextCount > 1 && w->contexts[1].icon) return w->contexts[1].icon;
  return gTopContext->icon;
}

void setTopIcon(Bmap* picture) {
  if (!gTopContext) return;
  ctxtDrawIcon();
  gTopContext->icon = picture;
  ctxtDrawIcon();
}

// ---- The marker ------------------------------------------------------------------------

void drawMarkerAt(POINT3D point) {
  if (!Is_point_visible(point)) return;
  PROJ3D p;
  Project_POINT3D(point, &p);
  drawCursorPicture(cursorEntry(CTXT_CURSOR_ENTRY_MARKER), p.x, p.y);
}

}  // namespace

// ---- Highlighting ------------------------------------------------------------------

void ctxtHighlight(GEN3D* shape) {
  if (shape) {
    for (GEN3D* m : gkTreeRecords(shape)) {
      if ((m->status & GK_ST_HIGHLIGHT) || !canHighlight(m)) continue;
      redrawMember(m, true, shape->colourIndex);
    }
    return;
  }
  WindowRec* w = gWindow;
  if (!w || !w->shapes) return;
  // Copy the scene: drawing may not change it, but the array is the window's.
  std::vector<GEN3D*> scene;
  for (GEN3D** s = w->shapes; *s; s++) scene.push_back(*s);
  for (GEN3D* s : scene) {
    if (s->status & GK_ST_SHOWN) unhighlightGroup(s);
  }
}

void ctxtUnhighlight(GEN3D* shape) {
  if (shape) unhighlightGroup(shape);
}

// ---- The program's cursor -----------------------------------------------------------

int ctxtCursorMode(void) { return int(ctxtCursorWord & 0xFF); }

void ctxtSetCursorMode(int mode) { ctxtCursorWord = (ctxtCursorWord & ~0xFFu) | (uint32_t(mode) & 0xFF); }

void ctxtShowCursor(void) {
  WindowRec* w = gWindow;
  if (!w || !gTopContext || (ctxtCursorWord & CTXT_CURSOR_SYSTEM) || w->inPaint) return;
  if (!(ctxtCursorWord & CTXT_CURSOR_HIDDEN)) return;
  const int mode = ctxtCursorMode();
  Bmap* picture;
  if (mode == CTXT_CURSOR_WIDGET || feedIsModal()) {
    picture = cursorEntry(CTXT_CURSOR_ENTRY_WIDGET);
  } else if (mode == CTXT_CURSOR_DRAG) {
    picture = cursorEntry(CTXT_CURSOR_ENTRY_DRAG);
  } else {
    picture = gTopContext->cursor;
  }
  w->cursorPicture = picture;
  ctxtCursorWord &= ~uint32_t(CTXT_CURSOR_HIDDEN);
  ctxtDrawCursor();
}

void ctxtHideCursor(void) {
  if (!gWindow || (ctxtCursorWord & (CTXT_CURSOR_SYSTEM | CTXT_CURSOR_HIDDEN))) return;
  ctxtCursorWord |= CTXT_CURSOR_HIDDEN;
  ctxtDrawCursor();
}

void ctxtSetSystemCursor(bool shown) {
  if (shown) {
    if (!(ctxtCursorWord & CTXT_CURSOR_HIDDEN)) ctxtHideCursor();
    ctxtCursorWord |= CTXT_CURSOR_SYSTEM;
  } else {
    ctxtCursorWord &= ~uint32_t(CTXT_CURSOR_SYSTEM);
    if (ctxtCursorWord & CTXT_CURSOR_HIDDEN) ctxtShowCursor();
  }
}

void ctxtDrawCursor(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  drawCursorPicture(w->cursorPicture, w->mouseX, w->mouseY);
  Bmap* dragged = dragPicture();
  int32_t width = 0, height = 0;
  if (dragged && bmapSize(dragged, &width, &height)) {
    drawPicture(dragged, w->mouseX - width / 2, w->mouseY - height / 2);
  }
}

// ---- Marker and corner icon -------------------------------------------------------------

void ctxtDrawShapeMark(GEN3D* shape) {
  WindowRec* w = gWindow;
  if (!w || !shape || w->markerShown) return;
  w->markerShown = 1;
  w->markerPoint = shape->refPoint;
  drawMarkerAt(w->markerPoint);
}

void ctxtEraseShapeMark(void) {
  WindowRec* w = gWindow;
  if (!w || !w->markerShown) return;
  w->markerShown = 0;
  drawMarkerAt(w->markerPoint);
}

void ctxtDrawIcon(void) { drawPicture(cornerIcon(), 0, 0); }

void ctxtSetIconIndex(int n) {
  setTopIcon(n >= 0 ? iconPicture(n) : nullptr);
}

void ctxtSetIcon(Bmap* picture) { setTopIcon(picture); }
