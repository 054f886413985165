// feed_zoom.cpp -- the rubber rectangle overlay ('zoom'): a rectangle that
// follows the mouse, whose second corner the user then drags, or a page
// frame of a given size in world units placed on the working plane.
//
// Everything it draws is its drawn layer (exclusive-or, colour 15). It
// wants idle events only to hold them back from the tool once the
// rectangle is being set; they leave its drawing as it is.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feed_priv.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_view.h"

namespace {

constexpr int kColour = 15;
constexpr int kCursorRef = 2;
constexpr int kCursorNone = -1;
constexpr double kShare = 0.1;        // of the view, for the rectangle at first
constexpr double kDragSlack = 0.05;   // of the view width, for the dragged corner
constexpr double kPageFrame = 1.05;   // the outer frame around a page without margins
constexpr const char* kValid = "zoom_valid";  // posted to the tool once the box is set

// A length in pixels, truncated, and kept within what the kernel projects
// (so that nothing overflows an int or a drawing call).
int32_t toPixels(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > GK_PIXEL_LIMIT) v = GK_PIXEL_LIMIT;
  if (v < -GK_PIXEL_LIMIT) v = -GK_PIXEL_LIMIT;
  return int32_t(v);
}

// part / whole, or 0 when there is no whole to divide by.
double share(float part, float whole) { return whole != 0 ? double(part) / whole : 0; }

double viewWidth(void) { return GET_VIEW()->width; }
bool inPerspective(void) { return GET_VIEW()->perspective != 0; }

void sizeMargins(ZoomBoxFeedback* z) {
  if (!z->marginsGiven) {
    z->marginLeft = z->marginTop = z->marginRight = z->marginBottom = 0;
    return;
  }
  z->marginLeft = toPixels(share(z->pageLeft, z->pageWidth) * z->width);
  z->marginRight = toPixels(share(z->pageRight, z->pageWidth) * z->width);
  z->marginTop = toPixels(share(z->pageTop, z->pageHeight) * z->height);
  z->marginBottom = toPixels(share(z->pageBottom, z->pageHeight) * z->height);
}

void setAspect(ZoomBoxFeedback* z) {
  z->aspect = z->width != 0 ? float(z->height) / float(z->width) : 1.0f;
}

// The page frame centred on a view pixel: its corners on the working plane
// through the world point under the pixel at the target's depth.
void placePage(ZoomBoxFeedback* z, int32_t x, int32_t y) {
  if (inPerspective() || !z->pageGiven) return;
  z->centreX = x;
  z->centreY = y;
  POINT3D p;
  Inverse_pt3d(x, y, GET_VIEW()->target, &p);
  z->corner1 = z->corner2 = p;
  float *h = nullptr, *v = nullptr;
  getCurWorkingCoords(&z->corner1, &h, &v, nullptr);
  *h -= z->pageWidth / 2;
  *v -= z->pageHeight / 2;
  getCurWorkingCoords(&z->corner2, &h, &v, nullptr);
  *h += z->pageWidth / 2;
  *v += z->pageHeight / 2;
}

void resize(ZoomBoxFeedback* z) {
  z->state = FEED_ZOOM_FOLLOW;
  const view* v = GET_VIEW();
  if (z->pageGiven && !v->perspective) {
    PROJ3D centre, a, b;
    Project_POINT3D(v->target, &centre);
    placePage(z, centre.x, centre.y);
    Project_POINT3D(z->corner1, &a);
    Project_POINT3D(z->corner2, &b);
    z->width = std::abs(b.x - a.x);
    z->height = std::abs(b.y - a.y);
    z->state = FEED_ZOOM_PAGE;
  } else {
    z->pageGiven = 0;
    z->width = toPixels(kShare * v->width);
    z->height = z->scaleGiven ? toPixels(double(z->scale) * z->width) : toPixels(kShare * v->height);
    if (z->swapped) std::swap(z->width, z->height);
  }
  sizeMargins(z);
  setAspect(z);
}

void frameAround(int32_t cx, int32_t cy, int32_t width, int32_t height) {
  devFrameRect(cx - width / 2, cy - height / 2, width, height);
}

// The rectangle and, with margins, the inner one (only where it differs:
// drawn over the outer one it would erase it).
void drawBox(const ZoomBoxFeedback* z, int32_t cx, int32_t cy) {
  int32_t x = cx - z->width / 2, y = cy - z->height / 2;
  devFrameRect(x, y, z->width, z->height);
  if (!z->marginsGiven) return;
  int32_t w = z->width - z->marginLeft - z->marginRight;
  int32_t h = z->height - z->marginTop - z->marginBottom;
  bool same = z->marginLeft == 0 && z->marginTop == 0 && w == z->width && h == z->height;
  if (w > 0 && h > 0 && !same) devFrameRect(x + z->marginLeft, y + z->marginTop, w, h);
}

void drawZoom(const ZoomBoxFeedback* z) {
  devSetColor(kColour);
  devSetWriteMode(DEV_MODE_XOR);
  if (z->state == FEED_ZOOM_DRAG) {
    drawBox(z, z->centreX, z->centreY);
    int32_t x = z->centreX - z->width / 2, y = z->centreY - z->height / 2;
    if (z->centreX > z->mouseX + kDragSlack * viewWidth()) {
      drawCursorAt(cursorPicture(kCursorRef), x, y);
    } else {
      drawCursorAt(cursorPicture(kCursorRef), x + z->width, y + z->height);
    }
  } else {
    drawBox(z, z->mouseX, z->mouseY);
    int32_t w = toPixels(kPageFrame * z->width), h = toPixels(kPageFrame * z->height);
    // A frame as small as the page would fall on it and erase it.
    if (!z->marginsGiven && z->state == FEED_ZOOM_PAGE && (w != z->width || h != z->height))
      frameAround(z->mouseX, z->mouseY, w, h);
  }
  devSetWriteMode(DEV_MODE_COPY);
}

void followMouse(ZoomBoxFeedback* z) {
  z->mouseX = gWindow ? gWindow->mouseX : 0;
  z->mouseY = gWindow ? gWindow->mouseY : 0;
  if (z->state == FEED_ZOOM_DRAG) {
    double half = std::fabs(z->mouseX - z->centreX + kDragSlack * viewWidth());
    z->width = 2 * toPixels(half);
    z->height = toPixels(double(z->aspect) * z->width);
    sizeMargins(z);
  } else if (z->state == FEED_ZOOM_PAGE) {
    placePage(z, z->mouseX, z->mouseY);
  }
}

int click(ZoomBoxFeedback* z) {
  switch (z->state) {
    case FEED_ZOOM_FOLLOW:
      z->state = FEED_ZOOM_DRAG;
      z->centreX = z->mouseX;
      z->centreY = z->mouseY;
      drawSetToolCursor(kCursorNone);
      break;
    case FEED_ZOOM_DRAG:
      if (z->setOrigin) {
        z->state = FEED_ZOOM_PAGE;
      } else {
        ctxtPostMessage(kValid);
      }
      drawSetToolCursor(kCursorRef);
      break;
    default:
      z->centreX = z->mouseX;
      z->centreY = z->mouseY;
      ctxtPostMessage(kValid);
      break;
  }
  return 1;
}

// Landscape: the rectangle turns a quarter (width and height exchanged).
void turn(ZoomBoxFeedback* z) {
  int32_t oldWidth = z->width, oldHeight = z->height;
  std::swap(z->width, z->height);
  if (z->pageGiven) std::swap(z->pageWidth, z->pageHeight);
  z->swapped = !z->swapped;
  z->aspect = oldHeight != 0 ? float(oldWidth) / float(oldHeight) : 1.0f;
}

// The box's own answer passes in every state: taken as "any other event"
// once the rectangle is set, it would never reach the tool.
int command(ZoomBoxFeedback* z, const char* word) {
  if (word && std::strcmp(word, kValid) == 0) return 0;
  switch (ctxtGetMesgCode(word)) {
    case MESG_CANCEL:
      if (z->state == FEED_ZOOM_DRAG) {
        resize(z);
        drawSetToolCursor(kCursorRef);
        return 1;
      }
      if (z->state == FEED_ZOOM_PAGE) {
        if (!inPerspective()) return 0;
        z->pageGiven = 0;
        resize(z);
        return 1;
      }
      return 0;
    case MESG_BASCULATE:
      if (!z->landscape) return 0;
      if (z->state != FEED_ZOOM_DRAG) turn(z);
      return 1;
    default:
      return z->state != FEED_ZOOM_FOLLOW ? 1 : 0;
  }
}

int erase(ZoomBoxFeedback* z, FourCC event, intptr_t text) {
  if (!feedIsIdleEvent(event)) {
    drawZoom(z);
    followMouse(z);
  }
  if (event == EVT_LBTN) return click(z);
  if (event == EVM_MESG) return command(z, reinterpret_cast<const char*>(text));
  return z->state != FEED_ZOOM_FOLLOW ? 1 : 0;
}

int zoomProc(FourCC message, FourCC event, void* data, intptr_t text) {
  auto* z = static_cast<ZoomBoxFeedback*>(data);
  switch (message) {
    case FEED_MSG_OPEN:
      z->swapped = 0;
      resize(z);
      z->mouseX = gWindow ? gWindow->mouseX : 0;
      z->mouseY = gWindow ? gWindow->mouseY : 0;
      z->savedCursor = gTopContext ? gTopContext->cursor : nullptr;
      drawSetToolCursor(kCursorRef);
      return 0;
    case FEED_MSG_DRAW:
      drawZoom(z);
      return 0;
    case FEED_MSG_ERASE:
      return erase(z, event, text);
    case FEED_MSG_SHOW:
      if (z->state == FEED_ZOOM_PAGE && z->pageGiven) resize(z);
      return 0;
    case FEED_MSG_CLOSE:
      drawSetToolCursorEntry(z->savedCursor);
      Free(z);
      return 0;
    default:
      return 0;
  }
}

void readOptions(ZoomBoxFeedback* z, const char* text) {
  if (!text) return;
  z->setOrigin = protoMatch(text, "setorigin", PROTO_FLAG, nullptr);
  float scale = 0;
  if (protoMatch(text, "scale", PROTO_REAL, &scale) && scale > 0) {
    z->scaleGiven = 1;
    z->scale = scale;
  }
  z->landscape = protoMatch(text, "landscape", PROTO_FLAG, nullptr);
  bool height = protoMatch(text, "height", PROTO_LENGTH, &z->pageHeight);
  bool width = protoMatch(text, "width", PROTO_LENGTH, &z->pageWidth);
  z->pageGiven = height && width;
  int margins = protoMatch(text, "leftmargin", PROTO_LENGTH, &z->pageLeft) +
                protoMatch(text, "bottommargin", PROTO_LENGTH, &z->pageBottom) +
                protoMatch(text, "rightmargin", PROTO_LENGTH, &z->pageRight) +
                protoMatch(text, "topmargin", PROTO_LENGTH, &z->pageTop);
  z->marginsGiven = margins == 4;
}

}  // namespace

void feedNewZoomBox(const char* options) {
  if (!gTopContext) return;
  auto* z = static_cast<ZoomBoxFeedback*>(feedAllocRecord(sizeof(ZoomBoxFeedback)));
  readOptions(z, options);
  if (FeedbackItem* item = feedNew(FEED_ZOOM, z, zoomProc)) item->wantsIdle = 1;
}

void feedGetZoomCorners(int32_t corners[4][2]) {
  const ZoomBoxFeedback* z = feedGetZoomBox();
  if (!z || !corners) return;
  int32_t x0 = z->centreX - z->width / 2, y0 = z->centreY - z->height / 2;
  int32_t x1 = x0 + z->width, y1 = y0 + z->height;
  const int32_t c[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; i++) {
    corners[i][0] = c[i][0];
    corners[i][1] = c[i][1];
  }
}

ZoomBoxFeedback* feedGetZoomBox(void) { return static_cast<ZoomBoxFeedback*>(feedGetData(FEED_ZOOM)); }

void feedCloseZoomBox(void) { feedClose(FEED_ZOOM); }
