// widgetfind.cpp -- the first widget of the running tool's and the global
// ones that matches, and the size a palette needs for its widgets.
//
// Apart from the rest of the manager: the shell's hit tests and its palette
// fit call these, also in the checks that draw widgets through the
// manager's fake.
#include <algorithm>

#include "core/applmgr.h"
#include "core/windmgr.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

Widget* widgetFind(uint32_t kindMask, WidgetPredicate predicate, void* data, bool skipHidden) {
  if (!gWindow) return nullptr;
  ToolContext* context = gTargetContext ? gTargetContext : gTopContext;
  Widget** const lists[2] = {context ? context->widgets : nullptr,
                             gOrlun ? gOrlun->widgets : nullptr};
  for (Widget** list : lists)
    for (int i = 0; list && list[i]; ++i) {
      Widget* w = list[i];
      if (!(w->kind & kindMask) || (skipHidden && (w->flags & WIDGET_FLAG_HIDDEN))) continue;
      if (!predicate || predicate(w, data)) return w;
    }
  return nullptr;
}

bool widgetPaletteFit(uint32_t kinds, int* width, int* height) {
  ToolContext* context = gTargetContext ? gTargetContext : gTopContext;
  Widget** const lists[2] = {context ? context->widgets : nullptr,
                             gOrlun ? gOrlun->widgets : nullptr};
  // A palette keeps at least the margin around its cells.
  constexpr int kMargin = 4;
  int right = 0, bottom = 0;
  bool placed = false;
  for (Widget** list : lists)
    for (int i = 0; list && list[i]; ++i) {
      const Widget* w = list[i];
      const BOITE_2D& p = w->place;
      if (!(w->kind & kinds) || (p.left == 0 && p.top == 0 && p.right == 0 && p.bottom == 0))
        continue;
      right = placed ? std::max(right, int(p.right)) : p.right;
      bottom = placed ? std::max(bottom, int(p.bottom)) : p.bottom;
      placed = true;
    }
  if (!placed) return false;
  *width = right + kMargin;
  *height = bottom + kMargin;
  return true;
}
