// Copies and comparisons of materials, layers, textures and colour maps, and
// the material stamps that name a facet shape's material.
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "geomkern/gk_group.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_stamp.h"
#include "rendu_fixture.h"

namespace {

// Builds one richly filled material, then checks how duplicates, copies and comparisons treat it
// and how material stamps resolve to a material. The cases lean on its exact shape: they reach
// through the first layer to its texture and colour map without checking, and expect a second,
// bare layer behind it. Comparisons return 0 for alike and 1 for different, and are mostly asked
// in both directions. The fixture's block count at teardown covers what the expectations can't
// see, so each test must free every material, layer, map, shape and record it made.
void setRGB(float* rgb, float r, float g, float b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

// A material with every copied field off its default and two layers: the
// first with a texture and a colour map of three entries, the second with
// none.
RenduMaterial* richMaterial(void) {
  RenduMaterial* m = renduAllocMaterial();
  setRGB(m->couleur, 0.1f, 0.2f, 0.3f);
  setRGB(m->ambiant, 0.4f, 0.5f, 0.6f);
  setRGB(m->spec_couleur, 0.7f, 0.8f, 0.9f);
  setRGB(m->opacity, 0.5f, 0.6f, 0.7f);
  // The three values differ from each other and from the default 0, so a copy that skipped or
  // reordered them would show in a comparison.
  setRGB(m->reserved_rgb, 3, 2, 1);
  m->amb_coef = 0.2f;
  m->diffus = 0.3f;
  m->spec_coef = 0.4f;
  m->spec_algo = 3;
  m->spec_etal = 12;
  m->spec_filtre = 0.5f;
  m->spec_eccen = 0.25f;
  m->transparency = 0.125f;
  m->shading = 1;
  m->cast_shadow = 0;
  m->recv_shadow = 0.5f;
  m->reflection = 0.5f;
  m->refraction = 1.5f;
  RenduLayer* textured = renduAppendLayer(m);
  textured->operation = RENDU_OP_MIX;
  textured->destination = RENDU_DEST_BUMP;
  textured->amount = 0.75f;
  // The new texture is hung on the layer and returned, which also turns the layer's kind from 0 to
  // 1.
  RenduTexture* t = renduNewTexture(textured);
  t->kind = RENDU_TEX_MARBLE;
  t->taille = 3;
  t->perturbation = 0.1f;
  t->bias = 0.2f;
  t->gain = 0.3f;
  t->octaves = 6;
  setRGB(t->couleur1, 1, 0.5f, 0);
  setRGB(t->couleur2, 0, 0.5f, 1);
  setRGB(t->scale, 1, 2, 3);
  setRGB(t->trans, 4, 5, 6);
  setRGB(t->rotat, 0.1f, 0.2f, 0.3f);
  // The first append finds a null slot and makes the map. The entries land at positions 0, 0.5 and
  // 1, with first colour components 0, 0.1 and 0.2.
  for (int i = 0; i < 3; i++) renduColorMapAppend(&t->colmap, i * 0.5f, 0.1f * i, 0.2f, 0.3f, 1);
  // Only the middle entry is marked, so a later case can set entry 0 to 1 and get a real
  // difference.
  t->colmap->interpolation[1] = 1;
  // This layer keeps the default amount of 0.5, which a later case changes to 0.
  renduAppendLayer(m)->operation = RENDU_OP_MULTIPLY;
  return m;
}

// ---- Copies and comparisons --------------------------------------------------------------

TEST_F(RenduTest, ADuplicateEqualsItsSourceAndSharesNothing) {
  RenduMaterial* source = richMaterial();
  RenduMaterial* copy = renduDuplicateMaterial(source);
  // Asked both ways round, since a comparison that followed only one side's list could miss what
  // the other has in addition.
  EXPECT_EQ(renduCompareMaterials(source, copy), 0);
  EXPECT_EQ(renduCompareMaterials(copy, source), 0);
  EXPECT_STRNE(copy->name, source->name) << "a duplicate has a name of its own";
  EXPECT_EQ(copy->reflection, 0.5f) << "a duplicate keeps the filed reflection";
  ASSERT_NE(copy->layers, nullptr);
  ASSERT_NE(copy->layers->texture, nullptr);
  EXPECT_NE(copy->layers, source->layers);
  EXPECT_NE(copy->layers->texture, source->layers->texture);
  EXPECT_NE(copy->layers->texture->colmap, source->layers->texture->colmap);
  EXPECT_STRNE(copy->layers->texture->colmap->name, source->layers->texture->colmap->name);
  EXPECT_EQ(copy->layers->kind, 1u);
  ASSERT_NE(copy->layers->next, nullptr);
  EXPECT_EQ(copy->layers->next->texture, nullptr);
  EXPECT_EQ(copy->layers->next->kind, 0u);

  // Copying over a material with layers of its own replaces them (the
  // fixture counts what they held).
  RenduMaterial* other = renduAllocMaterial();
  // The target starts with four layers, one of them textured, against the source's two, so the
  // copy has to drop layers as well as fill them.
  renduNewTexture(renduAppendLayer(other));
  for (int i = 0; i < 3; i++) renduAppendLayer(other);
  renduCopyMaterial(source, other);
  EXPECT_EQ(renduCompareMaterials(source, other), 0);
  // Index 99 is past the end, so nothing is deleted and the call just returns the number of
  // layers: 2, not the former 4 or a sum of 6.
  EXPECT_EQ(renduDeleteLayerAt(other, 99), 2);

  // None of the three was linked into a record, so there is no list to take them out of and the
  // record argument is null.
  for (RenduMaterial* m : {source, copy, other}) rendu_libere_matiere(nullptr, m);
  EXPECT_EQ(renduDuplicateMaterial(nullptr), nullptr);
}

// Each change to a duplicate makes it differ from its source; its name does
// not.
TEST_F(RenduTest, EveryComparedFieldMakesADifference) {
  const struct {
    const char* change;
    // Each row carries its change as a function, run on a duplicate only. The source stays as
    // built for the following rows.
    std::function<void(RenduMaterial*)> apply;
    int differs;
  } cases[] = {
      {"the name", [](RenduMaterial* m) { std::strcpy(m->name, "other"); }, 0},
      {"the reserved words", [](RenduMaterial* m) { m->reserved[0] = 7; }, 0},
      {"reflection", [](RenduMaterial* m) { m->reflection = 0; }, 1},
      {"reserved_rgb", [](RenduMaterial* m) { m->reserved_rgb[2] = 0; }, 1},
      {"spec_algo", [](RenduMaterial* m) { m->spec_algo = 0; }, 1},
      {"a layer switched off", [](RenduMaterial* m) { m->layers->off = 1; }, 1},
      {"a layer's amount", [](RenduMaterial* m) { m->layers->next->amount = 0; }, 1},
      {"one layer more", [](RenduMaterial* m) { renduAppendLayer(m); }, 1},
      {"one layer less", [](RenduMaterial* m) { renduDeleteLayerAt(m, 1); }, 1},
      {"a texture kind", [](RenduMaterial* m) { m->layers->texture->kind = RENDU_TEX_WOOD; }, 1},
      {"a texture's gain", [](RenduMaterial* m) { m->layers->texture->gain = 0; }, 1},
      {"a texture's rotation", [](RenduMaterial* m) { m->layers->texture->rotat[1] = 0; }, 1},
      {"a texture lost", [](RenduMaterial* m) { renduFreeTexture(&m->layers->texture); }, 1},
      {"a map's sign", [](RenduMaterial* m) { m->layers->texture->colmap->count *= -1; }, 1},
      {"a map entry's position",
       [](RenduMaterial* m) { m->layers->texture->colmap->positions[2] = 0.9f; }, 1},
      {"a map entry's interpolation",
       [](RenduMaterial* m) { m->layers->texture->colmap->interpolation[0] = 1; }, 1},
      {"a map lost", [](RenduMaterial* m) { renduFreeColorMap(&m->layers->texture->colmap); }, 1},
  };
  RenduMaterial* source = richMaterial();
  for (const auto& c : cases) {
    // A new duplicate for each row keeps the changes from adding up, so a difference can come only
    // from the row's own change.
    RenduMaterial* copy = renduDuplicateMaterial(source);
    c.apply(copy);
    EXPECT_EQ(renduCompareMaterials(source, copy), c.differs) << c.change;
    EXPECT_EQ(renduCompareMaterials(copy, source), c.differs) << c.change;
    rendu_libere_matiere(nullptr, copy);
  }
  // Absent records: two are alike, one differs.
  EXPECT_EQ(renduCompareMaterials(nullptr, nullptr), 0);
  // A missing record on either side counts as a difference; the calls below try the null on the
  // left as well as on the right.
  EXPECT_EQ(renduCompareMaterials(source, nullptr), 1);
  EXPECT_EQ(renduCompareLayers(nullptr, source->layers), 1);
  EXPECT_EQ(renduCompareTextures(source->layers->texture, nullptr), 1);
  EXPECT_EQ(renduCompareColorMaps(nullptr, nullptr), 0);
  rendu_libere_matiere(nullptr, source);
}

TEST_F(RenduTest, CopiedLayersAreOnAndTakeTheirSourcesTexture) {
  RenduMaterial* source = richMaterial();
  source->layers->off = 1;
  RenduMaterial* copy = renduDuplicateMaterial(source);
  EXPECT_EQ(copy->layers->off, 0) << "a copied layer is on";
  // The switch takes part in the comparison but is not copied, so a material with a switched-off
  // layer differs from its own duplicate.
  EXPECT_EQ(renduCompareMaterials(source, copy), 1);

  // A layer without texture copied over one with a texture (and a map)
  // leaves it without: the fixture finds nothing left behind.
  RenduLayer* target = renduNewLayer();
  renduColorMapAppend(&renduNewTexture(target)->colmap, 0, 1, 1, 1, 1);
  // The source layer is on, so a 1 still found here after the copy shows that the switch was not
  // overwritten.
  target->off = 1;
  renduCopyLayer(source->layers->next, target);
  EXPECT_EQ(target->texture, nullptr);
  EXPECT_EQ(target->kind, 0u);
  EXPECT_EQ(target->off, 1) << "the target keeps its own switch";
  // And back: the texture comes with its map.
  renduCopyLayer(source->layers, target);
  ASSERT_NE(target->texture, nullptr);
  EXPECT_EQ(target->kind, 1u);
  EXPECT_EQ(renduCompareTextures(target->texture, source->layers->texture), 0);
  renduFreeLayer(&target);

  // A map keeps its signed count and gets room for the source's capacity.
  RenduColorMap* map = nullptr;
  // Thirteen entries exceed the 10 a new map has room for, so this map has grown. The copy's
  // target starts at 10 and has to grow too.
  for (int i = 0; i < 13; i++) renduColorMapAppend(&map, i / 13.0f, 0, 0, 0, 1);
  // The count becomes -13: the sign must survive the copy while all thirteen entries are still
  // carried over.
  map->count = -map->count;
  RenduColorMap* other = renduNewColorMap();
  renduCopyColorMap(map, other);
  EXPECT_EQ(other->count, -13);
  EXPECT_EQ(other->capacity, map->capacity);
  EXPECT_EQ(renduCompareColorMaps(map, other), 0);
  EXPECT_STRNE(other->name, map->name);
  renduFreeColorMap(&map);
  renduFreeColorMap(&other);
  rendu_libere_matiere(nullptr, source);
  rendu_libere_matiere(nullptr, copy);
}

// A group of copies of the shapes, which are freed (Group_GEN3D takes a
// kernel array).
GEN3D* groupOf(std::initializer_list<GEN3D*> shapes) {
  GEN3D** array = nullptr;
  // The array starts as null and each call's result replaces the pointer, so the old value must
  // not be used after an append.
  for (GEN3D* s : shapes) array = arrayAddEntry(array, s);
  GEN3D* group = Group_GEN3D(array);
  // This frees only the list of pointers; the shapes themselves are freed one by one below.
  arrayFreeArray(array);
  for (GEN3D* s : shapes) Free_GEN3D(s);
  return group;
}

// ---- Material stamps -------------------------------------------------------------------------

TEST_F(RenduTest, AStampNamesTheMaterialOfEveryFacetShapeOfAGroup) {
  RenduRecord* r = renduNewRecord();
  RenduMaterial* glass = rendu_nouvelle_matiere(r);
  renduUniqueMaterialName(r, glass, "glass");
  GEN3D* inner = groupOf({Creer_cube(1, 1, 1, POINT3D{0, 0, 0}),
                          Cercle_NURBS_to_REP3D(POINT3D{0, 0, 0}, POINT3D{1, 0, 0}, 8, 4)});
  // groupOf frees its arguments, so inner is dangling from here on. The copy of it is reached as
  // the outer group's first member.
  GEN3D* group = groupOf({inner, Creer_cube(1, 1, 1, POINT3D{0, 0, 0})});
  // Taken before any stamping, this count is the base both for the single stamp added and for the
  // check at the end that none is left.
  const int32_t stamps = gkStampLiveCount();

  renduStampMaterial(group, glass);
  EXPECT_EQ(gkStampLiveCount(), stamps + 1) << "one stamp, shared";
  // The two cubes are the facet shapes and must resolve to glass; the groups and the curve must
  // have neither a material nor a stamp.
  for (GEN3D* s : gkTreeRecords(group)) {
    const bool facets = (s->status & GK_KIND_FACETS) != 0;
    EXPECT_EQ(rendu_cherche_matiere(s, r), facets ? glass : nullptr);
    EXPECT_EQ(stampFind(s, RENDU_STAMP_CLASS, RENDU_STAMP_CODE) != nullptr, facets);
  }
  // A record without the material has none; a curve alone takes no stamp.
  RenduRecord* other = renduNewRecord();
  // This is the outer cube, which does carry the stamp. The name is looked up in the record passed
  // in, and this one has no such material.
  EXPECT_EQ(rendu_cherche_matiere(group->firstMember->nextSibling, other), nullptr);
  EXPECT_EQ(rendu_cherche_matiere(group, r), nullptr) << "the group itself carries none";
  GEN3D* lone = Cercle_NURBS_to_REP3D(POINT3D{0, 0, 0}, POINT3D{1, 0, 0}, 8, 4);
  renduStampMaterial(lone, glass);
  EXPECT_EQ(stampFind(lone, RENDU_STAMP_CLASS, RENDU_STAMP_CODE), nullptr);

  // Stamp bytes that are not a whole name name nothing.
  const std::string longName(RENDU_MATERIAL_NAME_SIZE, 'g');
  const struct {
    const char* what;
    // The explicit lengths keep the zeros inside the strings. In "gl\0ass" the 7 also takes in the
    // literal's own closing zero (2 + 1 + 3 + 1), so only the inner zero is wrong.
    std::string bytes;
  } bad[] = {
      {"no bytes", ""},
      {"no zero", "glass"},
      {"bytes after the zero", std::string("glass\0x", 7)},
      {"a zero inside", std::string("gl\0ass", 7)},
      {"longer than a name", longName + '\0'},
  };
  GEN3D* facet = group->firstMember->nextSibling;
  ASSERT_TRUE(facet->status & GK_KIND_FACETS);
  for (const auto& b : bad) {
    // The facet already carries the glass stamp, so finding no material shows that the lookup
    // reads the bytes just inserted.
    ASSERT_TRUE(stampInsert(facet, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, b.bytes.data(),
                            int32_t(b.bytes.size())));
    EXPECT_EQ(rendu_cherche_matiere(facet, r), nullptr) << b.what;
  }
  EXPECT_EQ(rendu_cherche_matiere(nullptr, r), nullptr);

  Free_GEN3D(group);
  Free_GEN3D(lone);
  // Shapes hold the stamps, so the count can return to its base only after both the group and the
  // lone curve are freed.
  EXPECT_EQ(gkStampLiveCount(), stamps);
  renduFreeRecord(other);
  renduFreeRecord(r);
}

}  // namespace
