// Stamps in scene files: the forms of their own (attribute lists, the two
// unfolding forms, materials) byte for byte against the format, opaque
// stamps as they stand, shared stamps; material records joining a library;
// the older material layout; hostile records, which lose their stamp and
// nothing else.
#include "geomkern/gk_attr.h"
#include "geomkern/gk_str.h"
#include "io/scene/scnmaterial.h"
#include "render/rendu.h"
#include "scene_fixture.h"

namespace {

// A null stamp gives the text "(none)", so a test that finds no stamp fails with a readable
// difference instead of reading through a null pointer.
std::string bytesOfStamp(const STAMP* s) {
  return s ? std::string(reinterpret_cast<const char*>(s->data), size_t(s->length)) : std::string("(none)");
}

// Stamps in memory hold their words little-endian, while the file holds them big-endian through
// Be. The unfolding cases need both: this builds the memory side.
std::string le32(int32_t v) {
  unsigned char x[4];
  gkWriteLE32(x, uint32_t(v));
  return std::string(reinterpret_cast<char*>(x), 4);
}

// The payload of the file's first 'info' sub-block, or "" without one.
std::string firstInfo(const std::string& file) {
  // A sub-block is two four-letter tags, a big-endian payload length and the payload. With the
  // tags found at 100, the length is read at 108 and the payload starts at 112.
  const size_t at = file.find("blokinfo");
  if (at == std::string::npos) return "";
  const uint32_t n = gkReadBE32(reinterpret_cast<const unsigned char*>(file.data() + at + 8));
  return file.substr(at + 12, n);
}

// Fields of a material, its layers, textures and maps, set to values no
// default has, so that a field lost or swapped shows.
void dressMaterial(RenduMaterial* m, float bias) {
  // Most arrays get one component only and keep their defaults in the others, which dressedRecord
  // must spell out: ambiant becomes 0.3, 0.125, 0.3. A value changed here has to change there too.
  const float rgb[3] = {0.25f, 0.5f, 0.75f};
  std::memcpy(m->couleur, rgb, sizeof rgb);
  m->ambiant[1] = 0.125f;
  m->amb_coef = 0.2f, m->diffus = 0.3f, m->spec_coef = 0.4f, m->spec_etal = 50;
  m->spec_couleur[2] = 0.5f;
  m->spec_filtre = 0.6f, m->spec_eccen = 0.7f, m->spec_algo = 3;
  m->transparency = 0.1f;
  m->opacity[0] = 0.9f;
  m->shading = 1, m->cast_shadow = 0.5f, m->recv_shadow = 0.25f, m->reflection = 0.75f;
  m->reserved_rgb[2] = 2, m->refraction = 1.5f;
  // This is the last of eight reserved words. dressedRecord writes seven zeros before it, so a
  // reader or writer that handles too few words is noticed.
  m->reserved[7] = 0xDEADBEEF;
  RenduLayer* l = renduAppendLayer(m);
  l->destination = RENDU_DEST_BUMP, l->operation = RENDU_OP_ADD, l->amount = 0.75f, l->off = 1;
  l->reserved[0] = 11;
  RenduTexture* t = renduNewTexture(l);
  t->kind = RENDU_TEX_SPIRALE, t->bias = bias, t->rotat[1] = 1.25f, t->reserved[9] = 12;
  t->colmap = renduNewColorMap();
  strcpymax(t->colmap->name, "rainbow", sizeof t->colmap->name);
  renduColorMapAppend(&t->colmap, 0, 1, 0, 0, 1);
  renduColorMapAppend(&t->colmap, 0.5f, 0, 1, 0, 0.5f);
  renduColorMapAppend(&t->colmap, 1, 0, 0, 1, 0);
  t->colmap->interpolation[1] = 1;
  // The sign is set only after the three appends, which build the entries with a positive count.
  // The record still carries three entries, since the magnitude of the count tells how many
  // follow.
  t->colmap->count = -3;  // the texture uses its two colours
  t->colmap->reserved[0] = 13;
  RenduLayer* plain = renduAppendLayer(m);
  // This second texture never gets a colour map, so the record must show that case as the map
  // marker followed by a count of 0.
  renduNewTexture(plain)->kind = RENDU_TEX_NOISE;
}

// The -1247 record of a material dressed with dressMaterial (bias 0.5).
std::string dressedRecord(const char* name) {
  // The fields go out in the fixed order of the format, untouched ones with their defaults. Up to
  // and including the layer count, the part after the name takes 148 bytes; a layer takes 56 and a
  // texture 124 before its map marker. The hostile-stamp test computes its offsets from these
  // sizes, so a change of layout here must be carried there.
  Be b;
  b.i32(-1247).i32(int32_t(std::strlen(name))).raw(name);
  b.pt(0.25f, 0.5f, 0.75f).pt(0.3f, 0.125f, 0.3f).f32(0.2f).f32(0.3f).f32(0.4f).f32(50);
  b.pt(1, 1, 0.5f).f32(0.6f).f32(0.7f).i32(3).f32(0.1f).pt(0.9f, 1, 1);
  b.i32(1).f32(0.5f).f32(0.25f).f32(0.75f).pt(0, 0, 2).f32(1.5f);
  for (int i = 0; i < 7; i++) b.i32(0);
  b.i32(int32_t(0xDEADBEEF)).i32(2);
  // The first layer, its texture and its map of count -3.
  b.i32(1).i32(RENDU_DEST_BUMP).i32(RENDU_OP_ADD).f32(0.75f).i32(1).i32(11);
  for (int i = 0; i < 8; i++) b.i32(0);
  // The bias of 0.5 equals the default, as the plain texture of the second layer shows with the
  // same five numbers. What tells this texture apart is its kind, the 1.25 in its fifth point and
  // the reserved word 12.
  b.i32(RENDU_TEX_SPIRALE).f32(10).f32(0.3f).f32(0.5f).f32(0.5f).f32(4);
  b.pt(0.1f, 0.3f, 0.5f).pt(0, 1, 1).pt(4, 4, 4).pt(0, 0, 0).pt(0, 1.25f, 0);
  for (int i = 0; i < 9; i++) b.i32(0);
  b.i32(12).i32(-1248).i32(-3).i32(7).raw("rainbow").i32(13);
  for (int i = 0; i < 7; i++) b.i32(0);
  // A map entry takes 24 bytes: its colour, its position, the last argument given to
  // renduColorMapAppend, and its interpolation. Only the middle entry has interpolation 1, so a
  // shift by one entry shows.
  b.pt(1, 0, 0).f32(0).f32(1).i32(0);
  b.pt(0, 1, 0).f32(0.5f).f32(0.5f).i32(1);
  b.pt(0, 0, 1).f32(1).f32(0).i32(0);
  // The second layer: a texture without map, its marker and a count 0.
  b.i32(1).i32(0).i32(0).f32(0.5f).i32(0);
  for (int i = 0; i < 9; i++) b.i32(0);
  b.i32(RENDU_TEX_NOISE).f32(10).f32(0.3f).f32(0.5f).f32(0.5f).f32(4);
  b.pt(0.1f, 0.3f, 0.5f).pt(0, 1, 1).pt(4, 4, 4).pt(0, 0, 0).pt(0, 0, 0);
  for (int i = 0; i < 10; i++) b.i32(0);
  b.i32(-1248).i32(0);
  return b.b;
}

int materialCount(const RenduRecord* r) {
  int n = 0;
  for (const RenduMaterial* m = r->materials; m; m = m->next) n++;
  return n;
}

// Gives each test an empty material library as the window's own, which the scene reader and writer
// look in. The library is made after the base fixture is set up and freed before that is torn
// down. A test that swaps window_.shaderLib must put the first one back, or TearDown frees the
// wrong record.
class SceneStamps : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    window_.shaderLib = renduNewRecord();
  }
  void TearDown() override {
    renduFreeRecord(window_.shaderLib);
    window_.shaderLib = nullptr;
    SceneTest::TearDown();
  }
  RenduRecord* library() { return window_.shaderLib; }

  // The name is copied in as given, without a check for one already in the library. Two materials
  // made with the same bias differ in nothing but their names, which is how the tests obtain equal
  // materials.
  RenduMaterial* addMaterial(const char* name, float bias = 0.5f) {
    RenduMaterial* m = rendu_nouvelle_matiere(library());
    dressMaterial(m, bias);
    strcpymax(m->name, name, sizeof m->name);
    return m;
  }

  // The shapes of a file of the bytes, read whole.
  std::vector<GEN3D*> readWhole(const std::string& bytes) {
    // The result starts as a failure, so a read that never sets it cannot pass for a whole one.
    // The event queue is flushed here because callers go on to compare live counts.
    ScnReadResult result = SCN_READ_NOT_SCENE;
    std::vector<GEN3D*> shapes = readBytes(bytes, &result);
    EXPECT_EQ(result, SCN_READ_WHOLE);
    evtFlushQueue();
    return shapes;
  }

  // The saved file stays in the test folder, so a caller can still examine its bytes with
  // bytesOf() after the shapes have come back. The shapes returned belong to the caller, which
  // frees them with freeAll.
  std::vector<GEN3D*> saveAndRead(std::vector<GEN3D*> shapes) {
    EXPECT_TRUE(scnWriteFile(shapes.data(), int32_t(shapes.size()), file().c_str(), 0));
    return readWhole(bytesOf());
  }
};

// ---- Stamp forms ---------------------------------------------------------------------------

TEST_F(SceneStamps, EachStampFormIsWrittenFieldByFieldAndComesBackByteForByte) {
  // An attribute of every value class: points, a 256-byte value as it
  // stands, scalars of 4, 2, 8 and 1 bytes.
  const POINT3D p{1, 2, 3};
  // The bytes of this value all differ, so any wrong byte order shows: the file must hold 01 02 03
  // 04. The 16-bit value below does the same with 01 02.
  const int32_t i32 = 0x01020304;
  const float real = 1.5f;
  const int16_t i16 = 0x0102;
  const double dbl = 2.5;
  const uint8_t flag = 7;
  uint8_t raw[256];
  for (int i = 0; i < 256; i++) raw[i] = uint8_t(i);
  ATTRIBUTE* list = nullptr;
  // The index in this array is the opcode, and the loop gives the attribute the number 100 +
  // opcode. Opcodes 0, 1 and 5 take a point and 4 takes the 256 raw bytes, so an entry moved here
  // would be encoded with the wrong size.
  const void* values[] = {&p, &p, &i32, &real, raw, &p, &i16, &dbl, &flag};
  for (int32_t op = 0; op < 9; op++) list = attrAddAttribute(list, op, 100 + op, values[op]);
  int32_t attrLength = 0;
  uint8_t* attrBytes = attrEncodeList(list, &attrLength);
  Be attrFile;
  // The third word is the length of the stamp in memory, not that of the bytes that follow in the
  // file. The next word counts the attributes, and each of them is written as number, opcode and
  // value.
  attrFile.tag("attr").tag("tutu").i32(attrLength).i32(9);
  attrFile.i32(100).i32(0).pt(1, 2, 3).i32(101).i32(1).pt(1, 2, 3);
  attrFile.i32(102).i32(2).i32(0x01020304).i32(103).i32(3).f32(1.5f);
  attrFile.i32(104).i32(4).raw(std::string(reinterpret_cast<char*>(raw), 256));
  attrFile.i32(105).i32(5).pt(1, 2, 3).i32(106).i32(6).raw("\x01\x02");
  // 2.5 is 1.25 x 2, which as a big-endian double is 40 04 and six zero bytes. The length 8 is
  // passed because a string built from the literal alone would end at the first zero.
  attrFile.i32(107).i32(7).raw(std::string("\x40\x04\x00\x00\x00\x00\x00\x00", 8));
  attrFile.i32(108).i32(8).u8(7);

  // The two unfolding forms end with a zero word in memory that the file leaves out, though the
  // length word still counts it. For the values, 20 bytes in memory become the length 20 and only
  // four words; for the bytes, 4 + 4 + 3 + 4 = 15 become the length 15, two words and three bytes.
  // The reader has to put the zero word back for the stamp to compare equal.
  struct Case {
    const char* name;
    FourCC stampClass, code;
    std::string memory;  // the stamp's bytes
    std::string file;    // the 'info' payload
  } cases[] = {
      {"attributes", GK_ATTR_CLASS, GK_ATTR_CODE,
       std::string(reinterpret_cast<char*>(attrBytes), size_t(attrLength)), attrFile.b},
      {"unfolding values", gkFourCC("unfd"), gkFourCC("info"), le32(5) + le32(2) + le32(7) + le32(-1) + le32(0),
       Be().tag("unfd").tag("info").i32(20).i32(5).i32(2).i32(7).i32(-1).b},
      {"unfolding bytes", gkFourCC("unfd"), gkFourCC("modl"), le32(1) + le32(3) + "\x09\x08\x07" + le32(0),
       Be().tag("unfd").tag("modl").i32(15).i32(1).i32(3).raw("\x09\x08\x07").b},
      {"opaque", gkFourCC("keys"), gkFourCC("anim"), std::string("\x01\x00\x00\x00\xff key", 9),
       Be().tag("keys").tag("anim").i32(9).raw(std::string("\x01\x00\x00\x00\xff key", 9)).b},
  };
  // The cases hold copies of the encoded bytes in strings, so the buffer and the list can go
  // before the loop runs.
  Free(attrBytes);
  Free(list);
  for (const Case& c : cases) {
    GEN3D* s = testTriangle(0);
    ASSERT_TRUE(stampInsert(s, c.stampClass, c.code, c.memory.data(), int32_t(c.memory.size()))) << c.name;
    // Counted after the shape and its stamp exist and before the read, so freeing the shapes read
    // must bring the counts back exactly here. The original shape is freed only after that
    // comparison.
    const LiveCounts before;
    std::vector<GEN3D*> read = saveAndRead({s});
    EXPECT_EQ(firstInfo(bytesOf()), c.file) << c.name;
    ASSERT_EQ(read.size(), 1u) << c.name;
    EXPECT_EQ(bytesOfStamp(stampFind(read[0], c.stampClass, c.code)), c.memory) << c.name;
    freeAll(read);
    EXPECT_TRUE(LiveCounts() == before) << c.name << ": something read was left";
    Free_GEN3D(s);
  }
}

TEST_F(SceneStamps, AStampSharedByThreeShapesIsOneInfoAndTwoRefsAndStaysShared) {
  ATTRIBUTE* list = nullptr;
  const int32_t v = 9;
  list = attrAddAttribute(list, 2, 1, &v);
  GEN3D* a = testTriangle(0);
  ASSERT_TRUE(attrSetAttribute_GEN3D(a, list, GK_ATTR_CLASS, GK_ATTR_CODE));
  Free(list);
  GEN3D* b = testTriangle(1);
  GEN3D* c = testTriangle(2);
  // Shapes b and c take the stamp that a already holds, so the writer meets the same stamp three
  // times. It writes it in full for the first shape and as a reference for the other two.
  stampSet(b, stampFind(a, GK_ATTR_CLASS, GK_ATTR_CODE));
  stampSet(c, stampFind(a, GK_ATTR_CLASS, GK_ATTR_CODE));
  std::vector<GEN3D*> read = saveAndRead({a, b, c});
  const std::string bytes = bytesOf();
  const size_t info = bytes.find("blokinfo");
  EXPECT_EQ(bytes.find("blokinfo", info + 1), std::string::npos);
  const size_t ref = bytes.find("blokref ");
  ASSERT_NE(ref, std::string::npos);
  EXPECT_NE(bytes.find("blokref ", ref + 1), std::string::npos);
  // The reference's payload starts 12 bytes after its tags and holds the file offset of the 'info'
  // sub-block, counted from the start of the file to its "blok" tag.
  EXPECT_EQ(gkReadBE32(reinterpret_cast<const unsigned char*>(bytes.data() + ref + 12)), uint32_t(info));
  ASSERT_EQ(read.size(), 3u);
  STAMP* first = stampFind(read[0], GK_ATTR_CLASS, GK_ATTR_CODE);
  ASSERT_TRUE(first);
  // The pointers are compared, not the contents: three equal copies would pass a test of bytes but
  // would no longer be one shared stamp.
  EXPECT_EQ(stampFind(read[1], GK_ATTR_CLASS, GK_ATTR_CODE), first);
  EXPECT_EQ(stampFind(read[2], GK_ATTR_CLASS, GK_ATTR_CODE), first);
  EXPECT_EQ(bytesOfStamp(first), bytesOfStamp(stampFind(a, GK_ATTR_CLASS, GK_ATTR_CODE)));
  freeAll(read);
  for (GEN3D* s : {a, b, c}) Free_GEN3D(s);
}

// ---- Materials ------------------------------------------------------------------------------

TEST_F(SceneStamps, AMaterialStampCarriesTheMaterialsFullRecord) {
  RenduMaterial* steel = addMaterial("steel");
  GEN3D* s = testTriangle(0);
  renduStampMaterial(s, steel);
  ASSERT_TRUE(scnWriteFile(&s, 1, file().c_str(), 0));
  // In memory the stamp holds just the name, and the 6 is "steel" with its terminating zero. The
  // file replaces that name with the whole record, whose own name length is 5, without the zero.
  EXPECT_EQ(firstInfo(bytesOf()), Be().tag("rnd ").tag("shad").i32(6).b + dressedRecord("steel"));

  // Read into a library without it: the same material comes back whole,
  // the map's negative count, name and reserved words with it.
  RenduRecord* own = library();
  // The first library is set aside, not freed, because steel lives in it and is compared with the
  // material read. In the empty one the name is free, so the material read keeps it.
  window_.shaderLib = renduNewRecord();
  std::vector<GEN3D*> read = readWhole(bytesOf());
  ASSERT_EQ(read.size(), 1u);
  RenduMaterial* back = rendu_cherche_matiere(read[0], library());
  ASSERT_TRUE(back);
  EXPECT_STREQ(back->name, "steel");
  EXPECT_EQ(renduCompareMaterials(steel, back), 0);
  const RenduColorMap* map = back->layers->texture->colmap;
  // The count keeps its sign through the file, while the capacity is its magnitude, the number of
  // entries really read.
  EXPECT_EQ(map->count, -3);
  EXPECT_EQ(map->capacity, 3);
  EXPECT_STREQ(map->name, "rainbow");
  EXPECT_EQ(map->reserved[0], 13u);
  EXPECT_EQ(back->layers->off, 1);
  EXPECT_EQ(back->layers->reserved[0], 11u);
  EXPECT_EQ(back->reserved[7], 0xDEADBEEFu);
  // A count of 0 after the marker gives a null map, not an empty one.
  EXPECT_EQ(back->layers->next->texture->colmap, nullptr);
  freeAll(read);
  // The library filled by the read is freed first, together with back and map, which point into
  // it. Then the original returns, for TearDown to free along with steel.
  renduFreeRecord(library());
  window_.shaderLib = own;
  Free_GEN3D(s);
}

TEST_F(SceneStamps, AMaterialReadJoinsTheLibraryAndTheShapesFollowItsName) {
  struct Case {
    const char* name;
    const char* saved;       // the material in the file
    const char* present;     // a material of the library before the read
    float presentBias;       // equal to the saved one at 0.5
    const char* expected;    // the name the shapes' stamps hold
    int added;               // materials the read adds
  } cases[] = {
      {"an equal material of that name is kept", "steel", "steel", 0.5f, "steel", 0},
      {"a different one is added numbered", "steel", "steel", 0.9f, "steel.1", 1},
      {"a clash on a numbered name counts from its stem", "steel.2", "steel.2", 0.9f, "steel.1", 1},
      {"no material of that name", "steel", "brass", 0.9f, "steel", 1},
  };
  // In the third case the file and the library both hold a "steel.2", but with biases 0.5 and 0.9.
  // The number is cut off, leaving the stem "steel", and counting starts at 1; "steel.1" is free,
  // so the library ends with two materials.
  for (const Case& c : cases) {
    // The file: two shapes sharing one stamp of the saved material.
    RenduMaterial* m = addMaterial(c.saved);
    GEN3D* a = testTriangle(0);
    GEN3D* b = testTriangle(1);
    renduStampMaterial(a, m);
    stampSet(b, stampFind(a, RENDU_STAMP_CLASS, RENDU_STAMP_CODE));
    GEN3D* shapes[2] = {a, b};
    ASSERT_TRUE(scnWriteFile(shapes, 2, file().c_str(), 0)) << c.name;
    // The saved material must leave the library before the read, or the reader would find its
    // equal there and add nothing. After this the only material present is the one the case names.
    rendu_libere_matiere(library(), m);
    addMaterial(c.present, c.presentBias);

    std::vector<GEN3D*> read = readWhole(bytesOf());
    ASSERT_EQ(read.size(), 2u) << c.name;
    // One material was present before the read. Two shapes carry the stamp, yet at most one
    // material may be added, since they share a single record in the file.
    EXPECT_EQ(materialCount(library()), 1 + c.added) << c.name;
    for (GEN3D* s : read) {
      // A material stamp includes the terminating zero of its name, so the expected string is
      // built with strlen + 1 bytes.
      EXPECT_EQ(bytesOfStamp(stampFind(s, RENDU_STAMP_CLASS, RENDU_STAMP_CODE)),
                std::string(c.expected, std::strlen(c.expected) + 1))
          << c.name;
      EXPECT_TRUE(rendu_cherche_matiere(s, library())) << c.name;
    }
    freeAll(read);
    Free_GEN3D(a);
    Free_GEN3D(b);
    while (library()->materials) rendu_libere_matiere(library(), library()->materials);
  }
}

TEST_F(SceneStamps, AStampNamingAMaterialTheLibraryLacksTravelsAsItsName) {
  GEN3D* s = testTriangle(0);
  stampInsert(s, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, "ghost", 6);
  ASSERT_TRUE(scnWriteFile(&s, 1, file().c_str(), 0));
  // Without a material to describe, the record is the kind -1245, the name's length 5 and the
  // name. The 6 before it is still the stamp's length in memory, with the zero, which the read
  // restores.
  EXPECT_EQ(firstInfo(bytesOf()), Be().tag("rnd ").tag("shad").i32(6).i32(-1245).i32(5).raw("ghost").b);
  std::vector<GEN3D*> read = readWhole(bytesOf());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(bytesOfStamp(stampFind(read[0], RENDU_STAMP_CLASS, RENDU_STAMP_CODE)), std::string("ghost", 6));
  // A name-only record adds no material: the shape keeps a stamp whose name the library does not
  // know.
  EXPECT_EQ(library()->materials, nullptr);
  freeAll(read);
  Free_GEN3D(s);
}

TEST_F(SceneStamps, AnOldLayoutRecordFillsWhatItHoldsAndKeepsTheDefaultsOfTheRest) {
  // This layout gives some fields twice, and the later value must win. The 99s after diffus stand
  // where spec_coef and spec_etal are then set to 0.35 and 60, and the 9s are an opacity replaced
  // by 0.5, 0.6, 0.7. A reader that stopped at the first value would leave these telltale numbers
  // behind.
  Be b;
  b.i32(-1246).i32(3).raw("old");
  b.pt(0.1f, 0.2f, 0.3f)        // couleur
      .pt(0.4f, 0.5f, 0.6f)     // ambiant
      .pt(9, 9, 9)              // an opacity replaced below
      .pt(0.7f, 99, 99)         // diffus, then two words replaced below
      .f32(0.35f)               // spec_coef
      .f32(60)                  // spec_etal
      .pt(0.8f, 0.9f, 1)        // spec_couleur
      .f32(0.45f).f32(0.55f).i32(2)  // spec_filtre, spec_eccen, spec_algo
      .pt(0.5f, 0.6f, 0.7f)     // opacity
      .i32(1).f32(0.25f).f32(0.75f)  // shading, cast_shadow, recv_shadow
      .f32(3)                   // reserved_rgb[0]
      .f32(1.33f)               // refraction
      .i32(2);                  // layers
  // A layer of kind 0 has no texture, so the next layer follows at once. The one of kind 1 is
  // followed by its texture. Neither has the off word or the reserved words of the newer layout.
  b.i32(0).i32(RENDU_DEST_OPACITY).i32(RENDU_OP_MIX).f32(0.25f);
  b.i32(1).i32(RENDU_DEST_COLOUR).i32(RENDU_OP_REPLACE).f32(1);
  b.i32(RENDU_TEX_MARBLE).f32(2).f32(0.1f).f32(0.2f).f32(0.3f).f32(5);
  b.pt(1, 0, 0).pt(0, 0, 1).pt(1, 2, 3).pt(4, 5, 6).pt(0, 0, 0);
  for (int i = 0; i < 10; i++) b.i32(0);
  // The map begins directly with its count: here there is no marker, name or reserved words before
  // the entries.
  b.i32(2).pt(1, 1, 1).f32(0).f32(1).i32(0).pt(0, 0, 0).f32(1).f32(1).i32(1);
  ScnSpan in{reinterpret_cast<const uint8_t*>(b.b.data()), 0, b.b.size()};
  // The reader returns the name under which the material joined the library, as a string the
  // caller frees. The material itself stays with the library.
  char* name = scnReadMaterial(&in, library());
  ASSERT_TRUE(name);
  EXPECT_STREQ(name, "old");
  FreeSafe(name);
  EXPECT_EQ(in.pos, in.end) << "the whole record read";
  const RenduMaterial* m = renduFindMaterial(library(), "old");
  ASSERT_TRUE(m);
  // The defaults are taken from a newly allocated material, so this test need not change when a
  // default does. It belongs to no library, hence the null library when it is freed.
  RenduMaterial* fresh = renduAllocMaterial();
  EXPECT_EQ(m->amb_coef, fresh->amb_coef) << "a default";
  EXPECT_EQ(m->reflection, fresh->reflection) << "a default";
  EXPECT_EQ(m->transparency, fresh->transparency) << "a default";
  EXPECT_EQ(m->reserved_rgb[1], fresh->reserved_rgb[1]) << "a default";
  rendu_libere_matiere(nullptr, fresh);
  EXPECT_EQ(m->couleur[2], 0.3f);
  EXPECT_EQ(m->ambiant[0], 0.4f);
  EXPECT_EQ(m->diffus, 0.7f);
  EXPECT_EQ(m->spec_coef, 0.35f) << "the later word wins";
  EXPECT_EQ(m->spec_etal, 60.0f) << "the later word wins";
  EXPECT_EQ(m->spec_couleur[1], 0.9f);
  EXPECT_EQ(m->spec_algo, 2);
  EXPECT_EQ(m->opacity[0], 0.5f) << "the second opacity wins";
  EXPECT_EQ(m->shading, 1);
  EXPECT_EQ(m->recv_shadow, 0.75f);
  EXPECT_EQ(m->reserved_rgb[0], 3.0f);
  EXPECT_EQ(m->refraction, 1.33f);
  const RenduLayer* l = m->layers;
  ASSERT_TRUE(l && l->next && !l->next->next);
  EXPECT_EQ(l->kind, 0u);
  EXPECT_EQ(l->destination, uint32_t(RENDU_DEST_OPACITY));
  EXPECT_EQ(l->amount, 0.25f);
  EXPECT_FALSE(l->texture);
  const RenduTexture* t = l->next->texture;
  ASSERT_TRUE(t);
  EXPECT_EQ(t->kind, uint32_t(RENDU_TEX_MARBLE));
  EXPECT_EQ(t->trans[2], 6.0f);
  ASSERT_TRUE(t->colmap);
  EXPECT_EQ(t->colmap->count, 2);
  EXPECT_EQ(t->colmap->positions[1], 1.0f);
  EXPECT_EQ(t->colmap->interpolation[1], 1);
}

// ---- Hostile stamps ------------------------------------------------------------------------

TEST_F(SceneStamps, AHostileStampIsPassedOverAndNothingElseIsLost) {
  const std::string record = dressedRecord("steel");
  // Offsets into the record: its name's length, its layer count, the
  // first texture's kind, marker and map count, the map's name length.
  const size_t name = 4, layers = 13 + 148 - 4, kind = layers + 4 + 56, marker = kind + 124,
               mapCount = marker + 4, mapName = mapCount + 4;
  // Works on a copy and overwrites four bytes in place with a big-endian word. The length stays
  // the same, so the other offsets remain valid and a case has exactly one wrong word.
  auto patched = [&](size_t at, int32_t v) {
    std::string r = record;
    unsigned char x[4];
    gkWriteBE32(x, uint32_t(v));
    r.replace(at, 4, reinterpret_cast<char*>(x), 4);
    return r;
  };
  auto material = [](const std::string& r) { return Be().tag("rnd ").tag("shad").i32(6).raw(r).b; };
  // Patching in the value already there must change nothing, which proves that the offsets hit the
  // intended words. The record's kind, name length and "steel" take 13 bytes, so the layer count
  // is at 13 + 148 - 4 = 157, the texture kind at 217, the marker at 341, the map count at 345 and
  // the map's name length at 349.
  ASSERT_EQ(patched(layers, 2), record) << "the offsets";
  ASSERT_EQ(patched(kind, RENDU_TEX_SPIRALE), record) << "the offsets";
  ASSERT_EQ(patched(marker, -1248), record) << "the offsets";
  ASSERT_EQ(patched(mapCount, -3), record) << "the offsets";
  ASSERT_EQ(patched(mapName, 7), record) << "the offsets";
  // The cases lie about a length, a count or a kind. INT32_MIN is there because a negative map
  // count is otherwise valid and is read by its magnitude, but this one has no positive
  // counterpart in 32 bits.
  struct Case {
    const char* name;
    std::string info;
  } cases[] = {
      {"a name longer than the record", material(patched(name, 100000))},
      {"a negative name length", material(patched(name, -1))},
      {"more layers than bytes", material(patched(layers, 0x10000000))},
      {"texture kind 17", material(patched(kind, 17))},
      {"texture kind 0", material(patched(kind, 0))},
      {"no marker", material(patched(marker, 0))},
      {"a map of 257 entries", material(patched(mapCount, 257))},
      {"a map of the most negative count", material(patched(mapCount, INT32_MIN))},
      {"a map name past the record", material(patched(mapName, 5000))},
      {"an unknown record kind", material(patched(0, -1249))},
      {"a record cut short", material(record.substr(0, record.size() - 3))},
      {"a name-only record lying", material(Be().i32(-1245).i32(50).raw("ab").b)},
      {"an unknown attribute opcode", Be().tag("attr").tag("tutu").i32(16).i32(1).i32(0).i32(99).i32(0).b},
      {"more attributes than bytes", Be().tag("attr").tag("tutu").i32(16).i32(1000).i32(0).i32(2).b},
      {"unfolding values past the block", Be().tag("unfd").tag("info").i32(20).i32(0).i32(3).i32(1).b},
      {"unfolding bytes of a negative count", Be().tag("unfd").tag("modl").i32(20).i32(0).i32(-3).b},
  };
  for (const Case& c : cases) {
    // The hostile stamp, then the shape's name; a second shape after it.
    const std::string bytes = sceneFile(
        shapBlock(sub("geom", geomPayload(triangleSpec())) + sub("info", c.info) +
                  sub("name", std::string("kept", 4) + std::string(16, '\0'))) +
        triangleShap());
    const LiveCounts before;
    std::vector<GEN3D*> read = readWhole(bytes);
    // The read still counts as whole, and the name that follows the bad stamp and the next shape
    // both arrive. This needs the reader to go on from the end of the sub-block, wherever the
    // record failed.
    ASSERT_EQ(read.size(), 2u) << c.name;
    EXPECT_STREQ(read[0]->name, "kept") << c.name;
    EXPECT_EQ(arraySize(read[0]->stamps), 0) << c.name;
    // A record that fails late, such as one cut short by three bytes, has already filled most of a
    // material. None of it may reach the library.
    EXPECT_EQ(library()->materials, nullptr) << c.name;
    freeAll(read);
    EXPECT_TRUE(LiveCounts() == before) << c.name << ": something read was left";
  }
}

TEST_F(SceneStamps, ARefNamesOnlyAnEarlierInfo) {
  // The first shape refers forward to the second shape's 'info'.
  const std::string info = sub("info", Be().tag("keys").tag("anim").i32(3).raw("abc").b);
  const std::string first = shapBlock(sub("geom", geomPayload(triangleSpec())) + sub("ref ", Be().i32(0).b));
  const std::string second = shapBlock(sub("geom", geomPayload(triangleSpec())) + info);
  std::string bytes = sceneFile(first + second);
  // The offset of the 'info' is known only once the file is put together, so the reference is
  // first written as 0 and patched here. The patch keeps the size, so the offset stays right.
  const size_t at = bytes.find("blokinfo");
  const size_t ref = bytes.find("blokref ");
  unsigned char x[4];
  gkWriteBE32(x, uint32_t(at));
  bytes.replace(ref + 12, 4, reinterpret_cast<char*>(x), 4);
  std::vector<GEN3D*> read = readWhole(bytes);
  ASSERT_EQ(read.size(), 2u);
  // The offset leads to a real 'info', but one not yet read when the reference is met. The first
  // shape therefore gets no stamp, and the second still gets its own.
  EXPECT_EQ(arraySize(read[0]->stamps), 0);
  EXPECT_EQ(bytesOfStamp(stampFind(read[1], gkFourCC("keys"), gkFourCC("anim"))), "abc");
  freeAll(read);
}

// ---- Material files ------------------------------------------------------------------------

TEST_F(SceneStamps, AMaterialFileIsItsHeaderOneRecordAndItsEnd) {
  addMaterial("steel");
  ASSERT_TRUE(scnWriteMaterialFile("steel", file("steel.xsh").c_str()));
  const std::string record = dressedRecord("steel");
  EXPECT_EQ(bytesOf("steel.xsh"),
            Be().tag("OLSH").i32(1).tag("BLOK").tag("SHAD").i32(int32_t(record.size())).raw(record).tag("EOF ").b);
  // A name the library lacks is no failure: the file holds a name-only record of 4 + 4 + 5 = 13
  // bytes.
  ASSERT_TRUE(scnWriteMaterialFile("ghost", file("ghost.xsh").c_str()));
  EXPECT_EQ(bytesOf("ghost.xsh"),
            Be().tag("OLSH").i32(1).tag("BLOK").tag("SHAD").i32(13).i32(-1245).i32(5).raw("ghost").tag("EOF ").b);

  // Read into a library holding another steel: it comes as steel.1.
  while (library()->materials) rendu_libere_matiere(library(), library()->materials);
  // With a bias of 0.9 this steel differs from the 0.5 in the file. An equal one would be kept,
  // and the name returned would be "steel".
  addMaterial("steel", 0.9f);
  char* name = scnReadMaterialFile(file("steel.xsh").c_str());
  ASSERT_TRUE(name);
  EXPECT_STREQ(name, "steel.1");
  FreeSafe(name);
  EXPECT_EQ(materialCount(library()), 2);
}

TEST_F(SceneStamps, AMaterialFileReadGivesTheLastRecordsNameOrNull) {
  const std::string one = dressedRecord("one"), two = dressedRecord("two");
  // The second case also shows that the number after the magic need not be 1 and that the closing
  // "EOF " may be absent. In the last case the block claims 1000 bytes, more than the file has
  // left.
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;  // null: no name
  } cases[] = {
      {"two records", Be().tag("OLSH").i32(1).raw(block("BLOK", "SHAD", one)).raw(block("BLOK", "SHAD", two)).tag("EOF ").b,
       "two"},
      {"another block passed over",
       Be().tag("OLSH").i32(7).raw(block("BLOK", "THUM", "xyz")).raw(block("BLOK", "SHAD", one)).b, "one"},
      {"another magic", Be().tag("ORLN").i32(1).raw(block("BLOK", "SHAD", one)).tag("EOF ").b, nullptr},
      {"no record", Be().tag("OLSH").i32(1).tag("EOF ").b, nullptr},
      {"a record that fails", Be().tag("OLSH").i32(1).raw(block("BLOK", "SHAD", one.substr(0, 40))).b, nullptr},
      {"a block longer than the file", Be().tag("OLSH").i32(1).tag("BLOK").tag("SHAD").i32(1000).raw(one).b,
       nullptr},
  };
  // The name and the materials added must both be freed before the live counts are compared, so
  // the library is emptied in each round. That also keeps a record "one" from clashing with that
  // of an earlier case.
  for (const Case& c : cases) {
    write("m.xsh", c.bytes.data(), c.bytes.size());
    const LiveCounts before;
    char* name = scnReadMaterialFile(file("m.xsh").c_str());
    EXPECT_EQ(std::string(name ? name : "(null)"), std::string(c.expected ? c.expected : "(null)")) << c.name;
    FreeSafe(name);
    while (library()->materials) rendu_libere_matiere(library(), library()->materials);
    EXPECT_TRUE(LiveCounts() == before) << c.name << ": something read was left";
  }
  EXPECT_EQ(scnReadMaterialFile(file("none.xsh").c_str()), nullptr);
}

TEST_F(SceneStamps, AMaterialFileThatCannotBeWrittenKeepsTheOldOne) {
  addMaterial("steel");
  write("steel.xsh", "old", 3);
  // The folders in this path do not exist, and the writer answers with false.
  EXPECT_FALSE(scnWriteMaterialFile("steel", file("no/such/folder/steel.xsh").c_str()));
  EXPECT_EQ(bytesOf("steel.xsh"), "old");
}

}  // namespace
