// widgets.cpp -- the fake of the widgets: each function forwards to its member.
#include "support/fakes/widgets.h"

#include "core/above/widgets.h"
#include "support/fakes/fakes.h"
#include "ui/widget.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// Sends the widget calls to one shared record of replaceable members, so a test swaps a member to
// change an answer or to watch a call. The makers of permanent widgets take another path: they
// append a row to `made` and answer null. The click and drag setters bypass the record too and
// write into the widget they are given, so a widget made by the default `widgetNew` keeps its
// callbacks.
FakeWidgets gFake;
// The reset assigns a new record over the old one, which brings back the default members and
// empties `made` in one step. The object itself stays, so a reference from fakeWidgets() remains
// valid afterwards.
const bool kRegistered = fakesRegisterReset([] { gFake = FakeWidgets{}; });

}  // namespace

FakeWidgets& fakeWidgets() {
  (void)kRegistered;
  return gFake;
}

void widgetRedraw(int kindMask) { gFake.widgetRedraw(kindMask); }
void widgetDrawContext(ToolContext* context, int kindMask) {
  gFake.widgetDrawContext(context, kindMask);
}
// The flag questions read the bits the fake's widgetFlags gives.
bool widgetActsAtOnce(const Widget* w) { return gFake.widgetFlags(w) & WIDGET_FLAG_ACTS_AT_ONCE; }
// The masked bit converts to bool, so any nonzero result is true; the default widgetFlags gives 0
// and the answer is false. The bits come from that member, not from `w->flags`.
bool widgetRefusesDrag(const Widget* w) { return gFake.widgetFlags(w) & WIDGET_FLAG_REFUSES_DRAG; }
bool widgetIsDragSource(const Widget* w) { return gFake.widgetFlags(w) & WIDGET_FLAG_DRAG_SOURCE; }
bool widgetIsDropTarget(const Widget* w) { return gFake.widgetFlags(w) & WIDGET_FLAG_DROP_TARGET; }
bool widgetDragsOnClick(const Widget* w) { return gFake.widgetFlags(w) & WIDGET_FLAG_DRAG_ON_CLICK; }
bool widgetDragsOnDouble(const Widget* w) {
  return gFake.widgetFlags(w) & WIDGET_FLAG_DRAG_ON_DOUBLE;
}
void widgetClick(Widget* widget, FourCC code) { gFake.widgetClick(widget, code); }
void widgetUpdateAll(void) { gFake.widgetUpdateAll(); }
// The default member does real work: it reads `context->widgets`, frees each element and then the
// array, so it needs a non-null context.
void widgetFreeAll(ToolContext* context) { gFake.widgetFreeAll(context); }
void widgetHighlight(Widget* widget) { gFake.widgetHighlight(widget); }
char* widgetGetHelp(Widget* widget, int* slot) { return gFake.widgetGetHelp(widget, slot); }
void widgetFree(Widget* widget) { gFake.widgetFree(widget); }
bool widgetNewPaletteButton(int32_t palette, int key, int modifiers, const char* script) {
  return gFake.widgetNewPaletteButton(palette, key, modifiers, script);
}
bool widgetDisposeKeyButton(int key, int modifiers) {
  return gFake.widgetDisposeKeyButton(key, modifiers);
}
// Weak: the shell check links this fake beside the real widget manager's
// classes and help positions, whose definitions then win.
__attribute__((weak)) void widgetAddClass(int32_t id, int32_t value) {
  gFake.widgetAddClass(id, value);
}
__attribute__((weak)) bool widgetReadHelpPos(void) { return gFake.widgetReadHelpPos(); }

__attribute__((weak)) Widget* widgetNew(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                  int32_t classId) {
  return gFake.widgetNew(spec, testFn, testData, kind, classId);
}
// Drops the bitmap and shares the `widgetNew` member, so one replacement sees widgets made with
// and without a picture.
__attribute__((weak)) Widget* widgetNewPicture(const char* spec, Bmap*, WidgetTestFn testFn,
                                               void* testData, uint32_t kind, int32_t classId) {
  return gFake.widgetNew(spec, testFn, testData, kind, classId);
}
__attribute__((weak)) void widgetDispose(Widget* widget) { gFake.widgetDispose(widget); }
// Weak, as the two above: the manager's own win where it is linked too.
__attribute__((weak)) Widget* widgetNewGlobal(const char* spec, WidgetTestFn, void*, uint32_t kind,
                                              int32_t classId) {
  // A std::string can't be built from a null pointer, so a null spec is recorded as empty text.
  gFake.made.push_back({spec ? spec : "", "", kind, classId});
  return nullptr;
}
__attribute__((weak)) Widget* widgetNewGlobalPicture(const char* spec, Bmap*, WidgetTestFn, void*,
                                                     uint32_t kind, int32_t classId) {
  gFake.made.push_back({spec ? spec : "", "", kind, classId});
  return nullptr;
}
__attribute__((weak)) Widget* widgetNewGlobalNamed(const char* spec, const char* pictureName,
                                                   WidgetTestFn, void*, uint32_t kind,
                                                   int32_t classId) {
  // A null picture name is recorded as "", which makes the row look like those of the two makers
  // above.
  gFake.made.push_back({spec ? spec : "", pictureName ? pictureName : "", kind, classId});
  return nullptr;
}
// The parts set the record's fields, as the manager does.
__attribute__((weak)) WidgetClickFn widgetSetClick(Widget* w, WidgetClickFn clickFn, void* clickData) {
  // Null is accepted because the permanent makers answer null, and a caller may pass that result
  // straight on. The return value is the function just given, not the one it replaced.
  if (w) {
    w->clickFn = clickFn;
    w->clickData = clickData;
  }
  return clickFn;
}
__attribute__((weak)) int widgetSetDrag(Widget* w, WidgetDragFn dragFn, const char*, int32_t value,
                                        int options) {
  // For a null widget nothing is stored, and the options come back unchanged, as they do on
  // success.
  if (!w) return options;
  w->dragFn = dragFn;
  w->dragValue = value;
  // Or-ing the bit in keeps the widget's other flags.
  w->flags |= WIDGET_FLAG_DRAG_SOURCE;
  return options;
}
__attribute__((weak)) void widgetSetActsAtOnce(Widget*) {}
__attribute__((weak)) Bmap* widgetPicture(const Widget*) { return nullptr; }
