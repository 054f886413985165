// wind_lights.cpp -- a document window's default lights (a camera, a sun, a
// bulb and a spot, kept by role) and its three axis lines.
#include <cmath>
#include <cstring>

#include "core/wind_priv.h"
#include "core/windmgr.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

const char* const kRoleNames[WIND_LIGHT_ROLES] = {"camera", "sun", "bulb", "spot"};

constexpr double kPi = 3.14159265358979323846;

// A point of the aim's plane at the cone's half angle from the eye's line,
// on the horizontal perpendicular to that line (the aperture point).
POINT3D aperturePoint(POINT3D from, POINT3D aim, double halfAngleDegrees) {
  double dx = aim.x - from.x, dy = aim.y - from.y, dz = aim.z - from.z;
  double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  double px = -dz, pz = dx, pl = std::sqrt(px * px + pz * pz);
  if (pl < 1e-9) {
    px = 1;
    pz = 0;
    pl = 1;
  }
  double r = d * std::tan(halfAngleDegrees * kPi / 180);
  return {float(aim.x + r * px / pl), aim.y, float(aim.z + r * pz / pl)};
}

void setName(GEN3D* s, const char* name) {
  std::strncpy(s->name, name, sizeof s->name - 1);
  s->name[sizeof s->name - 1] = '\0';
}

// The window keeps its default lights apart from the scene, so they carry
// no shown bit.
void keepApart(GEN3D* s) { dataSetGEN3DStatus(s, GK_ST_SHOWN, 0); }

GEN3D* makeCamera(POINT3D position, POINT3D aim, double halfAngle) {
  GEN3D* s = New_CAMERA3D();
  keepApart(s);
  setName(s, kRoleNames[WIND_LIGHT_CAMERA]);
  s->camera.position = position;
  s->camera.aim = aim;
  s->camera.aperture = aperturePoint(position, aim, halfAngle);
  s->refPoint = position;
  Update_Box_GEN3D(s);
  return s;
}

struct LightSpec {
  int role;
  int32_t type;  // GK_LIGHT_SUN, GK_LIGHT_BULB, GK_LIGHT_SPOT
  POINT3D position;
  double halfAngle;
  float colour[3];
  int32_t shadow;
};

GEN3D* makeLight(const LightSpec& spec) {
  GEN3D* s = New_SPOT3D(spec.type);
  keepApart(s);
  setName(s, kRoleNames[spec.role]);
  SPOT3D& l = s->light;
  l.position = spec.position;
  l.aim = {0, 0, 0};
  l.aperture = aperturePoint(spec.position, l.aim, spec.halfAngle);
  for (int c = 0; c < 3; c++) l.colour[c] = spec.colour[c];
  l.shadow = spec.shadow;
  s->refPoint = spec.position;
  Update_Box_GEN3D(s);
  return s;
}

// Puts the shapes in their roles by name (compared whole) into a new lights
// array; shapes of no role, or of a role already taken, are freed. False,
// with everything freed, unless the first `count` roles are all filled.
bool keepByRole(WindowRec* w, GEN3D** shapes, int count) {
  auto** lights = static_cast<GEN3D**>(AllocSafe(WIND_LIGHT_ROLES + 1, sizeof(GEN3D*)));
  for (int i = 0; i < count; i++) {
    int role = 0;
    while (role < WIND_LIGHT_ROLES && std::strcmp(shapes[i]->name, kRoleNames[role]) != 0) role++;
    if (role < WIND_LIGHT_ROLES && !lights[role]) {
      lights[role] = shapes[i];
    } else {
      Free_GEN3D(shapes[i]);
    }
  }
  bool ok = count <= WIND_LIGHT_ROLES;
  for (int i = 0; ok && i < count; i++) ok = lights[i] != nullptr;
  if (!ok) {
    for (int i = 0; i < WIND_LIGHT_ROLES; i++) Free_GEN3D(lights[i]);
    FreeSafe(lights);
    return false;
  }
  w->lights = lights;
  w->lightCount = count;
  return true;
}

// The end points of an axis line and its colour.
GEN3D* makeAxis(POINT3D a, POINT3D b, uint8_t red, uint8_t green, uint8_t blue) {
  GEN3D* s = Init_GEN3D(GK_KIND_WIRE, nullptr);
  s->ownColour = 1;
  s->red = red;
  s->green = green;
  s->blue = blue;
  Cree_point_forme(s, a);
  Cree_point_forme(s, b);
  s->rep.edges = static_cast<int32_t*>(Alloc(2, sizeof(int32_t)));
  s->rep.edges[0] = 0;
  s->rep.edges[1] = 1;
  s->rep.nEdges = 1;
  Update_Box_GEN3D(s);
  return s;
}

}  // namespace

bool windInitLights(void) {
  WindowRec* w = gWindow;
  if (!w) return false;
  if (w->lights) {
    for (int i = 0; i < WIND_LIGHT_ROLES; i++) Free_GEN3D(w->lights[i]);
    FreeSafe(w->lights);
    w->lights = nullptr;
    w->lightCount = 0;
  }
  // Stand-in: built here until the scene file module reads them from "LIGHTS.X".
  GarbySafeScope safe;
  GEN3D* shapes[WIND_LIGHT_ROLES] = {
      makeCamera({0, 300, 1200}, {0, 0, 0}, 22.5),
      makeLight({WIND_LIGHT_SUN, GK_LIGHT_SUN, {2000, 3000, 2000}, 15, {1, 1, 1}, 1}),
      makeLight({WIND_LIGHT_BULB, GK_LIGHT_BULB, {0, 800, 300}, 45, {1, 0.95f, 0.85f}, 0}),
      makeLight({WIND_LIGHT_SPOT, GK_LIGHT_SPOT, {600, 900, 600}, 20, {1, 1, 1}, 1}),
  };
  return keepByRole(w, shapes, WIND_LIGHT_ROLES);
}

void windInitAxes(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  windFreeAxes();
  const POINT3D t = GET_VIEW()->target;
  BOX b{};
  float dx = 0;
  if (w->ground) {
    Limit_GEN3D(w->ground, &b);
    Dimensions(w->ground, &dx, nullptr, nullptr);
  }
  GarbySafeScope safe;
  w->axes[0] = makeAxis({b.xmax, t.y, t.z}, {b.xmin, t.y, t.z}, 255, 0, 0);
  // The world's y is up: the y line rises from the ground's top by its width.
  w->axes[1] = makeAxis({t.x, b.ymax, t.z}, {t.x, b.ymax + dx, t.z}, 0, 255, 0);
  w->axes[2] = makeAxis({t.x, t.y, 2 * b.zmax - b.zmin}, {t.x, t.y, b.zmin}, 0, 0, 255);
}

void windFreeAxes(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  for (GEN3D*& axis : w->axes) {
    Free_GEN3D(axis);
    axis = nullptr;
  }
}
