// rendu_stamp.cpp -- material stamps: a facet shape names its material by a
// stamp holding the material's name.
//
// The stamp travels with the shape through copies, undo and scene files, so
// its bytes are outside data when they are read: a name is taken only when
// it is whole (its zero is the stamp's last byte) and fits a material's name.
#include <cstring>

#include "geomkern/gk_group.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "render/rendu.h"

namespace {

bool stampFacet(GEN3D* shape, void* data) {
  if (shape->status & GK_KIND_FACETS) stampSet(shape, static_cast<STAMP*>(data));
  return false;
}

}  // namespace

void renduStampMaterial(GEN3D* shape, const RenduMaterial* material) {
  if (!shape || !material || !dataGroupHasShape(shape)) return;
  const int32_t length = int32_t(std::strlen(material->name)) + 1;
  STAMP* stamp = stampNew(RENDU_STAMP_CLASS, RENDU_STAMP_CODE, material->name, length);
  Search_Group_REP3D(shape, stampFacet, stamp);
  stampFree2(stamp);  // the shapes hold it now
}

RenduMaterial* rendu_cherche_matiere(const GEN3D* shape, RenduRecord* record) {
  if (!shape || !record) return nullptr;
  int32_t length = 0;
  const uint8_t* bytes = stampGetData(shape, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, &length);
  if (!bytes || length < 1 || length > RENDU_MATERIAL_NAME_SIZE) return nullptr;
  const char* name = reinterpret_cast<const char*>(bytes);
  if (std::memchr(name, '\0', size_t(length)) != name + length - 1) return nullptr;
  return renduFindMaterial(record, name);
}
