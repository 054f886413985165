// wind_lights.cpp -- a document window's default lights (a camera, a sun, a
// bulb and a spot, kept by role) and its three axis lines.
#include <cstring>
#include <vector>

#include "core/above/scenefile.h"
#include "core/wind_priv.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

const char* const kRoleNames[WIND_LIGHT_ROLES] = {"camera", "sun", "bulb", "spot"};

constexpr char kLightsName[] = "LIGHTS.X";

// The window keeps its default lights apart from the scene, so they carry
// no shown bit.
void keepApart(GEN3D* s) { dataSetGEN3DStatus(s, GK_ST_SHOWN, 0); }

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
  // The resource is a scene file; of it the window takes the shapes only,
  // since its units (all the first of their lists) would reset the user's.
  const unsigned size = rsrcGetResourceSize(kLightsName);
  char* data = rsrcGetResource(kLightsName);
  if (!data) return false;
  GarbySafeScope safe;
  ScnReadResult result = SCN_READ_NOT_SCENE;
  GEN3D** read = scnReadBytes(data, size, &result, SCN_READ_SHAPES_ONLY);
  FreeSafe(data);
  std::vector<GEN3D*> shapes(read, read + arraySize(read));
  arrayFreeArray(read);
  if (result != SCN_READ_WHOLE) {
    for (GEN3D* s : shapes) Free_GEN3D(s);
    return false;
  }
  for (GEN3D* s : shapes) keepApart(s);
  return keepByRole(w, shapes.data(), int(shapes.size()));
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
