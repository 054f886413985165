// The scene files a window meets outside the file tool: its default lights,
// read from the resource "LIGHTS.X", and the crash save of a fatal error.
#include <cmath>
#include <filesystem>

#include "core/alerts.h"
#include "core/ctxtmgr.h"
#include "core/prefs.h"
#include "core/progress.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_rsrc.h"
#include "scene_fixture.h"

namespace {

// The aperture point the source's cone gives: on the horizontal through the
// aim, square to the line from the position, at distance x tan(cone / 2).
POINT3D aperture(POINT3D from, POINT3D aim, double coneDegrees) {
  // For the camera at (0, 300, 1200), aimed at the origin with a cone of 45 degrees, d is about
  // 1236.9 and pl is 1200, so r is about 512.4 and the point is (512.4, 0, 0). The position must
  // not lie straight above or below the aim, where pl is 0 and the division fails.
  const double dx = aim.x - from.x, dy = aim.y - from.y, dz = aim.z - from.z;
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz), pl = std::sqrt(dx * dx + dz * dz);
  const double r = d * std::tan(coneDegrees / 2 * M_PI / 180);
  return {float(aim.x - r * dz / pl), aim.y, float(aim.z + r * dx / pl)};
}

class SceneWindow : public SceneTest {};

TEST_F(SceneWindow, TheDefaultLightsResourceHoldsTheFourAuthoredShapes) {
  // The resource comes as a buffer the caller frees. It is copied into a string with its size,
  // since scene bytes contain zeros, and then released at once.
  char* data = rsrcGetResource("LIGHTS.X");
  ASSERT_TRUE(data);
  const std::string bytes(data, rsrcGetResourceSize("LIGHTS.X"));
  FreeSafe(data);
  EXPECT_EQ(bytes.find("BLOKVIEW"), std::string::npos) << "a new window keeps its own view";
  ScnReadResult result;
  std::vector<GEN3D*> read = readBytes(bytes, &result);
  ASSERT_EQ(result, SCN_READ_WHOLE);
  ASSERT_EQ(read.size(), 4u);

  const GEN3D* camera = read[0];
  EXPECT_STREQ(camera->name, "camera");
  ASSERT_TRUE(camera->status & GK_KIND_CAMERA);
  expectNear(camera->camera.position, {0, 300, 1200}, 0, "camera");
  expectNear(camera->camera.aim, {0, 0, 0}, 0, "camera aim");
  // Authored positions must match exactly, but the aperture is computed with a square root and a
  // tangent and so gets a tolerance. The lights get a wider one below.
  expectNear(camera->camera.aperture, aperture({0, 300, 1200}, {0, 0, 0}, 45), 1e-3f, "camera aperture");
  struct Light {
    const char* name;
    int32_t type;
    POINT3D position;
    double cone;
    float colour[3];
  } lights[] = {
      {"sun", GK_LIGHT_SUN, {2000, 3000, 2000}, 30, {1, 1, 1}},
      {"bulb", GK_LIGHT_BULB, {0, 800, 300}, 90, {1, 0.95f, 0.85f}},
      {"spot", GK_LIGHT_SPOT, {600, 900, 600}, 40, {1, 1, 1}},
  };
  for (int i = 0; i < 3; i++) {
    const Light& l = lights[i];
    // The camera is shape 0, so the lights start at index 1, in the order of the table.
    const GEN3D* s = read[size_t(i) + 1];
    EXPECT_STREQ(s->name, l.name);
    ASSERT_TRUE(s->status & GK_KIND_LIGHT) << l.name;
    EXPECT_EQ(s->light.type, l.type) << l.name;
    EXPECT_EQ(s->light.quality, 5) << l.name;
    EXPECT_EQ(s->light.intensity, 1.0f) << l.name;
    for (int c = 0; c < 3; c++) EXPECT_EQ(s->light.colour[c], l.colour[c]) << l.name;
    expectNear(s->light.position, l.position, 0, l.name);
    expectNear(s->light.aim, {0, 0, 0}, 0, l.name);
    expectNear(s->light.aperture, aperture(l.position, {0, 0, 0}, l.cone), 1e-2f, l.name);
  }
  freeAll(read);
}

TEST_F(SceneWindow, ANewWindowTakesItsLightsByRoleAndKeepsTheUsersUnits) {
  // Units, origin and scale are set to recognisable values before the snapshot, so that settings
  // taken over from the lights' file would show in the comparison.
  units_[0] = UNIT_MM, units_[1] = UNIT_INCH, units_[2] = UNIT_GRAD;
  window_.origin = {5, 6, 7};
  window_.scale = 3;
  const WindowSettings before = settings();
  ASSERT_TRUE(windInitLights());
  EXPECT_TRUE(settings() == before);
  ASSERT_EQ(window_.lightCount, 4);
  const char* roles[] = {"camera", "sun", "bulb", "spot"};
  for (int i = 0; i < 4; i++) {
    ASSERT_TRUE(window_.lights[i]);
    EXPECT_STREQ(window_.lights[i]->name, roles[i]);
    EXPECT_FALSE(window_.lights[i]->status & GK_ST_SHOWN) << "kept apart from the scene";
  }
  // The array has a null entry after the last light.
  EXPECT_EQ(window_.lights[4], nullptr);
  // The test owns the lights once they are loaded: first the shapes are freed, then the array that
  // holds them, and the pointer is cleared before the fixture is torn down.
  for (int i = 0; i < 4; i++) Free_GEN3D(window_.lights[i]);
  FreeSafe(window_.lights);
  window_.lights = nullptr;
}

TEST_F(SceneWindow, LightsWithoutEveryRoleAreRefused) {
  // A resource of its own stands before the embedded one: "lamp" is no role.
  auto light = [](const char* name) {
    std::string field(name);
    field.resize(SCN_NAME_SIZE, '\0');
    return shapBlock(sub("spot", Be().pt(0, 1, 0).pt(0, 0, 0).pt(1, 0, 0).i32(2).i32(5).f32(1).pt(1, 1, 1).b) +
                     sub("name", field));
  };
  // The file is well formed and holds three shapes, but no bulb and no spot. The refusal therefore
  // comes from the roles and not from the read.
  const std::string bytes = sceneFile(light("camera") + light("sun") + light("lamp"));
  const GkResource table[] = {{"LIGHTS.X", reinterpret_cast<const unsigned char*>(bytes.data()),
                               unsigned(bytes.size())}};
  // The table points into bytes and does not own them, so it has to be removed before this test
  // returns.
  ASSERT_TRUE(rsrcAddTable(table, 1));
  const LiveCounts before;
  EXPECT_FALSE(windInitLights());
  EXPECT_EQ(window_.lights, nullptr);
  EXPECT_TRUE(LiveCounts() == before);
  rsrcRemoveTable(table);
}

// ---- The crash save -------------------------------------------------------------------------

struct Ended {};

int gPolls = 0;
// Each reading moves the clock on by WAIT_PACE, so the progress indicator finds a step due and
// polls without any real waiting.
int32_t movingClock() { return fakeShell().clock += WAIT_PACE; }
// The first poll of the progress indicator meets a fatal error.
bool fatalAtFirstPoll() {
  // Only the first poll raises the error. The crash save runs inside Emergency_exit, so a poll
  // made from there would raise the count to 2 and be caught by the test instead of starting
  // another fatal error.
  if (++gPolls == 1) Emergency_exit("Not enough memory", 58, "gk_mem");
  return false;
}

class SceneCrash : public SceneTest {
 protected:
  PrefsRecord prefs_{};
  ToolContext tool_{};
  std::vector<GEN3D*> scene_;

  void SetUp() override {
    SceneTest::SetUp();
    // A fatal error would end the process; here the exit throws Ended, which brings control back
    // to the test after the crash save.
    fakeShell().onExit = [](const char*, bool) { throw Ended{}; };
    std::strcpy(prefs_.crashPath, pathOf("Crash").c_str());
    gPrefsPtr = &prefs_;
    GEN3D* light = New_SPOT3D(GK_LIGHT_SPOT);
    scene_ = {testTriangle(0), light, testTriangle(4)};
    // The window's array and scene_ hold the same shapes. TearDown therefore frees only the array
    // here and the shapes once, through scene_.
    for (GEN3D* s : scene_) window_.shapes = arrayAddEntry(window_.shapes, s);
    window_.shapeCount = int32_t(scene_.size());
  }
  void TearDown() override {
    // The globals point to members of this fixture, so they are cleared before it goes.
    // Reinstalling the fake shell also removes the exit that throws.
    gTopContext = gTargetContext = nullptr;
    fakeShellInstall();
    gPrefsPtr = nullptr;
    arrayFreeArray(window_.shapes);
    window_.shapes = nullptr;
    freeAll(scene_);
    SceneTest::TearDown();
  }
  void expectCrashFileHoldsTheScene() {
    GEN3D** read = scnReadFile(pathOf("Crash").c_str());
    ASSERT_EQ(arraySize(read), int(scene_.size()));
    for (size_t i = 0; i < scene_.size(); i++) expectSameShape(scene_[i], read[i], 0, "shape " + std::to_string(i));
    Free_Array_GEN3D(read);
    evtFlushQueue();
  }
};

TEST_F(SceneCrash, AFatalErrorLeavesACrashFileOfTheWindowsShapes) {
  EXPECT_THROW(Emergency_exit("Internal Error", 616, "applmgr"), Ended);
  expectCrashFileHoldsTheScene();
}

TEST_F(SceneCrash, AFatalErrorInTheMiddleOfASaveStillLeavesTheCrashFile) {
  const std::string old = "the old scene";
  write("scene.x", old.data(), old.size());
  // The save runs in a tool, whose progress polls the user.
  gTopContext = &tool_;
  gPolls = 0;
  gkSetClock(movingClock);
  devSetAbortPoll(fatalAtFirstPoll);
  EXPECT_THROW(scnWriteFile(window_.shapes, window_.shapeCount, file().c_str(), 0), Ended);
  EXPECT_EQ(gPolls, 1) << "the crash save polls no one";
  // The poll and the running tool are cleared before the crash file is read back, so that this
  // read neither polls nor changes gPolls.
  devSetAbortPoll(nullptr);
  gTopContext = nullptr;
  EXPECT_EQ(bytesOf(), old) << "the save met by the error keeps the old file";
  expectCrashFileHoldsTheScene();
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files++, (void)e;
  // The two files are the old scene and the crash file.
  EXPECT_EQ(files, 2u) << "no temporary file is left";
}

}  // namespace
