// widgets.h -- the fake of the widgets (core/above/widgets.h).
#ifndef TESTS_SUPPORT_FAKES_WIDGETS_H
#define TESTS_SUPPORT_FAKES_WIDGETS_H

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_types.h"

#include "ui/widget.h"

struct ToolContext;

struct FakeWidgets {
  std::function<void(int)> widgetRedraw = [](int) {};
  std::function<void(ToolContext*, int)> widgetDrawContext = [](ToolContext*, int) {};
  // The widget's WIDGET_FLAG_ bits, which the flag questions read.
  std::function<uint32_t(const Widget*)> widgetFlags = [](const Widget*) { return 0u; };
  std::function<void(Widget*, FourCC)> widgetClick = [](Widget*, FourCC) {};
  std::function<void()> widgetUpdateAll = []() {};
  std::function<void(ToolContext*)> widgetFreeAll = [](ToolContext* context) {
    for (int i = 0, n = arraySize(context->widgets); i < n; i++) Free(context->widgets[i]);
    arrayFreeArray(context->widgets);
  };
  std::function<void(Widget*)> widgetHighlight = [](Widget*) {};
  std::function<char*(Widget*, int*)> widgetGetHelp = [](Widget*, int*) { return nullptr; };
  std::function<void(Widget*)> widgetFree = [](Widget*) {};
  std::function<bool(int32_t, int, int, const char*)> widgetNewPaletteButton =
      [](int32_t, int, int, const char*) { return false; };
  std::function<void(int32_t, int32_t)> widgetAddClass = [](int32_t, int32_t) {};
  std::function<bool()> widgetReadHelpPos = []() { return true; };
  std::function<bool(int, int)> widgetDisposeKeyButton = [](int, int) { return false; };
  // Of ui/widgets/widgetmgr.h, which the root tool's kits call: a widget
  // record with the kind, class and test, its option text kept in
  // `script` (freed with it); disposing frees it.
  std::function<Widget*(const char*, WidgetTestFn, void*, uint32_t, int32_t)> widgetNew =
      [](const char* spec, WidgetTestFn test, void* data, uint32_t kind, int32_t classId) {
        auto* w = static_cast<Widget*>(AllocSafe(1, sizeof(Widget)));
        w->kind = kind;
        w->classId = classId;
        w->testFn = test;
        w->testData = data;
        const size_t n = std::strlen(spec ? spec : "");
        w->script = static_cast<char*>(AllocSafe(n + 1, 1));
        if (n) std::memcpy(w->script, spec, n);
        return w;
      };
  std::function<void(Widget*)> widgetDispose = [](Widget* w) {
    if (!w) return;
    FreeSafe(w->script);
    FreeSafe(w->dragText);
    FreeSafe(w);
  };
  // The permanent widgets: none is made (each maker answers null); the
  // option text, the picture's name (or null) and the kinds are recorded.
  struct Made {
    std::string spec;
    std::string picture;
    uint32_t kind;
    int32_t classId;
  };
  std::vector<Made> made;
};

// The record the fake's functions forward to.
FakeWidgets& fakeWidgets();

#endif
