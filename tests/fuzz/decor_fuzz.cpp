// The decor (core/wind_decor): the resource "DECOR.F" read into the ground
// and the backdrop of a document window.
//
// Input: the resource's bytes.
// Promises checked: a model is read into a shape whose points are numbers
// and whose faces and edges name its own points only, or into nothing, and
// either way nothing is left behind once the shape is freed; a window's
// decor is made whole (ground, backdrop and lights) or, for a damaged
// resource, not at all, with its message and no block or handle kept.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"

namespace {

WindowRec* gWin = nullptr;

void checkShape(const GEN3D* s) {
  const REP3D& r = s->rep;
  FUZZ_CHECK(r.nPoints >= 0 && (r.nPoints == 0 || (r.points && r.points2)), "the points");
  for (int32_t i = 0; i < r.nPoints; ++i)
    FUZZ_CHECK(std::isfinite(r.points[i].x) && std::isfinite(r.points[i].y) &&
                   std::isfinite(r.points[i].z),
               "a point that is not a number");
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces; ++f) {
    FUZZ_CHECK(w < r.faceWords, "faces run past their words");
    const int32_t k = r.faces[w++];
    FUZZ_CHECK(k >= 1 && k <= r.faceWords - w, "a face's corner count");
    for (int32_t j = 0; j < k; ++j, ++w)
      FUZZ_CHECK(r.faces[w] >= 0 && r.faces[w] < r.nPoints, "a face names a point it lacks");
  }
  FUZZ_CHECK(w == r.faceWords, "face words left over");
  for (int32_t e = 0; e < 2 * r.nEdges; ++e)
    FUZZ_CHECK(r.edges[e] >= 0 && r.edges[e] < r.nPoints, "an edge names a point it lacks");
}

// The resource in front of the program's own while it lives.
struct Override {
  GkResource entry;
  explicit Override(const std::string& bytes) {
    entry = {"DECOR.F", reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~Override() { rsrcRemoveTable(&entry); }
};

// A small decor of two models, word by word: a closed triangle curve, and a
// square of one face with a hole (a face of two contours).
std::string smallDecor() {
  std::vector<uint32_t> w = {2};
  auto f = [](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
  };
  for (uint32_t m = 1; m <= 2; ++m) {  // attributes: closed flag, colour
    std::vector<uint32_t> a(18, 0);
    a[0] = 18, a[1] = m, a[9] = m == 1, a[15] = 200, a[16] = 100, a[17] = 50;
    w.insert(w.end(), a.begin(), a.end());
  }
  w.push_back(0);
  // faces: the triangle's three edges; the square's face of two contours
  w.insert(w.end(), {8 + 15, 1, 0, 3, 0, 0, 0, 0, 5, 2, 1, 1, 2, 5, 2, 1, 2, 3, 5, 2, 1, 3, 1});
  w.insert(w.end(), {8 + 3 + 7 + 6, 2, 0, 1, 0, 0, 0, 0, 16, 2, 0, 7, 4, 1, 1, 2, 3, 4, 6, 3, 1,
                     5, 6, 7});
  w.push_back(0);
  const float tri[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const float sq[7][3] = {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0},
                          {10, 10, 0}, {20, 10, 0}, {10, 20, 0}};
  w.insert(w.end(), {8 + 12, 1, 0, 3, 0, 0, 0, 0});
  for (const auto& p : tri) w.insert(w.end(), {f(p[0]), f(p[1]), f(p[2]), 0});
  w.insert(w.end(), {8 + 28, 2, 0, 7, 0, 0, 0, 0});
  for (const auto& p : sq) w.insert(w.end(), {f(p[0]), f(p[1]), f(p[2]), 0});
  w.push_back(0);
  std::string bytes;
  for (uint32_t v : w)
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xFF);
  return bytes;
}

void writeSeeds() {
  char* decor = rsrcGetResource("DECOR.F");
  fuzzWriteSeed("program_decor", std::string(decor, rsrcGetResourceSize("DECOR.F")));
  FreeSafe(decor);
  fuzzWriteSeed("two_small_models", smallDecor());
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-decor");
  msgMgr_Init();
  notifyInit();
  if (fuzzSeedFolder()) writeSeeds();
  gWin = new WindowRec();
  gWindow = gWin;
  // The program's decor is made once, so what a first decor makes for the
  // whole run is there before counting.
  if (windInitDecor() != EVT_DONE) {
    std::fprintf(stderr, "the program's own decor does not load: %s\n", eventerror);
    std::exit(2);
  }
  windFreeDecor();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KernelCounts counts;
  const DecorFile file{data, uint32_t(size)};
  const int32_t stated = size >= 4 ? rsrcGetInt(data) : 0;
  for (int32_t count : {stated, int32_t(2), int32_t(3)}) {
    if (count < 1 || count > 8) continue;
    for (int32_t m = -1; m <= count; ++m) {
      GEN3D* s = renduReadDecorModel(&file, m, count);
      FUZZ_CHECK(!s || (m >= 0 && m < count), "a model outside the count");
      if (!s) continue;
      checkShape(s);
      Free_GEN3D(s);
    }
  }
  counts.check("decor models");

  Override o(bytes);
  errSetStrError(nullptr);
  const int result = windInitDecor();
  if (result == EVT_DONE) {
    FUZZ_CHECK(gWin->ground && gWin->backdrop && gWin->lights, "a decor without its parts");
    checkShape(gWin->ground);
    checkShape(gWin->backdrop);
    FUZZ_CHECK(gWin->decorCount >= 0 && gWin->decorCount <= 2, "decor count");
  } else {
    FUZZ_CHECK(result == EVT_FATAL, "windInitDecor answered " + std::to_string(result));
    FUZZ_CHECK(std::strcmp(eventerror, "Cannot open 'DECOR.F'") == 0, std::string("error: ") + eventerror);
    FUZZ_CHECK(!gWin->ground && !gWin->backdrop && !gWin->lights && !gWin->decorShapes &&
                   gWin->decorCount == 0,
               "a damaged decor kept a part");
    counts.check("a refused decor");
  }
  windFreeDecor();
  counts.check("decor");
  return 0;
}
