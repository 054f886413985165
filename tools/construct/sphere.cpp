// sphere.cpp -- the sphere tool `sphere`: one sphere in the current
// window's scene, from its options at once ("sphere -center 0 0 0 -radius
// 10 -points 8"), facets or, in NURBS mode, a NURBS sphere. It answers with
// the sphere's handle, unnamed, and declares its work as one undo step whose
// redo builds the sphere again under the same id.
//
// Stand-in for the interactive construction: a tool started without complete
// options asks `ruler` for the bottom point and ends with an empty result
// when the answer comes; the radius and density phases are not built yet.
#include <cstdint>

#include "core/above/dialogs.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "tools/construct/construct.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

constexpr int kCirclePoints = 14;   // points of each preview circle
constexpr int kDefaultPoints = 8;   // the density when none is given
constexpr int kRadiusBar = 318;     // the one-value bar
constexpr int32_t kRadiusTitle = msgId(44, MSG_CAT_NEWMSG);  // "Radius:"

// One running sphere tool.
struct SphereState {
  int32_t phase;         // 0 while the radius is set, 1 the density
  POINT3D orig;          // the origin `ruler` answered
  POINT3D bottom;        // the bottom point ("pos" of `ruler`)
  int32_t circlePoints;  // points of each preview circle
  GEN3D* sphere;         // the sphere built
  NdlgDialog* bar;       // bar 318, once the tool asks for values
  uint8_t nurbs;         // the window's NURBS mode at the last build
  int32_t points;        // the density handed to the kernel
  int32_t plane;         // the working plane at the last build (4, 5, 6)
  float radius;
  POINT3D centre;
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

// Asks for the bottom point and the radius: the bar shows from now on.
void ask(SphereState* s) {
  s->bar = ctxtOpenDialog(kRadiusBar, 1);
  if (s->bar) ndlgSetDialogTitle(s->bar, msgGetMessage(kRadiusTitle));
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
  // Stand-in for the radius phase: the construction is given up.
  constructReturnNothing();
  return 0;
}

}  // namespace

int toolSphere(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<SphereState*>(*privateData);
  switch (message) {
    case EVM_OPEN:
      return open(privateData, argument);
    case EVM_RTRN:
      return s ? answered(s, argument) : 0;
    case EVM_EXIT:
      if (s) ctxtCloseDialog(s->bar);
      constructFreeState(privateData);
      return 0;
  }
  return 0;
}

// Icon SPHERE.ICN, caption "Sphere".
const ToolRow toolSphereRow = {UI_SLOT_SPHERE, toolSphere, EXT_KIND_PALETTE, 9, msgId(28, MSG_CAT_ORLMENUS)};
