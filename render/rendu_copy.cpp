// rendu_copy.cpp -- copying and comparing materials, layers, textures and
// colour maps: the material editor's duplicates and pastes, and the file
// writers' test of whether a material must be stored in full.
#include <algorithm>
#include <cstring>

#include "render/rendu.h"

namespace {

// Copies materials deeply and tests them for equal content, each level handing its children to the
// next: material to layers, layer to texture, texture to colour map. A copy overwrites an existing
// target: the layers, texture or colour map it had are freed and new ones built, so source and
// target share no owned memory. Names, handles and list links belong to the single record and are
// neither copied nor compared. Comparisons return 0 for equal and 1 for different, and stop at the
// first difference.
void copyRGB(float* to, const float* from) { std::memcpy(to, from, 3 * sizeof(float)); }

// Floats are equal when neither is less than the other.
bool differs(float a, float b) { return a < b || b < a; }

// Compares by value, so -0 equals +0, which a memcmp of the three floats would tell apart.
bool differsRGB(const float* a, const float* b) {
  return differs(a[0], b[0]) || differs(a[1], b[1]) || differs(a[2], b[2]);
}

// The rule every comparison starts with: two absent records are equal, one
// absent record differs. Sets *result and answers true when it decides.
template <class T>
bool absentDecides(const T* a, const T* b, int* result) {
  // With both records present *result stays untouched and the caller goes on to the fields.
  if (a && b) return false;
  *result = (a || b) ? 1 : 0;
  return true;
}

}  // namespace

// ---- Copying -----------------------------------------------------------------------------

void renduCopyColorMap(const RenduColorMap* source, RenduColorMap* target) {
  if (!source || !target || source == target) return;
  renduColorMapReserve(target, source->capacity);
  // Bounded by the capacity the target has after the reserve: 10 source entries and room for 8
  // copy 8, never writing past the arrays.
  const int32_t n = std::min(renduColorMapSize(source), target->capacity);
  // A negative n would become a huge size in memcpy.
  if (n > 0) {
    // Entry i is spread over four parallel arrays, so the same n applies to each.
    std::memcpy(target->colours, source->colours, n * sizeof(RenduRGB));
    std::memcpy(target->positions, source->positions, n * sizeof(float));
    std::memcpy(target->alphas, source->alphas, n * sizeof(float));
    std::memcpy(target->interpolation, source->interpolation, n * sizeof(int32_t));
  }
  // The sign of count is kept apart from the size: 5 entries under a negative count are stored as
  // -5.
  target->count = source->count < 0 ? -n : n;
}

void renduCopyTexture(const RenduTexture* source, RenduTexture* target) {
  // Copying onto itself would free the colour map before it is read.
  if (!source || !target || source == target) return;
  copyRGB(target->couleur1, source->couleur1);
  copyRGB(target->couleur2, source->couleur2);
  copyRGB(target->scale, source->scale);
  copyRGB(target->trans, source->trans);
  copyRGB(target->rotat, source->rotat);
  target->kind = source->kind;
  target->taille = source->taille;
  target->perturbation = source->perturbation;
  target->bias = source->bias;
  target->gain = source->gain;
  target->octaves = source->octaves;
  // When the source has no map nothing below resets this pointer, so the call must leave it null.
  renduFreeColorMap(&target->colmap);
  if (source->colmap) {
    target->colmap = renduNewColorMap();
    renduCopyColorMap(source->colmap, target->colmap);
  }
}

void renduCopyLayer(const RenduLayer* source, RenduLayer* target) {
  if (!source || !target || source == target) return;
  target->kind = source->kind;
  target->operation = source->operation;
  target->destination = source->destination;
  target->amount = source->amount;
  // The target's texture goes whatever the source has: a layer without
  // texture must not keep one that nothing would free or show.
  renduFreeTexture(&target->texture);
  // renduNewTexture hangs a texture with default values on the target; the copy then overwrites
  // those defaults.
  if (source->texture) renduCopyTexture(source->texture, renduNewTexture(target));
}

// Goes field by field because a whole-struct assignment would also take over the name, the handle
// and the pointers, leaving two materials owning the same layers.
void renduCopyMaterial(const RenduMaterial* source, RenduMaterial* target) {
  if (!source || !target || source == target) return;
  copyRGB(target->couleur, source->couleur);
  copyRGB(target->ambiant, source->ambiant);
  copyRGB(target->spec_couleur, source->spec_couleur);
  copyRGB(target->opacity, source->opacity);
  copyRGB(target->reserved_rgb, source->reserved_rgb);
  target->amb_coef = source->amb_coef;
  target->diffus = source->diffus;
  target->spec_coef = source->spec_coef;
  target->spec_algo = source->spec_algo;
  target->spec_etal = source->spec_etal;
  target->spec_filtre = source->spec_filtre;
  target->spec_eccen = source->spec_eccen;
  target->transparency = source->transparency;
  target->shading = source->shading;
  target->cast_shadow = source->cast_shadow;
  target->recv_shadow = source->recv_shadow;
  // Filed with the material, so a duplicate keeps it.
  target->reflection = source->reflection;
  target->refraction = source->refraction;
  while (target->layers) renduRemoveLayer(target, target->layers);
  // The target's list is empty by now, so index equals the number of layers already copied and
  // each one lands at the end: two layers go in at 0, then 1, in source order.
  int32_t index = 0;
  for (const RenduLayer* l = source->layers; l; l = l->next, index++)
    renduCopyLayer(l, renduInsertLayer(target, index));
}

// The copy keeps the fresh "Untitled" name from renduAllocMaterial and is in no record's list; the
// caller has to link it or free it.
RenduMaterial* renduDuplicateMaterial(const RenduMaterial* material) {
  if (!material) return nullptr;
  RenduMaterial* copy = renduAllocMaterial();
  renduCopyMaterial(material, copy);
  return copy;
}

// ---- Comparing -----------------------------------------------------------------------------

int renduCompareColorMaps(const RenduColorMap* a, const RenduColorMap* b) {
  int result = 0;
  if (absentDecides(a, b, &result)) return result;
  const int32_t n = renduColorMapSize(a);
  // A count beyond the arrays compares as the entries the arrays hold.
  const int32_t countA = a->count < 0 ? -n : n;
  const int32_t nb = renduColorMapSize(b);
  const int32_t countB = b->count < 0 ? -nb : nb;
  // Counts 5 and -5 differ although both maps hold five entries. Past this test both sizes are n,
  // so the loop stays inside both maps.
  if (countA != countB) return 1;
  for (int32_t i = 0; i < n; i++) {
    // There is no tolerance: 0.5 and 0.5000001 differ.
    if (differsRGB(a->colours[i], b->colours[i]) || differs(a->positions[i], b->positions[i]) ||
        differs(a->alphas[i], b->alphas[i]) || a->interpolation[i] != b->interpolation[i])
      return 1;
  }
  return 0;
}

int renduCompareTextures(const RenduTexture* a, const RenduTexture* b) {
  int result = 0;
  if (absentDecides(a, b, &result)) return result;
  // A map on one side only counts as a difference, through renduCompareColorMaps' own null rule.
  return differsRGB(a->couleur1, b->couleur1) || differsRGB(a->couleur2, b->couleur2) ||
         differsRGB(a->scale, b->scale) || differsRGB(a->trans, b->trans) ||
         differsRGB(a->rotat, b->rotat) || renduCompareColorMaps(a->colmap, b->colmap) ||
         a->kind != b->kind || differs(a->taille, b->taille) ||
         differs(a->perturbation, b->perturbation) || differs(a->bias, b->bias) ||
         differs(a->gain, b->gain) || differs(a->octaves, b->octaves);
}

// Looks at one pair only and ignores next; renduCompareMaterials walks the lists.
int renduCompareLayers(const RenduLayer* a, const RenduLayer* b) {
  int result = 0;
  if (absentDecides(a, b, &result)) return result;
  return a->kind != b->kind || a->operation != b->operation ||
         a->destination != b->destination || differs(a->amount, b->amount) ||
         a->off != b->off || renduCompareTextures(a->texture, b->texture);
}

int renduCompareMaterials(const RenduMaterial* a, const RenduMaterial* b) {
  int result = 0;
  if (absentDecides(a, b, &result)) return result;
  // The name is left out, so materials with different names can compare equal.
  if (differsRGB(a->couleur, b->couleur) || differsRGB(a->ambiant, b->ambiant) ||
      differsRGB(a->spec_couleur, b->spec_couleur) ||
      differsRGB(a->reserved_rgb, b->reserved_rgb) || differsRGB(a->opacity, b->opacity) ||
      differs(a->diffus, b->diffus) || differs(a->amb_coef, b->amb_coef) ||
      differs(a->spec_coef, b->spec_coef) || differs(a->spec_etal, b->spec_etal) ||
      differs(a->spec_filtre, b->spec_filtre) || differs(a->spec_eccen, b->spec_eccen) ||
      a->spec_algo != b->spec_algo || differs(a->transparency, b->transparency) ||
      a->shading != b->shading || differs(a->cast_shadow, b->cast_shadow) ||
      differs(a->recv_shadow, b->recv_shadow) || differs(a->reflection, b->reflection) ||
      differs(a->refraction, b->refraction))
    return 1;
  const RenduLayer* la = a->layers;
  const RenduLayer* lb = b->layers;
  // Layers are paired by position, so the same layers in another order differ.
  for (; la && lb; la = la->next, lb = lb->next)
    if (renduCompareLayers(la, lb)) return 1;
  // A layer left over means unequal lengths: with 2 against 3, both pairs may match and lb still
  // holds the third.
  return (la || lb) ? 1 : 0;
}
