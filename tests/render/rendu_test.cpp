// The render record and its material library: defaults, the record's life,
// material naming and lookup, layers and textures.
#include <cstdio>
#include <string>
#include <vector>

#include "render/render_lights.h"
#include "rendu_fixture.h"

namespace {

// ---- Defaults --------------------------------------------------------------------------------

struct DefaultRow {
  const char* kind;
  const char* field;
  double value;
  double expected;
};

void addRGB(std::vector<DefaultRow>& rows, const char* kind, const char* field, const float* v,
            double a, double b, double c) {
  rows.push_back({kind, field, v[0], a});
  rows.push_back({kind, field, v[1], b});
  rows.push_back({kind, field, v[2], c});
}

// The number n of "Untitled<n>", or -1.
int untitledNumber(const char* name) {
  int n = -1;
  char rest = 0;
  return std::sscanf(name, "Untitled%d%c", &n, &rest) == 1 ? n : -1;
}

TEST_F(RenduTest, FreshRecordsHoldTheirDefaults) {
  RenduRecord* r = renduNewRecord();
  RenduMaterial* m = renduAllocMaterial();
  RenduLayer* l = renduNewLayer();
  RenduTexture* t = renduNewTexture(nullptr);
  RenduColorMap* c = renduNewColorMap();

  std::vector<DefaultRow> rows = {
      {"record", "stop", double(r->stop), 0},
      {"record", "antialias", double(r->antialias), 1},
      {"record", "shadows", double(r->shadows), 1},
      {"record", "sort_polygons", double(r->sort_polygons), 1},
      {"record", "no_backfaces", double(r->no_backfaces), 0},
      {"record", "visual_step", double(r->visual_step), 20},
      {"record", "quick", double(r->quick), 0},
      {"record", "showsmap", double(r->showsmap), 0},
      {"record", "width", double(r->width), 640},
      {"record", "height", double(r->height), 480},
      {"record", "savetga", double(r->savetga), 0},
      {"record", "tga_name", double(r->tga_name[0]), 0},
      {"record", "camera_id", double(r->camera_id), 0},
      {"record", "changed", double(r->changed), 0},
      {"material", "amb_coef", m->amb_coef, 0.1},
      {"material", "diffus", m->diffus, 0.8},
      {"material", "spec_coef", m->spec_coef, 0.8},
      {"material", "spec_etal", m->spec_etal, 120},
      {"material", "spec_filtre", m->spec_filtre, 1},
      {"material", "spec_eccen", m->spec_eccen, 0},
      {"material", "spec_algo", double(m->spec_algo), 0},
      {"material", "transparency", m->transparency, 0},
      {"material", "shading", double(m->shading), 0},
      {"material", "cast_shadow", m->cast_shadow, 1},
      {"material", "recv_shadow", m->recv_shadow, 1},
      {"material", "reflection", m->reflection, 0},
      {"material", "refraction", m->refraction, 1},
      {"material", "changed", double(m->changed), 0},
      {"layer", "kind", double(l->kind), 0},
      {"layer", "operation", double(l->operation), 0},
      {"layer", "destination", double(l->destination), 0},
      {"layer", "amount", l->amount, 0.5},
      {"layer", "off", double(l->off), 0},
      {"texture", "kind", double(t->kind), 1},
      {"texture", "taille", t->taille, 10},
      {"texture", "perturbation", t->perturbation, 0.3},
      {"texture", "bias", t->bias, 0.5},
      {"texture", "gain", t->gain, 0.5},
      {"texture", "octaves", t->octaves, 4},
      {"colormap", "count", double(c->count), 0},
      {"colormap", "capacity", double(c->capacity), 10},
      {"colormap", "edited", double(c->edited), 0},
  };
  addRGB(rows, "record", "background", r->background, 0, 0, 0);
  addRGB(rows, "material", "couleur", m->couleur, 1, 0, 0);
  addRGB(rows, "material", "ambiant", m->ambiant, 0.3, 0.3, 0.3);
  addRGB(rows, "material", "spec_couleur", m->spec_couleur, 1, 1, 1);
  addRGB(rows, "material", "opacity", m->opacity, 1, 1, 1);
  addRGB(rows, "material", "reserved_rgb", m->reserved_rgb, 0, 0, 0);
  addRGB(rows, "texture", "couleur1", t->couleur1, 0.1, 0.3, 0.5);
  addRGB(rows, "texture", "couleur2", t->couleur2, 0, 1, 1);
  addRGB(rows, "texture", "scale", t->scale, 4, 4, 4);
  addRGB(rows, "texture", "trans", t->trans, 0, 0, 0);
  addRGB(rows, "texture", "rotat", t->rotat, 0, 0, 0);
  for (const DefaultRow& row : rows)
    EXPECT_FLOAT_EQ(float(row.value), float(row.expected)) << row.kind << " " << row.field;

  // The links and pointers: a record's own camera, empty lists, no file.
  EXPECT_NE(r->notify_handle, 0u);
  EXPECT_EQ(r->cur_camera, &r->camera);
  EXPECT_EQ(r->lights, nullptr);
  EXPECT_EQ(r->shape_records, nullptr);
  EXPECT_EQ(r->tga_file, nullptr);
  EXPECT_EQ(r->materials, nullptr);
  EXPECT_EQ(r->colormaps, nullptr);
  EXPECT_EQ(r->copied_layer, nullptr);
  EXPECT_EQ(r->copied_colormap, nullptr);
  EXPECT_EQ(m->layers, nullptr);
  EXPECT_EQ(l->texture, nullptr);
  EXPECT_EQ(t->colmap, nullptr);
  EXPECT_GT(untitledNumber(m->name), 0) << m->name;
  EXPECT_GT(untitledNumber(c->name), 0) << c->name;

  renduFreeColorMap(&c);
  EXPECT_EQ(c, nullptr);
  renduFreeTexture(&t);
  renduFreeLayer(&l);
  rendu_libere_matiere(nullptr, m);
  renduFreeRecord(r);
}

// ---- The record's life -----------------------------------------------------------------------

// A record holding something of every kind it owns is freed whole, and its
// subscription ends with it (the fixture counts both).
TEST_F(RenduTest, FreeingARecordFreesAllItOwnsAndEndsItsSubscription) {
  RenduRecord* r = renduNewRecord();
  EXPECT_EQ(notifyLiveSubscriptions(), subscriptions0 + 1);
  for (int i = 0; i < 2; i++) {
    auto* light = static_cast<RenderLight*>(AllocSafe(1, sizeof(RenderLight)));
    light->shadow_map = static_cast<float*>(AllocSafe(4, sizeof(float)));
    light->next = r->lights;
    r->lights = light;
  }
  RenduMaterial* m = rendu_nouvelle_matiere(r);
  RenduLayer* layer = renduAppendLayer(m);
  renduColorMapAppend(&renduNewTexture(layer)->colmap, 0, 1, 1, 1, 1);
  rendu_nouvelle_matiere(r);
  EXPECT_EQ(r->materials->next, m) << "new materials go first";
  for (int i = 0; i < 2; i++) {
    RenduColorMap* named = renduNewColorMap();
    named->next = r->colormaps;
    r->colormaps = named;
  }
  r->copied_layer = renduNewLayer();
  renduNewTexture(r->copied_layer);
  renduColorMapAppend(&r->copied_colormap, 0.5f, 0, 0, 0, 1);

  // Confirming the render set-up clears the marks of record and materials.
  r->changed = 1;
  for (RenduMaterial* each = r->materials; each; each = each->next) each->changed = 1;
  renduClearUsedMarks(r);
  EXPECT_EQ(r->changed, 0u);
  for (RenduMaterial* each = r->materials; each; each = each->next) EXPECT_EQ(each->changed, 0u);

  renduFreeRecord(r);
  renduFreeRecord(nullptr);
}

// ---- Materials -------------------------------------------------------------------------------

TEST_F(RenduTest, MaterialsAreNamedUniquelyWithinTheirRecord) {
  RenduRecord* r = renduNewRecord();
  const std::string fifty(50, 'n');
  // 35 bytes and a two-byte character: the cut at 36 keeps the character out.
  const std::string accented = std::string(35, 'a') + "\xC3\xA9";
  struct {
    std::string wanted, expected;
  } const cases[] = {
      {"glass", "glass"},
      {"glass", "glass.1"},
      {"glass.1", "glass.2"},
      {"wood.3", "wood.3"},
      {"wood.3", "wood.1"},
      {fifty, fifty.substr(0, 36)},
      {accented, accented.substr(0, 35)},
  };
  for (const auto& c : cases) {
    RenduMaterial* m = rendu_nouvelle_matiere(r);
    renduUniqueMaterialName(r, m, c.wanted.c_str());
    EXPECT_EQ(std::string(m->name), c.expected) << "wanting " << c.wanted;
  }
  EXPECT_EQ(std::string(renduFindMaterial(r, "glass.1")->name), "glass.1");
  EXPECT_EQ(renduFindMaterial(r, "Glass"), nullptr) << "names compare with case";
  EXPECT_EQ(renduFindMaterial(r, "glas"), nullptr) << "whole names only";

  // Replacing frees the old material of the name; the new one, first in
  // the list, takes the name itself.
  // (The new one may well take the old one's place in memory: its handle
  // tells them apart.)
  const int32_t oldGlass = renduFindMaterial(r, "glass")->handle;
  RenduMaterial* glass = renduReplaceMaterial(r, "glass");
  EXPECT_EQ(r->materials, glass);
  EXPECT_STREQ(glass->name, "glass");
  EXPECT_EQ(gkHandleLookup(oldGlass, GK_HANDLE_MATERIAL), nullptr);
  int count = 0;
  for (RenduMaterial* m = r->materials; m; m = m->next) {
    count++;
    EXPECT_NE(m->handle, oldGlass);
  }
  EXPECT_EQ(count, 7);

  // The counter of untitled materials only runs on, across records too.
  RenduMaterial* a = rendu_nouvelle_matiere(r);
  RenduMaterial* b = renduAllocMaterial();
  RenduMaterial* c = rendu_nouvelle_matiere(nullptr);
  EXPECT_EQ(untitledNumber(b->name), untitledNumber(a->name) + 1);
  EXPECT_EQ(untitledNumber(c->name), untitledNumber(a->name) + 2);
  EXPECT_EQ(r->materials, a);

  // Linking: at the head of a record, nothing without one.
  renduLinkMaterial(r, b);
  EXPECT_EQ(r->materials, b);
  renduLinkMaterial(nullptr, c);
  EXPECT_EQ(c->next, nullptr);
  rendu_libere_matiere(r, a);
  EXPECT_EQ(b->next->name, std::string("glass")) << "a left the list";
  rendu_libere_matiere(nullptr, c);
  renduFreeRecord(r);
}

// ---- Layers and textures ---------------------------------------------------------------------

// The layers' order, each shown by its tag (kept in destination).
std::string order(RenduMaterial* m) {
  std::string s;
  for (RenduLayer* l = m->layers; l; l = l->next)
    s += (s.empty() ? "" : " ") + std::to_string(l->destination);
  return s;
}

TEST_F(RenduTest, LayersAreInsertedFoundAndDeletedByIndex) {
  RenduMaterial* m = renduAllocMaterial();
  enum Op { kInsert, kAppend, kGet, kDelete };
  struct {
    Op op;
    int32_t index;
    int32_t result;  // the tag found, or -1 for none; the count left by a delete
    const char* order;
  } const steps[] = {
      {kInsert, 0, 0, "1"},
      {kInsert, 5, 0, "1 2"},  // past the end: at the end
      {kInsert, 0, 0, "3 1 2"},
      {kInsert, 1, 0, "3 4 1 2"},
      {kAppend, 0, 0, "3 4 1 2 5"},
      {kGet, 0, 3, "3 4 1 2 5"},
      {kGet, 4, 5, "3 4 1 2 5"},
      {kGet, 5, -1, "3 4 1 2 5"},
      {kGet, -1, -1, "3 4 1 2 5"},
      {kDelete, 9, 5, "3 4 1 2 5"},
      {kDelete, -1, 5, "3 4 1 2 5"},
      {kDelete, 1, 4, "3 1 2 5"},
      {kDelete, 3, 3, "3 1 2"},
      {kDelete, 0, 2, "1 2"},
  };
  uint32_t tag = 0;
  for (const auto& s : steps) {
    if (s.op == kInsert || s.op == kAppend) {
      RenduLayer* l = s.op == kInsert ? renduInsertLayer(m, s.index) : renduAppendLayer(m);
      l->destination = ++tag;
    } else if (s.op == kGet) {
      RenduLayer* l = renduGetLayer(m, s.index);
      EXPECT_EQ(l ? int32_t(l->destination) : -1, s.result) << "get " << s.index;
    } else {
      EXPECT_EQ(renduDeleteLayerAt(m, s.index), s.result) << "delete " << s.index;
    }
    EXPECT_EQ(order(m), s.order);
  }
  renduRemoveLayer(m, m->layers->next);
  EXPECT_EQ(order(m), "1");
  EXPECT_EQ(renduAppendLayer(nullptr), nullptr);
  EXPECT_EQ(renduInsertLayer(nullptr, 0), nullptr);
  EXPECT_EQ(renduGetLayer(nullptr, 0), nullptr);
  EXPECT_EQ(renduDeleteLayerAt(nullptr, 0), 0);
  rendu_libere_matiere(nullptr, m);
}

// A layer given a second texture frees the first with its colour map; a
// layer freed with a texture that its kind does not admit frees it too. The
// fixture counts the blocks.
TEST_F(RenduTest, TexturesAreNeverLeftBehind) {
  RenduMaterial* m = renduAllocMaterial();
  RenduLayer* l = renduAppendLayer(m);
  RenduTexture* first = renduNewTexture(l);
  renduColorMapAppend(&first->colmap, 0, 1, 0, 0, 1);
  RenduTexture* second = renduNewTexture(l);
  EXPECT_EQ(l->texture, second);
  EXPECT_EQ(l->kind, 1u);

  RenduLayer* loose = renduNewLayer();
  loose->texture = renduNewTexture(nullptr);
  EXPECT_EQ(loose->kind, 0u);
  renduFreeLayer(&loose);
  EXPECT_EQ(loose, nullptr);
  renduFreeLayer(&loose);  // an empty slot
  renduFreeLayer(nullptr);
  rendu_libere_matiere(nullptr, m);
}

}  // namespace
