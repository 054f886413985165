// gk_view_shape.cpp -- projection of whole shapes: the projected points,
// depth range and inside / crossing / outside status of a shape tree, the
// reprojection of a selection, and framing shapes in the view.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

constexpr int kDefaultShades = 11;

// What the projection found over a record's points (and, for a group, its
// members').
struct Summary {
  int32_t points = 0;
  unsigned andCode = ~0u, orCode = 0;
  double dmin = INFINITY, dmax = -INFINITY;
};

void addPoint(Summary* s, unsigned code, double depth) {
  s->points++;
  s->andCode &= code;
  s->orCode |= code;
  if (depth < s->dmin) s->dmin = depth;
  if (depth > s->dmax) s->dmax = depth;
}

// 0 no point, else the status bit of the points alone.
uint32_t classOf(const Summary& s) {
  if (s.points == 0) return 0;
  if (s.orCode == 0) return GK_ST_INSIDE;
  return s.andCode ? GK_ST_OUTSIDE : GK_ST_CROSSING;
}

bool isLightOrCamera(const GEN3D* rec) { return rec->status & (GK_KIND_LIGHT | GK_KIND_CAMERA); }

void handlePoints(const GEN3D* rec, POINT3D out[3]) {
  bool light = rec->status & GK_KIND_LIGHT;
  out[0] = light ? rec->light.position : rec->camera.position;
  out[1] = light ? rec->light.aim : rec->camera.aim;
  out[2] = light ? rec->light.aperture : rec->camera.aperture;
}

// Projects rec's own points into its buffer (grown as needed); a light or
// camera without points is measured at its handle points.
Summary projectOwn(const GkProjector& p, GEN3D* rec) {
  Summary s;
  REP3D& r = rec->rep;
  if (r.nPoints > 0 && r.points) {
    r.proj = static_cast<PROJ3D*>(gkOwnedGrow(rec, r.proj, size_t(r.nPoints), sizeof(PROJ3D)));
    for (int32_t i = 0; i < r.nPoints; i++) {
      const POINT3D& q = r.points[i];
      V3 c = gkViewCoords(p, q.x, q.y, q.z);
      double px, py;
      gkViewPixel(p, c, &px, &py);
      r.proj[i] = {gkPixelOf(px), gkPixelOf(py), float(c.z)};
      addPoint(&s, gkOutcode(p, c, px, py), c.z);
    }
  } else if (isLightOrCamera(rec)) {
    POINT3D h[3];
    handlePoints(rec, h);
    for (const POINT3D& q : h) {
      V3 c = gkViewCoords(p, q.x, q.y, q.z);
      double px, py;
      gkViewPixel(p, c, &px, &py);
      addPoint(&s, gkOutcode(p, c, px, py), c.z);
    }
  }
  return s;
}

int shadesPerScale() {
  int n = gWindow ? gWindow->colorScales.scaleLength : 0;
  return n > 0 ? n : kDefaultShades;
}

void setResult(GEN3D* rec, uint32_t bit, const Summary& s, int shades) {
  rec->status = (rec->status & ~uint32_t(GK_ST_PROJECTION)) | (bit ? bit : uint32_t(GK_ST_OUTSIDE));
  double step = 1e-6;
  if (s.points > 0) {
    rec->depthMin = float(s.dmin);
    double d = (s.dmax - s.dmin) / shades;
    if (d > step) step = d;
  } else {
    rec->depthMin = 0;
  }
  rec->depthStep = float(step);
}

bool collect(GEN3D* rec, void* data) {
  static_cast<std::vector<GEN3D*>*>(data)->push_back(rec);
  return false;
}

// A group's status from its parts: every part with points inside gives
// inside, every one outside gives outside, anything else crossing.
struct GroupClass {
  bool any = false, allInside = true, allOutside = true;
  void add(uint32_t bit) {
    if (!bit) return;
    any = true;
    allInside = allInside && bit == GK_ST_INSIDE;
    allOutside = allOutside && bit == GK_ST_OUTSIDE;
  }
  uint32_t bit() const {
    if (!any) return 0;
    return allInside ? GK_ST_INSIDE : allOutside ? GK_ST_OUTSIDE : GK_ST_CROSSING;
  }
};

void mergeDepths(Summary* into, const Summary& s) {
  if (s.points == 0) return;
  into->points += s.points;
  if (s.dmin < into->dmin) into->dmin = s.dmin;
  if (s.dmax > into->dmax) into->dmax = s.dmax;
}

}  // namespace

void Project_GEN3D(GEN3D* shape) {
  if (!shape) return;
  GkProjector p = gkProjectorOf(GET_VIEW());
  int shades = shadesPerScale();
  if (!shape->firstMember) {
    Summary s = projectOwn(p, shape);
    setResult(shape, classOf(s), s, shades);
    return;
  }
  // Members come after their group in pre-order, so walking the list
  // backwards meets every member before its group.
  std::vector<GEN3D*> order;
  Search_Group_GEN3D(shape, collect, &order);
  std::unordered_map<const GEN3D*, std::pair<Summary, uint32_t>> done;
  done.reserve(order.size());
  for (size_t k = order.size(); k-- > 0;) {
    GEN3D* rec = order[k];
    Summary s = projectOwn(p, rec);
    uint32_t bit = classOf(s);
    if (rec->firstMember) {
      GroupClass g;
      g.add(bit);
      for (GEN3D* m = rec->firstMember; m; m = m->nextSibling) {
        auto it = done.find(m);
        if (it == done.end()) continue;
        g.add(it->second.second);
        mergeDepths(&s, it->second.first);
      }
      bit = g.bit();
    }
    setResult(rec, bit, s, shades);
    done[rec] = {s, bit};
  }
}

namespace {

bool reprojectSelection(GEN3D* rec, void* data) {
  const GkProjector& p = *static_cast<const GkProjector*>(data);
  REP3D& r = rec->rep;
  if (!r.proj || !r.points || !r.selected) return false;
  for (int32_t i = 0; i < r.nSelected; i++) {
    int32_t idx = r.selected[i];
    if (idx < 0 || idx >= r.nPoints) continue;
    const POINT3D& q = r.points[idx];
    V3 c = gkViewCoords(p, q.x, q.y, q.z);
    double px, py;
    gkViewPixel(p, c, &px, &py);
    r.proj[idx] = {gkPixelOf(px), gkPixelOf(py), float(c.z)};
  }
  return false;
}

// The framing constraints: for each side, the room in pixels between the
// view's centre and the margin; a side with no room is not used.
struct Room {
  double left, right, top, bottom;
};

// The smallest eye distance at which the view-plane offset x (pixels per
// unit distance f0) fits in the room on its side.
double distanceFor(double x, double f0, double roomNeg, double roomPos) {
  if (x > 0 && roomPos > 0) return f0 * x / roomPos;
  if (x < 0 && roomNeg > 0) return f0 * -x / roomNeg;
  return -INFINITY;
}

struct Framing {
  V3 target, right, down, forward;
  bool persp;
  double f0, nearFactor;
  Room room;
  double need = -INFINITY;
  int32_t points = 0;
};

void frame(Framing* fr, POINT3D q) {
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return;
  V3 d = gkd::sub(gkd::of(q), fr->target);
  double x = gkd::dot(fr->right, d), y = gkd::dot(fr->down, d);
  double zt = fr->persp ? gkd::dot(fr->forward, d) : 0;
  double need = std::fmax(distanceFor(x, fr->f0, fr->room.left, fr->room.right),
                          distanceFor(y, fr->f0, fr->room.top, fr->room.bottom));
  if (fr->persp) {
    // In perspective the point's depth is zt + distance; it must also stay
    // in front of the near distance.
    need -= zt;
    if (fr->nearFactor > 0) need = std::fmax(need, -zt / fr->nearFactor);
  }
  if (need > fr->need) fr->need = need;
  fr->points++;
}

bool framePoints(GEN3D* rec, void* data) {
  auto* fr = static_cast<Framing*>(data);
  const REP3D& r = rec->rep;
  if (r.nPoints > 0 && r.points) {
    for (int32_t i = 0; i < r.nPoints; i++) frame(fr, r.points[i]);
  } else if (isLightOrCamera(rec)) {
    POINT3D h[3];
    handlePoints(rec, h);
    for (const POINT3D& q : h) frame(fr, q);
  }
  return false;
}

}  // namespace

void Project_occur(GEN3D* shape) {
  if (!shape) return;
  GkProjector p = gkProjectorOf(GET_VIEW());
  Search_Group_GEN3D(shape, reprojectSelection, &p);
}

bool Make_recul(GEN3D** shapes) {
  if (!shapes) return false;
  view* v = GET_VIEW();
  gkViewInit(v);
  if (!(v->width > 0) || !(v->height > 0) || !(v->pixelScale > 0)) return false;
  Framing fr;
  fr.target = gkd::of(v->target);
  gkViewScreenAxes(v, &fr.right, &fr.down, &fr.forward);
  fr.persp = v->perspective != 0;
  fr.f0 = v->pixelScale / v->angle;
  fr.nearFactor = 1 - GK_VIEW_NEAR * v->angle;
  double cx = v->centreX + v->offsetX + v->scroll[0];
  double cy = v->centreY + v->offsetY + v->scroll[1];
  double mx = v->width / 20, my = v->height / 20;
  fr.room = {cx - mx, v->width - mx - cx, cy - my, v->height - my - cy};
  for (GEN3D** s = shapes; *s; s++) Search_Group_GEN3D(*s, framePoints, &fr);
  if (fr.points == 0 || !(fr.need >= GK_VIEW_MIN_DISTANCE) || !std::isfinite(fr.need)) return false;
  // Back along the present view direction, the target fixed.
  V3 back{-v->rot[2][0], -v->rot[2][1], -v->rot[2][2]};
  v->eye = gkd::pt(gkd::add(fr.target, gkd::mul(back, fr.need)));
  gkViewInit(v);
  return true;
}
