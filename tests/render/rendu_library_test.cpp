// The library scripts of a new window: the program's own pair fills the
// material and colour-map libraries without an alert; a failing script keeps
// what it made and shows one alert with the interpreter's text.
#include <filesystem>
#include <string>
#include <vector>

#include "geomkern/gk_msg.h"
#include "render/rendu.h"
#include "tests/script/script_fixture.h"

namespace {

// Runs library scripts against a temporary macros directory and checks what they leave in the
// window's render record. The fixture gives the window a record, a test puts scripts in place,
// renduRunLibraryScript runs them by file name, and drain() comes before the fake shell's log is
// searched for alert boxes. The helpers list material and colour-map names from the head of their
// lists, so the newest stands first.
class LibraryTest : public ScriptTest {
 protected:
  void SetUp() override {
    // An alert's text is a temporary message, of which the kernel keeps the
    // last 16: with all 16 in use before the fixture counts blocks, each new
    // one only takes an old one's place.
    for (int i = 0; i < 16; i++) msgAddTempMessage("");
    ScriptTest::SetUp();
    window->shaderLib = renduNewRecord();
  }
  void TearDown() override {
    // The record was made after the base fixture's SetUp, so it has to go before the base
    // TearDown, and the window must not keep a pointer to it.
    renduFreeRecord(window->shaderLib);
    window->shaderLib = nullptr;
    ScriptTest::TearDown();
  }

  void writeMacro(const char* name, const std::string& text) {
    write(std::string("macros/") + name, text.data(), text.size());
  }

  std::vector<std::string> materials() const {
    std::vector<std::string> out;
    for (const RenduMaterial* m = window->shaderLib->materials; m; m = m->next)
      out.push_back(m->name);
    return out;
  }
  std::vector<std::string> colormaps() const {
    std::vector<std::string> out;
    for (const RenduColorMap* c = window->shaderLib->colormaps; c; c = c->next)
      out.push_back(c->name);
    return out;
  }
};

TEST_F(LibraryTest, TheProgramsOwnLibraryFillsTheWindowWithoutAlert) {
  for (const char* name : {"shaders.tcl", "colormap.tcl"})
    std::filesystem::copy_file(std::string(ORLUN_SOURCE_DIR "/resources/macros/") + name,
                               dir / "macros" / name);
  RenduRecord* r = window->shaderLib;
  EXPECT_TRUE(renduRunLibraryScript(r, "shaders.tcl"));
  EXPECT_TRUE(renduRunLibraryScript(r, "colormap.tcl"));
  drain();
  // The [0] is evaluated only when the expectation fails, that is, when the log has at least one
  // box to print.
  EXPECT_TRUE(fakeShellLog("box|").empty()) << fakeShellLog("box|")[0];
  EXPECT_EQ(window->contextCount, 1) << "no alert tool runs";

  // Each new one comes first.
  EXPECT_EQ(materials(), (std::vector<std::string>{"Sunset", "Checker", "Wood", "Marble", "Glass",
                                                   "Chrome", "Plastic red", "Plastic white"}));
  EXPECT_EQ(colormaps(), (std::vector<std::string>{"Stripes", "Fire", "Rainbow", "Grey ramp"}));
  const RenduMaterial* marble = renduFindMaterial(r, "Marble");
  ASSERT_NE(marble->layers, nullptr);
  ASSERT_NE(marble->layers->texture, nullptr);
  EXPECT_EQ(marble->layers->texture->kind, uint32_t(RENDU_TEX_MARBLE));
  EXPECT_EQ(marble->layers->texture->taille, 20);
  const RenduColorMap* sunset = renduFindMaterial(r, "Sunset")->layers->texture->colmap;
  ASSERT_NE(sunset, nullptr);
  EXPECT_EQ(sunset->count, 3);
  const RenduColorMap* stripes = renduFindColorMap(r->colormaps, "Stripes");
  EXPECT_EQ(stripes->count, 3);
  EXPECT_EQ(stripes->interpolation[1], 1);
}

TEST_F(LibraryTest, AFailingScriptKeepsWhatItMadeAndShowsOneAlert) {
  // The rows share one window and run in order, so made adds up. The first script stops at
  // -nosuch, before "second" is created; the next puts "third" ahead of "first"; the missing file
  // adds nothing.
  const struct {
    const char* file;
    const char* text;       // null: no such file
    const char* alertHas;   // the interpreter's text
    std::vector<std::string> made;
  } cases[] = {
      {"shaders.tcl", "newshader m first\nm -diffus 0.25\nm -nosuch 1\nnewshader m second\n",
       "wrong args in:\nm -nosuch 1", {"first"}},
      {"colormap.tcl", "newshader m third\nno_such_command x\n",
       "invalid command name \"no_such_command\"", {"third", "first"}},
      {"missing.tcl", nullptr, "missing.tcl", {"third", "first"}},
  };
  for (const auto& c : cases) {
    if (c.text) writeMacro(c.file, c.text);
    // Clearing the log first makes the count below cover this row's alert alone.
    fakeShell().log.clear();
    EXPECT_FALSE(renduRunLibraryScript(window->shaderLib, c.file)) << c.file;
    drain();
    const std::vector<std::string> boxes = fakeShellLog("box|");
    // An assertion rather than an expectation, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u) << c.file;
    EXPECT_NE(boxes[0].find(c.alertHas), std::string::npos) << boxes[0];
    EXPECT_EQ(materials(), c.made) << c.file;
  }
  // The option line before the failing one took effect: 0.25 instead of the default 0.8. The value
  // is exact in a float, so plain equality works.
  EXPECT_EQ(renduFindMaterial(window->shaderLib, "first")->diffus, 0.25f);
  EXPECT_EQ(window->contextCount, 1) << "the alert was answered and went";
}

TEST_F(LibraryTest, OnlyTheCurrentWindowsRecordIsFilled) {
  // The script is valid and would create "any" if it ran, so the empty lists below show that it
  // was never run.
  writeMacro("shaders.tcl", "newshader m any\n");
  RenduRecord* other = renduNewRecord();
  // The cast gives both entries the same type, which the braced list needs in order to be looped
  // over.
  for (RenduRecord* r : {other, static_cast<RenduRecord*>(nullptr)})
    EXPECT_FALSE(renduRunLibraryScript(r, "shaders.tcl"));
  EXPECT_FALSE(renduRunLibraryScript(window->shaderLib, nullptr));
  drain();
  EXPECT_TRUE(materials().empty());
  EXPECT_EQ(other->materials, nullptr);
  // Unlike a script that fails, a refused call returns false without showing an alert.
  EXPECT_TRUE(fakeShellLog("box|").empty());
  // This record never belonged to the window, so the fixture's TearDown does not free it.
  renduFreeRecord(other);
}

}  // namespace
