// rendu.h -- the render data model: each document window's render record
// (its render settings, its lights and its material library) and the
// materials, texture layers, textures and colour maps of the library.
//
// Every record here is allocated zero-filled outside every memory pool
// (AllocSafe) and freed with FreeSafe; lists are singly linked through next.
// Ownership runs down: the record owns its lights, materials, named colour
// maps and the layer and colour map kept for pasting; a material owns its
// layers, a layer its texture, a texture its colour map.
//
// Names are UTF-8 and cut on a character boundary to fit their field;
// lookups compare whole names, with case.
//
// Materials, layers and colour maps each hold a handle of the kernel's
// live-record table from birth to free, so that script commands bound to
// one never reach it once it is freed.
#ifndef RENDER_RENDU_H
#define RENDER_RENDU_H

#include <cstdint>
#include <cstdio>

#include "core/above/render.h"
#include "geomkern/gk_types.h"
#include "render/render_camera.h"
#include "render/render_scan.h"

struct RenderLight;

constexpr int RENDU_MATERIAL_NAME_SIZE = 44;  // with the terminating zero
constexpr int RENDU_COLORMAP_NAME_SIZE = 40;
constexpr int RENDU_WANTED_NAME_KEPT = 36;    // bytes kept of a wanted material name
constexpr int32_t RENDU_COLORMAP_MAX = 256;   // entries a colour map may hold
constexpr int32_t RENDU_COLORMAP_STEP = 10;   // capacity growth

// What a layer's texture changes (RenduLayer::destination).
enum {
  RENDU_DEST_COLOUR = 0,
  RENDU_DEST_AMBIENT = 1,
  RENDU_DEST_OPACITY = 2,
  RENDU_DEST_DIFFUSE = 3,
  RENDU_DEST_SPECULAR = 4,
  RENDU_DEST_SPEC_COLOUR = 5,
  RENDU_DEST_BUMP = 6,
};

// How a layer's value meets its target (RenduLayer::operation).
enum {
  RENDU_OP_REPLACE = 0,
  RENDU_OP_MIX = 1,
  RENDU_OP_ADD = 2,
  RENDU_OP_SUBTRACT = 3,
  RENDU_OP_LIGHTER = 4,
  RENDU_OP_DARKER = 5,
  RENDU_OP_MULTIPLY = 6,
};

// Texture patterns (RenduTexture::kind), in the order of their -type words.
enum {
  RENDU_TEX_WOOD = 1,
  RENDU_TEX_MARBLE,
  RENDU_TEX_DAMIER,
  RENDU_TEX_DAMIERDE,
  RENDU_TEX_DEGRAD1D,
  RENDU_TEX_DEGRAD2D,
  RENDU_TEX_DEGRAD3D,
  RENDU_TEX_RADIAL1,
  RENDU_TEX_RADIAL2,
  RENDU_TEX_SPIRALE,
  RENDU_TEX_DENTS,
  RENDU_TEX_NOISE,
  RENDU_TEX_DEGRAD1DS,
  RENDU_TEX_DEGRAD2DS,
  RENDU_TEX_DEGRAD3DS,
  RENDU_TEX_DISTANCES,
};

typedef float RenduRGB[3];

// A colour map: entries sorted by the editor, looked up by position.
// |count| is the number of entries; a positive count means the owning
// texture uses the map, zero or negative that it uses its two colours. The
// four entry arrays always have capacity elements.
struct RenduColorMap {
  char name[RENDU_COLORMAP_NAME_SIZE];
  int32_t count;
  int32_t capacity;        // 10 to start with; grows by 10
  RenduRGB* colours;
  float* positions;        // 0..1
  float* alphas;
  int32_t* interpolation;  // 1: the colour holds up to the next entry; else linear
  int32_t edited;          // the material editor's mark; not filed
  uint32_t reserved[8];
  RenduColorMap* next;
  int32_t handle;          // its live-record handle (GK_HANDLE_COLORMAP)
};

struct RenduTexture {
  uint32_t kind;           // RENDU_TEX_...
  float taille;            // frequency of the pattern
  float perturbation;      // noise mixed into the pattern
  float bias;
  float gain;
  float octaves;           // turbulence octaves, used truncated
  float couleur1[3];
  float couleur2[3];
  RenduColorMap* colmap;   // owned, or null
  float scale[3];          // placement
  float trans[3];
  float rotat[3];          // radians about X, Y, Z
  uint32_t reserved[10];
  float matrix[9];         // placement matrix, made by the material prepass
  uint32_t changed;
};

struct RenduLayer {
  uint32_t kind;           // 0 no texture, 1 has a texture
  RenduTexture* texture;   // owned, or null
  uint32_t operation;      // RENDU_OP_...
  uint32_t destination;    // RENDU_DEST_...
  float amount;
  int32_t off;             // nonzero: skipped when shading
  uint32_t reserved[9];
  RenduLayer* next;
  uint32_t changed;
  int32_t handle;          // its live-record handle (GK_HANDLE_LAYER)
};

struct RenduMaterial {
  char name[RENDU_MATERIAL_NAME_SIZE];
  float couleur[3];        // base colour
  float ambiant[3];        // ambient colour
  float amb_coef;
  float diffus;
  float spec_coef;
  float spec_etal;         // specular exponent
  float spec_couleur[3];
  float spec_filtre;       // weight of spec_couleur against the light colour
  float spec_eccen;        // specular threshold
  int32_t spec_algo;       // bit 0 fast exponent, bit 1 reflected-view model
  float opacity[3];
  float transparency;
  int32_t shading;         // 1: the colour without lighting
  float cast_shadow;
  float recv_shadow;
  float reflection;
  float reserved_rgb[3];
  float refraction;
  uint32_t reserved[8];
  RenduLayer* layers;      // in the order they are applied
  RenduMaterial* next;
  int32_t has_bump;        // made by the material prepass
  float eff_opacity[3];    // made by the material prepass
  uint32_t changed;
  int32_t handle;          // its live-record handle (GK_HANDLE_MATERIAL)
};

// One per document window.
struct RenduRecord {
  uint32_t notify_handle;  // the subscription of renduShapeChanged
  RenderCamera camera;     // camera of the view render
  RenderCamera* cur_camera;  // camera of the running pass
  uint8_t stop;            // set when the row callback asks to stop
  RenderLight* lights;
  int32_t antialias;       // sub-samples per pixel side
  float background[3];
  int32_t shadows;
  int32_t shadow_flags;    // shadow decision of the current render
  int32_t sort_polygons;
  int32_t no_backfaces;
  RenderShapeRecord* shape_records;
  int32_t visual_step;
  RenderRowCallback row_callback;
  void* row_data;
  int32_t quick;
  int32_t dump_mat, dump_lum, dump_matr, dump_inval;
  float fparam1, fparam2, fparam3, fparam4, fparam5, fparam6;
  int32_t iparam1, iparam2, iparam3, iparam4;
  int32_t showsmap;
  int32_t opacrender;
  int32_t width, height;   // image size of renders to an image or a file
  int32_t savetga;
  char tga_name[256];
  FILE* tga_file;
  int32_t camera_id;       // the camera shape to render from; 0 or -1: the view
  POINT3D view_target, view_eye;
  float view_angle;
  RenduMaterial* materials;     // the library; new materials at the head
  RenduColorMap* colormaps;     // named colour maps
  RenduLayer* copied_layer;     // kept by the material editor for pasting
  RenduColorMap* copied_colormap;
  uint32_t changed;
};

// ---- The record ------------------------------------------------------------------------------
//
// renduNewRecord, renduFreeRecord and renduRunLibraryScript are declared
// with the core's calls (core/above/render.h). renduNewRecord subscribes
// the record to the current window's change notification and, the first
// time it runs, puts renduFreeTables on the quit list.

// The renderer's switch that draws texture axes ("setuprender -show_txtr_axe"),
// one for the whole program.
extern int32_t renderShowTextureAxes;

// Clears changed of the record and of every material.
void renduClearUsedMarks(RenduRecord* record);
// Frees the tables the renderer shares between windows.
void renduFreeTables(void);

// ---- Materials ----------------------------------------------------------------------------

// A new unlinked material with the defaults, named "Untitled%d" after a
// program-wide counter raised first.
RenduMaterial* renduAllocMaterial(void);
// rendu_nouvelle_matiere (renduAllocMaterial, pushed at the head of a
// record's list) and rendu_libere_matiere are declared with the core's calls.

// Pushes material at the head of the record's list; nothing without a record.
void renduLinkMaterial(RenduRecord* record, RenduMaterial* material);
// Frees the record's material called name (its first 36 bytes, as a
// material keeps it), if any, and returns a new linked material named after
// name by renduUniqueMaterialName.
RenduMaterial* renduReplaceMaterial(RenduRecord* record, const char* name);
// The first material of the record called name, or null.
RenduMaterial* renduFindMaterial(RenduRecord* record, const char* name);
// Names the material after wanted (its first 36 bytes), unique among the
// record's materials: "wood", else "wood.1", "wood.2" ... where the numbered
// names replace what follows the first '.' of wanted.
void renduUniqueMaterialName(RenduRecord* record, RenduMaterial* material, const char* wanted);
// A new unlinked material (named "Untitled%d") holding a copy of material
// (renduCopyMaterial); null for null.
RenduMaterial* renduDuplicateMaterial(const RenduMaterial* material);

// ---- Material stamps -----------------------------------------------------------------------
//
// A facet shape names its material by a stamp of class 'rnd ' and code
// 'shad' holding the material's name and its terminating zero.

constexpr FourCC RENDU_STAMP_CLASS = gkFourCC("rnd ");
constexpr FourCC RENDU_STAMP_CODE = gkFourCC("shad");

// Sets one stamp naming material on every facet shape of the shape's tree;
// nothing when the tree holds no facet shape, or for a null material.
void renduStampMaterial(GEN3D* shape, const RenduMaterial* material);
// rendu_cherche_matiere (shape, record), the shape's material, is declared
// with the core's calls. A stamp whose bytes are not a name of at most 43
// bytes with its zero as the last byte names no material.

// ---- Copies and comparisons ----------------------------------------------------------------
//
// Each copies source into target (nothing when either is null, or they are
// one record); each comparison answers 0 when the two are alike, 1 when they
// differ (two null records are alike, one null record differs; floats are
// alike when neither is less than the other). Names are neither copied nor
// compared.
//
// Material: its settings (not the name, reserved, the marks or what the
// prepass derives); the target's layers are replaced by copies of the
// source's, which are on. Layer: kind, operation, destination and amount
// (not off); the target's texture is replaced by a copy of the source's, or
// freed when the source has none. Texture: its settings (not reserved or the
// matrix); the target's colour map is replaced by a copy under a new
// "Untitled%d" name, or freed. Colour map: the entries and the signed count,
// with room for the source's capacity.
void renduCopyMaterial(const RenduMaterial* source, RenduMaterial* target);
void renduCopyLayer(const RenduLayer* source, RenduLayer* target);
void renduCopyTexture(const RenduTexture* source, RenduTexture* target);
void renduCopyColorMap(const RenduColorMap* source, RenduColorMap* target);
// Materials compare every field the copy copies and their layers in order;
// layers their kind, operation, destination, amount, off switch and
// textures; textures every field the copy copies and their colour maps;
// colour maps their signed counts and every entry.
int renduCompareMaterials(const RenduMaterial* a, const RenduMaterial* b);
int renduCompareLayers(const RenduLayer* a, const RenduLayer* b);
int renduCompareTextures(const RenduTexture* a, const RenduTexture* b);
int renduCompareColorMaps(const RenduColorMap* a, const RenduColorMap* b);

// ---- Layers and textures --------------------------------------------------------------------

// A new unlinked layer with the defaults.
RenduLayer* renduNewLayer(void);
// A new layer at the end of the material's layers; null without a material.
RenduLayer* renduAppendLayer(RenduMaterial* material);
// A new layer before the one at the 0-based index (a negative index counts
// as 0), or at the end when the list is shorter; null without a material.
RenduLayer* renduInsertLayer(RenduMaterial* material, int32_t index);
// The layer at the 0-based index, or null.
RenduLayer* renduGetLayer(RenduMaterial* material, int32_t index);
// Frees the layer at the index when there is one; returns the number of
// layers left.
int32_t renduDeleteLayerAt(RenduMaterial* material, int32_t index);
// Unlinks the layer from the material's list (when a material is given) and
// frees it.
void renduRemoveLayer(RenduMaterial* material, RenduLayer* layer);
// Frees the layer in the slot with its texture and empties the slot.
void renduFreeLayer(RenduLayer** slot);
// A new texture with the defaults. When a layer is given it becomes the
// layer's texture (the one it had is freed) and the layer's kind 1.
RenduTexture* renduNewTexture(RenduLayer* layer);
// Frees the texture in the slot with its colour map and empties the slot.
void renduFreeTexture(RenduTexture** slot);

// ---- Colour maps ------------------------------------------------------------------------------

// A new empty map named "Untitled%d" after a counter of its own (raised
// first), with room for 10 entries.
RenduColorMap* renduNewColorMap(void);
// The first map of the list called name, or null.
RenduColorMap* renduFindColorMap(RenduColorMap* list, const char* name);
// Frees the map in the slot with its entries and empties the slot.
void renduFreeColorMap(RenduColorMap** slot);
// Makes room for n entries when n is not below the capacity; a smaller n
// changes nothing.
void renduColorMapReserve(RenduColorMap* map, int32_t n);
// Adds an entry (linear) after the last one, making the map in the slot when
// it is empty. The magnitude of count grows by one and its sign stays.
// Returns the entry's index, or -1 when the map is full (256 entries; then
// it is unchanged).
int32_t renduColorMapAppend(RenduColorMap** slot, float position, float red, float green,
                            float blue, float alpha);
// Adds an entry at position x with the colour and alpha the map has there,
// before the first entry placed after x. Returns its index; when an entry is
// already at x, that entry's index and nothing is added; -1 when the map is
// full.
int32_t renduColorMapInsertAt(RenduColorMap* map, float x);
// Removes the entry at index (when there is one), keeping count's sign.
void renduColorMapDelete(RenduColorMap* map, int32_t index);
// Orders the entries by position; returns the index that the entry now at
// index had before, or -1 when there is no entry there.
int32_t renduColorMapSort(RenduColorMap* map, int32_t index);

// The number of entries the map holds: the magnitude of count, never more
// than its arrays have; 0 for null.
inline int32_t renduColorMapSize(const RenduColorMap* map) {
  if (!map) return 0;
  const int64_t n = map->count < 0 ? -int64_t(map->count) : int64_t(map->count);
  return int32_t(n < map->capacity ? n : (map->capacity > 0 ? map->capacity : 0));
}

#endif
