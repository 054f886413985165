// widgetnew.cpp -- making widgets from their option texts, their drag and
// drop parts, and freeing them.
#include <cstring>
#include <limits>
#include <string>

#include "core/applmgr.h"
#include "core/above/pictures.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_handle.h"
#include "script/script_params.h"
#include "ui/draw/bmap.h"
#include "ui/draw/bmap_handle.h"
#include "ui/widgets/widget_priv.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// ---- Where a widget's memory lives -----------------------------------------------------

// Moves a block into the widget's own pool (none for a global widget), so
// that what the widget holds dies with it whatever pool was current when
// the block was made.
template <class T>
T* homed(const Widget* widget, T* block) {
  garbyValid(block, garbyPoolOf(widget));
  return block;
}

char* copyText(const Widget* widget, const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(AllocSafe(n + 1, 1));
  std::memcpy(copy, text, n);
  return homed(widget, copy);
}

// ---- The options ------------------------------------------------------------------------

int32_t intOption(const char* spec, const char* name, int32_t fallback) {
  int32_t value = 0;
  return protoMatch(spec, name, PROTO_INT, &value) ? value : fallback;
}

// The live record of that kind a handle option names, or null.
void* recordOption(const char* spec, const char* name, int kind) {
  int32_t handle = 0;
  return protoMatch(spec, name, PROTO_HANDLE, &handle) ? gkHandleLookup(handle, kind) : nullptr;
}

intptr_t defaultPort(uint32_t kind) {
  if (kind & WIDGET_KIND_STRIP) return -1;
  return shellOps()->palettes.portOfKinds(kind);
}

// ---- The picture ------------------------------------------------------------------------

// The size a picture is shown at for the kind: the first of corner (60),
// strip (16), the small palettes (22) and the help palette (38) that the
// kind carries sets the size and the rule; hot rectangles and key pictures
// keep the picture's own size.
void sizeForKind(uint32_t kind, int32_t width, int32_t height, int32_t* outWidth,
                 int32_t* outHeight) {
  *outWidth = width;
  *outHeight = height;
  constexpr uint32_t kSmallPalettes =
      WIDGET_KIND_VIEW_PAL | WIDGET_KIND_RENDER_PAL | WIDGET_KIND_UTILS_PAL;
  int32_t s = 0;
  if (kind & WIDGET_KIND_CORNER) s = 60;
  else if (kind & WIDGET_KIND_STRIP) s = 16;
  else if (kind & kSmallPalettes) s = 22;
  else if (kind & WIDGET_KIND_HELP_PAL) s = 38;
  if (!s) return;
  const bool palette = !(kind & (WIDGET_KIND_CORNER | WIDGET_KIND_STRIP));
  auto rounded = [](double v) { return int32_t(v + 0.49); };
  if (palette) {
    const int32_t longest = width > height ? width : height;
    if (longest <= s) return;
    *outWidth = rounded(double(width) * s / longest);
    *outHeight = rounded(double(height) * s / longest);
  } else if (height > s) {
    *outWidth = rounded(double(s) * width / height);
    *outHeight = rounded(double(s));
  }
}

// Boxes are 16-bit: a picture far larger than any window must not wrap.
int16_t boxSide(int32_t v) {
  constexpr int32_t kMax = std::numeric_limits<int16_t>::max();
  return int16_t(v < 0 ? 0 : v > kMax ? kMax : v);
}

// Copies the picture record into one of the widget's own (the pixels stay
// shared) and sizes the box for the kind. A picture without a positive size
// gives an empty box.
void takePicture(Widget* w, const Bmap* picture) {
  w->bmap = homed(w, static_cast<Bmap*>(AllocSafe(1, sizeof(Bmap))));
  *w->bmap = *picture;
  if (picture->width <= 0 || picture->height <= 0) return;
  int32_t width = 0, height = 0;
  sizeForKind(w->kind, picture->width, picture->height, &width, &height);
  w->box = {0, 0, boxSide(width), boxSide(height)};
}

// ---- Drop kinds from the tool's parameters -----------------------------------------------

void takeDropKinds(Widget* w) {
  if (!w->script || extFindToolId(w->script) < 0) return;
  ToolParamDesc* desc = scriptGetParamDesc(w->script);
  if (!desc) return;
  uint32_t kinds = 0;
  for (int32_t i = 0; i < desc->paramCount; ++i) {
    const ToolParam& p = desc->params[i];
    if (p.filter & 1) kinds |= 8;
    if (p.filter & 2) kinds |= 4;
    if (p.filter & 4) kinds |= 2;
    if (p.kind == PROTO_HANDLE) kinds |= 2;
    if (p.kind == PROTO_HANDLES) kinds |= 1;
  }
  Free(desc);
  w->dropKinds = kinds;
  if (kinds) w->flags |= WIDGET_FLAG_DROP_TARGET;
}

// ---- Keys ----------------------------------------------------------------------------------

// The binding of a widget's key: a click while it is active.
void clickOnKey(void* data, int, int) {
  Widget* w = static_cast<Widget*>(data);
  if (widgetIsActive(w)) widgetClick(w, EVT_LBTN);
}

// True while the table's entry for the widget's key is still its own.
bool bindingIsOwn(const KeyBindingTable* table, const Widget* w) {
  const int i = bindFind(table, w->key, w->modifier);
  return i >= 0 && table->entries[i].proc == clickOnKey && table->entries[i].data == w;
}

// ---- Making ----------------------------------------------------------------------------------

// What both constructors make: the record where Alloc puts it now (the
// context's pool, or outside every pool in a safe bracket), with its
// options, picture and drop kinds; everything it holds goes with it.
Widget* makeWidget(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                   int32_t classId) {
  Widget* w = static_cast<Widget*>(Alloc(1, sizeof(Widget)));
  w->kind = kind;
  w->classId = classId;
  w->testFn = testFn;
  w->testData = testData;
  w->flags = WIDGET_FLAG_HIDDEN;
  if (!spec) spec = "";
  if (protoMatchOption(spec, "nolazy")) w->flags |= WIDGET_FLAG_NOLAZY;
  char* script = nullptr;
  if (protoMatch(spec, "script", PROTO_STRING, &script)) w->script = homed(w, script);
  w->helpMsg = intOption(spec, "help", 0);
  w->helpId = intOption(spec, "helpid", 0);
  const int32_t key = intOption(spec, "key", 0);
  if (key >= std::numeric_limits<int16_t>::min() && key <= std::numeric_limits<int16_t>::max())
    w->key = int16_t(key);
  w->modifier = uint8_t(intOption(spec, "modifier", 0) & 0xFF);
  w->ctxtId = intOption(spec, "ctxtid", -1);
  void* port = recordOption(spec, "port", GK_HANDLE_PORT);
  w->port = port ? reinterpret_cast<intptr_t>(port) : defaultPort(kind);
  if (const Bmap* picture = static_cast<const Bmap*>(recordOption(spec, "bmap", GK_HANDLE_BMAP)))
    takePicture(w, picture);
  takeDropKinds(w);
  return w;
}

}  // namespace

ToolContext* widgetContextOf(const Widget* widget) {
  Widget* w = const_cast<Widget*>(widget);
  ToolContext* first = gTargetContext ? gTargetContext : gTopContext;
  if (!w) return nullptr;
  if (first && arrayIsInArray(first->widgets, w)) return first;
  if (!gWindow) return nullptr;
  for (int i = 0; i < gWindow->contextCount; ++i)
    if (arrayIsInArray(gWindow->contexts[i].widgets, w)) return &gWindow->contexts[i];
  return nullptr;
}

Widget* widgetNew(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                  int32_t classId) {
  ToolContext* context = gTargetContext ? gTargetContext : gTopContext;
  if (!context) return nullptr;
  Widget* w = nullptr;
  {
    // The context is the target while its widget is made, so that its key
    // goes into its own table, and everything lands in its pool.
    WidgetTargetScope target(context);
    GarbyPoolScope pool(context->pool);
    w = makeWidget(spec, testFn, testData, kind, classId);
    context->widgets = arrayAddEntry(context->widgets, w);
    if (w->key) ctxtBindProc(w->key, w->modifier, clickOnKey, w);
  }
  widgetRedraw(int(kind));
  return w;
}

Widget* widgetNewGlobal(const char* spec, WidgetTestFn testFn, void* testData, uint32_t kind,
                        int32_t classId) {
  if (!gOrlun) return nullptr;
  Widget* w = nullptr;
  {
    GarbySafeScope safe;
    w = makeWidget(spec, testFn, testData, kind, classId);
    gOrlun->widgets = arrayAddEntry(gOrlun->widgets, w);
  }
  if (w->key) ctxtBindProcGlobal(w->key, w->modifier, clickOnKey, w);
  widgetRedraw(int(kind));
  return w;
}

Widget* widgetNewButton(int mode, int32_t helpMsg, Bmap* picture, const char* name,
                        WidgetTestFn testFn, void* testData) {
  if ((mode != 0 && mode != 1) || !name) return nullptr;
  std::string script = mode == 1 ? std::string(".orlun send ") + name : std::string(name);
  char* spec = nullptr;
  const bool ok = protoAppendValue(&spec, "script", PROTO_STRING, script.c_str()) &&
                  protoAppendValue(&spec, "help", PROTO_INT, &helpMsg);
  Widget* w = nullptr;
  if (ok) {
    w = mode == 1 ? widgetNewPicture(spec, picture, testFn, testData, WIDGET_KIND_CORNER, 0)
                  : widgetNewGlobalPicture(spec, picture, testFn, testData, WIDGET_KIND_CORNER, 0);
  }
  Free(spec);
  return w;
}

namespace {

// The picture travels in the option text by its handle; a handle made for
// that alone is released once the widget holds its copy.
Widget* newWithPicture(const char* spec, Bmap* picture, WidgetTestFn testFn, void* testData,
                       uint32_t kind, int32_t classId, bool global) {
  char* option = nullptr;
  const bool hadHandle = picture && bmapFindHandle(picture) != 0;
  const int32_t handle = picture ? bmapGetHandle(picture) : 0;
  bool ok = true;
  if (handle) ok = protoAppendValue(&option, "bmap", PROTO_HANDLE, protoHandleValue(handle));
  const std::string text = std::string(spec ? spec : "") + (option ? option : "");
  Free(option);
  Widget* w = nullptr;
  if (ok) {
    w = global ? widgetNewGlobal(text.c_str(), testFn, testData, kind, classId)
               : widgetNew(text.c_str(), testFn, testData, kind, classId);
  }
  if (picture && !hadHandle) bmapReleaseHandle(picture);
  return w;
}

}  // namespace

Widget* widgetNewPicture(const char* spec, Bmap* picture, WidgetTestFn testFn, void* testData,
                         uint32_t kind, int32_t classId) {
  return newWithPicture(spec, picture, testFn, testData, kind, classId, false);
}

Widget* widgetNewGlobalPicture(const char* spec, Bmap* picture, WidgetTestFn testFn,
                               void* testData, uint32_t kind, int32_t classId) {
  return newWithPicture(spec, picture, testFn, testData, kind, classId, true);
}

Widget* widgetNewGlobalNamed(const char* spec, const char* pictureName, WidgetTestFn testFn,
                             void* testData, uint32_t kind, int32_t classId) {
  Bmap picture{};
  if (!pictureName || !devLoadBmap(pictureName, &picture)) return nullptr;
  // The widget's record shares these pixels; owning them, it frees them.
  Widget* w = widgetNewGlobalPicture(spec, &picture, testFn, testData, kind, classId);
  if (w)
    widgetOwnBmap(w);
  else
    devFreeBmap(&picture);
  return w;
}

// The user's palette buttons: the tool's picture and caption, its name
// (with any options) as the script, and the key and modifiers, which bind the
// key to the button in the global table.
bool widgetNewPaletteButton(int32_t palette, int key, int modifiers, const char* script) {
  const ToolDescriptor* tool = script ? extFindToolByName(script) : nullptr;
  if (!tool || palette <= 0) return false;
  const int32_t help = tool->nameMsg;
  const int32_t keyValue = key;
  const int32_t modValue = modifiers;
  char* spec = nullptr;
  const bool ok = protoAppendValue(&spec, "script", PROTO_STRING, script) &&
                  protoAppendValue(&spec, "help", PROTO_INT, &help) &&
                  protoAppendValue(&spec, "key", PROTO_INT, &keyValue) &&
                  protoAppendValue(&spec, "modifier", PROTO_INT, &modValue);
  Widget* w = ok ? widgetNewGlobalPicture(spec, tool->icon, nullptr, nullptr, uint32_t(palette), 1)
                 : nullptr;
  Free(spec);
  return w != nullptr;
}

bool widgetDisposeKeyButton(int key, int modifiers) {
  if (!gOrlun || key == 0) return false;  // a keyless button is not named by a key
  for (int i = 0; gOrlun->widgets && gOrlun->widgets[i]; ++i) {
    Widget* w = gOrlun->widgets[i];
    if (w->key == key && w->modifier == modifiers) {
      widgetDisposeGlobal(w);
      return true;
    }
  }
  return false;
}

// ---- Disposing and freeing --------------------------------------------------------------------

void widgetDispose(Widget* widget) {
  ToolContext* context = widgetContextOf(widget);
  if (!context) return;
  widgetRedraw(int(widget->kind));
  {
    WidgetTargetScope target(context);
    if (widget->key && bindingIsOwn(&context->bindings, widget))
      ctxtUnbind(widget->key, widget->modifier);
    GarbyPoolScope pool(context->pool);
    context->widgets = arraySubEntry(context->widgets, widget);
  }
  widgetFree(widget);
}

void widgetDisposeGlobal(Widget* widget) {
  if (!widget || !gOrlun || !arrayIsInArray(gOrlun->widgets, widget)) return;
  widgetRedraw(int(widget->kind));
  if (widget->key && bindingIsOwn(&gOrlun->bindings, widget))
    ctxtUnbindGlobal(widget->key, widget->modifier);
  {
    GarbySafeScope safe;
    gOrlun->widgets = arraySubEntry(gOrlun->widgets, widget);
  }
  widgetFree(widget);
}

void widgetFree(Widget* widget) {
  if (!widget) return;
  // Its highlight and tooltip go first (the tooltip would stay with its
  // window and keep the next widget's from being added).
  if (gWindow && gWindow->highlightedWidget == widget) widgetHighlight(nullptr);
  widgetErase(widget, widget->kind);
  // No other window keeps pointing at it as its highlighted widget.
  for (int i = 0; gOrlun && i < APPL_MAX_WINDOWS; ++i)
    if (WindowRec* window = gOrlun->windows[i]; window && window->highlightedWidget == widget)
      window->highlightedWidget = nullptr;
  Free(widget->script);
  Free(widget->dragText);
  if (widget->bmap) {
    if (widget->ownsBmap) devFreeBmap(widget->bmap);
    Free(widget->bmap);
  }
  Free(widget);
}

void widgetFreeAll(ToolContext* context) {
  if (!context) return;
  GarbyPoolScope pool(context->pool);
  for (int i = 0, n = arraySize(context->widgets); i < n; i++) widgetFree(context->widgets[i]);
  arrayFreeArray(context->widgets);
  context->widgets = nullptr;
}

// ---- Parts -------------------------------------------------------------------------------------

WidgetClickFn widgetSetClick(Widget* widget, WidgetClickFn clickFn, void* clickData) {
  if (widget) {
    widget->clickFn = clickFn;
    widget->clickData = clickData;
  }
  return clickFn;
}

int widgetSetDrag(Widget* widget, WidgetDragFn dragFn, const char* dragText, int32_t value,
                  int options) {
  if (!widget) return options;
  widget->dragFn = dragFn;
  widget->dragValue = value;
  if (dragText) {
    Free(widget->dragText);
    widget->dragText = copyText(widget, dragText);
  }
  widget->flags |= WIDGET_FLAG_DRAG_SOURCE;
  if (options & 1) widget->flags |= WIDGET_FLAG_DRAG_ON_CLICK;
  if (options & 2) widget->flags |= WIDGET_FLAG_DRAG_ON_DOUBLE;
  return options;
}

void widgetSetDrop(Widget* widget, uint32_t kinds, WidgetDropFn dropFn, void* dropData) {
  if (!widget) return;
  widget->dropKinds = kinds;
  widget->dropFn = dropFn;
  widget->dropData = dropData;
  widget->flags |= WIDGET_FLAG_DROP_TARGET;
}

void widgetClearDrag(Widget* widget) {
  if (!widget) return;
  widget->dragFn = nullptr;
  widget->dragValue = 0;
  Free(widget->dragText);
  widget->dragText = nullptr;
  widget->flags &= ~uint32_t(WIDGET_FLAG_DRAG_SOURCE | WIDGET_FLAG_DRAG_ON_CLICK |
                             WIDGET_FLAG_DRAG_ON_DOUBLE);
}

void widgetClearDrop(Widget* widget) {
  if (!widget) return;
  widget->dropKinds = 0;
  widget->dropFn = nullptr;
  widget->dropData = nullptr;
  widget->flags &= ~uint32_t(WIDGET_FLAG_DROP_TARGET);
}

void widgetOwnBmap(Widget* widget) {
  if (widget) widget->ownsBmap = 1;
}

void widgetSetActsAtOnce(Widget* widget) {
  if (widget) widget->flags |= WIDGET_FLAG_ACTS_AT_ONCE;
}

Bmap* widgetPicture(const Widget* widget) { return widget ? widget->bmap : nullptr; }
