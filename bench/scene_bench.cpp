// Scene files: saving and loading a scene of about 100,000 facets, the
// NURBS sphere at 112 steps a span (100,352 quads on 101,025 points, its
// patch and edges with it), through the file on disk as the file tool does.
// The aim is under 100 ms each.
#include <benchmark/benchmark.h>

#include <string>

#include "core/above/scenefile.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "support/tempfolder.h"

namespace {

struct SceneOnDisk {
  TempDataFolder folder;
  WindowRec window{};
  GEN3D* sphere = nullptr;
  std::string path;
  SceneOnDisk() {
    folder.openDataFolder("scene-bench");
    window.scale = 1;
    gWindow = &window;
    GEN3D* model = Update_Sphere_To_NURBS({0, 100, 0}, 100, 1);
    sphere = PATCH_NURBS_to_REP3D_2(Affecter_Patch_NURBS(model->patch), 112, 112);
    Free_GEN3D(model);
    path = folder.pathOf("sphere.x");
  }
  ~SceneOnDisk() {
    Free_GEN3D(sphere);
    arrayFreeArray(window.shapeRecords);
    gWindow = nullptr;
  }
};

void BM_SaveScene_100kFacets(benchmark::State& state) {
  SceneOnDisk s;
  for (auto _ : state) {
    if (!scnWriteFile(&s.sphere, 1, s.path.c_str(), 0)) state.SkipWithError("the save failed");
  }
  state.counters["facets"] = double(s.sphere->rep.nFaces);
}
BENCHMARK(BM_SaveScene_100kFacets)->Unit(benchmark::kMillisecond);

void BM_LoadScene_100kFacets(benchmark::State& state) {
  SceneOnDisk s;
  scnWriteFile(&s.sphere, 1, s.path.c_str(), 0);
  for (auto _ : state) {
    GEN3D** shapes = scnReadFile(s.path.c_str());
    if (arraySize(shapes) != 1) state.SkipWithError("the load failed");
    state.PauseTiming();
    Free_Array_GEN3D(shapes);
    state.ResumeTiming();
  }
  state.counters["facets"] = double(s.sphere->rep.nFaces);
}
BENCHMARK(BM_LoadScene_100kFacets)->Unit(benchmark::kMillisecond);

}  // namespace
