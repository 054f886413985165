// scnshape_write.cpp -- a shape's sub-blocks, written.
#include <algorithm>
#include <cstring>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_shape.h"
#include "io/scene/scnfile.h"

namespace {

enum class Kind { Group, Light, Camera, Geometry, None };

// The kind bits, tested in the writer's order.
Kind kindOf(const GEN3D* s) {
  if (!s) return Kind::None;
  if (s->status & GK_KIND_GROUP) return Kind::Group;
  if (s->status & GK_KIND_LIGHT) return Kind::Light;
  if (s->status & GK_KIND_CAMERA) return Kind::Camera;
  if (s->status & GK_KIND_GEOMETRIC) return Kind::Geometry;
  return Kind::None;
}

void putFlag(ScnWriter* w, bool on) {
  const uint8_t b = on ? 1 : 0;
  scnPutBytes(w, &b, 1);
}

void writeGroup(ScnWriter* w, const GEN3D* s) {
  if (!scnOpenBlock(w, SCN_SUB, SCN_GRUP)) return;
  int32_t count = 0;
  for (const GEN3D* m = s->firstMember; m; m = m->nextSibling) count += kindOf(m) != Kind::None;
  scnPutInt(w, count);
  for (const GEN3D* m = s->firstMember; m && !w->failed; m = m->nextSibling) scnWriteShape(w, m);
  scnCloseBlock(w);
}

void writeLight(ScnWriter* w, const GEN3D* s) {
  if (!scnOpenBlock(w, SCN_SUB, SCN_SPOT)) return;
  const SPOT3D& l = s->light;
  scnPutPoint(w, l.position);
  scnPutPoint(w, l.aim);
  scnPutPoint(w, l.aperture);
  scnPutInt(w, l.type);
  scnPutInt(w, l.quality);
  scnPutFloat(w, l.intensity);
  for (float c : l.colour) scnPutFloat(w, c);
  scnCloseBlock(w);
}

void writeCamera(ScnWriter* w, const GEN3D* s) {
  if (!scnOpenBlock(w, SCN_SUB, SCN_CAME)) return;
  scnPutPoint(w, s->camera.position);
  scnPutPoint(w, s->camera.aim);
  scnPutPoint(w, s->camera.aperture);
  scnCloseBlock(w);
}

// The header, the points, the edges and the face words. A record's arrays
// hold at least their counts (the kernel's rule), and a count below 0 is
// written as 0 so that the file never states more than it holds.
void writeGeometry(ScnWriter* w, const GEN3D* s) {
  if (!scnOpenBlock(w, SCN_SUB, SCN_GEOM)) return;
  const REP3D& r = s->rep;
  const int32_t nPoints = r.points ? std::max(r.nPoints, 0) : 0;
  const int32_t nEdges = r.edges ? std::max(r.nEdges, 0) : 0;
  const int32_t nFaces = r.faces ? r.nFaces : 0;
  const int32_t faceWords = r.faces ? std::max(r.faceWords, 0) : 0;
  putFlag(w, s->status & GK_ST_OPEN);
  putFlag(w, s->status & GK_KIND_CURVE);
  putFlag(w, s->status & GK_ST_SHOWN);
  scnPutInt(w, nPoints);
  scnPutInt(w, nEdges);
  scnPutInt(w, nFaces);
  scnPutInt(w, faceWords);
  scnPutInt(w, 0);  // no sub-meshes: only old files combine them
  scnPutInt(w, s->sectionSize);
  scnPutFloat(w, float(r.level));
  scnPutFloat(w, float(r.range));
  scnPutInt(w, int32_t(s->keyWord));
  w->bytes.reserve(w->bytes.size() + size_t(nPoints) * SCN_POINT_SIZE + size_t(nEdges) * 8 +
                   size_t(faceWords) * 4);
  for (int32_t i = 0; i < nPoints; i++) {
    scnPutPoint(w, r.points[i]);
    scnPutInt(w, 0);
  }
  for (int32_t i = 0; i < 2 * nEdges; i++) scnPutInt(w, r.edges[i]);
  if (nFaces != 0)
    for (int32_t i = 0; i < faceWords; i++) scnPutInt(w, r.faces[i]);
  scnCloseBlock(w);
}

void writeColourAndName(ScnWriter* w, const GEN3D* s) {
  if (s->ownColour && scnOpenBlock(w, SCN_SUB, SCN_COLR)) {
    const uint8_t rgb[3] = {s->red, s->green, s->blue};
    scnPutBytes(w, rgb, 3);
    scnCloseBlock(w);
  }
  if (!scnOpenBlock(w, SCN_SUB, SCN_NAME)) return;
  // The field as it stands, but always ended: the reader takes no name
  // without its end.
  char name[SCN_NAME_SIZE];
  std::memcpy(name, s->name, sizeof name);
  name[SCN_NAME_SIZE - 1] = '\0';
  scnPutBytes(w, name, sizeof name);
  scnCloseBlock(w);
}

// The curve of a curve shape, the patch of a facet shape; a record the
// kernel's validator refuses is left out, since the reader would refuse
// the whole file for it.
void writeNurbs(ScnWriter* w, const GEN3D* s) {
  if (s->status & GK_KIND_CURVE) {
    const NURBS* c = s->curve;
    if (!gkNurbsCheck(c) || !scnOpenBlock(w, SCN_SUB, SCN_NURB)) return;
    scnPutInt(w, c->degree);
    scnPutInt(w, c->nControl);
    scnPutInt(w, c->nKnots);
    for (int32_t i = 0; i < c->nKnots; i++) scnPutFloat(w, float(c->knots[i]));
    for (int32_t i = 0; i < c->nControl; i++) scnPutFloat(w, float(c->weights[i]));
    for (int32_t i = 0; i < c->nControl; i++) scnPutPoint(w, c->control[i]);
    for (int32_t i = 0; i < c->nKnots; i++) scnPutPoint(w, c->knotPoints[i]);
    scnCloseBlock(w);
    return;
  }
  const Patch_NURBS* p = s->patch;
  if (!gkPatchCheck(p) || !scnOpenBlock(w, SCN_SUB, SCN_NURB)) return;
  scnPutInt(w, p->degreeU);
  scnPutInt(w, p->degreeV);
  scnPutInt(w, p->rows);
  scnPutInt(w, p->cols);
  scnPutInt(w, p->nKnotsU);
  scnPutInt(w, p->nKnotsV);
  for (int32_t i = 0; i < p->nKnotsU; i++) scnPutFloat(w, float(p->knotsU[i]));
  for (int32_t i = 0; i < p->nKnotsV; i++) scnPutFloat(w, float(p->knotsV[i]));
  const int32_t n = p->rows * p->cols;
  for (int32_t i = 0; i < n; i++) scnPutPoint(w, p->control[i]);
  for (int32_t i = 0; i < n; i++) scnPutFloat(w, float(p->weights[i]));
  scnCloseBlock(w);
}

// 'smoo' (3 bytes an edge) for a smoothed shape, 'cass' (2) for one that is
// not; a shape to be smoothed once read (level -1) keeps neither.
void writeEdgeBytes(ScnWriter* w, const GEN3D* s) {
  const REP3D& r = s->rep;
  if (!r.edgeBytes || !r.edges || r.nEdges <= 0 || r.level < 0) return;
  const bool smooth = r.level > 0;
  if (!scnOpenBlock(w, SCN_SUB, smooth ? SCN_SMOO : SCN_CASS)) return;
  scnPutBytes(w, r.edgeBytes, size_t(r.nEdges) * (smooth ? 3 : 2));
  scnCloseBlock(w);
}

void writeFrame(ScnWriter* w, const GEN3D* s) {
  if (!scnOpenBlock(w, SCN_SUB, SCN_MATX)) return;
  for (const POINT3D& p : s->frame) scnPutPoint(w, p);
  scnCloseBlock(w);
}

}  // namespace

int32_t scnGroupDepth(const GEN3D* shape) {
  if (kindOf(shape) != Kind::Group) return 0;
  int32_t deepest = 0;
  for (const GEN3D* m = shape->firstMember; m; m = m->nextSibling)
    deepest = std::max(deepest, scnGroupDepth(m));
  return deepest + 1;
}

void scnWriteShape(ScnWriter* w, const GEN3D* s) {
  const Kind kind = kindOf(s);
  switch (kind) {
    case Kind::Group: writeGroup(w, s); break;
    case Kind::Light: writeLight(w, s); break;
    case Kind::Camera: writeCamera(w, s); break;
    case Kind::Geometry: writeGeometry(w, s); break;
    case Kind::None: return;
  }
  writeColourAndName(w, s);
  scnWriteStamps(w, s);
  if (kind == Kind::Geometry) {
    if (s->curve || s->patch) writeNurbs(w, s);
    writeEdgeBytes(w, s);
    writeFrame(w, s);
  }
  scnPutCode(w, SCN_SHAPE_END);
}
