// roottool.cpp -- the root tool.
//
// It runs whenever no other tool does: clicks pick and cycle the current
// shape, a double click asks for the shape's information, press-and-hold
// moves it, a right click selects points, the right edge band steps the kit
// palettes, and the plain command words act on the scene.
#include "tools/system/roottool.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/above/dialogs.h"
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/above/picking.h"
#include "core/above/pictures.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "tools/tools.h"
#include "render/animstamp.h"
#include "ui/color/colorscales.h"
#include "ui/draw/bmap.h"
#include "ui/draw/bmap_handle.h"
#include "ui/pick/pick.h"
#include "ui/shell/winnavigate.h"
#include "ui/widgets/widgetmgr.h"
#include "uibase/uibase.h"

namespace {

constexpr FourCC kFeedSize = gkFourCC("trss");
constexpr int kRootCursor = 3;  // the wand
constexpr int kKeyBackspace = 8;
constexpr const char* kCheckoutScript = ".orlun send checkout";
constexpr int kWidgetsOfKits = 1 << 4;                      // widgets of kind 4

constexpr int32_t help(int n) { return msgId(n, MSG_CAT_HELP); }

int32_t shapeCount() { return gWindow ? arraySize(reinterpret_cast<void**>(gWindow->shapes)) : 0; }

bool canUndo() { return gWindow && gWindow->undo && !undoIsUndoEmpty(gWindow->undo); }
bool canRedo() { return gWindow && gWindow->undo && !undoIsRedoEmpty(gWindow->undo); }

// The shape under the pointer, reference points included.
GEN3D* shapeUnderPointer() { return shapeCount() > 0 ? pickShape(1) : nullptr; }

// Deselects every point of the shape. Point selections have no record of
// their own yet, so there is nothing to clear.
void dataOccurClear(GEN3D*) {}

// ---- The kits ------------------------------------------------------------------------

constexpr const char* kKitLists[ROOT_KITS] = {"CONSTRUC.LIS", "MODELE.LIS", "ASSEMBLE.LIS",
                                               "RENDER.LIS"};

// A kit's buttons are active while the root shows that kit.
template <int K>
bool kitShown(Widget*, void* data) {
  return static_cast<const RootState*>(data)->kit == K;
}
constexpr WidgetTestFn kKitTests[ROOT_KITS] = {kitShown<0>, kitShown<1>, kitShown<2>, kitShown<3>};

// The catalogue button's picture: cursor 15, CAT.ICN.
constexpr int kCatalogCursor = 15;

// The view-navigation pictures, WVIEW1.ICN to WVIEW4.ICN, and the drag
// values winNavigateView reads.
constexpr const char* kViewPictures[4] = {"WVIEW1.ICN", "WVIEW2.ICN", "WVIEW3.ICN", "WVIEW4.ICN"};
enum { VIEW_ZOOM = 0, VIEW_ROTATE = 1, VIEW_PAN = 2, VIEW_STEP = 3 };
constexpr int32_t kDragZoom = -1, kDragRotate = -2, kDragPan = -3;

int32_t pictureWidth(const Bmap* b) {
  int32_t w = 0, h = 0;
  return bmapSize(b, &w, &h) ? w : 0;
}
int32_t pictureHeight(const Bmap* b) {
  int32_t w = 0, h = 0;
  return bmapSize(b, &w, &h) ? h : 0;
}

void placeAt(Widget* w, int32_t x, int32_t y) {
  w->place = {int16_t(w->box.left + x), int16_t(w->box.top + y), int16_t(w->box.right + x),
              int16_t(w->box.bottom + y)};
}

// Makes a kit button of the root context and adds it to the kit's array:
// the picture named by its handle (a handle given only for this text is
// ended again once the widget holds its copy), the script and help message,
// "nolazy" when asked. Null when the text cannot be written.
Widget* newKitButton(RootState* s, int kit, Bmap* picture, const char* script, int32_t help,
                     bool nolazy, WidgetTestFn test, int32_t classId) {
  char* spec = nullptr;
  bool ok = true;
  if (script) ok = protoAppendValue(&spec, "script", PROTO_STRING, script);
  if (ok) ok = protoAppendValue(&spec, "help", PROTO_INT, &help);
  if (ok && nolazy) ok = protoAppendValue(&spec, "nolazy", PROTO_FLAG, nullptr);
  Widget* w = ok ? widgetNewPicture(spec, picture, test, s, WIDGET_KIND_HOT, classId) : nullptr;
  Free(spec);
  if (w) s->kits[kit] = arrayAddEntry(s->kits[kit], w);
  return w;
}

// The catalogue button under the kit's last button, centred on it.
void addCatalogButton(RootState* s, int kit, const Widget* last, int32_t lastWidth) {
  const char* name = gToolNames[UI_SLOT_CATALOG];
  const ToolDescriptor* tool = name ? extFindToolByName(name) : nullptr;
  if (!tool || !last) return;
  Bmap* picture = cursorPicture(kCatalogCursor);
  Widget* w = newKitButton(s, kit, picture, name, tool->nameMsg, false, kKitTests[kit], 0);
  if (!w) return;
  const int32_t width = pictureWidth(picture), height = pictureHeight(picture);
  placeAt(w, last->place.left + (lastWidth - width) / 2, last->place.top + height + 20);
}

// One kit from its list; a missing or damaged list leaves the kit null.
void loadKit(RootState* s, int kit) {
  char* text = rsrcGetResource(kKitLists[kit]);
  if (!text) return;
  std::vector<RootKitLine> lines;
  const bool ok = rootReadKitList(text, &lines);
  FreeSafe(text);
  if (!ok) return;
  // An empty array, not null: the kit exists even when none of its tools is
  // registered, so that the edge band still steps to it.
  s->kits[kit] = static_cast<Widget**>(Alloc(1, sizeof(Widget*)));
  const Widget* last = nullptr;
  int32_t lastWidth = 0;
  for (const RootKitLine& line : lines) {
    const ToolDescriptor* tool = extFindToolByName(line.name);
    if (!tool) continue;
    Widget* w = newKitButton(s, kit, tool->icon, line.name, tool->nameMsg, false, kKitTests[kit], 0);
    if (!w) continue;
    int32_t x = 0, y = 0;
    rootScaleKitPlace(line.x, line.y, s->kitWidth, s->kitHeight, &x, &y);
    placeAt(w, x, y);
    last = w;
    lastWidth = pictureWidth(tool->icon);
  }
  addCatalogButton(s, kit, last, lastWidth);
}

Bmap* loadPicture(const char* name) {
  auto* b = static_cast<Bmap*>(AllocSafe(1, sizeof(Bmap)));
  if (devLoadBmap(name, b)) return b;
  devFreeBmap(b);
  FreeSafe(b);
  return nullptr;
}

// A direction button steps the view at once when clicked.
void stepView(Widget* w, void*) { winNavigateView(w, nullptr, w->dragValue); }

Widget* newViewButton(RootState* s, Bmap* picture, int32_t help, bool nolazy, int32_t value,
                      int32_t x, int32_t y) {
  Widget* w = newKitButton(s, ROOT_KIT_CONSTRUCT, picture, nullptr, help, nolazy, nullptr,
                           WIDGET_CLASS_VIEW);
  if (!w) return nullptr;
  placeAt(w, x, y);
  widgetSetDrag(w, winNavigateView, nullptr, value, 0);
  return w;
}

// The rotate, zoom and pan buttons at the view's bottom centre, and the four
// one-step buttons around the rotate button.
void addViewButtons(RootState* s) {
  for (int i = 0; i < 4; i++) s->viewPictures[i] = loadPicture(kViewPictures[i]);
  if (!s->kits[ROOT_KIT_CONSTRUCT])
    s->kits[ROOT_KIT_CONSTRUCT] = static_cast<Widget**>(Alloc(1, sizeof(Widget*)));
  const int32_t W = s->kitWidth, H = s->kitHeight;
  Bmap* p4 = s->viewPictures[VIEW_STEP];
  Bmap* p2 = s->viewPictures[VIEW_ROTATE];
  const int32_t w4 = pictureWidth(p4), h4 = pictureHeight(p4);
  int32_t a = w4, b = w4;
  if (p4 && p2) {
    const int32_t w2 = pictureWidth(p2), h2 = pictureHeight(p2);
    const int32_t x = W / 2 - w2 / 2;
    newViewButton(s, p2, help(466), true, kDragRotate, x, H - h2 - h4);
    a = x + w2;
    b = x;
    const struct {
      int32_t menu, value;
    } steps[4] = {{131, -4}, {129, -5}, {127, -6}, {128, -7}};  // top, right, front, left
    const int32_t side = H - h2 / 2 - h4 / 2 - h4;
    int32_t at[4][2];
    at[0][0] = W / 2 - w4 / 2;
    at[0][1] = H - 2 * h4 - h2;
    at[1][0] = a;
    a += w4;
    at[1][1] = side;
    at[2][0] = W / 2 - w4 / 2;
    at[2][1] = H - h4;
    b -= w4;
    at[3][0] = b;
    at[3][1] = side;
    for (int i = 0; i < 4; i++) {
      Widget* w = newViewButton(s, p4, msgId(steps[i].menu, MSG_CAT_ORLMENUS), false,
                                steps[i].value, at[i][0], at[i][1]);
      widgetSetClick(w, stepView, nullptr);
    }
  }
  if (Bmap* p1 = s->viewPictures[VIEW_ZOOM])
    newViewButton(s, p1, help(465), true, kDragZoom, b - pictureWidth(p1), H - pictureHeight(p1));
  if (Bmap* p3 = s->viewPictures[VIEW_PAN])
    newViewButton(s, p3, help(467), true, kDragPan, a, H - pictureHeight(p3));
}

int32_t readInt32(const char** p, bool* ok) {
  const char* t = *p;
  while (*t == ' ' || *t == '\t') ++t;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t, &end, 10);
  if (end == t || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
    *ok = false;
    return 0;
  }
  *p = end;
  return int32_t(v);
}

}  // namespace

bool rootReadKitList(const char* text, std::vector<RootKitLine>* lines) {
  lines->clear();
  if (!text) return false;
  const char* p = text;
  bool ok = true;
  const int32_t count = readInt32(&p, &ok);
  if (!ok || count < 0) return false;
  const char* line = text;
  for (int32_t i = 0; i < count; i++) {
    line = rsrcGotoNextLine(line);
    if (!*line) break;
    const char* q = line;
    while (*q == ' ' || *q == '\t') ++q;
    RootKitLine entry = {};
    size_t n = 0;
    while (q[n] && q[n] != ' ' && q[n] != '\t' && q[n] != '\r' && q[n] != '\n') ++n;
    if (n == 0 || n >= sizeof(entry.name)) {
      ok = false;
      break;
    }
    std::memcpy(entry.name, q, n);
    q += n;
    entry.x = readInt32(&q, &ok);
    if (ok) entry.y = readInt32(&q, &ok);
    if (!ok) break;
    lines->push_back(entry);
  }
  if (!ok || int32_t(lines->size()) != count) {
    lines->clear();
    return false;
  }
  return true;
}

void rootFreeKits(RootState* s) {
  for (Widget**& kit : s->kits) {
    for (int i = 0, n = arraySize(reinterpret_cast<void**>(kit)); i < n; i++) widgetDispose(kit[i]);
    arrayFreeArray(reinterpret_cast<void**>(kit));
    kit = nullptr;
  }
  for (Bmap*& picture : s->viewPictures) {
    if (!picture) continue;
    bmapReleaseHandle(picture);
    devFreeBmap(picture);
    FreeSafe(picture);
    picture = nullptr;
  }
}

void rootLoadKits(RootState* s) {
  // The buttons live as long as the root; nothing of them goes into the
  // pool of a tool that happens to run.
  GarbySafeScope safe;
  s->kitWidth = gWindow ? gWindow->viewWidth : 0;
  s->kitHeight = gWindow ? gWindow->viewHeight : 0;
  for (int kit = 0; kit < ROOT_KITS; kit++) loadKit(s, kit);
  addViewButtons(s);
}

namespace {

// ---- The name box ----------------------------------------------------------------------

constexpr int kNameBox = 323;
constexpr int32_t kNameLabel = msgId(63, MSG_CAT_NEWMSG);    // "Name:"
constexpr int32_t kFrameLabel = msgId(122, MSG_CAT_NEWMSG);  // " frame"
enum { BOX_NAME_LABEL = 1, BOX_NAME = 2, BOX_FRAME_LABEL = 3, BOX_FRAME = 4 };
constexpr size_t kNameBytes = sizeof(GEN3D::name) - 1;

void openNameBox(RootState* s) {
  s->nameBox = ctxtOpenDialog(kNameBox, 1);
  if (!s->nameBox) return;
  ndlgSetTextItem(s->nameBox, BOX_NAME_LABEL, msgGetMessage(kNameLabel));
  ndlgSetTextItem(s->nameBox, BOX_FRAME_LABEL, msgGetMessage(kFrameLabel));
  ndlgSetDialogTitle(s->nameBox, "");
  ndlgDisableItem(s->nameBox, BOX_FRAME);
}

void closeNameBox(RootState* s) {
  if (!s->nameBox) return;
  ctxtCloseDialog(s->nameBox);
  s->nameBox = nullptr;
}

// The largest frame number a shape of the scene keeps, or -1.
int32_t sceneFrameStamp() {
  int32_t frame = -1;
  for (int32_t i = 0, n = shapeCount(); i < n; i++) {
    const int32_t f = animGetFrameStamp(gWindow->shapes[i]);
    if (f > frame) frame = f;
  }
  return frame;
}

// On every tick: the box shows the current shape's name and the frame the
// scene shows. Without a current shape it closes; the window keeps its
// name and its file.
void updateNameBox(RootState* s) {
  GEN3D* current = gWindow->currentShape;
  if (!current) {
    closeNameBox(s);
    gWindow->animFrame = 0;
    return;
  }
  if (!s->nameBox) openNameBox(s);
  if (!s->nameBox || ndlgGetDialogMode(s->nameBox) == NDLG_MODE_MODAL) return;
  const char* shown = ndlgGetTextItem(s->nameBox, BOX_NAME);
  if (!shown || std::strncmp(shown, current->name, sizeof(current->name)) != 0)
    ndlgSetTextItem(s->nameBox, BOX_NAME, current->name);
  const int32_t frame = sceneFrameStamp();
  if (frame >= 0 && frame != gWindow->animFrame) gWindow->animFrame = frame;
  const char* frameText = ndlgGetTextItem(s->nameBox, BOX_FRAME);
  if (!frameText || std::to_string(gWindow->animFrame) != frameText)
    ndlgSetTextInteger(s->nameBox, BOX_FRAME, gWindow->animFrame);
}

// The length of text cut to at most max bytes without splitting a UTF-8
// character.
size_t cutAtCharacter(const char* text, size_t max) {
  size_t n = std::strlen(text);
  if (n <= max) return n;
  n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n--;
  return n;
}

// The user ended typing in the box: Escape changes nothing; otherwise the
// shape takes the name typed and the scene the frame typed.
void nameBoxEnded(RootState* s, intptr_t code) {
  GEN3D* current = gWindow->currentShape;
  if (code == NDLG_HIT_CANCEL || !s->nameBox || !current) return;
  const char* name = ndlgGetTextItem(s->nameBox, BOX_NAME);
  if (name && *name) {
    const size_t n = cutAtCharacter(name, kNameBytes);
    if (n != std::strlen(current->name) || std::strncmp(current->name, name, n) != 0) {
      std::memcpy(current->name, name, n);
      current->name[n] = 0;
      dataInvalScene();
    }
  }
  const char* frameText = ndlgGetTextItem(s->nameBox, BOX_FRAME);
  int32_t frame = 0;
  if (!frameText || !ndlgVerifyInt(frameText, &frame, 0, 0, false, false)) return;
  if (frame == gWindow->animFrame) return;
  gWindow->animFrame = frame;
  GEN3D** copy = nullptr;
  for (int32_t i = 0, n = shapeCount(); i < n; i++) copy = arrayAddEntry(copy, gWindow->shapes[i]);
  animPoseShapes(copy, nullptr, frame);
  arrayFreeArray(reinterpret_cast<void**>(copy));
}

// The 'trss' item: shown again after every redraw, it lays the kits out
// anew once the view has changed size, and moves an open name box along.
int sizeProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<RootState*>(data);
  if (message != FEED_MSG_SHOW || !gWindow) return 0;
  if (gWindow->viewWidth == s->kitWidth && gWindow->viewHeight == s->kitHeight) return 0;
  rootFreeKits(s);
  rootLoadKits(s);
  if (s->nameBox) {
    closeNameBox(s);
    openNameBox(s);
  }
  return 0;
}

int open(void** privateData) {
  auto* s = new (std::nothrow) RootState{};
  if (!s) return 2;
  *privateData = s;
  drawSetToolCursor(kRootCursor);
  rootLoadKits(s);
  ctxtBind(kKeyBackspace, 0, kCheckoutScript);
  feedNew(kFeedSize, s, sizeProc);
  return 0;
}

void close(void** privateData) {
  auto* s = static_cast<RootState*>(*privateData);
  feedClose(kFeedSize);
  if (!s) return;
  rootFreeKits(s);
  closeNameBox(s);
  ctxtUnbind(kKeyBackspace, 0);
  delete s;
  *privateData = nullptr;
}

void startTool(int slot, const char* flag) {
  if (flag) protoAppendCmd(flag, 0, nullptr);
  protoSend(gToolNames[slot]);
}

void click() {
  GEN3D* shape = shapeUnderPointer();
  if (!shape) return;
  if (shape == gWindow->currentShape && dataGroupHasOccur(shape))
    dataOccurClear(shape);
  else
    pickClickShape();
}

void doubleClick() {
  GEN3D* shape = shapeUnderPointer();
  if (shape && shape == gWindow->currentShape) startTool(UI_SLOT_SHAPEINFO, nullptr);
}

void pressAndHold() {
  GEN3D* shape = shapeUnderPointer();
  if (!shape) return;
  if (shape != gWindow->currentShape) pickClickShape();
  startTool(UI_SLOT_MOVE, "adjust");
}

void showKit(RootState* s, int32_t kit) {
  if (kit == s->kit) return;
  s->kit = kit;
  widgetRedraw(kWidgetsOfKits);
}

// The next (step 1) or previous (step -1) shape of the scene list, wrapping.
void cycle(int step) {
  GEN3D* current = gWindow->currentShape;
  int32_t n = shapeCount();
  if (!current || n == 0) return;
  int32_t i = 0;
  while (i < n && gWindow->shapes[i] != current) i++;
  if (i == n) return;
  GEN3D* next = gWindow->shapes[(i + step + n) % n];
  pickSetCurrent(next);
  drawShape(next, 1);
}

void addHelp() {
  int32_t n = shapeCount();
  if (n >= 2) {
    helpAddItem(5, help(136));
    helpAddItem(6, help(136));
  }
  if (n > 0) {
    helpAddItem(3, help(n >= 2 ? 21 : 137));
    helpAddItem(2, help(115));
    helpAddItem(7, help(417));
  } else {
    helpAddItem(3, help(137));
  }
  if (gWindow->currentShape) helpAddItem(4, help(94));
  if (canUndo()) helpAddItem(9, help(314));
  if (canRedo()) helpAddItem(10, help(424));
  helpAddItem(1, help(423));
  helpAddItem(13, help(140));
  helpAddItem(11, help(141));
  helpAddItem(12, help(139));
}

void word(RootState* s, const char* text) {
  if (!text) return;
  if (std::strcmp(text, "checkout") == 0) {
    if (gWindow->currentShape) CheckOut_GEN3D(gWindow->currentShape);
    return;
  }
  bool changed = false;
  switch (ctxtGetMesgCode(text)) {
    case MESG_CANCEL:
      changed = undoUndo(gWindow->undo);
      break;
    case MESG_REDO:
      changed = undoRedo(gWindow->undo);
      break;
    case MESG_VALIDATE:
      startTool(UI_SLOT_RENDERSELECT, "see");
      break;
    case MESG_PLUS:
      cycle(1);
      break;
    case MESG_MINUS:
      cycle(-1);
      break;
    case MESG_EDIT:
      if (s->nameBox) ndlgModalDialog(s->nameBox);
      break;
    case MESG_BASCULATE:
      if (s->kit == ROOT_KIT_RENDER) {
        showKit(s, s->savedKit);
      } else {
        s->savedKit = s->kit;
        showKit(s, ROOT_KIT_RENDER);
      }
      break;
    case MESG_HELP:
      addHelp();
      break;
  }
  if (changed) ctxtRefreshScreen();
}

}  // namespace

void rootScaleKitPlace(int32_t x, int32_t y, int32_t viewWidth, int32_t viewHeight, int32_t* outX,
                       int32_t* outY) {
  *outX = int32_t(double(viewWidth) * x * 0.00078125 + 0.5);
  *outY = int32_t(double(viewHeight - 60) * y * 0.0009765625 + 0.5);
}

int32_t rootNextKit(const RootState* s) {
  switch (s->kit) {
    case ROOT_KIT_CONSTRUCT:
      return s->kits[ROOT_KIT_MODEL] ? ROOT_KIT_MODEL : s->kit;
    case ROOT_KIT_MODEL:
      return s->kits[ROOT_KIT_ASSEMBLE] ? ROOT_KIT_ASSEMBLE : s->kit;
    case ROOT_KIT_ASSEMBLE:
      return s->kits[ROOT_KIT_CONSTRUCT] ? ROOT_KIT_CONSTRUCT : s->kit;
  }
  return s->kit;
}

int toolRoot(FourCC message, void** privateData, intptr_t argument) {
  if (message == EVM_OPEN) return open(privateData);
  if (message == EVM_EXIT) {
    close(privateData);
    return 0;
  }
  auto* s = static_cast<RootState*>(*privateData);
  if (!s || !gWindow) return 0;
  switch (message) {
    case EVT_LBTN:
      click();
      break;
    case EVT_LDBL:
      doubleClick();
      break;
    case EVT_LAZY:
      pressAndHold();
      break;
    case EVT_RBTN:
      startTool(UI_SLOT_SELPOINTS, nullptr);
      break;
    case EVT_MSHI:
      showKit(s, rootNextKit(s));
      break;
    case EVM_MESG:
      word(s, reinterpret_cast<const char*>(argument));
      break;
    case EVM_LOOP:
      updateNameBox(s);
      break;
    case EVM_MDLG:
      if (s->nameBox && (argument == NDLG_HIT_RETURN || argument == NDLG_HIT_CANCEL))
        ndlgEndModalDialog(s->nameBox, int32_t(argument));
      break;
    case EVM_EDLG:
      nameBoxEnded(s, argument);
      break;
  }
  return 0;
}

// No memory pool (the base context lives as long as its window); a
// sub-tool, kept out of every menu; and the grab bit that marks the root
// (grab plug-ins live in a table of their own, so no grab list shows it).
const ToolRow toolRootRow = {UI_SLOT_ROOT, toolRoot, EXT_KIND_GRAB | EXT_KIND_SUBTOOL | EXT_KIND_NO_POOL,
                             TOOL_NO_ICON, 0};
