// Material records and material files (io/scene/scnmaterial): a record as
// a scene file's material stamp holds it, or a whole ".xsh" file when the
// bytes begin with its mark.
//
// Input: the record's bytes, or the file's.
// Promises checked: the reader never reads past its bytes; a record that
// gives no name leaves the library as it was; one that gives a name leaves
// the library holding a material of that name (but for a name-only
// record), one material more at most, and the names it held before; a
// material read is written and read back into an empty library equal, under
// its name, and written again to the same bytes; once everything is freed
// the kernel's counts are as before.
#include <cstring>
#include <string>
#include <vector>

#include "core/windmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "io/scene/scnmaterial.h"
#include "render/rendu.h"

namespace {

WindowRec* gWin = nullptr;

std::vector<std::string> names(const RenduRecord* r) {
  std::vector<std::string> out;
  for (const RenduMaterial* m = r->materials; m; m = m->next) out.push_back(m->name);
  return out;
}

// The library every input meets: two materials, one of them numbered.
void fillLibrary(RenduRecord* r) {
  RenduMaterial* steel = rendu_nouvelle_matiere(r);
  std::strcpy(steel->name, "steel");
  RenduMaterial* wood = rendu_nouvelle_matiere(r);
  std::strcpy(wood->name, "wood.2");
  renduNewTexture(renduAppendLayer(wood))->kind = RENDU_TEX_WOOD;
}

void emptyLibrary(RenduRecord* r) {
  while (r->materials) rendu_libere_matiere(r, r->materials);
}

std::string recordOf(RenduRecord* library, const char* name) {
  ScnWriter w;
  scnWriteMaterial(&w, library, name);
  return std::string(w.bytes.begin(), w.bytes.end());
}

// ---- Seeds, written by the program's own writer ---------------------------------------------

void writeSeeds() {
  RenduRecord* r = renduNewRecord();
  RenduMaterial* m = rendu_nouvelle_matiere(r);
  std::strcpy(m->name, "brass.3");
  m->couleur[1] = 0.5f;
  RenduLayer* l = renduAppendLayer(m);
  RenduTexture* t = renduNewTexture(l);
  t->kind = RENDU_TEX_DEGRAD1D;
  renduColorMapAppend(&t->colmap, 0, 1, 0, 0, 1);
  renduColorMapAppend(&t->colmap, 1, 0, 0, 1, 1);
  t->colmap->count = -2;
  renduAppendLayer(m)->kind = 0;
  renduNewTexture(renduAppendLayer(m))->kind = RENDU_TEX_NOISE;
  fuzzWriteSeed("full_record", recordOf(r, "brass.3"));
  fuzzWriteSeed("name_only", recordOf(r, "ghost"));
  // A material file, as the material editor saves it.
  gWin->shaderLib = r;
  const std::string path = fuzzSetUp("fuzz-material") + "seed.xsh";
  scnWriteMaterialFile("brass.3", path.c_str());
  fuzzWriteSeed("material_file", fuzzReadFile("seed.xsh"));
  gWin->shaderLib = nullptr;
  renduFreeRecord(r);
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-material");
  gWin = new WindowRec();
  gWindow = gWin;
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  KernelCounts counts;
  RenduRecord* library = renduNewRecord();
  gWin->shaderLib = library;
  fillLibrary(library);
  const std::vector<std::string> before = names(library);

  char* name = nullptr;
  const bool isFile = size >= 4 && std::memcmp(data, "OLSH", 4) == 0;
  bool nameOnly = false;
  if (isFile) {
    fuzzWriteFile("in.xsh", data, size);
    name = scnReadMaterialFile((fuzzSetUp("fuzz-material") + "in.xsh").c_str());
  } else {
    ScnSpan in{data, 0, size};
    name = scnReadMaterial(&in, library);
    FUZZ_CHECK(in.pos <= in.end, "read past the record");
    // -1245, a record of the name alone.
    nameOnly = size >= 4 && data[0] == 0xFF && data[1] == 0xFF && data[2] == 0xFB && data[3] == 0x23;
  }
  const std::vector<std::string> after = names(library);
  if (!name) {
    FUZZ_CHECK(after == before, "a record that failed changed the library");
  } else {
    FUZZ_CHECK(std::strlen(name) < size_t(RENDU_MATERIAL_NAME_SIZE), "a name longer than its field");
    if (!isFile) {
      FUZZ_CHECK(after.size() <= before.size() + 1, "more than one material from one record");
      FUZZ_CHECK(std::vector<std::string>(after.end() - before.size(), after.end()) == before,
                 "a record changed the materials already there");
      FUZZ_CHECK(nameOnly || renduFindMaterial(library, name), "the name given names no material");
    }
    RenduMaterial* read = renduFindMaterial(library, name);
    if (read && !nameOnly) {
      // Written, read into an empty library and written again.
      const std::string first = recordOf(library, name);
      RenduRecord* fresh = renduNewRecord();
      ScnSpan again{reinterpret_cast<const uint8_t*>(first.data()), 0, first.size()};
      char* back = scnReadMaterial(&again, fresh);
      FUZZ_CHECK(back && std::strcmp(back, name) == 0, "a material written does not come back by its name");
      FUZZ_CHECK(again.pos == again.end, "a record written is not read to its end");
      FUZZ_CHECK(renduCompareMaterials(read, renduFindMaterial(fresh, back)) == 0,
                 "a material written does not come back equal");
      FUZZ_CHECK(recordOf(fresh, back) == first, "a material read back writes other bytes");
      FreeSafe(back);
      renduFreeRecord(fresh);
    }
  }
  FreeSafe(name);
  emptyLibrary(library);
  gWin->shaderLib = nullptr;
  renduFreeRecord(library);
  fuzzWriteFile("in.xsh", nullptr, 0);
  counts.check("materials");
  return 0;
}
