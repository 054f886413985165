// scnfile.cpp -- the scene file format: a window's shapes, units, view,
// origin and notes, written and read.
//
// A save writes a temporary file beside its target and renames it over the
// target only once every byte, the flush and the close succeeded, so a
// failed or stopped save keeps the old file. With the working plane on, the
// shapes are saved out of the plane's frame from copies: a save never moves
// the scene's own shapes.
//
// A read takes the whole file into memory and reads it from there, as a
// resource is read. Its window blocks (units, view, origin, notes) are kept
// aside and applied only once the file has been read to its end mark; a
// damaged file gives the shapes read whole before the damage and changes
// nothing else. An interrupted read (the user, through the progress
// dialog) frees what it read and applies nothing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/alerts.h"
#include "core/ctxtserv.h"
#include "core/progress.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_workplane.h"
#include "io/scene/scnfile.h"
#include "meas/measnotes.h"

namespace {

struct ShapeFree {
  void operator()(GEN3D* s) const { Free_GEN3D(s); }
};
using ShapePtr = std::unique_ptr<GEN3D, ShapeFree>;

// The bytes held back are handed to the file once this many wait.
constexpr size_t kFlushAt = size_t(1) << 20;

// A progress level for the life of a scope, also when an interruption
// unwinds through it.
struct WaitScope {
  WaitScope(int32_t message, int32_t total, bool noAbort) {
    InitWait(msgId(message, MSG_CAT_NEWMSG), true, total, noAbort);
  }
  ~WaitScope() { CloseWait(); }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};

// The temporary file is removed unless the save was committed.
struct TempScope {
  GkTempFile* file;
  ~TempScope() {
    if (file->file) gkTempCommit(file, false);
  }
};

// Sizes of the note data parts, by kind.
int32_t noteSize(int32_t kind) {
  switch (kind) {
    case MEAS_DISTANCE: return int32_t(sizeof(MeasureDistance));
    case MEAS_ANGLE: return int32_t(sizeof(MeasureAngle));
    case MEAS_INFO: return int32_t(sizeof(MeasureInfo));
    default: return 0;
  }
}

// ---- Writing the window's blocks ---------------------------------------------------------

void putMeasurePoint(ScnWriter* w, const MeasurePoint& p) {
  scnPutPoint(w, p.point);
  scnPutInt(w, p.date);
  scnPutInt(w, p.index);
}

// The header words, then the data part field by field. A data part shorter
// than its kind's is written padded with zeros, so the file always holds
// what its kind says.
void writeNote(ScnWriter* w, const MeasureNote* n) {
  if (!scnOpenBlock(w, SCN_BLOCK, SCN_MEAS)) return;
  scnPutInt(w, n->kind);
  scnPutInt(w, n->mode);
  scnPutInt(w, n->plane);
  scnPutInt(w, int32_t(int8_t(n->front)));
  union {
    MeasureDistance distance;
    MeasureAngle angle;
    MeasureInfo info;
    uint8_t bytes[sizeof(MeasureAngle)];
  } d{};
  const int32_t size = noteSize(n->kind);
  std::memcpy(d.bytes, measNoteData(n), size_t(std::min(size, std::max(n->size, 0))));
  if (n->kind == MEAS_DISTANCE) {
    putMeasurePoint(w, d.distance.first);
    putMeasurePoint(w, d.distance.second);
    scnPutPoint(w, d.distance.lineStart);
    scnPutPoint(w, d.distance.lineEnd);
  } else if (n->kind == MEAS_ANGLE) {
    putMeasurePoint(w, d.angle.first);
    putMeasurePoint(w, d.angle.apex);
    putMeasurePoint(w, d.angle.second);
    scnPutPoint(w, d.angle.arcStart);
    scnPutPoint(w, d.angle.arcEnd);
  } else if (n->kind == MEAS_INFO) {
    putMeasurePoint(w, d.info.anchor);
    scnPutPoint(w, d.info.label);
    scnPutFloat(w, d.info.area);
    scnPutFloat(w, d.info.circumference);
    scnPutFloat(w, d.info.volume);
  }
  scnCloseBlock(w);
}

void writeWindow(ScnWriter* w) {
  const WindowRec* win = gWindow;
  int16_t units[3];
  unitGetState(&units[0], &units[1], &units[2]);
  if (scnOpenBlock(w, SCN_BLOCK, SCN_UNIT)) {
    for (int16_t u : units) scnPutInt(w, u);
    scnCloseBlock(w);
  }
  if (scnOpenBlock(w, SCN_BLOCK, SCN_VIEW)) {
    const view* v = GET_VIEW();
    scnPutPoint(w, v->eye);
    scnPutPoint(w, v->target);
    scnCloseBlock(w);
  }
  if (scnOpenBlock(w, SCN_BLOCK, SCN_ORIG)) {
    scnPutPoint(w, win ? win->origin : POINT3D{0, 0, 0});
    scnPutFloat(w, win ? win->scale : 1.0f);
    scnCloseBlock(w);
  }
  for (const MeasureNote* n = win ? win->measureNotes : nullptr; n; n = n->next) writeNote(w, n);
  scnPutCode(w, SCN_END);
}

// Writes the shapes' blocks. False when the user stopped the save.
bool writeShapes(ScnWriter* w, GEN3D** shapes, int32_t count) {
  WaitScope wait(SCN_MSG_WRITING, count, true);
  const bool plane = gWindow && gWindow->workPlaneOn;
  for (int32_t i = 0; i < count && !w->failed; i++) {
    if (DoWait(i)) return false;
    scnOpenBlock(w, SCN_BLOCK, SCN_SHAP);
    if (plane && shapes[i]) {
      ShapePtr copy(Copy_GEN3D(shapes[i]));
      if (!DesOrienter_forme_PlanW(copy.get())) w->failed = true;
      scnWriteShape(w, copy.get());
    } else {
      scnWriteShape(w, shapes[i]);
    }
    scnCloseBlock(w);
    scnFlush(w, kFlushAt);
  }
  return true;
}

// ---- Reading the window's blocks ---------------------------------------------------------

struct PendingNote {
  MeasureNote header;
  uint8_t data[sizeof(MeasureAngle)];
};

// The window blocks read, applied once the whole file is read.
struct Pending {
  bool units = false;
  int32_t unit[3] = {};
  bool view = false;
  POINT3D eye{}, target{};
  bool origin = false;
  POINT3D point{};
  float scale = 1;
  std::vector<PendingNote> notes;
};

bool finite(POINT3D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool getMeasurePoint(ScnSpan* in, MeasurePoint* p) {
  return scnGetPoint(in, &p->point) && scnGetInt(in, &p->date) && scnGetInt(in, &p->index) &&
         finite(p->point);
}

bool getFinitePoint(ScnSpan* in, POINT3D* p) { return scnGetPoint(in, p) && finite(*p); }

bool getFiniteFloat(ScnSpan* in, float* f) { return scnGetFloat(in, f) && std::isfinite(*f); }

// A note's data part by kind, checked: every coordinate a number.
bool readNoteData(ScnSpan* in, int32_t kind, uint8_t* out) {
  if (kind == MEAS_DISTANCE) {
    MeasureDistance d{};
    if (!getMeasurePoint(in, &d.first) || !getMeasurePoint(in, &d.second) ||
        !getFinitePoint(in, &d.lineStart) || !getFinitePoint(in, &d.lineEnd))
      return false;
    std::memcpy(out, &d, sizeof d);
  } else if (kind == MEAS_ANGLE) {
    MeasureAngle a{};
    if (!getMeasurePoint(in, &a.first) || !getMeasurePoint(in, &a.apex) ||
        !getMeasurePoint(in, &a.second) || !getFinitePoint(in, &a.arcStart) ||
        !getFinitePoint(in, &a.arcEnd))
      return false;
    std::memcpy(out, &a, sizeof a);
  } else {
    MeasureInfo i{};
    if (!getMeasurePoint(in, &i.anchor) || !getFinitePoint(in, &i.label) ||
        !getFiniteFloat(in, &i.area) || !getFiniteFloat(in, &i.circumference) ||
        !getFiniteFloat(in, &i.volume))
      return false;
    std::memcpy(out, &i, sizeof i);
  }
  return true;
}

// A note of a kind the notes have no drawing for is read and left out. Its
// mode, plane and front must be ones the measure tool makes.
bool readNote(ScnSpan* in, Pending* p) {
  int32_t kind, mode, plane, front;
  if (!scnGetInt(in, &kind) || !scnGetInt(in, &mode) || !scnGetInt(in, &plane) || !scnGetInt(in, &front))
    return false;
  const int32_t size = noteSize(kind);
  if (size == 0) return true;
  if (mode < 0 || mode > 2 || plane < 4 || plane > 6 || front < -128 || front > 255) return false;
  PendingNote n{};
  n.header.size = size;
  n.header.kind = kind;
  n.header.mode = mode;
  n.header.plane = plane;
  n.header.front = uint8_t(front);
  if (!readNoteData(in, kind, n.data)) return false;
  p->notes.push_back(n);
  return true;
}

bool readUnits(ScnSpan* in, Pending* p) {
  int32_t u[3];
  if (!scnGetInt(in, &u[0]) || !scnGetInt(in, &u[1]) || !scnGetInt(in, &u[2])) return false;
  if (u[0] < 0 || u[0] >= UNIT_LENGTH_COUNT || u[1] < 0 || u[1] >= UNIT_LENGTH_COUNT || u[2] < 0 ||
      u[2] >= UNIT_ANGLE_COUNT)
    return false;
  std::memcpy(p->unit, u, sizeof u);
  p->units = true;
  return true;
}

bool readView(ScnSpan* in, Pending* p) {
  if (!getFinitePoint(in, &p->eye) || !getFinitePoint(in, &p->target)) return false;
  p->view = true;
  return true;
}

bool readOrigin(ScnSpan* in, Pending* p) {
  if (!getFinitePoint(in, &p->point) || !getFiniteFloat(in, &p->scale) || !(p->scale > 0)) return false;
  p->origin = true;
  return true;
}

void applyWindow(const Pending& p) {
  if (p.units) {
    unitChangeUnit(p.unit[0], p.unit[1]);
    unitChangeAngle(p.unit[2]);
  }
  if (p.view) {
    view* v = GET_VIEW();
    v->eye = p.eye;
    v->target = p.target;
    Init_view();
    ctxtRefreshScreen();
  }
  WindowRec* w = gWindow;
  if (!w) return;
  if (p.origin) {
    w->origin = p.point;
    w->scale = p.scale;
  }
  // Each note goes to the head of the list: the file's order comes back
  // reversed, as it always has.
  for (const PendingNote& n : p.notes) measAddNote(&n.header, n.data);
}

// One shape block; an empty one gives no shape.
bool readShapeBlock(ScnReader* r, ScnSpan* in, GEN3D*** shapes) {
  if (in->left() == 0) return true;
  GEN3D* read = nullptr;
  if (!scnReadShape(r, in, 0, &read)) return false;
  if (!read) return true;
  ShapePtr s(read);
  if (gWindow && gWindow->workPlaneOn) Orienter_forme_PlanW(s.get());
  *shapes = arrayAddEntry(*shapes, s.get());
  s.release();
  return true;
}

bool readBlock(ScnReader* r, FourCC type, ScnSpan* in, Pending* p, GEN3D*** shapes) {
  switch (type) {
    case SCN_SHAP: return readShapeBlock(r, in, shapes);
    case SCN_UNIT: return readUnits(in, p);
    case SCN_VIEW: return readView(in, p);
    case SCN_ORIG: return readOrigin(in, p);
    case SCN_MEAS: return readNote(in, p);
    default: return true;  // a block of another kind is passed over
  }
}

GEN3D** readScene(const uint8_t* data, size_t size, ScnReadResult* result, bool window) {
  *result = SCN_READ_NOT_SCENE;
  if (!data || size < 4 || gkReadBE32(data) != SCN_MAGIC) return nullptr;
  // File positions are int32 words ('ref '): nothing past that is read.
  if (size > size_t(INT32_MAX)) size = size_t(INT32_MAX);
  ScnReader reader;
  Pending pending;
  GEN3D** shapes = nullptr;
  bool whole = false;
  try {
    WaitScope wait(SCN_MSG_LOADING, int32_t(size), false);
    ScnSpan in{data, 4, size};
    int32_t version;  // any version is read alike
    if (scnGetInt(&in, &version)) {
      for (;;) {
        DoWait(int32_t(in.pos));
        FourCC tag, type;
        ScnSpan payload;
        if (!scnGetCode(&in, &tag)) break;
        if (tag == SCN_END) {
          whole = true;
          break;
        }
        if (tag != SCN_BLOCK || !scnGetBlock(&in, &type, &payload)) break;
        if (!readBlock(&reader, type, &payload, &pending, &shapes)) break;
      }
    }
  } catch (...) {
    Free_Array_GEN3D(shapes);
    scnReaderRelease(&reader);
    throw;
  }
  scnReaderRelease(&reader);
  if (whole && window) applyWindow(pending);
  *result = whole ? SCN_READ_WHOLE : SCN_READ_DAMAGED;
  return shapes;
}

}  // namespace

bool scnReadWholeFile(const char* path, std::vector<uint8_t>* out) {
  std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  bool ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    const size_t n = size_t(size) > size_t(INT32_MAX) ? size_t(INT32_MAX) : size_t(size);
    try {
      out->resize(n);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
    // A file that shrank meanwhile is read as far as it goes.
    if (ok) out->resize(std::fread(out->data(), 1, n, f));
  }
  std::fclose(f);
  return ok;
}

bool scnWriteFile(GEN3D** shapes, int32_t count, const char* path, int) {
  if (!path || !*path || count < 0 || (count > 0 && !shapes)) return false;
  // Deeper groups than the file's blocks can hold make no file at all.
  for (int32_t i = 0; i < count; i++)
    if (scnGroupDepth(shapes[i]) > SCN_GROUP_DEPTH_MAX) return false;
  ScnWriter w;
  if (!gkTempOpen(&w.out, path)) return false;
  TempScope temp{&w.out};
  scnPutCode(&w, SCN_MAGIC);
  scnPutInt(&w, SCN_VERSION);
  if (!writeShapes(&w, shapes, count) || w.failed) return false;
  writeWindow(&w);
  scnFlush(&w, 0);
  return gkTempCommit(&w.out, !w.failed);
}

GEN3D** scnReadBytes(const void* bytes, size_t size, ScnReadResult* result, int32_t flags) {
  ScnReadResult r;
  GEN3D** shapes = readScene(static_cast<const uint8_t*>(bytes), size, &r, !(flags & SCN_READ_SHAPES_ONLY));
  if (result) *result = r;
  return shapes;
}

GEN3D** scnReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!scnReadWholeFile(path, &bytes)) return nullptr;
  ScnReadResult r;
  GEN3D** shapes = readScene(bytes.data(), bytes.size(), &r, true);
  if (r == SCN_READ_DAMAGED) alrtAlert(msgId(SCN_MSG_DAMAGED, MSG_CAT_NEWMSG));
  return shapes;
}
