// The native scene file tool in the tool harness, over the real scene file
// reader and writer and the real thumbnails: opening into the window or
// merging, saving the whole scene, a backup or some shapes, and each way a
// request fails; then the sidecar names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/above/catalog.h"
#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"
#include "support/toolharness.h"
#include "ui/draw/bmap.h"
#include "uibase/uibase.h"
#include "winhttp/winhttp.h"

namespace {

namespace fs = std::filesystem;
using std::string;

// Built by the fixture and by most cases; each run of this command adds one shape to the scene.
constexpr const char* kSphere = "sphere -center 0 0 0 -radius 10 -points 8";

// What a case finds in the window before the call.
enum Setup : int {
  // The set-ups are bits, joined with | and tested with &. This one is zero, so it can only be
  // recognised by comparing with ==.
  kEmpty = 0,
  kOneSphere = 1,   // one sphere built by the sphere tool (one undo step)
  // A bit of its own, not an addition to kOneSphere: a case that set both would build three
  // spheres.
  kTwoSpheres = 2,
  kInGroup = 4,     // the window has entered a group
  kWebPlace = 8,    // the catalogue shows a web address
};

// The file to open is made by the tool under test, so a broken save already stops each test in
// SetUp.
class SceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.openDataFolder("scenefile"));
    // The closing slash lets file names simply be appended, and the window's folder is later
    // compared with this exact text.
    dir = data.dir.string() + "/";
    // A scene file of one sphere to open.
    ToolHarness h;
    // The import and export tools are registered separately from making the harness, so each new
    // harness here repeats this call before its first scenefile command.
    applRegisterIOTools();
    h.call(kSphere);
    h.call("scenefile -save ''" + dir + "src.x''");
    ASSERT_TRUE(fs::exists(dir + "src.x"));
    // Saving also wrote a thumbnail beside the scene. Without it the tests start from the scene
    // file alone.
    fs::remove(dir + "src.2D");
  }

  // "D/" in text becomes the test's folder.
  string inFolder(string text) const {
    // Past each folder put in: its own name may hold "D/".
    for (size_t at = 0; (at = text.find("D/", at)) != string::npos; at += dir.size())
      text.replace(at, 2, dir);
    return text;
  }

  TempDataFolder data;
  string dir;
};

// Each case has its own harness, but the folder is shared and keeps what earlier cases wrote. A
// case that expects a written file therefore needs a file name no other case uses, or a leftover
// would satisfy the check.
TEST_F(SceneFile, OpensMergesAndSavesAsAsked) {
  struct Case {
    const char* what;
    int setup;
    const char* command;      // "D/" is the test's folder
    // Counted as the '@' signs in the tool's result. 0 still demands a result, while -1 demands
    // that there is none.
    int handles;              // handles answered; -1: the call was refused
    const char* alert;        // the text shown, "" none
    // "Untitled_1" stands for not renamed; any other name also makes the test expect hasFile, the
    // folder and a logged title change.
    const char* name;         // the window's name afterwards
    const char* written;      // a file that must now exist, "" none
    int sceneAfter;           // shapes in the scene afterwards
    bool saved;               // savedFlag, the history to be emptied
    bool changed;             // sceneChanged afterwards
  } cases[] = {
      {"open into the window", kEmpty, "scenefile -open ''D/src.x''", 1, "", "src.x", "", 1, false,
       false},
      {"open into a window that has shapes", kOneSphere, "scenefile -open ''D/src.x''", 1, "", "src.x", "",
       2, false, true},
      {"merge keeps the name", kOneSphere, "scenefile -merge -open ''D/src.x''", 1, "", "Untitled_1", "",
       2, false, true},
      {"open on a web location keeps the name", kWebPlace, "scenefile -open ''D/src.x''", 1, "",
       "Untitled_1", "", 1, false, true},
      {"open a missing file", kOneSphere, "scenefile -open ''D/none.x''", 0,
       "Cannot open file used with the filter", "Untitled_1", "", 1, false, true},
      {"save the scene", kOneSphere, "scenefile -save ''D/b.x''", 0, "", "b.x", "D/b.2D", 1, true, false},
      {"save a backup", kOneSphere, "scenefile -save ''D/bak.x'' -backup", 0, "", "Untitled_1",
       "D/bak.2D", 1, false, true},
      {"save some shapes", kTwoSpheres, "scenefile -save ''D/some.x'' -shapes @SHAPE", 0, "",
       "Untitled_1", "D/some.2D", 2, false, true},
      {"save without extension", kOneSphere, "scenefile -save ''D/noext''", 0, "", "noext", "D/noext.2D",
       1, true, false},
      {"save an empty scene", kEmpty, "scenefile -save ''D/empty.x''", 0, "Cannot save file",
       "Untitled_1", "", 0, false, false},
      {"save where no file can be made", kOneSphere, "scenefile -save ''D/taken.x''", 0,
       "Cannot save file", "Untitled_1", "", 1, false, true},
      {"save the scene inside a group", kOneSphere | kInGroup, "scenefile -save ''D/g.x''", -1,
       "Cannot save entire scene while being into a group", "Untitled_1", "", 1, false, true},
      {"neither open nor save", kOneSphere, "scenefile -backup", -1,
       "Cannot open file used with the filter", "Untitled_1", "", 1, false, true},
  };
  // A folder where taken.x would go: the file cannot replace it.
  fs::create_directory(dir + "taken.x");
  // The file inside matters: a plain remove or rename can displace an empty folder, but not one
  // with contents.
  std::ofstream(dir + "taken.x/keep") << "kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolHarness h;
    applRegisterIOTools();
    WindowRec* w = h.window();
    std::strcpy(w->name, "Untitled_1");
    if (c.setup & kOneSphere) h.call(kSphere);
    if (c.setup & kTwoSpheres) {
      h.call(kSphere);
      h.call("sphere -center 50 0 0 -radius 10 -points 8");
    }
    // Taken after the set-up, so that only the tested call can change the count.
    const int stepsBefore = h.undoSteps();
    char http[] = "http";
    URLParts web = {http, nullptr, 80, nullptr};
    // The window only borrows this record, which lives for one pass of the loop; the pointer is
    // cleared at the end of the pass, before the harness goes.
    if (c.setup & kWebPlace) w->urlParts = &web;
    // Only the depth is raised; no group is really built or entered.
    if (c.setup & kInGroup) w->groupDepth = 1;
    string command = inFolder(c.command);
    const size_t shape = command.find("@SHAPE");
    // A handle is known only once the shapes exist, so the six characters of "@SHAPE" are replaced
    // here: handle 7 would give "@7".
    if (shape != string::npos) command.replace(shape, 6, "@" + std::to_string(h.scene()[0]->handle));
    // Drops what the set-up logged, so the title check below sees this call's lines alone.
    fakeShell().log.clear();
    h.call(command);

    EXPECT_EQ(h.contexts(), 1);
    const ToolTraffic* result = nullptr;
    // The set-up's tools may have answered too; without a break, the loop keeps the last scenefile
    // answer.
    for (const ToolTraffic& r : h.results)
      if (r.tool == "scenefile") result = &r;
    if (c.handles < 0) {
      EXPECT_EQ(result, nullptr) << "refused";
    } else {
      ASSERT_NE(result, nullptr);
      int answered = 0;
      for (size_t at = 0; (at = result->text.find('@', at)) != string::npos; ++at) ++answered;
      EXPECT_EQ(answered, c.handles) << result->text;
    }
    const std::vector<string> alerts = h.alerts();
    if (*c.alert) {
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_NE(alerts[0].find(c.alert), string::npos) << alerts[0];
    } else {
      // The message is evaluated only when the check fails, and then there is a first alert to
      // read.
      EXPECT_TRUE(alerts.empty()) << alerts[0];
    }
    EXPECT_STREQ(w->name, c.name);
    const bool renamed = std::strcmp(c.name, "Untitled_1") != 0;
    EXPECT_EQ(w->hasFile != 0, renamed);
    if (renamed) {
      EXPECT_EQ(string(w->folder), dir);
      EXPECT_EQ(fakeShellLog("view|name|"), std::vector<string>{string("view|name|") + c.name});
    }
    if (*c.written) EXPECT_TRUE(fs::exists(inFolder(c.written)));
    EXPECT_EQ(int(h.scene().size()), c.sceneAfter);
    EXPECT_EQ(w->savedFlag != 0, c.saved);
    EXPECT_EQ(w->sceneChanged != 0, c.changed);
    // At least as many steps, since opening or merging may add one. A full save is exempt because
    // it empties the history.
    if (!c.saved && c.setup != kEmpty) EXPECT_GE(h.undoSteps(), stepsBefore) << "the history is kept";
    w->urlParts = nullptr;
    w->groupDepth = 0;
  }
  // Nothing was written where it failed.
  EXPECT_FALSE(fs::exists(dir + "empty.x"));
  EXPECT_FALSE(fs::exists(dir + "empty.2D"));
  EXPECT_FALSE(fs::exists(dir + "g.x"));
  // A failed save must not leave a thumbnail without its scene.
  EXPECT_FALSE(fs::exists(dir + "taken.2D"));
  EXPECT_TRUE(fs::is_directory(dir + "taken.x"));
  EXPECT_TRUE(fs::exists(dir + "taken.x/keep"));
}

TEST_F(SceneFile, SomeShapesSaveOnlyThoseAndTheSceneReadsBack) {
  ToolHarness h;
  applRegisterIOTools();
  h.call(kSphere);
  h.call("sphere -center 50 0 0 -radius 10 -points 8");
  h.call("scenefile -save ''" + dir + "one.x'' -shapes @" + std::to_string(h.scene()[1]->handle));
  // Saved after the partial save, so it also shows that saving one shape left both in the scene.
  h.call("scenefile -save ''" + dir + "all.x''");
  h.close();
  struct Case {
    const char* file;
    size_t shapes;
  } cases[] = {{"one.x", 1}, {"all.x", 2}};
  for (const Case& c : cases) {
    // A new harness starts with an empty scene, so the count is exactly what the file held.
    ToolHarness again;
    applRegisterIOTools();
    again.call("scenefile -open ''" + dir + c.file + "''");
    EXPECT_EQ(again.scene().size(), c.shapes) << c.file;
  }
}

TEST_F(SceneFile, TheToolIsTheFirstImportAndExportTool) {
  ToolHarness h;
  applRegisterIOTools();
  IOToolDescriptor* io = extFindIOToolByName(gIOToolNames[0]);
  ASSERT_NE(io, nullptr);
  EXPECT_STREQ(gIOToolNames[0], "scenefile");
  // Compared whole, so an additional kind flag would fail as well as a missing one.
  EXPECT_EQ(io->tool.kind, uint32_t(EXT_KIND_IMPORT | EXT_KIND_EXPORT));
  EXPECT_STREQ(io->ext, ".x");
  EXPECT_EQ(io->creator, gkFourCC("ORLN"));
  EXPECT_EQ(io->type, gkFourCC("ORLS"));
  EXPECT_EQ(io->notNative, 0);
  EXPECT_STREQ(msgGetMessage(io->tool.nameMsg), "Orlun");
}

// Checks that the sidecar decodes and measures 41 by 41; its pixels are not compared.
TEST_F(SceneFile, TheThumbnailIsThePictureOfTheScene) {
  ToolHarness h;
  applRegisterIOTools();
  h.call(kSphere);
  h.call("scenefile -save ''" + dir + "pic.x''");
  Bmap picture{};
  ASSERT_TRUE(devLoadBmapFile((dir + "pic.2D").c_str(), &picture));
  EXPECT_EQ(picture.width, 41);
  EXPECT_EQ(picture.height, 41);
  devFreeBmap(&picture);
}

// Only the last name's extension is replaced, so the dot in "/s.d" does not count. With a 256-byte
// buffer, 252 + 3 characters and the closing null just fit; one character more is refused, leaving
// an empty string.
TEST(Thumbnails, SidecarNames) {
  const string base252(252, 'a');
  struct Case {
    string path;
    const char* sidecar;  // null: no name
  } cases[] = {
      {"/s/scene.x", "/s/scene.2D"},
      {"/s/noext", "/s/noext.2D"},
      {"/s.d/noext", "/s.d/noext.2D"},
      {"/s/two.dots.mat", "/s/two.dots.2D"},
      {base252 + ".x", nullptr},  // filled in below: 252 bytes fit
      {base252 + "b.x", nullptr},
      {"", nullptr},
  };
  const string fits = base252 + ".2D";
  // The index must stay that of the 252-byte row if rows are added, and the text must outlive the
  // loop because the row keeps only a pointer.
  cases[4].sidecar = fits.c_str();
  for (const Case& c : cases) {
    char out[256];
    const bool made = catThumbnailName(c.path.c_str(), out, sizeof out);
    EXPECT_EQ(made, c.sidecar != nullptr) << c.path;
    EXPECT_STREQ(out, c.sidecar ? c.sidecar : "") << c.path;
  }
  EXPECT_STREQ(catSceneFileName("Surf1"), "Surf1.x");
  // 254 characters and ".x" make 256 before the closing null, which is refused with null.
  EXPECT_EQ(catSceneFileName(string(254, 'a').c_str()), nullptr);
}

// The calls take scene file names but act on the sidecars; no a.x or b.x is ever made here. A
// repeated rename or delete finds no sidecar and answers false.
TEST_F(SceneFile, SidecarsAreRenamedAndDeletedWithTheirFiles) {
  std::ofstream(dir + "a.2D") << "picture";
  EXPECT_TRUE(catRenameThumbnail((dir + "a.x").c_str(), (dir + "b.x").c_str()));
  EXPECT_FALSE(fs::exists(dir + "a.2D"));
  EXPECT_TRUE(fs::exists(dir + "b.2D"));
  EXPECT_FALSE(catRenameThumbnail((dir + "a.x").c_str(), (dir + "c.x").c_str())) << "none to rename";
  EXPECT_TRUE(catDeleteThumbnail((dir + "b.x").c_str()));
  EXPECT_FALSE(fs::exists(dir + "b.2D"));
  EXPECT_FALSE(catDeleteThumbnail((dir + "b.x").c_str()));
}

}  // namespace
