// rendu_layer.cpp -- a material's texture layers and their textures.
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "render/rendu.h"

namespace {

// Keeps a material's layers as a singly linked list that owns its nodes; a layer owns at most one
// texture, and that texture its colour map. Insertion and removal work on the link that points to
// a layer, so the head needs no case of its own. Freeing runs from the inside out and clears the
// caller's pointer, but does not unlink: a layer must leave its list first.
void setRGB(float* rgb, float r, float g, float b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

// The link that holds the layer at index (the list's end when it is
// shorter), or null for a negative index.
RenduLayer** layerSlot(RenduMaterial* material, int32_t index) {
  if (index < 0) return nullptr;
  // In a list of two, index 0 gives the head link, 1 the first layer's next, and 5 stops at the
  // second's next, which holds null.
  RenduLayer** slot = &material->layers;
  while (index-- > 0 && *slot) slot = &(*slot)->next;
  return slot;
}

}  // namespace

RenduLayer* renduNewLayer(void) {
  auto* layer = static_cast<RenduLayer*>(AllocSafe(1, sizeof(RenduLayer)));
  layer->amount = 0.5f;
  layer->handle = gkHandleNew(layer, GK_HANDLE_LAYER);
  return layer;
}

RenduLayer* renduAppendLayer(RenduMaterial* material) {
  if (!material) return nullptr;
  RenduLayer** slot = &material->layers;
  while (*slot) slot = &(*slot)->next;
  *slot = renduNewLayer();
  return *slot;
}

RenduLayer* renduInsertLayer(RenduMaterial* material, int32_t index) {
  if (!material) return nullptr;
  // Clamping keeps slot from being null; an index past the end appends.
  RenduLayer** slot = layerSlot(material, index < 0 ? 0 : index);
  RenduLayer* layer = renduNewLayer();
  layer->next = *slot;
  *slot = layer;
  return layer;
}

RenduLayer* renduGetLayer(RenduMaterial* material, int32_t index) {
  RenduLayer** slot = material ? layerSlot(material, index) : nullptr;
  return slot ? *slot : nullptr;
}

int32_t renduDeleteLayerAt(RenduMaterial* material, int32_t index) {
  if (!material) return 0;
  RenduLayer** slot = layerSlot(material, index);
  if (slot && *slot) {
    RenduLayer* layer = *slot;
    *slot = layer->next;
    renduFreeLayer(&layer);
  }
  // Counted even when the index matched nothing, so the result is the current length.
  int32_t left = 0;
  for (RenduLayer* l = material->layers; l; l = l->next) left++;
  return left;
}

void renduRemoveLayer(RenduMaterial* material, RenduLayer* layer) {
  if (!layer) return;
  // The layer is freed even with no material or when it is not in the list.
  if (material) {
    for (RenduLayer** p = &material->layers; *p; p = &(*p)->next) {
      if (*p == layer) {
        *p = layer->next;
        break;
      }
    }
  }
  renduFreeLayer(&layer);
}

void renduFreeLayer(RenduLayer** slot) {
  if (!slot || !*slot) return;
  // The layer owns its texture whatever its kind says.
  renduFreeTexture(&(*slot)->texture);
  // Released while the layer still exists, so the handle does not outlive it.
  gkHandleRelease((*slot)->handle);
  FreeSafe(*slot);
  *slot = nullptr;
}

RenduTexture* renduNewTexture(RenduLayer* layer) {
  auto* t = static_cast<RenduTexture*>(AllocSafe(1, sizeof(RenduTexture)));
  t->kind = RENDU_TEX_WOOD;
  t->taille = 10;
  t->perturbation = 0.3f;
  t->bias = 0.5f;
  t->gain = 0.5f;
  t->octaves = 4;
  setRGB(t->couleur1, 0.1f, 0.3f, 0.5f);
  setRGB(t->couleur2, 0, 1, 1);
  setRGB(t->scale, 4, 4, 4);
  if (layer) {
    // The old texture would leak if the pointer were simply overwritten. Without a layer, the
    // caller owns the new one.
    renduFreeTexture(&layer->texture);
    layer->texture = t;
    layer->kind = 1;
  }
  return t;
}

void renduFreeTexture(RenduTexture** slot) {
  if (!slot || !*slot) return;
  renduFreeColorMap(&(*slot)->colmap);
  FreeSafe(*slot);
  *slot = nullptr;
}
