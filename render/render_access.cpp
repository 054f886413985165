// render_access.cpp -- the render accessors that plug-ins get in the
// program's function table and the renderer uses: colours, the cone angle of
// lights and cameras, the lights and cameras of a scene, and the view a
// render uses.
#include <cmath>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "render/rendu.h"

namespace {

// The half angle a cone is set to stays off the aim line and off the
// perpendicular, where the aperture point would run to infinity.
constexpr double kMinHalfAngle = 0.1;
constexpr double kMaxHalfAngle = 1.470796326794895;  // pi / 2 - 0.1

// The three points of a light or a camera.
struct ConePoints {
  POINT3D* position;
  POINT3D* aim;
  POINT3D* aperture;
};

bool lightPoints(const GEN3D* shape, ConePoints* out) {
  if (!shape || !(shape->status & GK_KIND_LIGHT)) return false;
  auto* s = const_cast<GEN3D*>(shape);
  *out = {&s->light.position, &s->light.aim, &s->light.aperture};
  return true;
}

bool cameraPoints(const GEN3D* shape, ConePoints* out) {
  if (!shape || !(shape->status & GK_KIND_CAMERA)) return false;
  auto* s = const_cast<GEN3D*>(shape);
  *out = {&s->camera.position, &s->camera.aim, &s->camera.aperture};
  return true;
}

double coneAngle(const ConePoints& c) {
  return 2 * RAngle(Sub3D(*c.aim, *c.position), Sub3D(*c.aperture, *c.position));
}

// A unit vector perpendicular to u (not zero): u crossed with the axis u
// leans on least.
POINT3D perpendicularOf(POINT3D u) {
  const float ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
  POINT3D axis{0, 0, 0};
  if (ax <= ay && ax <= az) axis.x = 1;
  else if (ay <= az) axis.y = 1;
  else axis.z = 1;
  return Produit_vect(u, axis);
}

void setConeAngle(GEN3D* shape, const ConePoints& c, double angle) {
  const POINT3D u = Sub3D(*c.aim, *c.position);
  const double d = Norme_POINT3D(u);
  if (!(d > 0) || !std::isfinite(d)) return;  // no aim line to turn about
  double h = angle / 2;
  if (!(h >= kMinHalfAngle)) h = kMinHalfAngle;  // also for an angle that is no number
  if (h > kMaxHalfAngle) h = kMaxHalfAngle;
  POINT3D n = Produit_vect(u, Sub3D(*c.aperture, *c.aim));
  // An aperture on the aim line gives no plane: any through the line does.
  POINT3D w = Norme_POINT3D(n) > 0 ? Produit_vect(n, u) : perpendicularOf(u);
  MulSelf3D(&w, d * std::tan(h));
  *c.aperture = Add3D(*c.aim, w);
  Update_Forme(shape);
}

struct Collect {
  uint32_t kind;
  GEN3D** found;
};

bool collect(GEN3D* shape, void* data) {
  auto* c = static_cast<Collect*>(data);
  if (shape->status & c->kind) c->found = arrayAddEntry(c->found, shape);
  return false;
}

// Every shape of that kind in the trees of a null-terminated array.
void collectFrom(GEN3D** shapes, Collect* c) {
  for (int i = 0, n = arraySize(shapes); i < n; i++) Search_Group_GEN3D(shapes[i], collect, c);
}

GEN3D** shapesOfKind(GEN3D** shapes, uint32_t kind) {
  Collect c{kind, nullptr};
  if (shapes) {
    collectFrom(shapes, &c);
    return c.found;
  }
  for (GEN3D** (*scene)(void) : {winGetScene, winGetHidedScene}) {
    GEN3D** part = scene();
    collectFrom(part, &c);
    arrayFreeArray(part);
  }
  return c.found;
}

// The camera of the scene (shown or hidden) bearing that key word, or null.
GEN3D* sceneCamera(int32_t cameraId) {
  if (cameraId == 0 || cameraId == -1) return nullptr;  // the window's own view
  GEN3D** cameras = Get_cameras(nullptr);
  GEN3D* found = nullptr;
  for (int i = 0, n = arraySize(cameras); i < n && !found; i++)
    if (cameras[i]->keyWord == uint32_t(cameraId)) found = cameras[i];
  arrayFreeArray(cameras);
  return found;
}

}  // namespace

// ---- Colours ---------------------------------------------------------------------------------

void orlColorToColorRec(const float colour[3], uint8_t rec[3]) {
  for (int i = 0; i < 3; i++) {
    const float v = colour[i] * 255;
    rec[i] = v >= 255 ? 255 : v > 0 ? uint8_t(v) : 0;
  }
}

void orlColorRecToColor(const uint8_t rec[3], float colour[3]) {
  for (int i = 0; i < 3; i++) colour[i] = float(rec[i] * 0.00392156862745098);
}

// ---- Cone angles -----------------------------------------------------------------------------

double Get_angle_SPOT3D(const GEN3D* light) {
  ConePoints c;
  return lightPoints(light, &c) ? coneAngle(c) : 0;
}

double Get_angle_CAMERA3D(const GEN3D* camera) {
  ConePoints c;
  return cameraPoints(camera, &c) ? coneAngle(c) : 0;
}

void Set_angle_SPOT3D(GEN3D* light, double angle) {
  ConePoints c;
  if (lightPoints(light, &c)) setConeAngle(light, c, angle);
}

void Set_angle_CAMERA3D(GEN3D* camera, double angle) {
  ConePoints c;
  if (cameraPoints(camera, &c)) setConeAngle(camera, c, angle);
}

// ---- Scenes and views ------------------------------------------------------------------------

GEN3D** Get_cameras(GEN3D** shapes) { return shapesOfKind(shapes, GK_KIND_CAMERA); }

GEN3D** Get_lights(GEN3D** shapes) { return shapesOfKind(shapes, GK_KIND_LIGHT); }

void Get_current_view(view* out) {
  if (!out) return;
  RenduRecord* record = gWindow ? gWindow->shaderLib : nullptr;
  GEN3D* camera = record ? sceneCamera(record->camera_id) : nullptr;
  if (!camera) {
    if (record) record->camera_id = 0;
    *out = *GET_VIEW();
    return;
  }
  if (!PUSH_VIEW()) {  // a full view stack: the view as it is
    *out = *GET_VIEW();
    return;
  }
  view* v = GET_VIEW();
  const CAMERA3D& c = camera->camera;
  v->eye = c.position;
  v->target = c.aim;
  v->up = Produit_vect(Sub3D(c.aperture, c.aim), Sub3D(c.aim, c.position));
  v->perspective = 1;
  v->angle = Get_angle_CAMERA3D(camera);
  Init_view();
  *out = *v;
  out->cameraWord = camera->checkInDate;
  PULL_VIEW();
}
