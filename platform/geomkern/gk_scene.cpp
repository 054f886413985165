// gk_scene.cpp -- the current window's scene: shown and hidden shapes, the
// current shape, lookups by key word.
#include "geomkern/gk_scene.h"

#include <algorithm>
#include <unordered_set>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// The number of scene entries that can be read: up to shapeCount and never
// past the array's null.
int sceneSize(const WindowRec* w) {
  if (!w || !w->shapes) return 0;
  return std::min(std::max(w->shapeCount, 0), arraySize(w->shapes));
}

GEN3D** sceneWhere(bool shown) {
  GEN3D** out = nullptr;
  const int n = sceneSize(gWindow);
  for (int i = 0; i < n; i++) {
    GEN3D* s = gWindow->shapes[i];
    if (((s->status & GK_ST_SHOWN) != 0) == shown) out = arrayAddEntry(out, s);
  }
  return out;
}

struct DateSearch {
  uint32_t keyWord;
  GEN3D* found;
};

bool matchDate(GEN3D* rec, void* data) {
  auto* q = static_cast<DateSearch*>(data);
  if (rec->keyWord != q->keyWord) return false;
  q->found = rec;
  return true;
}

}  // namespace

GEN3D** winGetScene(void) { return sceneWhere(true); }

GEN3D** winGetHidedScene(void) { return sceneWhere(false); }

GEN3D* winGetCurrent(void) { return gWindow ? gWindow->currentShape : nullptr; }

int windGetWindIndex(void) {
  if (!gWindow || !gOrlun) return -1;
  const int n = std::min(std::max(gOrlun->windowCount, 0), APPL_MAX_WINDOWS);
  for (int i = 0; i < n; i++) {
    if (gOrlun->windows[i] == gWindow) return i;
  }
  return -1;
}

GEN3D** dataGetShapesArray(GEN3D** shapes) {
  if (!shapes) return winGetScene();
  GEN3D** list = *gkRecordList(gWindow);
  std::unordered_set<GEN3D*> live(list, list + arraySize(list));
  std::unordered_set<GEN3D*> taken;
  GEN3D** out = nullptr;
  const int n = arraySize(shapes);
  for (int i = 0; i < n; i++) {
    if (live.count(shapes[i]) && taken.insert(shapes[i]).second) out = arrayAddEntry(out, shapes[i]);
  }
  return out;
}

GEN3D* dataGetShapeByDate(uint32_t keyWord) {
  DateSearch q{keyWord, nullptr};
  const int n = sceneSize(gWindow);
  for (int i = 0; i < n && !q.found; i++) Search_Group_GEN3D(gWindow->shapes[i], matchDate, &q);
  return q.found;
}

void Libere_scene(WindowRec* window) {
  if (!window) return;
  GEN3D** shapes = window->shapes;
  // The window forgets its scene first, so nothing reads it half freed.
  window->shapes = nullptr;
  window->shapeCount = 0;
  window->currentShape = nullptr;
  Free_Array_GEN3D(shapes);
}
