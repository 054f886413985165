// wind_decor.cpp -- the decor of a document window: the ground and the
// backdrop, read from the resource "DECOR.F".
//
// The resource is big-endian 32-bit words: the model count n, then three
// sections (attributes, faces, vertices), each n records in model order
// ended by a word 0. A record begins with its length in words (that word
// included) and its model number (from 1). It is read in place: every length,
// count, number and offset is checked against the resource before a shape is
// made, so a damaged decor gives no shape and leaves nothing behind.
#include <cmath>
#include <vector>

#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/wind_priv.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"

namespace {

constexpr char kDecorName[] = "DECOR.F";

// Words an attribute record must hold: the reader takes words up to 17.
constexpr uint32_t kAttributeWords = 18;
constexpr uint32_t kClosedWord = 9;
constexpr uint32_t kColourWord = 15;
// The header of a face or vertex record; word 3 holds its count.
constexpr uint32_t kHeaderWords = 8;
constexpr uint32_t kCountWord = 3;
// A face record: its length, its vertex (or contour) count and a word that
// is 0 for a face of several contours.
constexpr uint32_t kFaceHeadWords = 3;

struct Words {
  const unsigned char* data;
  uint32_t count;
  int32_t at(uint32_t i) const { return rsrcGetInt(data + 4 * size_t(i)); }
};

// One record: its first word and its length.
struct Record {
  uint32_t start = 0;
  uint32_t length = 0;
};

// Walks the section that begins at *at: finds the record of model and moves
// *at past the section's terminating 0. False when a length is below 2 or
// runs past the data, the model number disagrees, or the 0 is missing.
bool findRecord(const Words& w, uint32_t* at, int32_t model, int32_t count, Record* out) {
  uint32_t p = *at;
  for (int32_t i = 0; i < count; i++) {
    if (p >= w.count) return false;
    int32_t len = w.at(p);
    if (len < 2 || uint32_t(len) > w.count - p) return false;
    if (w.at(p + 1) != i + 1) return false;
    if (i == model) *out = {p, uint32_t(len)};
    p += uint32_t(len);
  }
  if (p >= w.count || w.at(p) != 0) return false;
  *at = p + 1;
  return true;
}

struct Model {
  bool closed = false;
  uint8_t rgb[3] = {};
  std::vector<POINT3D> points;
  std::vector<int32_t> faces;  // per face: its count, then numbers from 0
  int32_t faceCount = 0;
  bool surface = false;        // a face has more than two vertices
};

bool readAttributes(const Words& w, Record r, Model* m) {
  if (r.length < kAttributeWords) return false;
  m->closed = w.at(r.start + kClosedWord) == 1;
  for (uint32_t c = 0; c < 3; c++) m->rgb[c] = uint8_t(w.at(r.start + kColourWord + c) & 0xFF);
  return true;
}

bool readVertices(const Words& w, Record r, Model* m) {
  if (r.length < kHeaderWords) return false;
  int32_t count = w.at(r.start + kCountWord);
  if (count < 0 || uint64_t(kHeaderWords) + 4 * uint64_t(count) != r.length) return false;
  m->points.resize(size_t(count));
  for (int32_t i = 0; i < count; i++) {
    const unsigned char* p = w.data + 4 * (size_t(r.start) + kHeaderWords + 4 * size_t(i));
    float x = gkReadBEFloat(p), y = gkReadBEFloat(p + 4), z = gkReadBEFloat(p + 8);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    m->points[size_t(i)] = {-x, -y, z};
  }
  return true;
}

// Appends the k vertex numbers found at p (from 1) to the face list, from 0.
bool takeVertices(const Words& w, uint32_t p, int32_t k, Model* m) {
  m->faces.push_back(k);
  const int32_t n = int32_t(m->points.size());
  for (int32_t j = 0; j < k; j++) {
    int32_t v = w.at(p + uint32_t(j));
    if (v < 1 || v > n) return false;
    m->faces.push_back(v - 1);
  }
  if (k > 2) m->surface = true;
  return true;
}

// One face at *p, which moves past it; end is the face record's end.
// A face of several contours (third word 0) is followed by its contours,
// each a record of the same form: the outer one gives the face, the inner
// ones are skipped.
bool readFace(const Words& w, uint32_t* p, uint32_t end, Model* m) {
  if (end - *p < kFaceHeadWords) return false;
  int32_t len = w.at(*p), v = w.at(*p + 1), kind = w.at(*p + 2);
  if (len < int32_t(kFaceHeadWords) || uint32_t(len) > end - *p || v < 1) return false;
  if (kind != 0) {
    if (uint32_t(v) > uint32_t(len) - kFaceHeadWords) return false;
    if (!takeVertices(w, *p + kFaceHeadWords, v, m)) return false;
    *p += uint32_t(len);
    return true;
  }
  uint32_t q = *p + kFaceHeadWords;
  for (int32_t c = 0; c < v; c++) {
    if (end - q < kFaceHeadWords) return false;
    int32_t clen = w.at(q), k = w.at(q + 1);
    if (clen < int32_t(kFaceHeadWords) || uint32_t(clen) > end - q) return false;
    if (c == 0) {
      if (k < 1 || uint32_t(k) > uint32_t(clen) - kFaceHeadWords) return false;
      if (!takeVertices(w, q + kFaceHeadWords, k, m)) return false;
    }
    q += uint32_t(clen);
  }
  *p = q;
  return true;
}

bool readFaces(const Words& w, Record r, Model* m) {
  if (r.length < kHeaderWords) return false;
  int32_t count = w.at(r.start + kCountWord);
  const uint32_t end = r.start + r.length;
  if (count < 0 || uint32_t(count) > (r.length - kHeaderWords) / kFaceHeadWords) return false;
  uint32_t p = r.start + kHeaderWords;
  for (int32_t i = 0; i < count; i++)
    if (!readFace(w, &p, end, m)) return false;
  m->faceCount = count;
  return true;
}

bool readModel(const DecorFile* file, int32_t model, int32_t count, Model* m) {
  if (!file || !file->data || model < 0 || model >= count) return false;
  Words w{file->data, file->size / 4};
  if (w.count < 1 || w.at(0) != count) return false;
  Record attr, faces, verts;
  uint32_t at = 1;
  if (!findRecord(w, &at, model, count, &attr) || !findRecord(w, &at, model, count, &faces) ||
      !findRecord(w, &at, model, count, &verts))
    return false;
  // Vertices first: the faces' numbers are checked against their count.
  return readAttributes(w, attr, m) && readVertices(w, verts, m) && readFaces(w, faces, m);
}

template <class T>
T* copyOut(const std::vector<T>& v) {
  if (v.empty()) return nullptr;
  auto* block = static_cast<T*>(Alloc(v.size(), sizeof(T)));
  std::copy(v.begin(), v.end(), block);
  return block;
}

GEN3D* makeShape(const Model& m) {
  GarbySafeScope safe;
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE, nullptr);
  s->ownColour = 1;
  s->red = m.rgb[0];
  s->green = m.rgb[1];
  s->blue = m.rgb[2];
  s->rep.nPoints = int32_t(m.points.size());
  s->rep.points = copyOut(m.points);
  s->rep.points2 = copyOut(m.points);
  s->rep.nFaces = m.faceCount;
  s->rep.faceWords = int32_t(m.faces.size());
  s->rep.faces = copyOut(m.faces);
  if (m.surface) dataSetGEN3DStatus(s, GK_KIND_CURVE, 0);
  else if (!m.closed) dataSetGEN3DStatus(s, GK_ST_OPEN, 1);
  Cree_aretes_forme(s);
  Update_Box_GEN3D(s);
  return s;
}

void ownColour(GEN3D* s, const uint8_t* rgb) {
  s->ownColour = 1;
  s->red = rgb[0];
  s->green = rgb[1];
  s->blue = rgb[2];
}

// Reads the models of the resource; false, with nothing kept, when it is
// missing, damaged or holds another count than 2 or 3.
bool readDecor(std::vector<GEN3D*>* models) {
  const unsigned size = rsrcGetResourceSize(kDecorName);
  char* data = rsrcGetResource(kDecorName);
  if (!data) return false;
  const int32_t count = size >= 4 ? rsrcGetInt(data) : 0;
  bool ok = count == 2 || count == 3;
  DecorFile file{reinterpret_cast<const unsigned char*>(data), size};
  for (int32_t i = 0; ok && i < count; i++) {
    GEN3D* s = renduReadDecorModel(&file, i, count);
    if (s) models->push_back(s);
    ok = s != nullptr;
  }
  FreeSafe(data);
  if (!ok) {
    for (GEN3D* s : *models) Free_GEN3D(s);
    models->clear();
  }
  return ok;
}

// Keeps the ground and the backdrop (the last two models) with their
// colours from the window's table; the preferences may leave either out of
// the decor array.
void keepDecor(WindowRec* w, std::vector<GEN3D*>& models) {
  if (models.size() == 3) {
    Free_GEN3D(models[0]);
    models.erase(models.begin());
  }
  for (GEN3D* s : models) dataSetGEN3DStatus(s, GK_ST_DECOR | GK_ST_SHOWN, 1);
  w->ground = models[0];
  w->backdrop = models[1];
  ownColour(w->ground, w->colorScales.healthRGB);
  dataSetGEN3DStatus(w->ground, GK_KIND_CURVE, 0);
  ownColour(w->backdrop, w->colorScales.tableRGB);
  const bool showGround = !gPrefsPtr || gPrefsPtr->showGround;
  const bool showBackdrop = !gPrefsPtr || gPrefsPtr->showBackdrop;
  GarbySafeScope safe;
  if (showGround) w->decorShapes = arrayAddEntry(w->decorShapes, w->ground);
  if (showBackdrop) w->decorShapes = arrayAddEntry(w->decorShapes, w->backdrop);
  w->decorCount = arraySize(w->decorShapes);
}

}  // namespace

GEN3D* renduReadDecorModel(const DecorFile* file, int32_t model, int32_t count) {
  Model m;
  return readModel(file, model, count, &m) ? makeShape(m) : nullptr;
}

int windInitDecor(void) {
  WindowRec* w = gWindow;
  if (!w) return EVT_DONE;
  windFreeDecor();
  std::vector<GEN3D*> models;
  bool ok = readDecor(&models);
  if (ok) keepDecor(w, models);
  if (!ok || !windInitLights()) {
    windFreeDecor();
    errSetError(WIND_MSG_NO_DECOR);
    return EVT_FATAL;
  }
  return EVT_DONE;
}

void windFreeDecor(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  Free_GEN3D(w->ground);
  Free_GEN3D(w->backdrop);
  w->ground = w->backdrop = nullptr;
  arrayFreeArray(w->decorShapes);
  w->decorShapes = nullptr;
  w->decorCount = 0;
  if (w->lights)
    for (int i = 0; i < WIND_LIGHT_ROLES; i++) Free_GEN3D(w->lights[i]);
  FreeSafe(w->lights);
  w->lights = nullptr;
  w->lightCount = 0;
}
