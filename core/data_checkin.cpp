// data_checkin.cpp -- how a shape enters the scene: its members made ready
// for drawing, the points of an import or export tool mapped, dates, frame,
// default name, key word, colour scale, drawing and the record of the change.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/data_priv.h"
#include "core/datascene.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_smooth.h"
#include "geomkern/gk_view.h"

namespace {

// Every geometric member gets its projected-point buffer (in the member's
// own pool, as the record owns it) and its edges.
bool prepareMember(GEN3D* m, void*) {
  if (!m->rep.proj) {
    void* block = Alloc(size_t(std::max(0, m->rep.nPoints)), sizeof(PROJ3D));
    garbyValid(block, garbyPoolOf(m));
    m->rep.proj = static_cast<PROJ3D*>(block);
  }
  if (m->rep.nEdges <= 0 || !m->rep.edges) Cree_aretes_forme(m);
  return false;
}

// ---- Import and export tools ------------------------------------------------------

// The import/export descriptor of the running tool, when one runs.
const IOToolDescriptor* runningIOTool(void) {
  ToolContext* c = dataRunningContext();
  if (!c || !(c->callFlags & (EXT_KIND_IMPORT | EXT_KIND_EXPORT))) return nullptr;
  return extAsIOTool(extFindToolById(c->toolId));
}

// Coordinate `code` of p (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z); a code read
// from a damaged settings file keeps the axis own (0 x, 1 y, 2 z).
float axisValue(const POINT3D& p, int32_t code, int own) {
  if (code < EXT_AXIS_X || code > EXT_AXIS_NOT_Z) code = own * 2;
  float v = code / 2 == 0 ? p.x : code / 2 == 1 ? p.y : p.z;
  return (code & 1) ? -v : v;
}

struct IOMap {
  const IOToolDescriptor* io;
  float scale;
  bool import;
};

// Maps the member's points: an import divides by the scale and keeps every
// coordinate on its own axis; an export picks each output coordinate by the
// descriptor's axis codes and multiplies by the scale. A foreign format's
// facets are then cleaned and smoothed.
bool mapMember(GEN3D* m, void* data) {
  const IOMap& map = *static_cast<const IOMap*>(data);
  const IOToolDescriptor* io = map.io;
  for (int32_t i = 0, n = occurGetMax(m); i < n; i++) {
    POINT3D* p = occurGetPoint(m, i);
    if (!p) continue;
    if (map.import) {
      float k = 1.0f / map.scale;
      *p = {p->x * k, p->y * k, p->z * k};
    } else {
      POINT3D q = *p;
      *p = {axisValue(q, io->axisX, 0) * map.scale, axisValue(q, io->axisY, 1) * map.scale,
            axisValue(q, io->axisZ, 2) * map.scale};
    }
  }
  Update_Forme(m);
  if (!io->notNative || (m->status & GK_KIND_CURVE) || m->curve || m->patch) return false;
  if (io->cleanOn) {
    KillCoplanarEdges(m);
    KillColinearEdges(m);
  }
  if (io->smoothOn) Smooth_angle(m, io->smoothAngle);
  return false;
}

void mapForIOTool(GEN3D* shape) {
  const IOToolDescriptor* io = runningIOTool();
  if (!io) return;
  // A zero (or unreadable) scale would flatten the shape or make it
  // infinite: it counts as 1.
  float scale = io->ioScale;
  if (scale == 0.0f || !std::isfinite(scale)) scale = 1.0f;
  IOMap map{io, scale, (io->tool.kind & EXT_KIND_IMPORT) != 0};
  Search_Group_REP3D(shape, mapMember, &map);
}

// ---- Dates, frame, name, key word ----------------------------------------------------

// A member whose frame has no scale gets one from its box: the origin at the
// box's low corner, axes as long as the smallest extent (the smallest one
// that is not flat when that is nearly zero; 1 for a shape that is flat
// every way, where a huge axis would overflow every length computed from it).
bool frameMember(GEN3D* m, void*) {
  const POINT3D& s = m->frame[4];
  if (std::fabs(s.x) >= 1e-4f || std::fabs(s.y) >= 1e-4f || std::fabs(s.z) >= 1e-4f) return false;
  BOX b;
  Limit_GEN3D(m, &b);
  float d[3] = {b.xmax - b.xmin, b.ymax - b.ymin, b.zmax - b.zmin};
  float e = std::min({d[0], d[1], d[2]});
  if (e < 1e-5f) {
    e = 0;
    for (float v : d) {
      if (v > 1e-4f && (e == 0 || v < e)) e = v;
    }
    if (e == 0) e = 1.0f;
  }
  POINT3D o = {b.xmin, b.ymin, b.zmin};
  m->frame[0] = o;
  m->frame[1] = {o.x + e, o.y, o.z};
  m->frame[2] = {o.x, o.y + e, o.z};
  m->frame[3] = {o.x, o.y, o.z + e};
  m->frame[4] = {1, 1, 1};
  return false;
}

// The catalogue word of an unnamed shape's kind (NEWMSG 15 to 18), "" for
// other kinds.
const char* nameWord(const GEN3D* s) {
  int n = 0;
  if (s->status & GK_KIND_GROUP) {
    n = 18;
  } else if (s->status & GK_KIND_CURVE) {
    n = s->curve ? 15 : 16;
  } else if (s->status & GK_KIND_FACETS) {
    n = s->patch ? 17 : 18;
  }
  return n ? msgGetMessage(msgId(n, MSG_CAT_NEWMSG)) : "";
}

// "%s%d" of the word and the count, the word cut (at a character boundary)
// so that the number always fits the 19 characters of a name.
void giveDefaultName(GEN3D* s, int32_t count) {
  if (s->name[0]) return;
  char number[16];
  int len = std::snprintf(number, sizeof number, "%d", count);
  const char* word = nameWord(s);
  size_t room = sizeof s->name - 1 - size_t(len);
  size_t w = std::min(std::strlen(word), room);
  while (w > 0 && w < std::strlen(word) && (uint8_t(word[w]) & 0xC0) == 0x80) w--;
  std::memcpy(s->name, word, w);
  std::memcpy(s->name + w, number, size_t(len) + 1);
}

// A key word no record has been given yet.
uint32_t freshKeyWord(void) {
  garbyEnterSafe();
  GEN3D* probe = Init_GEN3D(0, nullptr);
  garbyGoOutSafe();
  uint32_t key = probe->keyWord;
  Free_GEN3D(probe);
  return key;
}

// Two scene shapes with one key word (a paste, a duplicate) would make notes
// and the undo deltas take one for the other: the newcomer gets a fresh one.
// A shape that replaces another is checked in after the other left, so it
// keeps its word.
void keepKeyWordsApart(GEN3D* shape) {
  for (GEN3D* rec : gkTreeRecords(shape)) {
    if (rec->keyWord && dataGetShapeByDate(rec->keyWord)) rec->keyWord = freshKeyWord();
  }
}

void recordCheckIn(GEN3D* shape) {
  if (dataModes.noUndo) return;
  if (dataTopLevel()) {
    dataRecordStep({shape->id}, {});
    return;
  }
  ToolContext* ctx = dataRunningContext();
  if (!ctx) return;
  ctx->subAdded = arrayAddEntry(ctx->subAdded, shape);
  ctx->subRemoved = arraySubEntry(ctx->subRemoved, shape);
}

}  // namespace

void dataCheckIn(GEN3D* shape) {
  dataInvalScene();
  WindowRec* w = gWindow;
  if (!w || !shape || dataInScene(shape)) return;
  // The clipboard's copy must never stand in a scene: flushing it would free
  // a scene shape.
  if (shape == clipContent()) {
    dataConflict();
    return;
  }
  DataPoolScope pool;
  Search_Group_REP3D(shape, prepareMember, nullptr);
  // Mapped before the projection, so that what is drawn is where it lies.
  mapForIOTool(shape);
  Project_GEN3D(shape);
  if (!dataModes.noUndo) keepKeyWordsApart(shape);
  w->shapes = arrayAddEntry(w->shapes, shape);
  int32_t now = devClock();
  for (GEN3D* rec : gkTreeRecords(shape)) rec->checkInDate = now;
  Search_Group_REP3D(shape, frameMember, nullptr);
  giveDefaultName(shape, w->shapeCount);
  dataAssignColor(shape);
  if (shape->status & GK_ST_SHOWN) {
    if (!dataModes.quietCurrent) dataSetCurrent(shape);
    if (!dataModes.noRedraw) dataDraw(shape);
  }
  w->shapeCount++;
  recordCheckIn(shape);
}

void CheckIn_GEN3D(GEN3D* shape) { dataCheckIn(shape); }
