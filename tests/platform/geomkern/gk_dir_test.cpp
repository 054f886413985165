// The kernel's current folder: the standard folders of the data folder and
// files found relative to the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "support/tempfolder.h"

namespace {

struct Dir : ::testing::Test, TempDataFolder {
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("dir"));
    for (const char* sub : {"macros", "help", "plugins"}) std::filesystem::create_directory(dir / sub);
  }
  void TearDown() override { closeDataFolder(); }
};

TEST_F(Dir, EachStandardFolderBecomesCurrent) {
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

}  // namespace
