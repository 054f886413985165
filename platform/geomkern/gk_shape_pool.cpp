// gk_shape_pool.cpp -- moving a whole shape from one memory pool to another.
//
// Every block a record owns is listed here once; a field added to GEN3D or
// REP3D that points at a block must be added here too, or a flushed pool
// would leave the shape pointing at freed memory.
#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_shape.h"

namespace {

bool moveRecord(GEN3D* rec, void* data) {
  auto* pool = static_cast<GarbyPool*>(data);
  REP3D& r = rec->rep;
  garbyValid(r.points, pool);
  garbyValid(r.points2, pool);
  garbyValid(r.edges, pool);
  garbyValid(r.faces, pool);
  garbyValid(r.edgeBytes, pool);
  garbyValid(r.proj, pool);
  garbyValid(r.marks, pool);
  garbyValid(r.selected, pool);
  // The stamp list is the record's; the stamps themselves live outside pools.
  garbyValid(rec->stamps, pool);
  gkNurbsValid(rec->curve, pool);
  gkPatchValid(rec->patch, pool);
  // The smoothing record has no module yet and is always null; its module
  // moves its blocks here when it comes.
  garbyValid(rec, pool);
  return false;
}

}  // namespace

void garbyValidGEN3D(GEN3D* shape, GarbyPool* pool) {
  Search_Group_GEN3D(shape, moveRecord, pool);
}
