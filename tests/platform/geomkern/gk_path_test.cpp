// Path conversion through the default and a fake hook, and Get_extension.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geomkern/gk_path.h"
#include "support/fakeshell.h"

namespace {

struct Path : ::testing::Test {
  // The hooks are global, so they are cleared before each test: with none set, the conversions use
  // the default rules. Tests that need a hook install their own.
  void SetUp() override { gkSetPathHook(nullptr, nullptr); }
  void TearDown() override { fakeShellInstall(); }  // the shell's hooks again
};

// The expectation is not fatal: after a failed conversion the helper still returns what the buffer
// holds, and the caller's comparison reports it too.
std::string toUnix(const char* dos) {
  char buf[64];
  EXPECT_TRUE(gkDefaultToUnix(dos, buf, sizeof buf)) << dos;
  return buf;
}
std::string toDos(const char* unixPath) {
  char buf[64];
  EXPECT_TRUE(gkDefaultToDos(unixPath, buf, sizeof buf)) << unixPath;
  return buf;
}

// Cuts a long result to fit instead of failing, as a careless hook might.
std::string gSeen;
// Records the path it was given and reports success even when the result was cut: with 6 bytes it
// leaves "/mnt/".
bool mountHook(const char* dos, char* out, int outSize) {
  gSeen = dos;
  std::strncpy(out, "/mnt/c/x", size_t(outSize));
  // strncpy writes no terminator when it fills the buffer, so the last byte is set by hand.
  out[outSize - 1] = 0;
  return true;
}
// Writes to the output before failing, so a caller that used the buffer despite the false result
// would show "garbage".
bool failingHook(const char*, char* out, int outSize) {
  std::strncpy(out, "garbage", size_t(outSize));
  return false;
}

}  // namespace

TEST_F(Path, DefaultConversionMapsDriveZToRoot) {
  EXPECT_EQ(toUnix("Z:\\a\\b"), "/a/b");
  EXPECT_EQ(toUnix("z:\\"), "/");
  EXPECT_EQ(toUnix("Z:"), "/");
  // Other drives keep their letter and just have their separators turned. "Zebra" below shows that
  // a leading Z counts as a drive only with its colon.
  EXPECT_EQ(toUnix("C:\\a\\b"), "C:/a/b");
  EXPECT_EQ(toUnix("a\\b.x"), "a/b.x");
  EXPECT_EQ(toUnix("Zebra\\x"), "Zebra/x");
  EXPECT_EQ(toDos("/a/b"), "Z:\\a\\b");
  EXPECT_EQ(toDos("a/b"), "a\\b");
  char small[4];
  // "/abcdef" needs 8 bytes and 4 are given. The result is then empty, not a shortened path that
  // could name another file.
  EXPECT_FALSE(gkDefaultToUnix("Z:\\abcdef", small, sizeof small));
  EXPECT_STREQ(small, "");
}

TEST_F(Path, MsDOSPath2UnixPathConvertsInPlaceWithinTheBuffer) {
  char p[32] = "Z:\\data\\x.x";
  ASSERT_TRUE(MsDOSPath2UnixPath(p, sizeof p));
  EXPECT_STREQ(p, "/data/x.x");
  ASSERT_TRUE(MsDOSPath2UnixPath(p, sizeof p));  // already Unix form: kept
  EXPECT_STREQ(p, "/data/x.x");
  // There is no terminator within the 4 bytes, so the conversion must stop at the given size and
  // refuse.
  char unterminated[4] = {'a', '\\', 'b', 'c'};
  EXPECT_FALSE(MsDOSPath2UnixPath(unterminated, sizeof unterminated));
}

TEST_F(Path, TheHookDecidesAndAFailureKeepsThePath) {
  gkSetPathHook(mountHook, nullptr);
  char p[32] = "C:\\x";
  ASSERT_TRUE(MsDOSPath2UnixPath(p, sizeof p));
  EXPECT_EQ(gSeen, "C:\\x");
  EXPECT_STREQ(p, "/mnt/c/x");

  char tiny[6] = "C:\\x";  // "/mnt/c/x" does not fit, cut or not
  // The hook itself answers true here, so the refusal has to come from MsDOSPath2UnixPath, with
  // the caller's path left intact.
  EXPECT_FALSE(MsDOSPath2UnixPath(tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "C:\\x");

  gkSetPathHook(failingHook, failingHook);
  char q[32] = "C:\\y";
  EXPECT_FALSE(MsDOSPath2UnixPath(q, sizeof q));
  EXPECT_STREQ(q, "C:\\y");
  char out[32] = "old";
  // With a separate output buffer a failure empties it, so neither "old" nor the hook's text
  // remains. In-place conversion keeps the path instead.
  EXPECT_FALSE(UnixPath2MsDOSPath("/y", out, sizeof out));
  EXPECT_STREQ(out, "");
}

TEST_F(Path, UnixPath2MsDOSPathInPlaceOrIntoABuffer) {
  char p[32] = "/data/m.xsh";
  // Input and output are the same buffer although the result is two characters longer, so the
  // source must not be overwritten before it is read.
  ASSERT_TRUE(UnixPath2MsDOSPath(p, p, sizeof p));
  EXPECT_STREQ(p, "Z:\\data\\m.xsh");
  char out[32];
  ASSERT_TRUE(UnixPath2MsDOSPath("C:\\already", out, sizeof out));  // kept
  EXPECT_STREQ(out, "C:\\already");
  char small[16] = "/abcdefgh";
  EXPECT_FALSE(UnixPath2MsDOSPath(small, small, 6));
  EXPECT_STREQ(small, "/abcdefgh");  // in place, a failure keeps the path
}

TEST(GetExtension, TypeCodeExtensionAndCut) {
  // cut is the index of the extension's dot, or the path's length if there is none: 10 for
  // "/a/b.c/mat.xsh" and also for "dir.d/file". Dots in folder names and a dot that opens the file
  // name do not count. The code ignores case, while the extension keeps it.
  struct Case {
    const char* path;
    int type;
    const char* ext;
    int cut;
  } cases[] = {
      {"scene.X", 1, ".X", 5},
      {"/a/b.c/mat.xsh", 2, ".xsh", 10},
      {"m.tcl", 6, ".tcl", 1},
      {"h.HLP", 6, ".HLP", 1},
      {"plug.dll", 25, ".dll", 4},
      {"pic.bmp", 0, ".bmp", 3},
      {"a.x.bak", 0, ".bak", 3},
      {"noext", 0, "", 5},
      {"dir.d/file", 0, "", 10},
      {"dir.d\\file", 0, "", 10},
      {"/home/.profile", 0, "", 14},
      {"Z:\\path\\orlun.exe", 0, ".exe", 13},
      {"a\\b.x", 1, ".x", 3},
      {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    // Starting from "junk" and -1 shows that both outputs are written even when there is no
    // extension.
    char ext[16] = "junk";
    int cut = -1;
    EXPECT_EQ(Get_extension(c.path, ext, sizeof ext, &cut), c.type) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
    EXPECT_EQ(cut, c.cut) << c.path;
  }
  char small[4];
  // ".xsh" needs 5 bytes, so the text is cut to three characters, but the code is still that of
  // the full extension. The cut pointer may be null.
  EXPECT_EQ(Get_extension("a.xsh", small, sizeof small, nullptr), 2);  // the code sees it all
  EXPECT_STREQ(small, ".xs");
  EXPECT_EQ(Get_extension(nullptr, nullptr, 0, nullptr), 0);
}

TEST(PathParts, FileFolderAndParent) {
  // The folder is the text up to and including the last separator, unchanged. The parent drops the
  // last part and is also normalised: "/a/b/../c/" becomes "/a/c/", whose parent is "/a/", and
  // backslashes come out as "/".
  struct Case {
    const char* path;
    const char* file;    // ReductFileName, ioGetFileFromPath
    const char* folder;  // ioGetPathFromFile
    const char* parent;  // ioGetPreviousDirectory
  } cases[] = {
      {"scene.x", "scene.x", "", ""},            // no folder
      {"/a/b/scene.x", "scene.x", "/a/b/", "/a/b/"},
      {"/a/b/", "", "/a/b/", "/a/"},             // a trailing "/"
      {"/a/b", "b", "/a/", "/a/"},               // a folder named without it
      {"/", "", "/", ""},                        // the root
      {"C:/", "", "C:/", ""},
      {"C:/a/", "", "C:/a/", "C:/"},
      {"/a", "a", "/", "/"},
      {"/a/b/../c/", "", "/a/b/../c/", "/a/"},   // ".." resolved by name
      {"/a/./b//", "", "/a/./b//", "/a/"},
      {"/../a/", "", "/../a/", "/"},               // above the root is the root
      {"a/b/", "", "a/b/", "a/"},
      {"a/", "", "a/", ""},                      // a relative folder of one part
      {"../a/", "", "../a/", "../"},
      {"a\\b.x", "b.x", "a\\", "a/"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ReductFileName(c.path), c.file) << c.path;
    EXPECT_STREQ(ioGetFileFromPath(c.path), c.file) << c.path;
    char out[64] = "junk";
    EXPECT_TRUE(ioGetPathFromFile(c.path, out, sizeof out)) << c.path;
    EXPECT_STREQ(out, c.folder) << c.path;
    // Refilled because the previous call left its own result, which could hide a call that writes
    // nothing.
    std::strcpy(out, "junk");
    EXPECT_TRUE(ioGetPreviousDirectory(c.path, out, sizeof out)) << c.path;
    EXPECT_STREQ(out, c.parent) << c.path;
  }
  char small[4] = "x";
  // "/abc/" needs 6 bytes with its terminator; both functions fail with 4 and leave an empty
  // string.
  EXPECT_FALSE(ioGetPathFromFile("/abc/d", small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(ioGetPreviousDirectory("/abc/d/", small, sizeof small));
  EXPECT_STREQ(ReductFileName(nullptr), "");
}

TEST(PathParts, ExtensionToFileType) {
  const struct {
    const char* ext;
    int type;
  } cases[] = {{".x", 1}, {"X", 1}, {".XSH", 2}, {"tcl", 6}, {".hlp", 6}, {".DLL", 25},
               {".bmp", 0}, {"", 0}, {nullptr, 0}};
  // The leading dot is optional and case is ignored; unknown, empty and null extensions give 0.
  for (const auto& c : cases) EXPECT_EQ(ioExtToFiletype(c.ext), c.type) << (c.ext ? c.ext : "null");
}
