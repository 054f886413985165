// render_lights.cpp -- the renderer's light list, kept in step with the
// window's scene through the kernel's change notification.
#include "render/render_lights.h"

#include "geomkern/gk_mem.h"
#include "render/rendu.h"

void renderFreeLight(RenduRecord* record, RenderLight* light) {
  if (!light) return;
  if (record) {
    for (RenderLight** p = &record->lights; *p; p = &(*p)->next) {
      if (*p == light) {
        *p = light->next;
        break;
      }
    }
  }
  FreeSafe(light->shadow_map);
  FreeSafe(light);
}

// Stands in for following the scene's light shapes: the list stays empty.
bool renduShapeChanged(const NotifyRec*, void*) { return false; }
