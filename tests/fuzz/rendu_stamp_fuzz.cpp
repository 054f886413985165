// Material stamps (render/rendu_stamp): the bytes of a facet shape's 'rnd '
// 'shad' stamp, as scene files and copies carry them, read back as the name
// of a material of the window's library.
//
// Input: the stamp's bytes.
// Promises checked: the stamp names a material exactly when its bytes are a
// name of 1 to 44 bytes whose only zero is the last byte, and then the
// record's first material of that name, whichever other materials the
// record holds; every other stamp, and a name the record does not hold,
// names none; a material stamped on a group is read back from each of its
// facet shapes and from none of its other records, the shapes sharing one
// stamp; once everything is freed the kernel's counts and its live stamps
// are as before.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "fuzz_common.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "render/rendu.h"

namespace {

// The name the bytes are by the stamp's rule, or false.
bool nameByRule(const uint8_t* p, size_t n, std::string* out) {
  if (n < 1 || n > size_t(RENDU_MATERIAL_NAME_SIZE) || p[n - 1] != 0) return false;
  if (std::memchr(p, 0, n - 1)) return false;
  out->assign(reinterpret_cast<const char*>(p), n - 1);
  return true;
}

RenduMaterial* named(RenduRecord* r, const std::string& name) {
  RenduMaterial* m = rendu_nouvelle_matiere(r);
  std::memcpy(m->name, name.c_str(), name.size() + 1);
  return m;
}

// A group of copies of the shapes, which are freed (Group_GEN3D takes a
// kernel array).
GEN3D* groupOf(std::initializer_list<GEN3D*> shapes) {
  GEN3D** array = nullptr;
  for (GEN3D* s : shapes) array = arrayAddEntry(array, s);
  GEN3D* group = Group_GEN3D(array);
  arrayFreeArray(array);
  for (GEN3D* s : shapes) Free_GEN3D(s);
  return group;
}

// A group of a cube and of a group holding a curve and another cube.
GEN3D* makeGroup(void) {
  GEN3D* inner = groupOf({Cercle_NURBS_to_REP3D(POINT3D{0, 0, 0}, POINT3D{1, 0, 0}, 8, 4),
                          Creer_cube(1, 1, 1, POINT3D{0, 0, 0})});
  return groupOf({Creer_cube(1, 1, 1, POINT3D{0, 0, 0}), inner});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-rendu-stamp");
  if (fuzzSeedFolder()) {
    // The stamps the program writes: a library name, a numbered one, one
    // of the longest and one of several bytes a character.
    RenduRecord* r = renduNewRecord();
    const std::pair<const char*, std::string> seeds[] = {
        {"library", "Marble"},
        {"numbered", "wood.1"},
        {"accented", "\xC3\xA9t\xC3\xA9"},
        {"longest", std::string(RENDU_MATERIAL_NAME_SIZE - 1, 'n')},
    };
    GEN3D* cube = Creer_cube(1, 1, 1, POINT3D{0, 0, 0});
    for (const auto& [seed, name] : seeds) {
      renduStampMaterial(cube, named(r, name));
      int32_t length = 0;
      const uint8_t* bytes = stampGetData(cube, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, &length);
      fuzzWriteSeed(seed, std::string(reinterpret_cast<const char*>(bytes), size_t(length)));
    }
    Free_GEN3D(cube);
    renduFreeRecord(r);
    fuzzSeedsDone();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  KernelCounts counts;
  const int32_t stamps = gkStampLiveCount();
  std::string name;
  const bool isName = nameByRule(data, size, &name);

  // A record that holds the name twice (the first one counts) among others,
  // and one that does not hold it.
  RenduRecord* holding = renduNewRecord();
  RenduRecord* other = renduNewRecord();
  for (const char* n : {"Marble", "wood.1", ""}) {
    named(holding, n);
    named(other, n);
  }
  RenduMaterial* wanted = nullptr;
  if (isName) {
    named(holding, name);
    wanted = named(holding, name);
    for (RenduMaterial** p = &other->materials; *p;) {
      if ((*p)->name == name) rendu_libere_matiere(other, *p);
      else p = &(*p)->next;
    }
  }

  GEN3D* cube = Creer_cube(1, 1, 1, POINT3D{0, 0, 0});
  FUZZ_CHECK(stampInsert(cube, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, data, int32_t(size)),
             "the stamp");
  RenduMaterial* found = rendu_cherche_matiere(cube, holding);
  FUZZ_CHECK(found == wanted, std::string("the stamp ") + fuzzHex(data, size) +
                                  (isName ? " names no material or another" : " names a material"));
  FUZZ_CHECK(!rendu_cherche_matiere(cube, other), "a name the record does not hold");

  if (found) {
    // Stamped on a group, the material is read back from every facet shape.
    GEN3D* group = makeGroup();
    const int32_t before = gkStampLiveCount();
    renduStampMaterial(group, found);
    FUZZ_CHECK(gkStampLiveCount() == before + 1, "the group's facet shapes share one stamp");
    for (GEN3D* s : gkTreeRecords(group)) {
      const bool facets = (s->status & GK_KIND_FACETS) != 0;
      FUZZ_CHECK(rendu_cherche_matiere(s, holding) == (facets ? found : nullptr),
                 "a stamped group's record");
    }
    Free_GEN3D(group);
  }
  Free_GEN3D(cube);
  renduFreeRecord(holding);
  renduFreeRecord(other);
  FUZZ_CHECK(gkStampLiveCount() == stamps, "stamps left alive");
  counts.check("material stamps");
  return 0;
}
