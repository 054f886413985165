// drawthumb.cpp -- thumbnails of shapes: the shapes drawn offscreen into a
// picture of their own, fitted to it.
#include <cmath>
#include <vector>

#include "core/progress.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"

namespace {

constexpr int32_t kMakePreview = msgId(149, MSG_CAT_NEWMSG);  // "Make preview..."

// What one thumbnail draws: every facet and curve record of the shown
// shapes, and a symbol for each light and camera, made here and freed with
// the list.
struct Gathered {
  std::vector<GEN3D*> shapes;  // null-terminated once gathered
  std::vector<GEN3D*> symbols;
  Gathered() = default;
  Gathered(const Gathered&) = delete;
  Gathered& operator=(const Gathered&) = delete;
  ~Gathered() {
    for (GEN3D* s : symbols) Free_GEN3D(s);
  }
  int count() const { return int(shapes.size()) - 1; }
  void projectAll() {
    for (int i = 0; i < count(); ++i) Project_GEN3D(shapes[size_t(i)]);
  }
};

bool gatherRecord(GEN3D* rec, void* data) {
  auto* g = static_cast<Gathered*>(data);
  if (rec->status & GK_KIND_GROUP) return false;  // its members come next
  if (rec->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) {
    GEN3D* symbol = (rec->status & GK_KIND_LIGHT) ? Get_spot_REP3D(rec) : Get_camera_REP3D(rec);
    if (symbol) {
      g->symbols.push_back(symbol);
      g->shapes.push_back(symbol);
    }
  } else {
    g->shapes.push_back(rec);
  }
  return false;
}

// The view made to see every shape, and the scale and offsets that fit
// their screen bounds into rect.
struct Fit {
  bool on = false;
  double s = 1;
  int32_t x1 = 0, y1 = 0, dx = 0, dy = 0;
};

Fit fitInto(Gathered& g, BOITE_2D rect) {
  Fit f;
  InsetBOITE_2D(&rect, 1);
  if (!PUSH_VIEW()) return f;  // never move the window's own view
  g.projectAll();
  Make_recul(g.shapes.data());
  g.projectAll();
  int32_t x1, y1, x2, y2;
  // With all the shapes on one pixel (or none) there is no size to fit.
  if (!Limit_2D_Array(g.shapes.data(), &x1, &y1, &x2, &y2) || (x1 == x2 && y1 == y2)) return f;
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  const float sx = x2 > x1 ? float(w + 1) / float(x2 - x1) : HUGE_VALF;
  const float sy = y2 > y1 ? float(h + 1) / float(y2 - y1) : HUGE_VALF;
  f.on = true;
  f.s = sx < sy ? sx : sy;
  f.x1 = x1;
  f.y1 = y1;
  f.dx = int32_t(((double(x1) - x2) * f.s + w) * 0.5 - x1 + rect.left);
  f.dy = int32_t(((double(y1) - y2) * f.s + h) * 0.5 - y1 + rect.top);
  return f;
}

}  // namespace

Bmap* drawShapesPicture(GEN3D** shapes, int count, BOITE_2D rect, int mode, int colour,
                        bool clear, bool fit) {
  OffsetBOITE_2D(&rect, -rect.left, -rect.top);
  Offscreen* off = devBeginOffscreen(rect.right, rect.bottom);
  if (!off) return nullptr;
  Gathered g;
  for (int i = 0; shapes && i < count; ++i)
    if (shapes[i] && (shapes[i]->status & GK_ST_SHOWN)) Search_Group_GEN3D(shapes[i], gatherRecord, &g);
  g.shapes.push_back(nullptr);
  if (clear) {
    devSetColor(0);
    devFillRect(0, 0, rect.right, rect.bottom);
  }
  const int32_t markerSize = drawMarkerSize;
  const int depth = gkViewDepth();
  // Whatever happens (the user may interrupt the progress), the view, the
  // projections, the marker size and the view's drawing context come back.
  struct Restore {
    Gathered& g;
    Offscreen*& off;
    int32_t markerSize;
    int depth;
    ~Restore() {
      drawMarkerSize = markerSize;
      if (gkViewDepth() > depth) {
        while (gkViewDepth() > depth) PULL_VIEW();
        g.projectAll();
      }
      if (off) {
        Bmap* b = devEndOffscreen(off);
        devFreeBmap(b);
        Free(b);
      }
    }
  } restore{g, off, markerSize, depth};
  const Fit f = fit && g.count() > 0 ? fitInto(g, rect) : Fit{};
  if (f.on && f.s < 1) {
    const int32_t smaller = int32_t(drawMarkerSize * f.s);
    drawMarkerSize = smaller > 1 ? smaller : 1;
  }
  InitWait(kMakePreview, 1, g.count(), 0);
  for (int i = 0; i < g.count(); ++i) {
    GEN3D* s = g.shapes[size_t(i)];
    DoWait(i);
    if (f.on) {
      Expand_2D_REP3D(s, f.s, f.x1, f.y1);
      Move_2D_REP3D(s, f.dx, f.dy);
    }
    devSetColor(colour);
    drawShape(s, mode);
  }
  CloseWait();
  Bmap* picture = devEndOffscreen(off);
  off = nullptr;
  return picture;
}
