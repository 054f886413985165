// snap.cpp -- snapping: the magnetism of the 3D pointer while Shift or Ctrl
// is held. The pointer is pulled to the nearest vertex or to points on the
// nearest edge; Shift+Ctrl clicks remember up to three points, whose guide
// lines (through two of them, along the working plane's axes, perpendiculars
// and parallels) pull it first while Shift alone is held.
//
// The marks (an X on each remembered point, the guide used as a segment or
// a diamond at a crossing) are one overlay of the top context, so that the
// overlay machinery erases and draws them around every event and draws them
// afresh after a repaint of the view; erasing by drawing again after a
// repaint would put them back on the screen. Only the overlay that owns the
// marks draws them: a tool called on top of the owner's takes them over.
//
// Plane geometry is done in the working plane's coordinates u, v (first and
// second axes), the depth w of an answer being that of the pointer's point.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/feedback.h"
#include "core/prefs.h"
#include "core/shell.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/mouse3d/mouse3d_impl.h"
#include "ui/pick/pick.h"
#include "ui/pick/snap.h"
#include "ui/pick/snap_impl.h"

namespace {

constexpr int32_t kShift = 1, kCtrl = 2;
constexpr int32_t kSnapVertices = 1, kSnapEdges = 2;
constexpr int kMarkColour = 13;
constexpr FourCC kMarks = gkFourCC("snap");
constexpr double kReachPixels = 10;
constexpr int kNoCandidate = 32000;  // pixels: farther than any candidate
constexpr double kTiny = 0.0001;
constexpr int kCrossArm = 5, kDiamond = 10;

SnapState gSnap;

// ---- The marks overlay -------------------------------------------------------------

using Segment = std::array<int32_t, 4>;

// What the owner overlay has on the screen, in pixels, and which overlay
// owns the marks (its record word is a token, so that an abort, which frees
// overlays without a word, leaves nothing dangling).
std::vector<Segment> gDrawn;
intptr_t gOwnerToken = 0;
intptr_t gLastToken = 0;

PROJ3D projected(const POINT3D& p) {
  PROJ3D q;
  Project_POINT3D(p, &q);
  return q;
}

std::vector<Segment> markSegments(void) {
  std::vector<Segment> s;
  for (int i = 0; i < gSnap.count; i++) {
    const PROJ3D p = projected(gSnap.remembered[i]);
    s.push_back({p.x - kCrossArm, p.y - kCrossArm, p.x + kCrossArm, p.y + kCrossArm});
    s.push_back({p.x - kCrossArm, p.y + kCrossArm, p.x + kCrossArm, p.y - kCrossArm});
  }
  if (gSnap.markKind == 1) {
    const PROJ3D a = projected(gSnap.guideA), b = projected(gSnap.guideB);
    s.push_back({a.x, a.y, b.x, b.y});
  } else if (gSnap.markKind == 2) {
    const PROJ3D a = projected(gSnap.guideA);
    const int32_t top[2] = {a.x, a.y - kDiamond}, left[2] = {a.x - kDiamond, a.y};
    const int32_t bottom[2] = {a.x, a.y + kDiamond}, right[2] = {a.x + kDiamond, a.y};
    s.push_back({top[0], top[1], left[0], left[1]});
    s.push_back({left[0], left[1], bottom[0], bottom[1]});
    s.push_back({bottom[0], bottom[1], right[0], right[1]});
    s.push_back({right[0], right[1], top[0], top[1]});
  }
  return s;
}

void xorSegments(const std::vector<Segment>& segments) {
  if (segments.empty()) return;
  devSetColor(kMarkColour);
  devSetWriteMode(DEV_MODE_XOR);
  for (const Segment& s : segments) devLine(s[0], s[1], s[2], s[3]);
  devSetWriteMode(DEV_MODE_COPY);
}

FeedbackItem* topItem(intptr_t token) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++) {
    FeedbackItem* item = ctx->feedback[i];
    if (item->code == kMarks && (token == 0 || reinterpret_cast<intptr_t>(item->data) == token)) return item;
  }
  return nullptr;
}

int marksProc(FourCC message, FourCC, void* data, intptr_t) {
  if (reinterpret_cast<intptr_t>(data) != gOwnerToken) return 0;
  switch (message) {
    case FEED_MSG_DRAW:
      gDrawn = markSegments();
      xorSegments(gDrawn);
      break;
    case FEED_MSG_ERASE:
      xorSegments(gDrawn);
      gDrawn.clear();
      break;
    case FEED_MSG_SHOW: {
      // Shown while not drawn: after a repaint, which wiped the marks.
      FeedbackItem* item = topItem(gOwnerToken);
      if (item && !(item->flags & FEED_DRAWN)) gDrawn.clear();
      break;
    }
    case FEED_MSG_CLOSE:
      gOwnerToken = 0;
      gDrawn.clear();
      break;
  }
  return 0;
}

// The top context's marks overlay, made the owner (opened when it has none).
FeedbackItem* takeTopItem(void) {
  if (!gTopContext) return nullptr;
  FeedbackItem* item = topItem(0);
  // The former owner is gone or hidden (its marks erased), or was freed by
  // an abort before a repaint: nothing of its drawing is on the screen.
  gDrawn.clear();
  if (item) {
    gOwnerToken = reinterpret_cast<intptr_t>(item->data);
    return item;
  }
  gOwnerToken = ++gLastToken;
  return feedNew(kMarks, reinterpret_cast<void*>(gOwnerToken), marksProc);
}

// The marks follow the snap state: while the owner is drawn, its old marks
// are erased and the new ones drawn at once; otherwise its next drawing
// shows them. `take`: the top context takes the marks over when it does not
// own them.
void marksChanged(bool take) {
  FeedbackItem* item = gOwnerToken ? topItem(gOwnerToken) : nullptr;
  if (!item && take) item = takeTopItem();
  if (!item || !(item->flags & FEED_DRAWN)) return;
  xorSegments(gDrawn);
  gDrawn = markSegments();
  xorSegments(gDrawn);
}

void showStripPictures(int32_t bits) { shellOps()->views.setStripPictures(uint32_t(bits)); }

// ---- Plane geometry ---------------------------------------------------------------

struct UV {
  double u, v;
};

UV uv(POINT3D p) {
  float *h, *v, *d;
  getCurWorkingCoords(&p, &h, &v, &d);
  return {*h, *v};
}

// p with its plane coordinates replaced.
POINT3D withUV(POINT3D p, double u, double v) {
  float *h, *vv, *d;
  getCurWorkingCoords(&p, &h, &vv, &d);
  *h = float(u);
  *vv = float(v);
  return p;
}

double reach(void) { return kReachPixels * std::fabs(Rapport_2D_3D()); }

double planeDistance(const POINT3D& a, const UV& p) {
  const UV q = uv(a);
  return std::fabs(q.u - p.u) + std::fabs(q.v - p.v);
}

// The seven lines of the pair p, q.
int pairGuides(const POINT3D& p, const POINT3D& q, SnapGuide* out) {
  const UV a = uv(p), b = uv(q);
  out[0] = {p, q, SNAP_THROUGH_TWO};
  out[1] = {p, withUV(q, a.u, b.v), SNAP_ALONG_SECOND};
  out[2] = {p, withUV(q, b.u, a.v), SNAP_ALONG_FIRST};
  out[3] = {q, withUV(p, b.u, a.v), SNAP_ALONG_SECOND};
  out[4] = {q, withUV(p, a.u, b.v), SNAP_ALONG_FIRST};
  out[5] = {p, withUV(p, a.u + (b.v - a.v), a.v - (b.u - a.u)), SNAP_PERPENDICULAR};
  out[6] = {q, withUV(q, b.u + (b.v - a.v), b.v - (b.u - a.u)), SNAP_PERPENDICULAR};
  return 7;
}

// The line from `from` along the difference to - minus (or its quarter turn).
SnapGuide along(const POINT3D& from, const POINT3D& to, const POINT3D& minus, bool quarterTurn, int32_t kind) {
  const UV f = uv(from), t = uv(to), m = uv(minus);
  const double du = t.u - m.u, dv = t.v - m.v;
  if (quarterTurn) return {from, withUV(from, f.u + dv, f.v - du), kind};
  return {from, withUV(from, f.u + du, f.v + dv), kind};
}

// The foot of the perpendicular from p on the line, in the plane; false for
// a line too short to have a direction.
bool foot(const SnapGuide& g, const POINT3D& p, POINT3D* out) {
  const UV a = uv(g.a), b = uv(g.b), q = uv(p);
  const double du = b.u - a.u, dv = b.v - a.v, len2 = du * du + dv * dv;
  if (len2 < kTiny) return false;
  const double t = ((q.u - a.u) * du + (q.v - a.v) * dv) / len2;
  *out = withUV(p, a.u + t * du, a.v + t * dv);
  return true;
}

// Steps of the alignment: the pointer's point P pulled onto the nearest
// crossing of two guides, else onto the nearest guide, within reach; P
// itself otherwise. Sets the guide mark and the strip bits.
POINT3D alignedPoint(const POINT3D* reference, int32_t mx, int32_t my) {
  gSnap.stripBits = 0;
  gSnap.markKind = 0;
  const POINT3D base = reference ? *reference : gSnap.count > 0 ? gSnap.remembered[gSnap.count - 1] : POINT3D{0, 0, 0};
  const POINT3D p = mouse3dPointOnPlane(mx, my, base);
  POINT3D points[SNAP_MAX_POINTS + 1];
  int n = 0;
  if (reference) points[n++] = *reference;
  for (int i = 0; i < gSnap.count; i++) points[n++] = gSnap.remembered[i];
  SnapGuide guides[SNAP_MAX_GUIDES];
  const int count = snapBuildGuides(points, n, guides);
  const UV at = uv(p);
  const double limit = reach();

  double best = HUGE_VAL;
  POINT3D crossing{};
  int32_t kinds = 0;
  for (int i = 0; i < count; i++) {
    for (int j = i + 1; j < count; j++) {
      POINT3D x;
      if (!snapCrossing(guides[i].a, guides[i].b, guides[j].a, guides[j].b, p, &x)) continue;
      const double d = planeDistance(x, at);
      if (!(d < best)) continue;
      best = d;
      crossing = x;
      kinds = guides[i].kind | guides[j].kind;
    }
  }
  if (best < limit) {
    gSnap.markKind = 2;
    gSnap.guideA = crossing;
    gSnap.stripBits = kinds;
    return crossing;
  }

  best = HUGE_VAL;
  int nearest = -1;
  POINT3D nearestFoot{};
  for (int i = 0; i < count; i++) {
    POINT3D f;
    if (!foot(guides[i], p, &f)) continue;
    const double d = planeDistance(f, at);
    if (!(d < best)) continue;
    best = d;
    nearest = i;
    nearestFoot = f;
  }
  if (nearest >= 0 && best < limit) {
    gSnap.markKind = 1;
    gSnap.guideA = guides[nearest].a;
    gSnap.guideB = nearestFoot;
    gSnap.stripBits = guides[nearest].kind;
    return nearestFoot;
  }
  return p;
}

int32_t snapBits(void) { return gPrefsPtr ? gPrefsPtr->snapMode : kSnapVertices | kSnapEdges; }
double edgePercent(void) { return gPrefsPtr ? gPrefsPtr->snapPercent : 50.0; }

POINT3D between(const POINT3D& a, const POINT3D& b, double t) {
  return {float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t), float(a.z + (b.z - a.z) * t)};
}

// The aligned answer: the marks and the strip show the guide used.
bool answerAligned(const POINT3D& point, POINT3D* out) {
  marksChanged(true);
  showStripPictures(gSnap.stripBits);
  *out = point;
  return true;
}

}  // namespace

const SnapState& snapState(void) { return gSnap; }

int snapBuildGuides(const POINT3D* points, int count, SnapGuide out[SNAP_MAX_GUIDES]) {
  if (count == 2) return pairGuides(points[0], points[1], out);
  if (count != 3) return 0;
  const POINT3D &p = points[0], &q = points[1], &r = points[2];
  int n = pairGuides(p, q, out);
  n += pairGuides(p, r, out + n);
  n += pairGuides(q, r, out + n);
  out[n++] = along(r, p, q, false, SNAP_THROUGH_TWO);
  out[n++] = along(p, q, r, false, SNAP_THROUGH_TWO);
  out[n++] = along(q, r, p, false, SNAP_THROUGH_TWO);
  out[n++] = along(q, r, p, true, SNAP_PERPENDICULAR);
  out[n++] = along(r, p, q, true, SNAP_PERPENDICULAR);
  out[n++] = along(p, q, r, true, SNAP_PERPENDICULAR);
  return n;
}

bool snapCrossing(const POINT3D& a1, const POINT3D& b1, const POINT3D& a2, const POINT3D& b2,
                  const POINT3D& depthOf, POINT3D* out) {
  const UV p1 = uv(a1), q1 = uv(b1), p2 = uv(a2), q2 = uv(b2);
  const double d1u = q1.u - p1.u, d1v = q1.v - p1.v, d2u = q2.u - p2.u, d2v = q2.v - p2.v;
  const double det = d1u * d2v - d1v * d2u;
  if (std::fabs(det) < kTiny) return false;
  const double t = ((p2.u - p1.u) * d2v - (p2.v - p1.v) * d2u) / det;
  *out = withUV(depthOf, p1.u + t * d1u, p1.v + t * d1v);
  return true;
}

bool pickSnapPoint(const POINT3D* reference, POINT3D* out) {
  if (!gWindow || !out) return false;
  const int32_t mods = evtInputState()->modifiers;
  const int32_t mx = gWindow->mouseX, my = gWindow->mouseY;
  if (!(mods & (kShift | kCtrl))) {
    pickClearSnap();
    return pickPoint(mx, my, PICK_REFERENCE, out);
  }

  // Where to look: at the mouse, or at the point the guides pulled it to.
  const bool aligned = !(mods & kCtrl) && (gSnap.count >= 2 || (gSnap.count == 1 && reference));
  POINT3D aim{};
  int32_t qx = mx, qy = my;
  if (aligned) {
    aim = alignedPoint(reference, mx, my);
    const PROJ3D q = projected(aim);
    qx = q.x;
    qy = q.y;
  }

  // The candidates: the nearest vertex, and two points of the nearest edge.
  gSnap.candidateCount = 0;
  const int32_t bits = snapBits();
  POINT3D found;
  if ((bits & kSnapVertices) && pickPoint(qx, qy, PICK_REFERENCE, &found))
    gSnap.candidates[gSnap.candidateCount++] = found;
  bool haveEdge = false;
  POINT3D edgeA{}, edgeB{};
  if (bits & kSnapEdges) {
    GEN3D* shape = nullptr;
    const int32_t* edge = pickEdge(qx, qy, &shape);
    if (edge && shape && shape->rep.points) {
      haveEdge = true;
      edgeA = shape->rep.points[edge[0]];
      edgeB = shape->rep.points[edge[1]];
      const double p = edgePercent();
      gSnap.candidates[gSnap.candidateCount++] = between(edgeA, edgeB, p / 100);
      gSnap.candidates[gSnap.candidateCount++] = between(edgeA, edgeB, (100 - p) / 100);
    }
  }
  int best = gSnap.candidateCount > 0 ? 0 : -1;
  int32_t bestDistance = kNoCandidate;
  for (int i = 0; i < gSnap.candidateCount; i++) {
    const PROJ3D c = projected(gSnap.candidates[i]);
    const int32_t d = int32_t(Distance2D_ABS(c.x, c.y, qx, qy));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }

  if (best < 0) return aligned ? answerAligned(aim, out) : false;
  const POINT3D snap = gSnap.candidates[best];
  const int32_t most = reference ? SNAP_MAX_POINTS - 1 : SNAP_MAX_POINTS;
  if (ctxtSnapClick && gSnap.count < most) {
    // The click only remembers.
    gSnap.remembered[gSnap.count++] = snap;
    marksChanged(true);
    *out = snap;
    return false;
  }
  if (!aligned) {
    *out = snap;
    return true;
  }
  POINT3D crossing;
  if (haveEdge && gSnap.markKind == 1 &&
      snapCrossing(edgeA, edgeB, gSnap.guideA, gSnap.guideB, aim, &crossing) &&
      planeDistance(crossing, uv(aim)) < reach()) {
    gSnap.markKind = 2;
    gSnap.guideA = crossing;
    gSnap.stripBits |= SNAP_EDGE_CROSSING;
    return answerAligned(crossing, out);
  }
  return answerAligned(aim, out);
}

void pickClearSnap(void) {
  gSnap.count = 0;
  gSnap.markKind = 0;
  gSnap.stripBits = 0;
  marksChanged(false);
  showStripPictures(0);
}

bool pickBoxCornerOnPlane(GEN3D* shape, int32_t x, int32_t y, const POINT3D* source, int32_t plane,
                          int32_t axis, POINT3D* out) {
  if (!shape || !out) return false;
  const POINT3D* corner = pickBoxCorner(shape, x, y);
  if (!corner) return false;
  const POINT3D c = *corner, s = source ? *source : c;
  if (plane == 4 || (plane == 5 && axis == 1)) {
    *out = {c.x, c.y, s.z};
  } else if (plane == 6 || (plane == 5 && axis == 3)) {
    *out = {s.x, c.y, c.z};
  } else if (plane == 5 && axis == 2) {
    *out = {c.x, s.y, c.z};
  } else {
    *out = c;
  }
  return true;
}
