// winwidgets.cpp -- widget placement and the widget under a point.
#include "ui/shell/winwidgets.h"

#include <algorithm>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/shell/winchrome.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// The one kind a widget is laid out by; 0 for a kind nobody here places.
uint32_t placedKind(uint32_t kind) {
  if (kind & WIDGET_KIND_STRIP) return WIDGET_KIND_STRIP;
  if (kind & WIDGET_KIND_CORNER) return WIDGET_KIND_CORNER;
  return kind & WIDGET_KINDS_PALETTES;
}

WidgetPlaceArea areaFor(uint32_t kind) {
  WidgetPlaceArea a = {};
  if (kind == WIDGET_KIND_STRIP && !shellOps()->views.stripArea(&a.stripChildRight, &a.stripHeight))
    a = {};
  if (kind == WIDGET_KIND_CORNER && gWindow) {
    a.viewWidth = gWindow->viewWidth;
    a.viewHeight = gWindow->viewHeight;
  }
  if (kind & WIDGET_KINDS_PALETTES) a.cellSize = shellOps()->palettes.cellSize(kind);
  return a;
}

// Boxes are 16-bit: a window far larger than any screen must not wrap.
int16_t clamp16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

void place(const Widget* previous, Widget* w, int index) {
  if (!w) return;
  const uint32_t kind = placedKind(w->kind);
  // The box is the picture as sized for the kind: the corner row lines up
  // by it, as the picture is drawn at the size of the place.
  const int width = w->box.right - w->box.left, height = w->box.bottom - w->box.top;
  int dx = 0, dy = 0;
  if (!widgetPlaceOffset(kind, w->box, width, height, index, previous ? &previous->place : nullptr,
                         areaFor(kind), &dx, &dy))
    return;
  w->place = {clamp16(w->box.left + dx), clamp16(w->box.top + dy), clamp16(w->box.right + dx),
              clamp16(w->box.bottom + dy)};
}

WidgetSpot spotOf(const Widget& w) { return {w.kind, w.flags, w.port, w.place}; }

// What a hit test looks for.
struct HitTest {
  uint32_t mask;
  intptr_t port;
  int x, y;
};

bool holdsPoint(Widget* w, void* data) {
  const HitTest* hit = static_cast<const HitTest*>(data);
  return widgetSpotHolds(spotOf(*w), hit->mask, hit->port, hit->x, hit->y);
}

}  // namespace

void widgetPlaceFirst(Widget* widget, int index) { place(nullptr, widget, index); }

void widgetPlaceNext(const Widget* previous, Widget* widget, int index) {
  place(previous, widget, index);
}

Widget* widgetFindInPort(uint32_t mask, int x, int y, intptr_t port) {
  if (!gWindow) return nullptr;
  const uint32_t paletteKinds = shellOps()->palettes.kindsOfPort(port);
  mask = widgetMaskForPort(mask, port, paletteKinds);
  if (!mask) return nullptr;
  HitTest hit = {mask, port, x, y};
  return widgetFind(mask, holdsPoint, &hit, true);
}

Widget* widgetFindAt(int kindMask, const intptr_t* port) {
  if (!gWindow) return nullptr;
  const uint32_t mask = uint32_t(kindMask);
  if (port) {
    const EvtInputState* in = evtInputState();
    return widgetFindInPort(mask, in->mouseX, in->mouseY, *port);
  }
  int32_t x = 0, y = 0;
  intptr_t under = 0;
  if (!shellOps()->widgets.pointerAt(&x, &y, &under)) return nullptr;
  return widgetFindInPort(mask, x, y, under);
}
