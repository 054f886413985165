// widgetfind.cpp -- the first widget of the running tool's and the global
// ones that matches.
//
// Apart from the rest of the manager: the shell's hit tests call it, also in
// the checks that draw widgets through the manager's fake.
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
