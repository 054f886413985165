// The kernel's current folder: the standard folders of the data folder and
// files found relative to the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "geomkern/gk_dir.h"
#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "support/tempfolder.h"

namespace {

// Creates the three standard subfolders empty. Tests that need another folder make it themselves.
struct Dir : ::testing::Test, TempDataFolder {
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("dir"));
    for (const char* sub : {"macros", "help", "plugins"}) std::filesystem::create_directory(dir / sub);
  }
  void TearDown() override { closeDataFolder(); }
};

TEST_F(Dir, EachStandardFolderBecomesCurrent) {
  // A copy, because VARNPATH itself is shortened and then emptied further down while the expected
  // names still need the full text.
  const std::string data = VARNPATH;
  const struct {
    void (*restore)(void);
    std::string folder;
  } cases[] = {
      {dirRestoreHelpWD, data + "help/"},
      {dirRestoreOrlunWD, data},
      {dirRestorePlugInsWD, data + "plugins/"},
      {dirRestoreMacrosWD, data + "macros/"},
  };
  for (const auto& c : cases) {
    c.restore();
    EXPECT_EQ(dirCurrentWD(), c.folder);
  }
  // A data folder named without its final "/" gives the same folders.
  VARNPATH[data.size() - 1] = '\0';
  dirRestoreMacrosWD();
  EXPECT_EQ(dirCurrentWD(), data + "macros/");
  VARNPATH[0] = '\0';
  dirRestoreMacrosWD();
  EXPECT_STREQ(dirCurrentWD(), "") << "no data folder: relative names stay relative";
}

// The same relative name is looked up from several current folders, so the answer must follow the
// latest restore call.
TEST_F(Dir, FilesAreFoundInTheCurrentFolderOrByFullPath) {
  write("macros/init.tcl", "#\n", 2);
  dirRestoreMacrosWD();
  EXPECT_TRUE(ioFileExist("init.tcl"));
  EXPECT_FALSE(ioFileExist("other.tcl"));
  EXPECT_TRUE(ioFileExist(pathOf("macros/init.tcl").c_str()));
  dirRestoreHelpWD();
  EXPECT_FALSE(ioFileExist("init.tcl")) << "taken in the help folder now";
  dirRestoreOrlunWD();
  EXPECT_FALSE(ioFileExist("macros")) << "a folder is no file";
  EXPECT_FALSE(ioFileExist(""));
  EXPECT_FALSE(ioFileExist(nullptr));
}

TEST_F(Dir, TheOtherFoldersAndAMissingOne) {
  // The cases below run in order and share the current folder. A failed restore must leave it
  // alone, which is why the failing ones expect the "/" set by the full-path case. The case that
  // deletes the help folder comes last, as the tutorial case needs it.
  const std::string data = VARNPATH;
  std::filesystem::create_directory(dir / "cat");
  // The global pointer is aimed at this local record, so it has to be put back before the test
  // ends or it would dangle.
  PrefsRecord prefs{};
  PrefsRecord* saved = gPrefsPtr;
  gPrefsPtr = &prefs;
  const struct {
    const char* name;
    bool (*restore)(void);
    const char* prefsFolder;  // the preferences' folder, or null to leave it
    bool removeHelp;
    bool made;
    std::string folder;  // the current folder afterwards
  } cases[] = {
      {"resources", dirRestoreRsrcWD, nullptr, false, true, data},
      {"tutorial", dirRestoreTutorialWD, nullptr, false, true, data + "help/"},
      {"catalogue", dirRestoreCatalogWD, "cat", false, true, data + "cat/"},
      {"last chosen", dirRestoreCurrentWD, "cat/", false, true, data + "cat/"},
      {"by full path", dirRestoreCatalogWD, "/", false, true, "/"},
      {"a missing folder", dirRestoreCurrentWD, "gone/", false, false, "/"},
      {"no folder named", dirRestoreCatalogWD, "", false, false, "/"},
      {"a missing tutorial", dirRestoreTutorialWD, nullptr, true, false, "/"},
  };
  for (const auto& c : cases) {
    // "cat" and "cat/" must both end as data + "cat/", so the final slash is added only when
    // absent.
    if (c.prefsFolder) std::strcpy(prefs.currentFolder, c.prefsFolder);
    // Works because the folder is empty; remove does not delete a folder that has contents.
    if (c.removeHelp) std::filesystem::remove(dir / "help");
    EXPECT_EQ(c.restore(), c.made) << c.name;
    EXPECT_EQ(dirCurrentWD(), c.folder) << c.name;
  }
  gPrefsPtr = nullptr;
  EXPECT_FALSE(dirRestoreCatalogWD()) << "no preferences record";
  gPrefsPtr = saved;
}

TEST_F(Dir, TemporaryFilesGoAtTheFlush) {
  write("a.tmp", "1", 1);
  write("macros/b.tmp", "2", 1);
  dirRestoreMacrosWD();
  tmpRegister(pathOf("a.tmp").c_str());
  // The name is resolved when registered, not when flushed: the current folder is changed to help
  // before the flush, yet macros/b.tmp must go.
  tmpRegister("b.tmp");  // taken in the macros folder
  // A name registered twice and one whose file never existed must not stop the flush from deleting
  // the rest.
  tmpRegister(pathOf("a.tmp").c_str());
  tmpRegister(pathOf("never.tmp").c_str());
  dirRestoreHelpWD();
  tmpFlush();
  EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "macros/b.tmp"));
  // Recreated under a registered name: if the flush did not empty its list, the second one would
  // delete this file too.
  write("a.tmp", "1", 1);
  tmpFlush();
  EXPECT_TRUE(std::filesystem::exists(dir / "a.tmp")) << "forgotten after the first flush";
}

}  // namespace
