// newshader, newcolormap and setuprender, and the object commands of a
// material, a layer, a texture and a colour map: each option against the
// field it sets and the record's changed mark; calls that are wrong leave
// every record as it was; commands of a freed record fail cleanly.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/rendu.h"
#include "script_fixture.h"

namespace {

// Drives the render commands from Tcl and checks the C records they change. SetUp hangs a fresh
// record on the window and builds a chain by script: material m, its layer l, that layer's texture
// t, and a separate colour map c. The tests then call these object commands and compare the fields
// through the pointers kept here. Those pointers are taken once and do not follow a record that is
// freed or replaced later.
class ScriptRenderTest : public ScriptTest {
 protected:
  // The order matters: the base fixture supplies the window and the interpreter, the window needs
  // its record before newshader can make anything, and each object command exists only once its
  // parent has made it.
  void SetUp() override {
    ScriptTest::SetUp();
    record = window->shaderLib = renduNewRecord();
    renderShowTextureAxes = 0;
    ASSERT_EQ(eval("newshader m glass"), TCL_OK);
    ASSERT_EQ(eval("m -texture l"), TCL_OK);
    ASSERT_EQ(eval("l -texture3d t"), TCL_OK);
    ASSERT_EQ(eval("newcolormap c ramp"), TCL_OK);
    material = record->materials;
    layer = material->layers;
    texture = layer->texture;
    colormap = record->colormaps;
  }
  // Frees the record and takes it off the window before the base fixture takes down the window.
  // The axes switch is a global, so it is reset here as well as in SetUp.
  void TearDown() override {
    renduFreeRecord(record);
    window->shaderLib = nullptr;
    renderShowTextureAxes = 0;
    ScriptTest::TearDown();
  }

  int eval(const std::string& script) { return Tcl_Eval(interp, script.c_str()); }
  std::string result() const { return Tcl_GetStringResult(interp); }

  RenduRecord* record = nullptr;
  RenduMaterial* material = nullptr;
  RenduLayer* layer = nullptr;
  RenduTexture* texture = nullptr;
  RenduColorMap* colormap = nullptr;
};

// The bytes of every record the commands reach, to see that nothing changed.
struct Snapshot {
  std::vector<unsigned char> bytes;
  template <class T>
  void add(const T* record) {
    const auto* p = reinterpret_cast<const unsigned char*>(record);
    // Takes the bytes of one T, with its pointers but not what they point to, so each linked
    // record has to be added on its own.
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
};

std::vector<float> floats(const float* v, int n) { return std::vector<float>(v, v + n); }

TEST_F(ScriptRenderTest, EveryOptionSetsItsFieldAndMark) {
  using Read = std::function<std::vector<float>()>;
  // Holds a reference to the field and not its value: the table is built before any call is made,
  // and read() must see what the call has left there.
  auto real = [](const float& f) { return Read([&f] { return std::vector<float>{f}; }); };
  // Generic so that the reference binds to the field in its own integer type; a converted
  // parameter would refer to a temporary that is soon gone.
  auto integer = [](const auto& i) { return Read([&i] { return std::vector<float>{float(i)}; }); };
  auto point = [](const float* p) { return Read([p] { return floats(p, 3); }); };
  RenduMaterial* m = material;
  RenduLayer* l = layer;
  RenduTexture* t = texture;
  RenduRecord* r = record;
  // The mark each command's record carries (setuprender sets none).
  const std::vector<std::pair<const char*, const uint32_t*>> marks = {
      {"m", &m->changed}, {"l", &l->changed}, {"t", &t->changed}, {"setuprender", &r->changed}};
  // One call per row, run from top to bottom on the same records, so a row may rest on the one
  // before. "Marble" is accepted but matches no type word, and kind keeps the value that
  // "distances" has just set. The -use_obj_scale and -set_focale rows expect 0 in fparam1 and
  // therefore stand before the row that sets it to 1.5.
  const struct {
    const char* command;
    const char* option;
    const char* value;
    Read read;
    // Not always the number passed in: integer fields drop the fraction towards zero, so 2.9 gives
    // 2 and -1.9 gives -1, and "-puissance 2" is accepted while bias reads 0.5.
    std::vector<float> expected;
    // Whether the command's own record must be marked as changed; false also covers calls that
    // succeed without setting a mark, such as "-turb 2".
    bool marks;
  } rows[] = {
      {"m", "-couleur", "{0.1 0.2 0.3}", point(m->couleur), {0.1f, 0.2f, 0.3f}, true},
      {"m", "-ambiant", "{1 2 3}", point(m->ambiant), {1, 2, 3}, true},
      {"m", "-diffus", "0.5", real(m->diffus), {0.5f}, true},
      {"m", "-spec_coef", "0.25", real(m->spec_coef), {0.25f}, true},
      {"m", "-spec_etal", "40", real(m->spec_etal), {40}, true},
      {"m", "-spec_couleur", "{0 0.5 1}", point(m->spec_couleur), {0, 0.5f, 1}, true},
      {"m", "-spec_algo", "2.9", integer(m->spec_algo), {2}, true},
      {"m", "-spec_filtre", "0.75", real(m->spec_filtre), {0.75f}, true},
      {"m", "-spec_eccen", "0.125", real(m->spec_eccen), {0.125f}, true},
      {"m", "-opacity", "{0.3 0.4 0.5}", point(m->opacity), {0.3f, 0.4f, 0.5f}, true},
      {"m", "-cast_shadow", "0", real(m->cast_shadow), {0}, true},
      {"m", "-recv_shadow", "0.5", real(m->recv_shadow), {0.5f}, true},
      {"m", "-reflection", "0.6", real(m->reflection), {0.6f}, true},
      {"m", "-refraction", "1.5", real(m->refraction), {1.5f}, true},
      {"m", "-shading", "-1.9", integer(m->shading), {-1}, true},
      {"m", "-amb_coef", "1e-2", real(m->amb_coef), {0.01f}, true},
      {"l", "-destination", "6", integer(l->destination), {6}, true},
      {"l", "-algo_applic", "3", integer(l->operation), {3}, true},
      {"l", "-param_applic", "0.9", real(l->amount), {0.9f}, true},
      {"t", "-taille", "20", real(t->taille), {20}, true},
      {"t", "-perturbation", "0.6", real(t->perturbation), {0.6f}, true},
      {"t", "-puissance", "2", real(t->bias), {0.5f}, false},
      {"t", "-bias", "0.1", real(t->bias), {0.1f}, true},
      {"t", "-turb", "2", real(t->gain), {0.5f}, false},
      {"t", "-octaves", "8", real(t->octaves), {8}, true},
      {"t", "-couleur1", "{1 0 0}", point(t->couleur1), {1, 0, 0}, true},
      {"t", "-couleur2", "{0 1 0}", point(t->couleur2), {0, 1, 0}, true},
      {"t", "-scale", "{1 2 3}", point(t->scale), {1, 2, 3}, true},
      {"t", "-trans", "{-1 -2 -3}", point(t->trans), {-1, -2, -3}, true},
      {"t", "-rotat", "{0.5 0 1}", point(t->rotat), {0.5f, 0, 1}, true},
      {"t", "-gain", "0.9", real(t->gain), {0.9f}, true},
      {"t", "-type", "marble", integer(t->kind), {RENDU_TEX_MARBLE}, true},
      {"t", "-type", "distances", integer(t->kind), {RENDU_TEX_DISTANCES}, true},
      {"t", "-type", "Marble", integer(t->kind), {RENDU_TEX_DISTANCES}, false},
      {"setuprender", "-opacrender", "1", integer(r->opacrender), {1}, false},
      {"setuprender", "-showsmap", "1", integer(r->showsmap), {1}, false},
      {"setuprender", "-dump_mat", "1", integer(r->dump_mat), {1}, false},
      {"setuprender", "-dump_lum", "2", integer(r->dump_lum), {2}, false},
      {"setuprender", "-dump_matr", "3", integer(r->dump_matr), {3}, false},
      {"setuprender", "-dump_inval", "4", integer(r->dump_inval), {4}, false},
      {"setuprender", "-use_obj_scale", "2", real(r->fparam1), {0}, false},
      {"setuprender", "-set_focale", "2", real(r->fparam1), {0}, false},
      {"setuprender", "-fparam1", "1.5", real(r->fparam1), {1.5f}, false},
      {"setuprender", "-fparam2", "2.5", real(r->fparam2), {2.5f}, false},
      {"setuprender", "-fparam3", "3.5", real(r->fparam3), {3.5f}, false},
      {"setuprender", "-fparam4", "4.5", real(r->fparam4), {4.5f}, false},
      {"setuprender", "-fparam5", "5.5", real(r->fparam5), {5.5f}, false},
      {"setuprender", "-fparam6", "6.5", real(r->fparam6), {6.5f}, false},
      {"setuprender", "-iparam1", "7", integer(r->iparam1), {7}, false},
      {"setuprender", "-iparam2", "8", integer(r->iparam2), {8}, false},
      {"setuprender", "-iparam3", "9", integer(r->iparam3), {9}, false},
      {"setuprender", "-iparam4", "-10", integer(r->iparam4), {-10}, false},
      {"setuprender", "-show_txtr_axe", "1", integer(renderShowTextureAxes), {1}, false},
  };
  for (const auto& row : rows) {
    // Clears all four marks so that one found set afterwards comes from this call. The table
    // points to const because it is otherwise only read.
    for (const auto& mark : marks) *const_cast<uint32_t*>(mark.second) = 0;
    const std::string call = std::string(row.command) + " " + row.option + " " + row.value;
    ASSERT_EQ(eval(call), TCL_OK) << call << ": " << result();
    EXPECT_EQ(result(), "") << call;
    const std::vector<float> got = row.read();
    ASSERT_EQ(got.size(), row.expected.size()) << call;
    for (size_t i = 0; i < got.size(); i++) EXPECT_FLOAT_EQ(got[i], row.expected[i]) << call;
    for (const auto& mark : marks) {
      const bool own = std::strcmp(mark.first, row.command) == 0;
      // A mark stays with its own record: after "t -taille 20" the texture reads 1, while its
      // layer, its material and the render record must still read 0.
      EXPECT_EQ(*mark.second, own && row.marks ? 1u : 0u) << call << ", mark of " << mark.first;
    }
  }
}

TEST_F(ScriptRenderTest, EveryTypeWordNamesItsPattern) {
  // The position gives the number: "wood" is kind 1 and "distances" kind 16, so inserting or
  // reordering a word shifts what the loop below expects.
  const char* const words[] = {"wood",    "marble",   "damier",    "damierde",  "degrad1d",
                               "degrad2d", "degrad3d", "radial1",   "radial2",   "spirale",
                               "dents",   "noise",    "degrad1ds", "degrad2ds", "degrad3ds",
                               "distances"};
  for (uint32_t kind = 1; kind <= 16; kind++) {
    ASSERT_EQ(eval(std::string("t -type ") + words[kind - 1]), TCL_OK);
    EXPECT_EQ(texture->kind, kind) << words[kind - 1];
  }
}

TEST_F(ScriptRenderTest, ColourMapsTakeTheirEntries) {
  // A texture without a map gets one with the entry.
  ASSERT_EQ(texture->colmap, nullptr);
  // A texture's entry has five numbers: position 0.5, colour 1 0.5 0, then alpha 0.75.
  ASSERT_EQ(eval("t -colmap {0.5 1 0.5 0 0.75}"), TCL_OK);
  ASSERT_NE(texture->colmap, nullptr);
  EXPECT_EQ(texture->colmap->count, 1);
  EXPECT_EQ(floats(texture->colmap->colours[0], 3), (std::vector<float>{1, 0.5f, 0}));
  EXPECT_EQ(texture->colmap->positions[0], 0.5f);
  EXPECT_EQ(texture->colmap->alphas[0], 0.75f);
  EXPECT_EQ(texture->changed, 1u);

  ASSERT_EQ(eval("c -colmap {0 0 0 0 1 0}"), TCL_OK);
  // A colour map's own command takes a sixth number, the interpolation, which is cut to an
  // integer: 1.7 is stored as 1. The entry goes behind the first one, at index 1.
  ASSERT_EQ(eval("c -colmap {1 1 1 1 0.5 1.7}"), TCL_OK);
  EXPECT_EQ(colormap->count, 2);
  EXPECT_EQ(colormap->interpolation[0], 0);
  EXPECT_EQ(colormap->interpolation[1], 1);
  EXPECT_EQ(colormap->alphas[1], 0.5f);

  // A colour map's name is cut on a character boundary to 39 bytes.
  const std::string name = std::string(38, 'a') + "\xC3\xA9";
  ASSERT_EQ(eval("newcolormap d " + name), TCL_OK);
  EXPECT_EQ(std::string(record->colormaps->name), std::string(38, 'a'));
  EXPECT_EQ(record->colormaps->next, colormap) << "a new map comes first";
}

TEST_F(ScriptRenderTest, WrongCallsFailAndChangeNothing) {
  // Gives the texture a map beforehand, because the snapshot reads through texture->colmap and the
  // refused entries below need a map they could have changed.
  ASSERT_EQ(eval("t -colmap {0 1 1 1 1}"), TCL_OK);
  // Some values fail only by their size: 1e39 is beyond a float, and 1e10 beyond a 32-bit integer.
  // {1 {2 3}} is a list of two elements, not three, and a colour map entry needs five numbers for
  // t but six for c.
  const char* const calls[] = {
      // word counts
      "newshader m", "newshader m a b", "newcolormap c", "setuprender -fparam1",
      "setuprender -fparam1 1 2", "m -diffus", "m -diffus 1 2", "l", "t -taille", "c -colmap",
      // unknown options: whole words only, with case
      "m -diffuse 1", "m diffus 1", "m -Diffus 1", "m -texture3d x", "l -texture y",
      "t -texture3d z", "c -colmap2 {0 0 0 0 1 0}", "setuprender -fparam 1", "setuprender -width 9",
      // values that do not read
      "m -diffus abc", "m -diffus 1e39", "m -diffus nan", "m -spec_algo 1e10", "m -shading x",
      "l -destination {}", "t -octaves 1,5", "setuprender -iparam1 inf",
      "setuprender -show_txtr_axe no",
      // lists of another length, or with an element that does not read
      "m -couleur {1 2}", "m -couleur {1 2 3 4}", "m -couleur {1 2 x}", "t -scale 1",
      "t -colmap {0 1 1 1}", "t -colmap {0 1 1 1 1 0}", "c -colmap {0 1 1 1 1}",
      "c -colmap {0 1 1 1 1 1e12}", "m -couleur {1 {2 3}}",
      // a TGA name that would have to be cut
      "setuprender -savetga $long",
  };
  // One character more than the longest file name that is accepted. The variable has to exist
  // before the loop, or the call would fail on the unknown $long and never reach the command.
  Tcl_SetVar(interp, "long", std::string(256, 'f').c_str(), TCL_GLOBAL_ONLY);
  const int axes = renderShowTextureAxes;
  auto snapshot = [&] {
    Snapshot s;
    s.add(record);
    s.add(material);
    s.add(layer);
    s.add(texture);
    s.add(colormap);
    s.add(texture->colmap);
    // Both maps count here: c's own, which is still empty, and the one the texture got above.
    for (const RenduColorMap* map : {colormap, texture->colmap}) {
      s.add(map->colours);
      s.add(map->positions);
      s.add(map->interpolation);
    }
    return s.bytes;
  };
  // Taken once and compared after every call, so the first call that changes a record is the first
  // to be reported.
  const std::vector<unsigned char> before = snapshot();
  for (const char* call : calls) {
    EXPECT_EQ(eval(call), TCL_ERROR) << call;
    EXPECT_EQ(result().rfind("wrong args in:\n", 0), 0u) << call << ": " << result();
    EXPECT_EQ(snapshot(), before) << call;
  }
  // This switch lives outside the records, so the snapshot cannot show a change to it.
  EXPECT_EQ(renderShowTextureAxes, axes);
  EXPECT_EQ(record->materials, material) << "no material made";
  EXPECT_EQ(material->next, nullptr);
  EXPECT_EQ(record->colormaps, colormap) << "no map made";
  EXPECT_EQ(colormap->next, nullptr);
  // The words are given back as they were called.
  EXPECT_EQ(eval("m -nosuch {1 2}"), TCL_ERROR);
  // The command joins the words as Tcl has split them, so the braces around {1 2} are gone.
  EXPECT_EQ(result(), "wrong args in:\nm -nosuch 1 2");
}

TEST_F(ScriptRenderTest, TheTgaFileIsNamedOrTurnedOff) {
  // 255 characters is the longest name that is kept whole; the test above shows that 256 is
  // refused, not cut.
  const std::string longest(255, 'f');
  for (const std::string& name : {std::string("out.tga"), longest}) {
    ASSERT_EQ(eval("setuprender -savetga " + name), TCL_OK);
    EXPECT_EQ(record->savetga, 1);
    EXPECT_EQ(std::string(record->tga_name), name);
  }
  // Comes after a name has been set, so it shows both the switch and the old name being cleared.
  ASSERT_EQ(eval("setuprender -savetga {}"), TCL_OK);
  EXPECT_EQ(record->savetga, 0) << "an empty name turns the output off";
  EXPECT_EQ(record->tga_name[0], '\0');
}

// A second newshader of a name frees the first material: its commands, and
// those of its layers and textures, find nothing and fail (AddressSanitizer
// watches that they touch no freed memory).
TEST_F(ScriptRenderTest, CommandsOfAFreedMaterialFailCleanly) {
  // This frees the material made in SetUp together with its layer and texture. From here on the
  // fixture's pointers to them are stale, so the test goes through record instead.
  ASSERT_EQ(eval("newshader n glass"), TCL_OK);
  int count = 0;
  for (const RenduMaterial* each = record->materials; each; each = each->next) {
    count++;
    EXPECT_STREQ(each->name, "glass");
  }
  EXPECT_EQ(count, 1) << "one material of the name";
  // A name longer than a material keeps is the name it keeps.
  const std::string longName(50, 'w');
  // The second round must find the material by the name as it was cut. If it compared all 50
  // letters, it would miss the stored 36 and leave two materials, and the next one in the list
  // would not be "glass".
  for (int i = 0; i < 2; i++) ASSERT_EQ(eval("newshader w " + longName), TCL_OK);
  EXPECT_EQ(std::string(record->materials->name), longName.substr(0, 36));
  EXPECT_EQ(std::string(record->materials->next->name), "glass");
  EXPECT_EQ(eval("w -diffus 0.5"), TCL_OK);
  // Removes the material of w, so n's "glass" heads the list again for the checks below.
  rendu_libere_matiere(record, record->materials);
  // The commands m, l and t belonged to the first "glass". They must not take hold of n's material
  // just because it carries the same name.
  for (const char* call : {"m -diffus 1", "m -texture l2", "l -destination 1", "l -texture3d t2",
                           "t -taille 2", "t -type wood"}) {
    EXPECT_EQ(eval(call), TCL_ERROR) << call;
    EXPECT_EQ(result(), std::string("wrong args in:\n") + call);
  }
  // Had "m -texture l2" reached the new material, a layer would hang here.
  EXPECT_EQ(record->materials->layers, nullptr);
  EXPECT_EQ(eval("n -diffus 0.5"), TCL_OK);

  // A texture command follows its layer's texture, and fails when the layer
  // has none.
  ASSERT_EQ(eval("n -texture k"), TCL_OK);
  ASSERT_EQ(eval("k -texture3d u"), TCL_OK);
  RenduLayer* k = record->materials->layers;
  // Puts a second texture in the place of the one u was made for; u finds its texture through the
  // layer, so it now changes this one.
  ASSERT_EQ(eval("k -texture3d v"), TCL_OK);
  ASSERT_EQ(eval("u -taille 3"), TCL_OK);
  EXPECT_EQ(k->texture->taille, 3) << "u acts on the layer's new texture";
  renduFreeTexture(&k->texture);
  // The texture was freed directly and not by a command, so the layer's kind is set to 0 by hand
  // to match a layer without a texture.
  k->kind = 0;
  EXPECT_EQ(eval("u -taille 4"), TCL_ERROR);

  // Without a window's record nothing is made.
  window->shaderLib = nullptr;
  for (const char* call : {"newshader x y", "newcolormap x y", "setuprender -fparam1 1"})
    EXPECT_EQ(eval(call), TCL_ERROR) << call;
  // Put back so that the window and the fixture name the same record again.
  window->shaderLib = record;
  // The list still holds n's material alone, so the refused newshader has added nothing to it.
  EXPECT_EQ(record->materials->next, nullptr);
}

}  // namespace
