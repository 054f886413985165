// rendu.cpp -- the render data model: a window's render record, made with
// the window's view and freed with the window.
#include "render/rendu.h"

#include "geomkern/gk_mem.h"
#include "geomkern/gk_notify.h"
#include "render/render_lights.h"

namespace {

// renduFreeTables goes on the quit list once, however many windows open.
bool sTablesRegistered = false;

}  // namespace

int32_t renderShowTextureAxes = 0;

RenduRecord* renduNewRecord(void) {
  if (!sTablesRegistered) {
    TrashRegister(renduFreeTables, 0);
    sTablesRegistered = true;
  }
  auto* r = static_cast<RenduRecord*>(AllocSafe(1, sizeof(RenduRecord)));
  r->cur_camera = &r->camera;
  r->antialias = 1;
  r->shadows = 1;
  r->sort_polygons = 1;
  r->visual_step = 20;
  r->width = 640;
  r->height = 480;
  r->notify_handle = notifyCommit(renduShapeChanged, r);
  return r;
}

void renduFreeRecord(RenduRecord* record) {
  if (!record) return;
  notifyUncommit(record->notify_handle);
  while (record->lights) renderFreeLight(record, record->lights);
  while (record->materials) rendu_libere_matiere(record, record->materials);
  while (RenduColorMap* map = record->colormaps) {
    record->colormaps = map->next;
    renduFreeColorMap(&map);
  }
  renduFreeLayer(&record->copied_layer);
  renduFreeColorMap(&record->copied_colormap);
  FreeSafe(record);
}

void renduClearUsedMarks(RenduRecord* record) {
  if (!record) return;
  record->changed = 0;
  for (RenduMaterial* m = record->materials; m; m = m->next) m->changed = 0;
}

// The noise tables are not built yet: there is nothing to free.
void renduFreeTables(void) {}
