// script_render.cpp -- the scripts' materials, colour maps and render
// settings: newshader, newcolormap and setuprender, and the object commands
// the first two make, through which a material, its layers and their
// textures, and a colour map are set option by option.
//
// Each object command is bound to its record by the record's handle in the
// kernel's live-record table, never by its address: once the record is
// freed (a second newshader of its name, the window closing) the command
// finds nothing and fails like any call with wrong arguments. A texture's
// command is bound to its layer and acts on whatever texture the layer has.
//
// Every call takes exactly three words. A wrong count, an unknown option or
// a value that does not read fails with "wrong args in:" and the words, and
// changes nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_str.h"
#include "render/rendu.h"
#include "script/script.h"
#include "script/script_args.h"
#include "script/script_cmds.h"

namespace {

// What an option's value is and where it goes.
enum Kind {
  KIND_REAL,       // a number, stored as a float
  KIND_INT,        // a number truncated toward zero, stored as an int32
  KIND_POINT,      // a list of three numbers, stored as three floats
  KIND_CHECK,      // a number, read and checked but not stored
  KIND_TEXTURE,    // material: appends a layer and makes its command
  KIND_TEXTURE3D,  // layer: gives it a new texture and makes its command
  KIND_TYPE,       // texture: a pattern word
  KIND_COLMAP,     // texture: a colour-map entry of five numbers
  KIND_SAVETGA,    // setuprender: the TGA file's name
  KIND_AXES,       // setuprender: the renderer's texture-axes switch
};

struct Option {
  const char* word;
  Kind kind;
  size_t offset;  // of the field, for KIND_REAL, KIND_INT and KIND_POINT
};

#define FIELD(record, field) offsetof(record, field)

// Whether an accepted option marks its record as changed: all do but those
// that make a command and those whose value is only checked.
bool marks(Kind kind) {
  return kind != KIND_TEXTURE && kind != KIND_TEXTURE3D && kind != KIND_CHECK;
}

// In the order the material command knows them.
const Option kMaterialOptions[] = {
    {"-couleur", KIND_POINT, FIELD(RenduMaterial, couleur)},
    {"-ambiant", KIND_POINT, FIELD(RenduMaterial, ambiant)},
    {"-diffus", KIND_REAL, FIELD(RenduMaterial, diffus)},
    {"-spec_coef", KIND_REAL, FIELD(RenduMaterial, spec_coef)},
    {"-spec_etal", KIND_REAL, FIELD(RenduMaterial, spec_etal)},
    {"-spec_couleur", KIND_POINT, FIELD(RenduMaterial, spec_couleur)},
    {"-spec_algo", KIND_INT, FIELD(RenduMaterial, spec_algo)},
    {"-spec_filtre", KIND_REAL, FIELD(RenduMaterial, spec_filtre)},
    {"-spec_eccen", KIND_REAL, FIELD(RenduMaterial, spec_eccen)},
    {"-opacity", KIND_POINT, FIELD(RenduMaterial, opacity)},
    {"-cast_shadow", KIND_REAL, FIELD(RenduMaterial, cast_shadow)},
    {"-recv_shadow", KIND_REAL, FIELD(RenduMaterial, recv_shadow)},
    {"-reflection", KIND_REAL, FIELD(RenduMaterial, reflection)},
    {"-refraction", KIND_REAL, FIELD(RenduMaterial, refraction)},
    {"-texture", KIND_TEXTURE, 0},
    {"-shading", KIND_INT, FIELD(RenduMaterial, shading)},
    {"-amb_coef", KIND_REAL, FIELD(RenduMaterial, amb_coef)},
    {nullptr, KIND_CHECK, 0},
};

const Option kLayerOptions[] = {
    {"-destination", KIND_INT, FIELD(RenduLayer, destination)},
    {"-algo_applic", KIND_INT, FIELD(RenduLayer, operation)},
    {"-param_applic", KIND_REAL, FIELD(RenduLayer, amount)},
    {"-texture3d", KIND_TEXTURE3D, 0},
    {nullptr, KIND_CHECK, 0},
};

const Option kTextureOptions[] = {
    {"-type", KIND_TYPE, 0},
    {"-taille", KIND_REAL, FIELD(RenduTexture, taille)},
    {"-perturbation", KIND_REAL, FIELD(RenduTexture, perturbation)},
    {"-puissance", KIND_CHECK, 0},
    {"-bias", KIND_REAL, FIELD(RenduTexture, bias)},
    {"-turb", KIND_CHECK, 0},
    {"-octaves", KIND_REAL, FIELD(RenduTexture, octaves)},
    {"-couleur1", KIND_POINT, FIELD(RenduTexture, couleur1)},
    {"-couleur2", KIND_POINT, FIELD(RenduTexture, couleur2)},
    {"-scale", KIND_POINT, FIELD(RenduTexture, scale)},
    {"-trans", KIND_POINT, FIELD(RenduTexture, trans)},
    {"-rotat", KIND_POINT, FIELD(RenduTexture, rotat)},
    {"-colmap", KIND_COLMAP, 0},
    {"-gain", KIND_REAL, FIELD(RenduTexture, gain)},
    {nullptr, KIND_CHECK, 0},
};

const Option kSetupOptions[] = {
    {"-opacrender", KIND_INT, FIELD(RenduRecord, opacrender)},
    {"-showsmap", KIND_INT, FIELD(RenduRecord, showsmap)},
    {"-savetga", KIND_SAVETGA, 0},
    {"-dump_mat", KIND_INT, FIELD(RenduRecord, dump_mat)},
    {"-dump_lum", KIND_INT, FIELD(RenduRecord, dump_lum)},
    {"-dump_matr", KIND_INT, FIELD(RenduRecord, dump_matr)},
    {"-use_obj_scale", KIND_CHECK, 0},
    {"-set_focale", KIND_CHECK, 0},
    {"-fparam1", KIND_REAL, FIELD(RenduRecord, fparam1)},
    {"-fparam2", KIND_REAL, FIELD(RenduRecord, fparam2)},
    {"-fparam3", KIND_REAL, FIELD(RenduRecord, fparam3)},
    {"-fparam4", KIND_REAL, FIELD(RenduRecord, fparam4)},
    {"-fparam5", KIND_REAL, FIELD(RenduRecord, fparam5)},
    {"-fparam6", KIND_REAL, FIELD(RenduRecord, fparam6)},
    {"-iparam1", KIND_INT, FIELD(RenduRecord, iparam1)},
    {"-iparam2", KIND_INT, FIELD(RenduRecord, iparam2)},
    {"-iparam3", KIND_INT, FIELD(RenduRecord, iparam3)},
    {"-iparam4", KIND_INT, FIELD(RenduRecord, iparam4)},
    {"-show_txtr_axe", KIND_AXES, 0},
    {"-dump_inval", KIND_INT, FIELD(RenduRecord, dump_inval)},
    {nullptr, KIND_CHECK, 0},
};

#undef FIELD

// The pattern words of "-type" and their kinds.
struct TypeWord {
  const char* word;
  uint32_t kind;
};
const TypeWord kTypeWords[] = {
    {"marble", RENDU_TEX_MARBLE},       {"wood", RENDU_TEX_WOOD},
    {"damier", RENDU_TEX_DAMIER},       {"damierde", RENDU_TEX_DAMIERDE},
    {"degrad1d", RENDU_TEX_DEGRAD1D},   {"degrad2d", RENDU_TEX_DEGRAD2D},
    {"degrad3d", RENDU_TEX_DEGRAD3D},   {"degrad1ds", RENDU_TEX_DEGRAD1DS},
    {"degrad2ds", RENDU_TEX_DEGRAD2DS}, {"degrad3ds", RENDU_TEX_DEGRAD3DS},
    {"radial1", RENDU_TEX_RADIAL1},     {"radial2", RENDU_TEX_RADIAL2},
    {"spirale", RENDU_TEX_SPIRALE},     {"dents", RENDU_TEX_DENTS},
    {"noise", RENDU_TEX_NOISE},         {"distances", RENDU_TEX_DISTANCES},
};

constexpr size_t kTgaNameMax = sizeof(RenduRecord::tga_name) - 1;

// A value read for an option, before anything is stored.
struct Value {
  float numbers[5];
  int32_t integer;
};

const Option* findOption(const Option* table, const char* word) {
  for (const Option* o = table; o->word; o++)
    if (std::strcmp(o->word, word) == 0) return o;
  return nullptr;
}

// A number truncated toward zero, when an int32 holds it.
bool readInteger(Tcl_Interp* interp, const char* text, int32_t* out) {
  double d = 0;
  if (Tcl_GetDouble(interp, text, &d) != TCL_OK) return false;
  const double t = std::trunc(d);
  if (!(t >= double(INT32_MIN) && t <= double(INT32_MAX))) return false;
  *out = int32_t(t);
  return true;
}

bool readValue(Tcl_Interp* interp, Kind kind, const char* text, Value* out) {
  switch (kind) {
    case KIND_REAL:
    case KIND_CHECK:
      return scriptGetFloat(interp, text, &out->numbers[0]) == TCL_OK;
    case KIND_INT:
    case KIND_AXES:
      return readInteger(interp, text, &out->integer);
    case KIND_POINT:
      return scriptGetFloats(interp, text, out->numbers, 3);
    case KIND_COLMAP:
      return scriptGetFloats(interp, text, out->numbers, 5);
    case KIND_SAVETGA:
      // A name cut to fit would write another file.
      return std::strlen(text) <= kTgaNameMax;
    case KIND_TEXTURE:
    case KIND_TEXTURE3D:
    case KIND_TYPE:
      return true;
  }
  return false;
}

// Stores a field option's value into the record.
void storeField(void* record, const Option& o, const Value& v) {
  char* field = static_cast<char*>(record) + o.offset;
  switch (o.kind) {
    case KIND_REAL: std::memcpy(field, v.numbers, sizeof(float)); break;
    case KIND_INT: std::memcpy(field, &v.integer, sizeof(int32_t)); break;
    case KIND_POINT: std::memcpy(field, v.numbers, 3 * sizeof(float)); break;
    default: break;
  }
}

int wrongArgs(Tcl_Interp* interp, int argc, const char* argv[]) {
  scriptWrongArgs(interp, argv, argc);
  return TCL_ERROR;
}

int done(Tcl_Interp* interp) {
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// The current window's render record, or null.
RenduRecord* currentRecord(void) { return gWindow ? gWindow->shaderLib : nullptr; }

// The live record of the command's handle, or null.
template <class T>
T* bound(ClientData data, int kind) {
  return static_cast<T*>(gkHandleLookup(int32_t(reinterpret_cast<intptr_t>(data)), kind));
}

// Makes (or remakes) the command name, bound to the handle.
void bindCommand(Tcl_Interp* interp, const char* name, Tcl_CmdProc* proc, int32_t handle) {
  Tcl_CreateCommand(interp, name, proc, reinterpret_cast<ClientData>(intptr_t(handle)), nullptr);
}

// Reads the call's option and value: the option's row, or null (and the
// result set) when the call is wrong.
const Option* readCall(Tcl_Interp* interp, const Option* table, int argc, const char* argv[],
                       Value* value) {
  const Option* o = argc == 3 ? findOption(table, argv[1]) : nullptr;
  if (o && readValue(interp, o->kind, argv[2], value)) return o;
  return nullptr;
}

int textureCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

int layerCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  auto* layer = bound<RenduLayer>(data, GK_HANDLE_LAYER);
  Value v;
  const Option* o = layer ? readCall(interp, kLayerOptions, argc, argv, &v) : nullptr;
  if (!o) return wrongArgs(interp, argc, argv);
  if (o->kind == KIND_TEXTURE3D) {
    renduNewTexture(layer);
    bindCommand(interp, argv[2], scriptGuarded<textureCmd>, layer->handle);
  } else {
    storeField(layer, *o, v);
  }
  if (marks(o->kind)) layer->changed |= 1;
  return done(interp);
}

int textureCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  auto* layer = bound<RenduLayer>(data, GK_HANDLE_LAYER);
  RenduTexture* t = layer ? layer->texture : nullptr;
  Value v;
  const Option* o = t ? readCall(interp, kTextureOptions, argc, argv, &v) : nullptr;
  if (!o) return wrongArgs(interp, argc, argv);
  switch (o->kind) {
    case KIND_TYPE: {
      const TypeWord* found = nullptr;
      for (const TypeWord& w : kTypeWords)
        if (std::strcmp(w.word, argv[2]) == 0) found = &w;
      if (!found) return done(interp);  // another word changes nothing
      t->kind = found->kind;
      break;
    }
    case KIND_COLMAP:
      // A full map (256 entries) takes no more.
      if (renduColorMapAppend(&t->colmap, v.numbers[0], v.numbers[1], v.numbers[2],
                              v.numbers[3], v.numbers[4]) < 0)
        return wrongArgs(interp, argc, argv);
      break;
    default:
      storeField(t, *o, v);
      break;
  }
  if (marks(o->kind)) t->changed |= 1;
  return done(interp);
}

int materialCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  auto* m = bound<RenduMaterial>(data, GK_HANDLE_MATERIAL);
  Value v;
  const Option* o = m ? readCall(interp, kMaterialOptions, argc, argv, &v) : nullptr;
  if (!o) return wrongArgs(interp, argc, argv);
  if (o->kind == KIND_TEXTURE) {
    RenduLayer* layer = renduAppendLayer(m);
    bindCommand(interp, argv[2], scriptGuarded<layerCmd>, layer->handle);
  } else {
    storeField(m, *o, v);
  }
  if (marks(o->kind)) m->changed |= 1;
  return done(interp);
}

int colorMapCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
  RenduColorMap* map = bound<RenduColorMap>(data, GK_HANDLE_COLORMAP);
  float entry[6];
  const double top = double(INT32_MAX);
  if (!map || argc != 3 || std::strcmp(argv[1], "-colmap") != 0 ||
      !scriptGetFloats(interp, argv[2], entry, 6) ||
      !(std::trunc(entry[5]) >= -top - 1 && std::trunc(entry[5]) <= top))
    return wrongArgs(interp, argc, argv);
  RenduColorMap* slot = map;
  const int32_t i = renduColorMapAppend(&slot, entry[0], entry[1], entry[2], entry[3], entry[4]);
  if (i < 0) return wrongArgs(interp, argc, argv);  // full
  map->interpolation[i] = int32_t(std::trunc(entry[5]));
  return done(interp);
}

}  // namespace

int scriptNewShaderCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  RenduRecord* record = currentRecord();
  if (argc != 3 || !record) return wrongArgs(interp, argc, argv);
  RenduMaterial* m = renduReplaceMaterial(record, argv[2]);
  bindCommand(interp, argv[1], scriptGuarded<materialCmd>, m->handle);
  return done(interp);
}

int scriptNewColorMapCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  RenduRecord* record = currentRecord();
  if (argc != 3 || !record) return wrongArgs(interp, argc, argv);
  RenduColorMap* map = renduNewColorMap();
  strcpymax(map->name, argv[2], sizeof map->name);
  map->next = record->colormaps;
  record->colormaps = map;
  bindCommand(interp, argv[1], scriptGuarded<colorMapCmd>, map->handle);
  return done(interp);
}

int scriptSetupRenderCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  RenduRecord* record = currentRecord();
  Value v;
  const Option* o = record ? readCall(interp, kSetupOptions, argc, argv, &v) : nullptr;
  if (!o) return wrongArgs(interp, argc, argv);
  switch (o->kind) {
    case KIND_SAVETGA:
      // An empty name turns the TGA output off.
      record->savetga = argv[2][0] != '\0';
      strcpymax(record->tga_name, argv[2], sizeof record->tga_name);
      break;
    case KIND_AXES:
      renderShowTextureAxes = v.integer;
      break;
    default:
      storeField(record, *o, v);
      break;
  }
  return done(interp);
}
