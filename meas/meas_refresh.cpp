// meas_refresh.cpp -- keeping the notes in step with their shapes, and the
// note nearest to the mouse.
#include <cfloat>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_measure.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "meas/measnotes.h"

namespace {

// A point picked in empty space: it follows nothing.
bool isFixed(const MeasurePoint& p) { return p.date == -1; }

// The vertex a point follows, or null when its shape or the vertex is gone.
POINT3D* vertexOf(const MeasurePoint& p) {
  GEN3D* shape = dataGetShapeByDate(uint32_t(p.date));
  return shape ? occurGetPoint(shape, p.index) : nullptr;
}

// True when the point is fixed or its vertex is still there.
bool endValid(const MeasurePoint& p) { return isFixed(p) || vertexOf(p); }

// Moves a point onto its vertex, when it follows one and the vertex has
// moved; the same displacement moves `carried` (a line end, a label).
void follow(MeasurePoint* p, POINT3D* carried) {
  if (isFixed(*p)) return;
  const POINT3D vertex = *vertexOf(*p);
  if (Egal_POINT3D(p->point, vertex)) return;
  if (carried) AddSelf3D(carried, Sub3D(vertex, p->point));
  p->point = vertex;
}

float* coordinate(POINT3D* p, int axis) { return axis == 0 ? &p->x : axis == 1 ? &p->y : &p->z; }

void refreshDistance(MeasureNote* note) {
  MeasureDistance& d = note->data.distance;
  if (!endValid(d.first) || !endValid(d.second)) {
    note->flag = 1;
    return;
  }
  note->flag = 0;
  follow(&d.first, &d.lineStart);
  follow(&d.second, &d.lineEnd);
  // A distance along an axis keeps its line parallel to that axis.
  int u = 0, v = 0;
  getWorkingAxes(note->plane, &u, &v, nullptr);
  if (note->mode == MEAS_MODE_U)
    *coordinate(&d.lineEnd, v) = *coordinate(&d.lineStart, v);
  else if (note->mode == MEAS_MODE_V)
    *coordinate(&d.lineEnd, u) = *coordinate(&d.lineStart, u);
}

// An arc end placed again at the same fraction of its arm. An arm that has
// (or had) no length gives no fraction: the end stays where it is.
void keepOnArm(POINT3D* arcEnd, POINT3D apex, POINT3D oldEnd, POINT3D newEnd, POINT3D oldApex) {
  const double oldArm = Norme_POINT3D(Sub3D(oldEnd, oldApex));
  const double newArm = Norme_POINT3D(Sub3D(newEnd, apex));
  if (!(oldArm > 0) || !(newArm > 0)) return;
  const double ratio = Norme_POINT3D(Sub3D(*arcEnd, oldApex)) / oldArm;
  *arcEnd = Add3D(apex, Mul3D(Sub3D(newEnd, apex), ratio));
}

void refreshAngle(MeasureNote* note) {
  MeasureAngle& a = note->data.angle;
  if (!endValid(a.first) || !endValid(a.apex) || !endValid(a.second)) {
    note->flag = 1;
    return;
  }
  note->flag = 0;
  const POINT3D oldFirst = a.first.point, oldApex = a.apex.point, oldSecond = a.second.point;
  follow(&a.first, nullptr);
  follow(&a.apex, nullptr);
  follow(&a.second, nullptr);
  keepOnArm(&a.arcStart, a.apex.point, oldFirst, a.first.point, oldApex);
  keepOnArm(&a.arcEnd, a.apex.point, oldSecond, a.second.point, oldApex);
}

void refreshInfo(MeasureNote* note) {
  MeasureInfo& info = note->data.info;
  if (isFixed(info.anchor)) {
    note->flag = 0;
    return;
  }
  GEN3D* shape = dataGetShapeByDate(uint32_t(info.anchor.date));
  const int32_t count = shape ? occurGetMax(shape) : 0;
  if (!shape || !(shape->status & GK_KIND_FACETS) || count < 1) {
    note->flag = 1;
    return;
  }
  note->flag = 0;
  // A shape that lost points: the anchor goes to the last one.
  if (info.anchor.index < 0 || info.anchor.index >= count) info.anchor.index = count - 1;
  follow(&info.anchor, &info.label);
  info.area = float(AireDeveloppeeForme(shape));
  info.circumference = float(PerimetreForme(shape));
  info.volume = float(VolumeForme(shape));
}

// The smallest screen distance from (x, y) to a handle point.
struct Nearest {
  double x, y, best = DBL_MAX;
  void consider(POINT3D p) {
    PROJ3D q{};
    Project_POINT3D(p, &q);
    const double d = Distance2D(x, y, q.x, q.y);
    if (d < best) best = d;
  }
};

double handleDistance(const MeasureNote* note, int32_t x, int32_t y) {
  Nearest n{double(x), double(y)};
  switch (note->kind) {
    case MEAS_DISTANCE: {
      const MeasureDistance& d = note->data.distance;
      for (POINT3D p : {d.first.point, d.second.point, d.lineStart, d.lineEnd}) n.consider(p);
      break;
    }
    case MEAS_ANGLE:
      n.consider(note->data.angle.arcStart);
      n.consider(note->data.angle.arcEnd);
      break;
    case MEAS_INFO:
      n.consider(note->data.info.anchor.point);
      n.consider(note->data.info.label);
      break;
  }
  return n.best;
}

}  // namespace

void measRefreshNotes(void) {
  if (!gWindow) return;
  for (MeasureNote* note = gWindow->measureNotes; note; note = note->next) {
    switch (note->kind) {
      case MEAS_DISTANCE: refreshDistance(note); break;
      case MEAS_ANGLE: refreshAngle(note); break;
      case MEAS_INFO: refreshInfo(note); break;
    }
  }
}

MeasureNote* measFindNearestNote(int32_t x, int32_t y) {
  if (!gWindow) return nullptr;
  MeasureNote* found = nullptr;
  double best = FLT_MAX;
  for (MeasureNote* note = gWindow->measureNotes; note; note = note->next) {
    const double d = handleDistance(note, x, y);
    // Strictly nearer: among equals the newer note, met first, stays.
    if (!found || d < best) {
      found = note;
      best = d;
    }
  }
  return found;
}
