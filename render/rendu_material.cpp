// rendu_material.cpp -- the materials of a window's library: making,
// linking, finding, naming and freeing them.
#include <cstdio>
#include <cstring>

#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_str.h"
#include "render/rendu.h"

namespace {

// "Untitled%d" of materials counts across windows for the program's run.
int sMaterialCounter = 0;

void setRGB(float* rgb, float r, float g, float b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

// Whether a material of the record other than material is called name.
bool nameTaken(const RenduRecord* record, const RenduMaterial* material, const char* name) {
  for (const RenduMaterial* m = record->materials; m; m = m->next)
    if (m != material && std::strcmp(m->name, name) == 0) return true;
  return false;
}

}  // namespace

RenduMaterial* renduAllocMaterial(void) {
  auto* m = static_cast<RenduMaterial*>(AllocSafe(1, sizeof(RenduMaterial)));
  std::snprintf(m->name, sizeof m->name, "Untitled%d", ++sMaterialCounter);
  setRGB(m->couleur, 1, 0, 0);
  setRGB(m->ambiant, 0.3f, 0.3f, 0.3f);
  m->amb_coef = 0.1f;
  m->diffus = 0.8f;
  m->spec_coef = 0.8f;
  m->spec_etal = 120;
  setRGB(m->spec_couleur, 1, 1, 1);
  m->spec_filtre = 1;
  setRGB(m->opacity, 1, 1, 1);
  m->cast_shadow = 1;
  m->recv_shadow = 1;
  m->refraction = 1;
  m->handle = gkHandleNew(m, GK_HANDLE_MATERIAL);
  return m;
}

RenduMaterial* rendu_nouvelle_matiere(RenduRecord* record) {
  RenduMaterial* m = renduAllocMaterial();
  renduLinkMaterial(record, m);
  return m;
}

void renduLinkMaterial(RenduRecord* record, RenduMaterial* material) {
  if (!record || !material) return;
  material->next = record->materials;
  record->materials = material;
}

RenduMaterial* renduReplaceMaterial(RenduRecord* record, const char* name) {
  if (!name) name = "";
  // The material of that name is the one named after the same 36 bytes.
  char kept[RENDU_WANTED_NAME_KEPT + 1];
  strcpymax(kept, name, sizeof kept);
  if (RenduMaterial* old = renduFindMaterial(record, kept)) rendu_libere_matiere(record, old);
  RenduMaterial* m = rendu_nouvelle_matiere(record);
  renduUniqueMaterialName(record, m, name);
  return m;
}

RenduMaterial* renduFindMaterial(RenduRecord* record, const char* name) {
  if (!record || !name) return nullptr;
  for (RenduMaterial* m = record->materials; m; m = m->next)
    if (std::strcmp(m->name, name) == 0) return m;
  return nullptr;
}

void rendu_libere_matiere(RenduRecord* record, RenduMaterial* material) {
  if (!material) return;
  while (material->layers) renduRemoveLayer(material, material->layers);
  if (record) {
    for (RenduMaterial** p = &record->materials; *p; p = &(*p)->next) {
      if (*p == material) {
        *p = material->next;
        break;
      }
    }
  }
  gkHandleRelease(material->handle);
  FreeSafe(material);
}

void renduUniqueMaterialName(RenduRecord* record, RenduMaterial* material, const char* wanted) {
  if (!material) return;
  char work[RENDU_WANTED_NAME_KEPT + 1];
  strcpymax(work, wanted, sizeof work);
  strcpymax(material->name, work, sizeof material->name);
  if (!record) return;
  if (char* dot = std::strchr(work, '.')) *dot = '\0';
  // The numbered names are at most 36 bytes, a dot and the number: they fit
  // the name field whole for any number below a million.
  for (int n = 1; nameTaken(record, material, material->name); n++) {
    char numbered[RENDU_WANTED_NAME_KEPT + 16];
    std::snprintf(numbered, sizeof numbered, "%s.%d", work, n);
    strcpymax(material->name, numbered, sizeof material->name);
  }
}
