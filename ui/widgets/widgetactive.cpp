// widgetactive.cpp -- whether a widget is active, and the widget classes
// the user shows and hides as a whole.
#include "core/above/dragdrop.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "geomkern/gk_mem.h"
#include "io/drag/dragfilter.h"
#include "uibase/uibase.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// The class's entry, or null when it is not registered.
WidgetClass* findClass(int32_t id) {
  for (int32_t i = 0; widgetClasses && i < widgetNumClasses; ++i)
    if (widgetClasses[i].id == id) return &widgetClasses[i];
  return nullptr;
}

// The preferences keep one shown byte per class id; other ids have none.
bool classIdFits(int32_t id) { return id >= 0 && id < PREFS_WIDGET_CLASSES; }

bool sTrashRegistered = false;

// Clearing the flag with the array lets the next widgetAddClass start from an empty list and
// register this cleanup again.
void freeClasses(void) {
  FreeSafe(widgetClasses);
  widgetClasses = nullptr;
  widgetNumClasses = 0;
  sTrashRegistered = false;
}

}  // namespace

bool widgetIsActive(Widget* widget) {
  if (!widget) return false;
  // Dropped on each query, before the early returns, so a refusal from an earlier drag cannot
  // linger.
  widget->flags &= ~uint32_t(WIDGET_FLAG_REFUSES_DRAG);
  if (feedIsModal()) return false;
  ToolContext* top = gTopContext;
  if (top && (top->callFlags & CTXT_CALL_ALONE) && !widgetOfTop(widget)) return false;
  // A class that was never registered hides nothing here, although widgetClassShown answers false
  // for it.
  if (const WidgetClass* c = findClass(widget->classId); c && c->shown == 0) return false;
  // For a widget bound to one tool, the top tool's id settles the answer; neither the drag filter
  // nor testFn is asked.
  if (widget->ctxtId != -1) return top && top->toolId == widget->ctxtId;
  if (dragActive()) dragFilterTarget(widget);
  if (!widget->testFn) return true;
  return widgetCallInContext(widget, [widget] { return widget->testFn(widget, widget->testData); });
}

void widgetAddClass(int32_t id, int32_t value) {
  // Adding an id twice keeps the first entry, with its value and shown state.
  if (!classIdFits(id) || findClass(id)) return;
  if (!sTrashRegistered) {
    TrashRegister(freeClasses, 0);
    sTrashRegistered = true;
  }
  // The array may move as it grows, so a pointer from findClass must not be kept across an add.
  widgetClasses = static_cast<WidgetClass*>(
      ReallocSafe(widgetClasses, size_t(widgetNumClasses) + 1, sizeof(WidgetClass)));
  WidgetClass& c = widgetClasses[widgetNumClasses++];
  c.id = id;
  c.shown = gPrefsPtr ? gPrefsPtr->widgetClassShown[id] : 1;
  c.value = value;
}

bool widgetClassShown(int32_t id) {
  const WidgetClass* c = findClass(id);
  return c && c->shown != 0;
}

void widgetSetClass(int32_t id, int shown) {
  if (!classIdFits(id)) return;
  const uint8_t byte = shown ? 1 : 0;
  if (WidgetClass* c = findClass(id)) c->shown = byte;
  // Stored even when the class is not registered yet: widgetAddClass reads this byte as its
  // starting state.
  if (gPrefsPtr) gPrefsPtr->widgetClassShown[id] = byte;
  widgetRedraw(255);
}
