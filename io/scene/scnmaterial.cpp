// scnmaterial.cpp -- material records, in scene files and in material
// files (".xsh").
//
// A record is read whole into a material of its own before the library
// sees it: every name length and count is checked against the bytes of the
// block that holds the record, so a record that lies about its size fails
// and leaves the library as it was. Only then does the material join the
// library, or give way to an equal one of the same name.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_str.h"
#include "io/scene/scnmaterial.h"
#include "render/rendu.h"

namespace {

// A layer entry without its texture, and a texture entry up to its marker:
// the least bytes each takes, for checking counts against the bytes.
constexpr int64_t kLayerBytes = 56;
constexpr int64_t kOldLayerBytes = 16;
constexpr int64_t kMapEntryBytes = 24;

constexpr int32_t kTextureKindMax = RENDU_TEX_DISTANCES;

struct MaterialFree {
  void operator()(RenduMaterial* m) const { rendu_libere_matiere(nullptr, m); }
};
using MaterialPtr = std::unique_ptr<RenduMaterial, MaterialFree>;

RenduRecord* currentLibrary() { return gWindow ? gWindow->shaderLib : nullptr; }

// ---- Writing ------------------------------------------------------------------------------

void putName(ScnWriter* w, const char* name, size_t field) {
  const size_t n = strnlen(name, field);
  scnPutInt(w, int32_t(n));
  scnPutBytes(w, name, n);
}

void putRGB(ScnWriter* w, const float* rgb) {
  for (int i = 0; i < 3; i++) scnPutFloat(w, rgb[i]);
}

void putWords(ScnWriter* w, const uint32_t* words, int n) {
  for (int i = 0; i < n; i++) scnPutInt(w, int32_t(words[i]));
}

void putColorMap(ScnWriter* w, const RenduColorMap* map, int32_t n) {
  putName(w, map->name, sizeof map->name);
  putWords(w, map->reserved, 8);
  for (int32_t i = 0; i < n; i++) {
    putRGB(w, map->colours[i]);
    scnPutFloat(w, map->positions[i]);
    scnPutFloat(w, map->alphas[i]);
    scnPutInt(w, map->interpolation[i]);
  }
}

void putTexture(ScnWriter* w, const RenduTexture* t) {
  scnPutInt(w, int32_t(t->kind));
  scnPutFloat(w, t->taille);
  scnPutFloat(w, t->perturbation);
  scnPutFloat(w, t->bias);
  scnPutFloat(w, t->gain);
  scnPutFloat(w, t->octaves);
  putRGB(w, t->couleur1);
  putRGB(w, t->couleur2);
  putRGB(w, t->scale);
  putRGB(w, t->trans);
  putRGB(w, t->rotat);
  putWords(w, t->reserved, 10);
  scnPutInt(w, SCN_MAT_TEXTURE_END);
  // The count keeps its sign; its size is what the map really holds.
  const int32_t n = renduColorMapSize(t->colmap);
  if (n == 0) {
    scnPutInt(w, 0);
    return;
  }
  scnPutInt(w, t->colmap->count < 0 ? -n : n);
  putColorMap(w, t->colmap, n);
}

// The kind says whether a texture follows: 1 exactly when the layer has
// one.
void putLayer(ScnWriter* w, const RenduLayer* l) {
  const int32_t kind = l->texture ? 1 : (l->kind == 1 ? 0 : int32_t(l->kind));
  scnPutInt(w, kind);
  scnPutInt(w, int32_t(l->destination));
  scnPutInt(w, int32_t(l->operation));
  scnPutFloat(w, l->amount);
  scnPutInt(w, l->off);
  putWords(w, l->reserved, 9);
  if (l->texture) putTexture(w, l->texture);
}

void putMaterial(ScnWriter* w, const RenduMaterial* m) {
  scnPutInt(w, SCN_MAT_FULL);
  putName(w, m->name, sizeof m->name);
  putRGB(w, m->couleur);
  putRGB(w, m->ambiant);
  scnPutFloat(w, m->amb_coef);
  scnPutFloat(w, m->diffus);
  scnPutFloat(w, m->spec_coef);
  scnPutFloat(w, m->spec_etal);
  putRGB(w, m->spec_couleur);
  scnPutFloat(w, m->spec_filtre);
  scnPutFloat(w, m->spec_eccen);
  scnPutInt(w, m->spec_algo);
  scnPutFloat(w, m->transparency);
  putRGB(w, m->opacity);
  scnPutInt(w, m->shading);
  scnPutFloat(w, m->cast_shadow);
  scnPutFloat(w, m->recv_shadow);
  scnPutFloat(w, m->reflection);
  putRGB(w, m->reserved_rgb);
  scnPutFloat(w, m->refraction);
  putWords(w, m->reserved, 8);
  int32_t layers = 0;
  for (const RenduLayer* l = m->layers; l; l = l->next) layers++;
  scnPutInt(w, layers);
  for (const RenduLayer* l = m->layers; l; l = l->next) putLayer(w, l);
}

// ---- Reading ------------------------------------------------------------------------------

bool getRGB(ScnSpan* in, float* rgb) {
  return scnGetFloat(in, &rgb[0]) && scnGetFloat(in, &rgb[1]) && scnGetFloat(in, &rgb[2]);
}

bool getWords(ScnSpan* in, uint32_t* words, int n) {
  for (int i = 0; i < n; i++) {
    int32_t v;
    if (!scnGetInt(in, &v)) return false;
    words[i] = uint32_t(v);
  }
  return true;
}

// A name of the record: its length against the bytes, the text up to its
// first zero, cut to the field.
bool getName(ScnSpan* in, char* out, int field) {
  int32_t n;
  if (!scnGetInt(in, &n) || n < 0 || size_t(n) > in->left()) return false;
  const std::string text(reinterpret_cast<const char*>(in->data + in->pos), size_t(n));
  in->pos += size_t(n);
  strcpymax(out, text.c_str(), field);
  return true;
}

// The number of entries of a signed map count; false for more than a map
// may hold or than the bytes hold.
bool mapSize(const ScnSpan& in, int32_t count, int32_t* n) {
  const int64_t size = count < 0 ? -int64_t(count) : int64_t(count);
  if (size > RENDU_COLORMAP_MAX || size * kMapEntryBytes > int64_t(in.left())) return false;
  *n = int32_t(size);
  return true;
}

// The entries of a map that has room for exactly n.
bool getMapEntries(ScnSpan* in, RenduColorMap* map, int32_t n) {
  for (int32_t i = 0; i < n; i++)
    if (!getRGB(in, map->colours[i]) || !scnGetFloat(in, &map->positions[i]) ||
        !scnGetFloat(in, &map->alphas[i]) || !scnGetInt(in, &map->interpolation[i]))
      return false;
  return true;
}

// A new map of capacity n (at least 1) with the signed count.
RenduColorMap* newMap(int32_t count, int32_t n) {
  RenduColorMap* map = renduNewColorMap();
  map->colours = static_cast<RenduRGB*>(ReallocSafe(map->colours, size_t(n), sizeof(RenduRGB)));
  map->positions = static_cast<float*>(ReallocSafe(map->positions, size_t(n), sizeof(float)));
  map->alphas = static_cast<float*>(ReallocSafe(map->alphas, size_t(n), sizeof(float)));
  map->interpolation = static_cast<int32_t*>(ReallocSafe(map->interpolation, size_t(n), sizeof(int32_t)));
  map->capacity = n;
  map->count = count;
  return map;
}

// A texture's fields up to its reserved words, into the layer's new
// texture. The kind must be a pattern the renderer draws.
bool getTextureFields(ScnSpan* in, RenduLayer* layer) {
  RenduTexture* t = renduNewTexture(layer);
  int32_t kind;
  if (!scnGetInt(in, &kind) || kind < 1 || kind > kTextureKindMax) return false;
  t->kind = uint32_t(kind);
  return scnGetFloat(in, &t->taille) && scnGetFloat(in, &t->perturbation) && scnGetFloat(in, &t->bias) &&
         scnGetFloat(in, &t->gain) && scnGetFloat(in, &t->octaves) && getRGB(in, t->couleur1) &&
         getRGB(in, t->couleur2) && getRGB(in, t->scale) && getRGB(in, t->trans) && getRGB(in, t->rotat) &&
         getWords(in, t->reserved, 10);
}

bool getTexture(ScnSpan* in, RenduLayer* layer) {
  int32_t marker, count, n;
  if (!getTextureFields(in, layer) || !scnGetInt(in, &marker) || marker != SCN_MAT_TEXTURE_END ||
      !scnGetInt(in, &count))
    return false;
  if (count == 0) return true;
  RenduColorMap* map = nullptr;
  char name[RENDU_COLORMAP_NAME_SIZE];
  uint32_t reserved[8];
  if (!getName(in, name, sizeof name) || !getWords(in, reserved, 8) || !mapSize(*in, count, &n)) return false;
  map = newMap(count, n);
  layer->texture->colmap = map;
  std::memcpy(map->name, name, sizeof name);
  std::memcpy(map->reserved, reserved, sizeof reserved);
  return getMapEntries(in, map, n);
}

bool getLayer(ScnSpan* in, RenduMaterial* m) {
  RenduLayer* l = renduAppendLayer(m);
  int32_t kind, destination, operation;
  if (!scnGetInt(in, &kind) || !scnGetInt(in, &destination) || !scnGetInt(in, &operation) ||
      !scnGetFloat(in, &l->amount) || !scnGetInt(in, &l->off) || !getWords(in, l->reserved, 9))
    return false;
  l->kind = uint32_t(kind);
  l->destination = uint32_t(destination);
  l->operation = uint32_t(operation);
  return kind != 1 || getTexture(in, l);
}

// The layer count, against the least bytes each layer takes.
bool getLayerCount(ScnSpan* in, int64_t each, int32_t* n) {
  return scnGetInt(in, n) && *n >= 0 && int64_t(*n) * each <= int64_t(in->left());
}

// The current layout after the kind word.
bool getFull(ScnSpan* in, RenduMaterial* m) {
  int32_t layers;
  if (!getName(in, m->name, sizeof m->name) || !getRGB(in, m->couleur) || !getRGB(in, m->ambiant) ||
      !scnGetFloat(in, &m->amb_coef) || !scnGetFloat(in, &m->diffus) || !scnGetFloat(in, &m->spec_coef) ||
      !scnGetFloat(in, &m->spec_etal) || !getRGB(in, m->spec_couleur) || !scnGetFloat(in, &m->spec_filtre) ||
      !scnGetFloat(in, &m->spec_eccen) || !scnGetInt(in, &m->spec_algo) ||
      !scnGetFloat(in, &m->transparency) || !getRGB(in, m->opacity) || !scnGetInt(in, &m->shading) ||
      !scnGetFloat(in, &m->cast_shadow) || !scnGetFloat(in, &m->recv_shadow) ||
      !scnGetFloat(in, &m->reflection) || !getRGB(in, m->reserved_rgb) || !scnGetFloat(in, &m->refraction) ||
      !getWords(in, m->reserved, 8) || !getLayerCount(in, kLayerBytes, &layers))
    return false;
  for (int32_t i = 0; i < layers; i++)
    if (!getLayer(in, m)) return false;
  return true;
}

// An old layer: kind, destination, operation and amount; an old texture
// has no marker, an old map neither name nor reserved words.
bool getOldLayer(ScnSpan* in, RenduMaterial* m) {
  RenduLayer* l = renduAppendLayer(m);
  int32_t kind, destination, operation, count, n;
  if (!scnGetInt(in, &kind) || !scnGetInt(in, &destination) || !scnGetInt(in, &operation) ||
      !scnGetFloat(in, &l->amount))
    return false;
  l->kind = uint32_t(kind);
  l->destination = uint32_t(destination);
  l->operation = uint32_t(operation);
  if (kind != 1) return true;
  if (!getTextureFields(in, l) || !scnGetInt(in, &count)) return false;
  if (count == 0) return true;
  if (!mapSize(*in, count, &n)) return false;
  l->texture->colmap = newMap(count, n);
  return getMapEntries(in, l->texture->colmap, n);
}

// The older layout after the kind word. Its values land in the order the
// old writer put them: a later one replaces an earlier one.
bool getOld(ScnSpan* in, RenduMaterial* m) {
  int32_t layers;
  if (!getName(in, m->name, sizeof m->name) || !getRGB(in, m->couleur) || !getRGB(in, m->ambiant) ||
      !getRGB(in, m->opacity) || !scnGetFloat(in, &m->diffus) || !scnGetFloat(in, &m->spec_coef) ||
      !scnGetFloat(in, &m->spec_etal) || !scnGetFloat(in, &m->spec_coef) || !scnGetFloat(in, &m->spec_etal) ||
      !getRGB(in, m->spec_couleur) || !scnGetFloat(in, &m->spec_filtre) || !scnGetFloat(in, &m->spec_eccen) ||
      !scnGetInt(in, &m->spec_algo) || !getRGB(in, m->opacity) || !scnGetInt(in, &m->shading) ||
      !scnGetFloat(in, &m->cast_shadow) || !scnGetFloat(in, &m->recv_shadow) ||
      !scnGetFloat(in, &m->reserved_rgb[0]) || !scnGetFloat(in, &m->refraction) ||
      !getLayerCount(in, kOldLayerBytes, &layers))
    return false;
  for (int32_t i = 0; i < layers; i++)
    if (!getOldLayer(in, m)) return false;
  return true;
}

// The material read joins the library: an equal one of its name stays and
// the one read goes; otherwise the one read stays under a free name.
char* join(RenduRecord* library, MaterialPtr m) {
  const std::string wanted = m->name;
  if (!library) return dumpstr(wanted.c_str());
  RenduMaterial* same = renduFindMaterial(library, wanted.c_str());
  if (same && renduCompareMaterials(same, m.get()) == 0) return dumpstr(same->name);
  RenduMaterial* kept = m.release();
  renduLinkMaterial(library, kept);
  renduUniqueMaterialName(library, kept, wanted.c_str());
  return dumpstr(kept->name);
}

}  // namespace

void scnWriteMaterial(ScnWriter* w, RenduRecord* library, const char* name) {
  if (!name) name = "";
  if (const RenduMaterial* m = renduFindMaterial(library, name)) {
    putMaterial(w, m);
    return;
  }
  scnPutInt(w, SCN_MAT_NAME_ONLY);
  putName(w, name, RENDU_MATERIAL_NAME_SIZE - 1);
}

char* scnReadMaterial(ScnSpan* in, RenduRecord* library) {
  int32_t kind;
  if (!scnGetInt(in, &kind)) return nullptr;
  if (kind == SCN_MAT_NAME_ONLY) {
    char name[RENDU_MATERIAL_NAME_SIZE];
    return getName(in, name, sizeof name) ? dumpstr(name) : nullptr;
  }
  if (kind != SCN_MAT_FULL && kind != SCN_MAT_OLD) return nullptr;
  MaterialPtr m(renduAllocMaterial());
  if (!(kind == SCN_MAT_FULL ? getFull(in, m.get()) : getOld(in, m.get()))) return nullptr;
  return join(library, std::move(m));
}

bool scnWriteMaterialFile(const char* name, const char* path) {
  if (!path || !*path) return false;
  ScnWriter w;
  if (!gkTempOpen(&w.out, path)) return false;
  scnPutCode(&w, SCN_MAT_MAGIC);
  scnPutInt(&w, SCN_MAT_VERSION);
  scnOpenBlock(&w, SCN_BLOCK, SCN_SHAD);
  scnWriteMaterial(&w, currentLibrary(), name);
  scnCloseBlock(&w);
  scnPutCode(&w, SCN_END);
  scnFlush(&w, 0);
  return gkTempCommit(&w.out, !w.failed);
}

char* scnReadMaterialFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!scnReadWholeFile(path, &bytes)) return nullptr;
  ScnSpan in{bytes.data(), 0, bytes.size()};
  FourCC magic;
  int32_t version;  // any version is read alike
  if (!scnGetCode(&in, &magic) || magic != SCN_MAT_MAGIC || !scnGetInt(&in, &version)) return nullptr;
  char* name = nullptr;
  for (;;) {
    FourCC tag, type;
    ScnSpan payload;
    if (!scnGetCode(&in, &tag) || tag != SCN_BLOCK || !scnGetBlock(&in, &type, &payload)) break;
    if (type != SCN_SHAD) continue;
    if (char* read = scnReadMaterial(&payload, currentLibrary())) {
      FreeSafe(name);
      name = read;
    }
  }
  return name;
}
