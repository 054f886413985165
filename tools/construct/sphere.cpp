// sphere.cpp -- the sphere tool `sphere`: one sphere in the current
// window's scene, facets or, in NURBS mode, a NURBS sphere. From complete
// options ("sphere -center 0 0 0 -radius 10 -points 8") it builds at once;
// otherwise the user builds it in the view: the bottom point from `ruler`,
// the radius with three circles that follow the pointer up from it (or
// typed in the "Radius:" bar), then the density with "plus" and "minus" (or
// typed in the "No Pts:" bar) while the sphere stands in the scene. It
// answers with the sphere's handle, unnamed, and declares its work as one
// undo step whose redo builds the sphere again under the same id.
#include <cstdint>

#include "core/above/dialogs.h"
#include "core/above/drawing.h"
#include "core/above/helpline.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_curve.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "tools/construct/construct.h"
#include "tools/tools.h"
#include "tools/valuebar.h"
#include "ui/draw/drawmarks.h"
#include "ui/help/tutorial.h"
#include "uibase/uibase.h"

namespace {

constexpr int kCirclePoints = 14;   // points of each preview circle
constexpr int kDefaultPoints = 8;   // the density when none is given
constexpr FourCC kFeedback = gkFourCC("sphe");
constexpr int32_t kRadiusTitle = msgId(44, MSG_CAT_NEWMSG);   // "Radius:"
constexpr int32_t kDensityTitle = msgId(45, MSG_CAT_NEWMSG);  // "No Pts:"
constexpr double kSmallestRadius = 0.0001;
constexpr int kCursorPoint = 1;     // MIRE.ICN
constexpr int kCursorDensity = 13;  // DOSEUR.ICN
constexpr int kColour = 18;
constexpr int kModeXor = 6, kModeCopy = 3;
constexpr int kAxisV = 8;           // the rubber line runs along the view's first axis

// Help-line slots and their texts (HELP catalogue), and the tutorial.
constexpr int kSlotPutAside = 1, kSlotEnter = 2, kSlotAction = 3, kSlotPlus = 5, kSlotMinus = 6, kSlotUndo = 9;
constexpr int32_t kHelpReplaceBottom = msgId(12, MSG_CAT_HELP);   // "Replace the bottom of the sphere"
constexpr int32_t kHelpPlaceCentre = msgId(13, MSG_CAT_HELP);     // "Place sphere center"
constexpr int32_t kHelpResetCentre = msgId(221, MSG_CAT_HELP);    // "Reset sphere center"
constexpr int32_t kHelpMorePoints = msgId(10, MSG_CAT_HELP);      // "Increase num of points"
constexpr int32_t kHelpFewerPoints = msgId(11, MSG_CAT_HELP);     // "Decrease num of points"
constexpr int32_t kHelpEnter = msgId(315, MSG_CAT_HELP);          // "Enter sphere and quit tool"
constexpr int kTutorial = 1;

enum Phase { PHASE_RADIUS = 0, PHASE_DENSITY = 1 };

// One running sphere tool.
struct SphereState {
  int32_t phase;         // PHASE_RADIUS or PHASE_DENSITY
  POINT3D orig;          // the origin `ruler` answered
  POINT3D bottom;        // the bottom point ("pos" of `ruler`)
  POINT3D* circles[3];   // the preview circles, while drawn
  int32_t circlePoints;  // points of each preview circle
  GEN3D* sphere;         // the sphere built
  NdlgDialog* bar;       // bar 318, once the tool asks for values
  uint8_t nurbs;         // the window's NURBS mode at the last build
  int32_t points;        // the density handed to the kernel
  int32_t plane;         // the working plane at the last build (4, 5, 6)
  float radius;
  POINT3D centre;
  POINT3D end;           // the rubber line's end, which follows the pointer
  uint8_t tracking;      // the rubber line and 'sphe' are up
  uint8_t typed;         // a typed value was read: the bar's modal state is ending
  int32_t typedPoints;   // the density read
};

// What the undo step keeps to build the sphere again; outside every pool.
struct SphereUndo {
  int32_t id;
  uint8_t nurbs;
  int32_t points;
  int32_t plane;
  float radius;
  POINT3D centre;
};

// The kernel builds a sphere of this density at least: one NURBS step a
// span, or three meridians of facets.
int minimumPoints(bool nurbs) { return nurbs ? 1 : 3; }

GEN3D* buildSphere(bool nurbs, int points, int plane, float radius, POINT3D centre) {
  return nurbs ? Update_Sphere_To_NURBS(centre, radius, points) : Creer_sphere(radius, points, centre, plane);
}

void redoSphere(intptr_t, void* data) {
  const auto* u = static_cast<const SphereUndo*>(data);
  constructCheckInAs(buildSphere(u->nurbs != 0, u->points, u->plane, u->radius, u->centre), u->id);
}

void undoSphere(intptr_t, void* data) { constructCheckOutId(static_cast<const SphereUndo*>(data)->id); }

// Builds the sphere of the state's centre, radius and density in the
// window's mode and plane and checks it in. False, with the kernel's error
// text, when the kernel refuses it.
bool build(SphereState* s) {
  s->nurbs = winNurbsMode() ? 1 : 0;
  if (s->points < minimumPoints(s->nurbs)) s->points = minimumPoints(s->nurbs);
  s->plane = winGetPlane();
  s->sphere = buildSphere(s->nurbs != 0, s->points, s->plane, s->radius, s->centre);
  if (!s->sphere) return false;
  CheckIn_GEN3D(s->sphere);
  return true;
}

// Answers with the sphere and declares the step that takes it back.
void finish(SphereState* s) {
  constructReturnShape(s->sphere);
  auto* u = static_cast<SphereUndo*>(AllocSafe(1, sizeof(SphereUndo)));
  *u = {s->sphere->id, s->nurbs, s->points, s->plane, s->radius, s->centre};
  constructRecordRebuild(s->sphere, redoSphere, undoSphere, u);
}

// The centre, radius and density from the options; true when all three are
// there and the radius is above 0. "base" is the bottom point and wins over
// "center": the centre is the base raised by the radius along the working
// plane's vertical axis.
bool readOptions(SphereState* s, const char* options) {
  POINT3D base, centre;
  float radius = 0;
  int32_t points = 0;
  const bool hasBase = protoMatch(options, "base", PROTO_POINT, &base);
  const bool hasCentre = protoMatch(options, "center", PROTO_POINT, &centre);
  const bool hasRadius = protoMatch(options, "radius", PROTO_LENGTH, &radius);
  const bool hasPoints = protoMatch(options, "points", PROTO_INT, &points);
  if (!(hasBase || hasCentre) || !hasRadius || !hasPoints || !(radius > 0)) return false;
  if (hasBase) {
    centre = base;
    float* vertical = nullptr;
    getCurWorkingCoords(&centre, nullptr, &vertical, nullptr);
    *vertical += radius;
  }
  s->centre = centre;
  s->radius = radius;
  s->points = points;
  return true;
}

// ---- The radius phase --------------------------------------------------------------

void freeCircles(SphereState* s) {
  for (POINT3D*& c : s->circles) {
    Free(c);
    c = nullptr;
  }
}

void drawCircles(const SphereState* s) {
  devSetWriteMode(kModeXor);
  devSetColor(kColour);
  for (const POINT3D* c : s->circles)
    if (c) drawPolyline3D(c, s->circlePoints, 2);
  devSetWriteMode(kModeCopy);
}

// Three circles about the pointer's point through the bottom point: the
// sphere a click would make, seen along each axis.
void computeCircles(SphereState* s) {
  freeCircles(s);
  s->radius = float(Distance3D(s->end, s->bottom));
  const POINT3D side = {s->end.x + s->radius, s->end.y, s->end.z};
  s->circles[0] = Get_cercle3D(s->end, s->bottom, s->circlePoints, 6);
  s->circles[1] = Get_cercle3D(s->end, side, s->circlePoints, 5);
  s->circles[2] = Get_cercle3D(s->end, s->bottom, s->circlePoints, 4);
  vbarShowLength(s->bar, s->radius);
}

// 'sphe': drawn, the circles are made again from the rubber line's end;
// erased, the same circles are drawn again. In the density phase it draws
// nothing.
int spheProc(FourCC message, FourCC, void* data, intptr_t) {
  auto* s = static_cast<SphereState*>(data);
  if (s->phase != PHASE_RADIUS) return 0;
  if (message == FEED_MSG_DRAW) {
    computeCircles(s);
    drawCircles(s);
  } else if (message == FEED_MSG_ERASE) {
    drawCircles(s);
  } else if (message == FEED_MSG_CLOSE) {
    freeCircles(s);
  }
  return 0;
}

void stopTracking(SphereState* s) {
  if (!s->tracking) return;
  feedCloseRubberLine();
  feedClose(kFeedback);
  freeCircles(s);
  s->tracking = 0;
}

void enterRadiusPhase(SphereState* s) {
  s->phase = PHASE_RADIUS;
  s->typed = 0;
  drawSetToolCursor(kCursorPoint);
  vbarSetTitle(s->bar, kRadiusTitle);
  feedNewRubberLineEx(FEED_RUBBER_LINE, FEED_RUBBER_FIXED, kAxisV, &s->bottom, &s->end);
  feedNew(kFeedback, s, spheProc);
  s->tracking = 1;
}

// The bottom point and the origin again from `ruler`: only its second
// point is asked again.
void askBottom(SphereState* s) {
  protoAppendCmd("orig", PROTO_POINT, &s->orig);
  constructAskVector();
}

// The radius typed: the centre stands that far above the bottom point, along
// z in the XZ plane, else along y.
bool readRadius(NdlgDialog* bar, void* data) {
  auto* s = static_cast<SphereState*>(data);
  float radius;
  if (!vbarReadLength(bar, kSmallestRadius, &radius)) return false;
  stopTracking(s);
  s->radius = radius;
  s->centre = s->bottom;
  if (winGetPlane() == 5) {
    s->centre.z += radius;
  } else {
    s->centre.y += radius;
  }
  s->typed = 1;
  return true;
}

// ---- The density phase --------------------------------------------------------------

// Builds the sphere and shows its density.
bool rebuild(SphereState* s) {
  if (!build(s)) return false;
  vbarShowInt(s->bar, s->points);
  return true;
}

bool enterDensityPhase(SphereState* s) {
  stopTracking(s);
  s->phase = PHASE_DENSITY;
  s->typed = 0;
  drawSetToolCursor(kCursorDensity);
  vbarSetTitle(s->bar, kDensityTitle);
  return rebuild(s);
}

void dropSphere(SphereState* s) {
  if (s->sphere) CheckOutFree_GEN3D(s->sphere);
  s->sphere = nullptr;
}

bool setPoints(SphereState* s, int32_t points) {
  dropSphere(s);
  s->points = points;
  return rebuild(s);
}

// The density typed: at least what the window's mode can build.
bool readPoints(NdlgDialog* bar, void* data) {
  auto* s = static_cast<SphereState*>(data);
  if (!vbarReadInt(bar, minimumPoints(winNurbsMode()), &s->typedPoints)) return false;
  s->typed = 1;
  return true;
}

// ---- Messages ------------------------------------------------------------------------

// Asks for the bottom point and the radius: the bar shows from now on.
void ask(SphereState* s) {
  s->bar = vbarOpen(VBAR_VALUE, kRadiusTitle);
  constructAskVector();
}

int open(void** slot, intptr_t argument) {
  auto* s = constructOpenState<SphereState>(slot);
  s->circlePoints = kCirclePoints;
  s->points = kDefaultPoints;
  if (!readOptions(s, constructOptions(argument))) {
    ask(s);
    return 0;
  }
  if (!build(s)) return 2;
  finish(s);
  return 0;
}

int answered(SphereState* s, intptr_t argument) {
  if (!constructReadVector(argument, &s->orig, &s->bottom)) {
    constructReturnNothing();
    return 0;
  }
  enterRadiusPhase(s);
  return 0;
}

// The click takes the radius from the pointer's point then, so the sphere
// touches its bottom point whatever the circles showed last.
int clicked(SphereState* s) {
  if (s->phase != PHASE_RADIUS || !s->tracking) return 0;
  const double radius = Distance3D(s->end, s->bottom);
  if (radius == 0) return 0;
  s->radius = float(radius);
  s->centre = s->end;
  return enterDensityPhase(s) ? 0 : 2;
}

void help(SphereState* s) {
  if (gTopContext != gTargetContext) {
    // Another tool runs above: only the tutorial's first phase.
    helpShowTutorial(kTutorial, 1, 0, kSlotAction);
    return;
  }
  if (s->phase == PHASE_RADIUS) {
    helpAddItem(kSlotUndo, kHelpReplaceBottom);
    helpAddItem(kSlotAction, kHelpPlaceCentre);
    helpShowTutorial(kTutorial, 2, kHelpPlaceCentre, kSlotAction);
  } else {
    helpAddItem(kSlotUndo, kHelpResetCentre);
    helpAddItem(kSlotPlus, kHelpMorePoints);
    helpAddItem(kSlotMinus, kHelpFewerPoints);
    helpAddItem(kSlotPutAside, kHelpEnter);
    helpAddItem(kSlotEnter, kHelpEnter);
    helpShowTutorial(kTutorial, 3, kHelpMorePoints, kSlotPlus);
  }
}

int word(SphereState* s, const char* text) {
  const int code = ctxtGetMesgCode(text);
  if (code == MESG_HELP) {
    help(s);
    return 0;
  }
  if (gTopContext != gTargetContext) return 0;
  if (code == MESG_EDIT) {
    vbarEdit(s->bar);
    return 0;
  }
  if (s->phase == PHASE_RADIUS) {
    if (code == MESG_CANCEL && s->tracking) {
      stopTracking(s);
      askBottom(s);
    }
    return 0;
  }
  switch (code) {
    case MESG_CANCEL:
      dropSphere(s);
      enterRadiusPhase(s);
      return 0;
    case MESG_PLUS:
      return setPoints(s, s->points + 1) ? 0 : 2;
    case MESG_MINUS:
      if (s->points <= minimumPoints(s->nurbs)) return 0;
      return setPoints(s, s->points - 1) ? 0 : 2;
    case MESG_VALIDATE:
      finish(s);
      return 0;
  }
  return 0;
}

int dialogEnded(SphereState* s, intptr_t item) {
  if (item == NDLG_HIT_CANCEL || !s->typed) return 0;
  s->typed = 0;
  if (s->phase == PHASE_RADIUS) return enterDensityPhase(s) ? 0 : 2;
  return setPoints(s, s->typedPoints) ? 0 : 2;
}

}  // namespace

int toolSphere(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<SphereState*>(*privateData);
  if (message == EVM_OPEN) return open(privateData, argument);
  if (!s) return 0;
  switch (message) {
    case EVM_RTRN:
      return answered(s, argument);
    case EVT_LBTN:
      return clicked(s);
    case EVT_MSHI:
      if (s->phase == PHASE_DENSITY && s->sphere) finish(s);
      return 0;
    case EVM_MESG:
      return word(s, reinterpret_cast<const char*>(argument));
    case EVM_MDLG:
      vbarHit(s->bar, argument, s->phase == PHASE_RADIUS ? readRadius : readPoints, s);
      return 0;
    case EVM_EDLG:
      return dialogEnded(s, argument);
    case EVM_EXIT:
      freeCircles(s);
      ctxtCloseDialog(s->bar);
      constructFreeState(privateData);
      return 0;
  }
  return 0;
}

// Icon SPHERE.ICN, caption "Sphere".
const ToolRow toolSphereRow = {UI_SLOT_SPHERE, toolSphere, EXT_KIND_PALETTE, 9, msgId(28, MSG_CAT_ORLMENUS)};
