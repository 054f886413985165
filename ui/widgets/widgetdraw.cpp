// widgetdraw.cpp -- laying out and drawing widgets by kind, asking for the
// redraw of kinds whose widgets changed, and the highlight of the widget
// under the resting pointer.
//
// Widgets over the view (kinds 2, 4 and 128) are drawn exclusive-or, so
// that drawing one again erases it; palette and strip widgets are erased by
// their window's repaint. A kind waiting for its repaint is in the window's
// pendingWidgetKinds: its windows draw it when they paint (the palettes, the
// strip) or the idle work does ('SYST','INWD', the view's kinds).
#include "core/applmgr.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "ui/shell/winwidgets.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// The kinds in the order they are drawn and erased.
constexpr uint32_t kKindOrder[] = {WIDGET_KIND_STRIP,    WIDGET_KIND_CORNER,     WIDGET_KIND_HOT,
                                   WIDGET_KIND_VIEW_PAL, WIDGET_KIND_HELP_PAL,   WIDGET_KIND_RENDER_PAL,
                                   WIDGET_KIND_UTILS_PAL, WIDGET_KIND_KEYS};

// The help line's key pictures stand at their table's positions counted
// from this height above the view's bottom.
constexpr int kKeysBase = 414;

bool isPaletteKind(uint32_t kind) { return (kind & WIDGET_KINDS_PALETTES) != 0; }
bool isShown(const Widget* w) { return !(w->flags & WIDGET_FLAG_HIDDEN); }

ToolContext* runningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

int16_t moved(int16_t v, int by) { return int16_t(v + by); }

// Key picture number index: its position in the help line's table, or the
// view's top left corner beyond the table.
void placeKey(Widget* w, int index) {
  int32_t count = 0;
  const WidgetHelpPos* table = widgetGetHelpPos(&count);
  int dx = 0, dy = 0;
  if (index < count) {
    dx = table[index].x;
    dy = gWindow->viewHeight + table[index].y - kKeysBase;
  }
  w->place = {moved(w->box.left, dx), moved(w->box.top, dy), moved(w->box.right, dx),
              moved(w->box.bottom, dy)};
}

// Places a widget of that kind after the anchor (null: as the first).
void layOut(uint32_t kind, const Widget* anchor, Widget* w, int index) {
  if (kind == WIDGET_KIND_KEYS) placeKey(w, index);
  else if (kind == WIDGET_KIND_HOT) return;  // its owner places it
  else if (anchor) widgetPlaceNext(anchor, w, index);
  else widgetPlaceFirst(w, 0);
}

// Draws one widget as the kind it is drawn for. An inactive widget is marked
// hidden and, unless it is a palette button, not drawn at all; a palette
// button that is inactive, or any widget refusing the drag, is dimmed.
void drawOne(uint32_t kind, Widget* w) {
  if (widgetIsActive(w)) {
    w->flags &= ~uint32_t(WIDGET_FLAG_HIDDEN);
  } else {
    w->flags |= WIDGET_FLAG_HIDDEN;
    if (!isPaletteKind(kind)) return;
  }
  if (!w->bmap) return;
  const bool dimmed = (w->flags & (WIDGET_FLAG_HIDDEN | WIDGET_FLAG_REFUSES_DRAG)) != 0;
  if (dimmed) w->flags |= WIDGET_FLAG_DRAWN_DIMMED;
  else w->flags &= ~uint32_t(WIDGET_FLAG_DRAWN_DIMMED);
  shellOps()->widgets.drawPicture(w, WIDGET_DRAW_MODE, !dimmed);
}

// Where the layout of one kind stands while its widgets are drawn: the
// widget that took the last place, and how many places are taken.
struct Layout {
  uint32_t kind;
  const Widget* anchor;
  int index;
};

// A palette button keeps its cell even when inactive; a hidden widget of
// another kind takes no place, so the next one goes where it would have.
void drawInLayout(Layout* layout, Widget* w) {
  layOut(layout->kind, layout->anchor, w, layout->index);
  drawOne(layout->kind, w);
  if (isPaletteKind(layout->kind) || isShown(w)) {
    layout->anchor = w;
    ++layout->index;
  }
}

void drawList(Layout* layout, Widget** list) {
  for (int i = 0; list && list[i]; ++i)
    if (list[i]->kind & layout->kind) drawInLayout(layout, list[i]);
}

// The global widgets first, then the context's: the global list outside
// every pool while a tool call runs, the context's with its pool current
// otherwise (their tests run in their own memory context all the same).
void drawKind(ToolContext* context, uint32_t kind) {
  Layout layout = {kind, nullptr, 0};
  if (gOrlun) {
    if (gTargetContext) {
      GarbySafeScope safe;
      drawList(&layout, gOrlun->widgets);
    } else {
      drawList(&layout, gOrlun->widgets);
    }
  }
  if (!context) return;
  if (!gTargetContext) {
    GarbyPoolScope pool(context->pool);
    drawList(&layout, context->widgets);
  } else {
    drawList(&layout, context->widgets);
  }
}

// Erases a shown widget as the kind it is erased for and marks it hidden.
void eraseAs(uint32_t kind, Widget* w) {
  if (!isShown(w)) return;
  widgetErase(w, kind);
}

void eraseList(uint32_t kind, Widget** list) {
  for (int i = 0; list && list[i]; ++i)
    if (list[i]->kind & kind) eraseAs(kind, list[i]);
}

// The kinds of the widgets whose hidden flag no longer says what their
// activity does.
uint32_t changedKinds(Widget** list) {
  uint32_t kinds = 0;
  for (int i = 0; list && list[i]; ++i) {
    Widget* w = list[i];
    if (widgetIsActive(w) == !isShown(w)) kinds |= w->kind;
  }
  return kinds;
}

}  // namespace

void widgetErase(Widget* w, uint32_t kind) {
  if (!w) return;
  if ((kind & WIDGET_KINDS_VIEW) && w->bmap && isShown(w))
    shellOps()->widgets.drawPicture(w, WIDGET_DRAW_MODE, !(w->flags & WIDGET_FLAG_DRAWN_DIMMED));
  w->flags |= WIDGET_FLAG_HIDDEN;
}

void widgetDrawContext(ToolContext* context, int kindMask) {
  WindowRec* window = gWindow;
  if (!window) return;
  for (uint32_t kind : kKindOrder)
    if ((uint32_t(kindMask) & kind) && !(uint32_t(window->pendingWidgetKinds) & kind))
      drawKind(context, kind);
}

void widgetRedraw(int kindMask) {
  WindowRec* window = gWindow;
  if (!window) return;
  const uint32_t mask = uint32_t(kindMask);
  if (window->highlightedWidget && (window->highlightedWidget->kind & mask))
    widgetHighlight(nullptr);
  if (mask & ~uint32_t(window->pendingWidgetKinds)) {
    ToolContext* context = runningContext();
    for (uint32_t kind : kKindOrder) {
      if (!(mask & kind)) continue;
      if (context) eraseList(kind, context->widgets);
      if (gOrlun) eraseList(kind, gOrlun->widgets);
    }
    window->pendingWidgetKinds |= int32_t(mask);
  }
  shellOps()->palettes.invalidate(int32_t(mask));
}

void widgetUpdateAll(void) {
  if (!gWindow) return;
  ToolContext* context = runningContext();
  uint32_t kinds = context ? changedKinds(context->widgets) : 0;
  if (gOrlun) kinds |= changedKinds(gOrlun->widgets);
  if (kinds) widgetRedraw(int(kinds));
}

void widgetHighlight(Widget* widget) {
  WindowRec* window = gWindow;
  if (!window) return;
  const ShellWidgets& shell = shellOps()->widgets;
  if (Widget* old = window->highlightedWidget) {
    window->highlightedWidget = nullptr;
    shell.eraseHighlight(old);
    shell.removeTooltip(old);
  }
  // A widget refusing the drag under way is never highlighted.
  if (!widget || (widget->flags & WIDGET_FLAG_REFUSES_DRAG)) return;
  shell.drawHighlight(widget);
  shell.addTooltip(widget);
  window->highlightedWidget = widget;
}
