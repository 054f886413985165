// zoom.cpp -- the zoom-window tool `zoom`: the user places and sizes a
// rectangle on the view (the zoom box overlay), and the view closes in on
// what the rectangle holds.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/above/helpline.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

// Help-line slots and their texts (HELP catalogue).
constexpr int kSlotPutAside = 1, kSlotAction = 3, kSlotUndo = 9;
constexpr int32_t kHelpPlaceCentre = msgId(28, MSG_CAT_HELP);  // "Place center"
constexpr int32_t kHelpQuitZoom = msgId(404, MSG_CAT_HELP);    // "Quit zoom tool"
constexpr int32_t kHelpQuit = msgId(381, MSG_CAT_HELP);        // "Quit tool"
constexpr const char* kValid = "zoom_valid";

float axisOf(const POINT3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
void setAxis(POINT3D* p, int axis, float v) { (axis == 0 ? p->x : axis == 1 ? p->y : p->z) = v; }

// Each axis of nearest separately takes the coordinate of an inside vertex
// that lies nearer the eye along that axis.
void nearestInside(const GEN3D* shape, const POINT3D& eye, POINT3D* nearest) {
  if (shape->status & GK_KIND_GROUP) {
    for (const GEN3D* m = shape->firstMember; m; m = m->nextSibling) nearestInside(m, eye, nearest);
    return;
  }
  if (!(shape->status & GK_KIND_GEOMETRIC) || !shape->rep.proj || !shape->rep.points) return;
  for (int32_t i = 0; i < shape->rep.nPoints; ++i) {
    const PROJ3D& s = shape->rep.proj[i];
    if (!Inside_seg_list(s.x, s.y)) continue;
    const POINT3D& v = shape->rep.points[i];
    for (int a = 0; a < 3; ++a) {
      const double mine = std::fabs(double(axisOf(v, a)) - axisOf(eye, a));
      const double best = std::fabs(double(axisOf(*nearest, a)) - axisOf(eye, a));
      if (mine < best) setAxis(nearest, a, axisOf(v, a));
    }
  }
}

int open(void** slot) {
  *slot = Alloc(1, 4);
  if (arraySize(winGetScene()) == 0) {
    protoReturn();
    return 0;
  }
  feedNewZoomBox(nullptr);
  return 0;
}

int word(const char* text) {
  switch (ctxtGetMesgCode(text)) {
    case MESG_CANCEL:
      protoReturn();
      return 0;
    case MESG_HELP:
      helpAddItem(kSlotAction, kHelpPlaceCentre);
      helpAddItem(kSlotPutAside, kHelpQuitZoom);
      helpAddItem(kSlotUndo, kHelpQuit);
      return 0;
  }
  if (text && std::strcmp(text, kValid) == 0) {
    zoomToBox();
    protoReturn();
  }
  return 0;
}

}  // namespace

bool zoomToBox(void) {
  const ZoomBoxFeedback* box = feedGetZoomBox();
  // A rectangle of no width or height would put an infinite factor, and
  // then NaN, into the eye.
  if (!box || box->width <= 0 || box->height <= 0) return false;
  view* v = GET_VIEW();
  POINT3D nearest = {FLT_MAX, FLT_MAX, FLT_MAX};
  int32_t corners[4][2];
  feedGetZoomCorners(corners);
  if (Make_seg_list(&corners[0][0], 4)) {
    GEN3D** scene = winGetScene();
    for (int32_t i = 0; scene && scene[i]; ++i) nearestInside(scene[i], v->eye, &nearest);
    Release_seg_list();
  }
  if (nearest.x == FLT_MAX || nearest.y == FLT_MAX || nearest.z == FLT_MAX)
    nearest = GC_Group_GEN3D(winGetScene());

  const POINT3D oldTarget = v->target;
  POINT3D target;
  if (v->alongY) {
    Inverse_ptY(box->centreX, box->centreY, nearest.y, &target);
  } else if (v->alongZ) {
    Inverse_ptZ(box->centreX, box->centreY, nearest.z, &target);
  } else {
    Inverse_ptX(box->centreX, box->centreY, nearest.x, &target);
  }
  v->target = target;
  v->eye.x += target.x - oldTarget.x;
  v->eye.y += target.y - oldTarget.y;
  v->eye.z += target.z - oldTarget.z;

  const double g = std::fmax(v->width / box->width, v->height / box->height);
  const double k = (g - 1) / g;
  v->eye.x += float((target.x - v->eye.x) * k);
  v->eye.y += float((target.y - v->eye.y) * k);
  v->eye.z += float((target.z - v->eye.z) * k);
  Init_view();
  ctxtRefreshScreen();
  return true;
}

int toolZoom(FourCC message, void** privateData, intptr_t argument) {
  switch (message) {
    case EVM_OPEN:
      return open(privateData);
    case EVM_MESG:
      return word(reinterpret_cast<const char*>(argument));
    case EVT_MSHI:
      protoReturn();
      return 0;
    case EVM_EXIT:
      feedCloseZoomBox();
      Free(*privateData);
      *privateData = nullptr;
      return 0;
  }
  return 0;
}

// Icon ZOOM.ICN, caption "Zoom &Window".
const ToolRow toolZoomRow = {UI_SLOT_ZOOM, toolZoom, EXT_KIND_PALETTE, 40, msgId(66, MSG_CAT_ORLMENUS)};
