// feed_lasso.cpp -- the lasso overlay ('lass'): a polygon of view pixels
// the user clicks point by point, to select what lies inside it.
//
// Its drawn layer is the two lines from the mouse to the last and the first
// point; its shown layer is the polygon itself (the segments between
// consecutive points). Both are drawn exclusive-or in colour 11.
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feed_priv.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

constexpr int kColour = 11;
constexpr int kCursorLasso = 0;

// Help-line entries (HELP catalogue): "Add a point to selection zone",
// "Valid selection zone", "Suppress last point of lasso".
constexpr int32_t kHelpAddPoint = 21505;
constexpr int32_t kHelpValid = 23553;
constexpr int32_t kHelpSuppress = 21249;
constexpr int kSlotAction = 3, kSlotEnter = 2, kSlotUndo = 9;

void xorBegin(void) {
  devSetColor(kColour);
  devSetWriteMode(DEV_MODE_XOR);
}
void xorEnd(void) { devSetWriteMode(DEV_MODE_COPY); }

void drawMouseLines(const LassoFeedback* l) {
  if (l->count < 1) return;
  xorBegin();
  devLine(l->mouseX, l->mouseY, l->lastX, l->lastY);
  if (l->count >= 2) devLine(l->mouseX, l->mouseY, l->firstX, l->firstY);
  xorEnd();
}

void drawPolygon(const LassoFeedback* l) {
  if (l->count < 2) return;
  xorBegin();
  for (int i = 1; i < l->count; i++) {
    const int32_t* a = l->points + 2 * (i - 1);
    devLine(a[0], a[1], a[2], a[3]);
  }
  xorEnd();
}

// The polygon changes with whatever of it is on the screen erased around
// the change.
struct PolygonChange {
  const LassoFeedback* lasso;
  bool shown;
  explicit PolygonChange(const LassoFeedback* l)
      : lasso(l), shown((feedFlagsOfData(l) & FEED_SHOWN) != 0) {
    if (shown) drawPolygon(lasso);
  }
  ~PolygonChange() {
    if (shown) drawPolygon(lasso);
  }
  PolygonChange(const PolygonChange&) = delete;
  PolygonChange& operator=(const PolygonChange&) = delete;
};

void addPoint(LassoFeedback* l) {
  PolygonChange change(l);
  if (l->points) {
    l->points = static_cast<int32_t*>(Realloc(l->points, size_t(l->count + 1) * 2, sizeof(int32_t)));
  } else {
    l->points = static_cast<int32_t*>(feedAllocRecord(2 * sizeof(int32_t)));
  }
  l->points[2 * l->count] = l->mouseX;
  l->points[2 * l->count + 1] = l->mouseY;
  if (l->count++ == 0) {
    l->firstX = l->mouseX;
    l->firstY = l->mouseY;
  }
  l->lastX = l->mouseX;
  l->lastY = l->mouseY;
}

void removeLastPoint(LassoFeedback* l) {
  PolygonChange change(l);
  if (--l->count > 0) {
    l->lastX = l->points[2 * (l->count - 1)];
    l->lastY = l->points[2 * (l->count - 1) + 1];
  }
}

void addHelp(const LassoFeedback* l) {
  helpAddItem(kSlotAction, kHelpAddPoint);
  if (l->count > 2) helpAddItem(kSlotEnter, kHelpValid);
  if (l->count > 0) helpAddItem(kSlotUndo, kHelpSuppress);
}

// "validate" is taken with or without effect: with two points or fewer there
// is no zone to select, and the tool is not to end on it either.
int command(LassoFeedback* l, const char* word) {
  switch (ctxtGetMesgCode(word)) {
    case MESG_VALIDATE:
      if (l->count > 2) ctxtPostMessage("lasso_valid");
      return 1;
    case MESG_CANCEL:
      if (l->count == 0) return 0;
      removeLastPoint(l);
      return 1;
    default:
      return 0;
  }
}

int erase(LassoFeedback* l, FourCC event, intptr_t text) {
  if (!feedIsIdleEvent(event)) {
    drawMouseLines(l);
    l->mouseX = evtInputState()->mouseX;
    l->mouseY = evtInputState()->mouseY;
  }
  if (event == EVM_HELP) {
    addHelp(l);
    return 0;
  }
  if (event == EVT_LBTN) {
    addPoint(l);
    return 1;
  }
  if (event == EVM_MESG) return command(l, reinterpret_cast<const char*>(text));
  return l->count > 0 ? 1 : 0;
}

int lassoProc(FourCC message, FourCC event, void* data, intptr_t text) {
  auto* l = static_cast<LassoFeedback*>(data);
  switch (message) {
    case FEED_MSG_OPEN:
      l->count = 0;
      l->savedCursor = gTopContext ? gTopContext->cursor : nullptr;
      drawSetToolCursor(kCursorLasso);
      return 0;
    case FEED_MSG_DRAW:
      drawMouseLines(l);
      return 0;
    case FEED_MSG_ERASE:
      return erase(l, event, text);
    case FEED_MSG_SHOW:
    case FEED_MSG_HIDE:
      drawPolygon(l);
      return 0;
    case FEED_MSG_CLOSE:
      drawSetToolCursorEntry(l->savedCursor);
      Free(l->points);
      Free(l);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void feedNewLasso(void) {
  if (!gTopContext) return;
  void* record = feedAllocRecord(sizeof(LassoFeedback));
  if (FeedbackItem* item = feedNew(FEED_LASSO, record, lassoProc)) item->wantsIdle = 1;
}

LassoFeedback* feedGetLasso(void) { return static_cast<LassoFeedback*>(feedGetData(FEED_LASSO)); }

void feedCloseLasso(void) { feedClose(FEED_LASSO); }

bool feedLassoHasPoints(void) {
  LassoFeedback* l = feedGetLasso();
  return l && l->count > 0;
}
