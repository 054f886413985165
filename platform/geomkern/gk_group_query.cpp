// gk_group_query.cpp -- what a shape's tree holds: kinds, NURBS forms,
// selections, status bits, smoothing data.
#include "geomkern/gk_group.h"
#include "geomkern/gk_shape.h"

namespace {

// Answers yes-or-no questions about a shape's tree by running small per-record tests through the
// group walks. some stops at the first record that passes, while every visits geometric records
// alone and stops at the first that fails. A test travels to the walk's callback through the void*
// argument, and a null shape comes out as false because the walk itself returns false for it.
typedef bool (*RecordTest)(const GEN3D* rec);

// True when some record of the tree passes test.
bool some(GEN3D* shape, RecordTest test) {
  return Search_Group_GEN3D(
      shape, [](GEN3D* rec, void* data) { return (*static_cast<RecordTest*>(data))(rec); }, &test);
}

// True when the tree has a geometric member and every one passes test.
bool every(GEN3D* shape, RecordTest test) {
  struct Scan {
    RecordTest test;
    bool seen;
  } scan{test, false};
  // The walk stops when its callback returns true, so the callback returns the test negated: a
  // true result here means one geometric record failed.
  const bool failed = Search_Group_REP3D(
      shape,
      [](GEN3D* rec, void* data) {
        auto* s = static_cast<Scan*>(data);
        s->seen = true;
        return !s->test(rec);
      },
      &scan);
  // Without seen, a tree holding no geometric record would pass, since nothing in it could fail.
  return scan.seen && !failed;
}

bool isCurve(const GEN3D* r) { return (r->status & GK_KIND_CURVE) != 0; }
bool isFacets(const GEN3D* r) { return (r->status & GK_KIND_FACETS) != 0; }
bool hasCurveForm(const GEN3D* r) { return r->curve != nullptr; }
bool hasPatch(const GEN3D* r) { return r->patch != nullptr; }
bool hasAnyNurbs(const GEN3D* r) { return r->curve || r->patch; }
bool hasSelection(const GEN3D* r) { return r->rep.selected && r->rep.nSelected > 0; }
bool hasSmoothing(const GEN3D* r) { return r->rep.edgeBytes || r->rep.level != 0; }

}  // namespace

bool dataShapeIsInGroup(GEN3D* sceneShape, const GEN3D* shape) {
  if (!shape) return false;
  return Search_Group_GEN3D(
      sceneShape, [](GEN3D* rec, void* data) { return rec == static_cast<const GEN3D*>(data); },
      const_cast<GEN3D*>(shape));
}

bool dataGroupHasCurve(GEN3D* shape) { return some(shape, isCurve); }
bool dataGroupHasNurbs(GEN3D* shape) { return some(shape, hasCurveForm); }
bool dataGroupHasNURBS(GEN3D* shape) { return some(shape, hasAnyNurbs); }
bool dataGroupHasOccur(GEN3D* shape) { return some(shape, hasSelection); }
bool dataGroupHasPatch(GEN3D* shape) { return some(shape, hasPatch); }
bool dataGroupHasShape(GEN3D* shape) { return some(shape, isFacets); }

bool dataGroupHasStatus(GEN3D* shape, uint32_t bits) {
  return Search_Group_GEN3D(
      shape,
      [](GEN3D* rec, void* data) {
        const uint32_t want = *static_cast<uint32_t*>(data);
        // The bits must all sit on one record: for 0x1020, a record with just 0x1000 yields 0x1000
        // and fails. With bits 0 the first record passes.
        return (rec->status & want) == want;
      },
      &bits);
}

bool dataGroupIsCurve(GEN3D* shape) { return every(shape, isCurve); }
bool dataGroupIsNurbs(GEN3D* shape) { return every(shape, hasCurveForm); }
bool dataGroupIsPatch(GEN3D* shape) { return every(shape, hasPatch); }
bool dataGroupIsShape(GEN3D* shape) { return every(shape, isFacets); }

bool dataGroupSmoothInfos(GEN3D* shape) { return some(shape, hasSmoothing); }
