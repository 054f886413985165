// Saving a scene keeps the old file whenever the new one is not written
// whole: a write or close that fails, a user's stop, groups nested too
// deep. A read the user interrupts keeps nothing and changes nothing.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "core/ctxtmgr.h"
#include "core/progress.h"
#include "core/shell.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_group.h"
#include "scene_fixture.h"

namespace {

// Files may not grow past limit bytes while it lives: a write beyond fails
// as on a full disk (EFBIG, its signal ignored).
struct FileSizeLimit {
  rlimit saved{};
  void (*savedHandler)(int);
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved);
    savedHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved;
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
  }
};

// A clock that moves on a progress step at every reading, and a user who
// asks to stop from the stopAt-th poll on.
int gPolls = 0;
int gStopAt = 1;
int32_t movingClock() { return fakeShell().clock += WAIT_PACE; }
bool userStops() { return ++gPolls >= gStopAt; }

class SceneSave : public SceneTest {
 protected:
  ToolContext tool_{};
  const std::string old_ = "the old scene, which must survive";

  void SetUp() override {
    SceneTest::SetUp();
    write("scene.x", old_.data(), old_.size());
  }
  void TearDown() override {
    gTopContext = nullptr;
    gTargetContext = nullptr;
    fakeShellInstall();
    SceneTest::TearDown();
  }
  // The progress indicator works for a running tool, which the user may
  // stop; inCallback: the read or save runs inside the tool's callback.
  void runAsTool(int stopAt, bool inCallback) {
    gTopContext = &tool_;
    gTargetContext = inCallback ? &tool_ : nullptr;
    gPolls = 0;
    gStopAt = stopAt;
    gkSetClock(movingClock);
    devSetAbortPoll(userStops);
  }
  // The folder holds the old file and nothing else: no temporary file.
  void expectOldFileAlone(const char* what) {
    EXPECT_EQ(bytesOf(), old_) << what;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files++, (void)e;
    EXPECT_EQ(files, 1u) << what << ": a file was left beside the old one";
  }
};

GEN3D* manyPoints(int32_t n) {
  GEN3D* s = testTriangle(0);
  s->rep.points = static_cast<POINT3D*>(Realloc(s->rep.points, size_t(n), sizeof(POINT3D)));
  s->rep.nPoints = n;
  return s;
}

TEST_F(SceneSave, AFailedWriteOrCloseKeepsTheOldFile) {
  struct Case {
    const char* name;
    int32_t points;  // the shape's: the file is 16 bytes a point and more
    rlim_t limit;
  } cases[] = {
      // Written past the limit in one go: the write itself fails.
      {"a write that fails", 200000, 1 << 20},
      // Small enough to wait in the file's buffer: the close fails.
      {"a close that fails", 20, 200},
  };
  for (const Case& c : cases) {
    GEN3D* s = manyPoints(c.points);
    bool saved;
    {
      FileSizeLimit limit(c.limit);
      saved = scnWriteFile(&s, 1, file().c_str(), 0);
    }
    EXPECT_FALSE(saved) << c.name;
    expectOldFileAlone(c.name);
    Free_GEN3D(s);
  }
}

TEST_F(SceneSave, AUserStopKeepsTheOldFile) {
  GEN3D* shapes[] = {testTriangle(0), testTriangle(1), testTriangle(2)};
  for (int stopAt : {1, 2, 3}) {
    runAsTool(stopAt, false);
    EXPECT_FALSE(scnWriteFile(shapes, 3, file().c_str(), 0)) << "stopped at shape " << stopAt;
    expectOldFileAlone("a stopped save");
    EXPECT_EQ(window_.waitCount, 0) << "the progress level is closed";
  }
  for (GEN3D* s : shapes) Free_GEN3D(s);
}

TEST_F(SceneSave, GroupsNineDeepMakeNoFile) {
  GEN3D* g = testTriangle(0);
  for (int i = 0; i < 9; i++) {
    GEN3D** members = arrayAddEntry(static_cast<GEN3D**>(nullptr), g);
    GEN3D* outer = Group_GEN3D(members);
    arrayFreeArray(members);
    Free_GEN3D(g);
    g = outer;
  }
  EXPECT_FALSE(scnWriteFile(&g, 1, file().c_str(), 0));
  expectOldFileAlone("nine levels");
  EXPECT_FALSE(scnWriteFile(&g, 1, file("new.x").c_str(), 0));
  EXPECT_FALSE(std::filesystem::exists(file("new.x")));
  Free_GEN3D(g);
}

TEST_F(SceneSave, AFolderThatCannotBeWrittenGivesFalse) {
  GEN3D* s = testTriangle(0);
  EXPECT_FALSE(scnWriteFile(&s, 1, file("missing/scene.x").c_str(), 0));
  Free_GEN3D(s);
}

TEST_F(SceneSave, AnInterruptedReadKeepsNothingAndChangesNothing) {
  GEN3D* shapes[] = {testTriangle(0), testTriangle(1), testTriangle(2)};
  const char anim[] = "shared";
  stampInsert(shapes[0], gkFourCC("anim"), gkFourCC("init"), anim, sizeof anim);
  stampSet(shapes[1], stampFind(shapes[0], gkFourCC("anim"), gkFourCC("init")));
  units_[0] = UNIT_FOOT;
  ASSERT_TRUE(scnWriteFile(shapes, 3, file().c_str(), 0));
  units_[0] = UNIT_CM;
  const std::string bytes = bytesOf();
  const WindowSettings before = settings();
  const LiveCounts live;
  // Stopped at the first report, in the second shape, and at the end.
  for (int stopAt : {1, 6, 12}) {
    runAsTool(stopAt, true);
    GEN3D** read = nullptr;
    EXPECT_FALSE(garbyGuarded([&] { read = scnReadBytes(bytes.data(), bytes.size(), nullptr); }))
        << "stopped at " << stopAt;
    EXPECT_EQ(read, nullptr);
    EXPECT_STREQ(eventerror, "User interruption.");
    EXPECT_EQ(window_.waitCount, 0) << "the progress level is closed";
    EXPECT_TRUE(settings() == before);
    evtFlushQueue();
    EXPECT_TRUE(LiveCounts() == live) << "stopped at " << stopAt << ": something was left";
  }
  for (GEN3D* s : shapes) Free_GEN3D(s);
}

}  // namespace
