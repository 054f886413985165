// The common dialogs' portable half: the filter text's bytes, folder and
// address answers, the name to save under, the URL dialog's first address,
// the last folder kept in the preferences, and the font list's entries.
#include "dialogs/cdlg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/prefs.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"
#include "winhttp/winhttp.h"

namespace {

using std::string;

// The expected strings carry explicit lengths because a string built from a plain literal would
// stop at the first zero. The first pair takes 5 + 1 + 3 + 1 = 10 bytes, the second 9 + 1 + 5 + 1
// = 16, and the closing zero makes 27. With three filters, substr(26) therefore skips both pairs
// and starts at "Any".
TEST(CdlgFilterText, PairsEachEndedByAZeroThenOneMoreZero) {
  // Extensions come without a star, and the pattern gets it in front: ".x" becomes "*.x". A null
  // extension leaves the star alone, which matches every file.
  const char* exts[] = {".x", ".3ds", nullptr};
  const char* names[] = {"Orlun", "3D Studio", "Any"};
  EXPECT_EQ(cdlgFilterText(2, exts, names), string("Orlun\0*.x\0" "3D Studio\0*.3ds\0\0", 27));
  EXPECT_EQ(cdlgFilterText(1, exts, names), string("Orlun\0*.x\0\0", 11));
  EXPECT_EQ(cdlgFilterText(3, exts, names).substr(26), string("Any\0*\0\0", 7)) << "a null entry is empty";
  EXPECT_EQ(cdlgFilterText(0, exts, names), "");
  EXPECT_EQ(cdlgFilterText(-1, exts, names), "");
  EXPECT_EQ(cdlgFilterText(2, nullptr, names), "");
  // As long as its filters need: no fixed block to overflow.
  const string longName(3000, 'n');
  const char* many[] = {longName.c_str()};
  // The 3000 bytes of the name, its zero, the three of "*.x", its zero and the closing zero: 3006
  // in all.
  EXPECT_EQ(cdlgFilterText(1, exts, many).size(), longName.size() + 1 + 3 + 1 + 1);
}

// The program numbers filters from 0 and the dialog from 1, so the two functions must undo each
// other. The dialog's 0 comes back as -1, which can't be mistaken for the first filter.
TEST(CdlgFilterText, TheDialogCountsFiltersFromOne) {
  for (int n : {0, 1, 5}) {
    EXPECT_EQ(cdlgDialogIndex(n), uint32_t(n + 1));
    EXPECT_EQ(cdlgFilterNumber(cdlgDialogIndex(n)), n);
  }
  EXPECT_EQ(cdlgFilterNumber(0), -1) << "no filter chosen";
}

class CdlgShell : public ::testing::Test {
 protected:
  void SetUp() override { fakeShellInstall(); }
};

// At the limit, "Z:\" and 253 letters make 256 characters, and the answer "/" + 253 + "/" is 255
// characters plus its ending zero. One more letter is refused rather than cut short.
TEST_F(CdlgShell, FolderAnswersEndInASlash) {
  struct Case {
    string dos;
    bool ok;
    string answer;
  } cases[] = {
      {"Z:\\data\\scenes", true, "/data/scenes/"},
      {"Z:\\data\\scenes\\", true, "/data/scenes/"},
      {"Z:\\", true, "/"},
      {"", false, ""},
      {"Z:\\" + string(253, 'a'), true, "/" + string(253, 'a') + "/"},  // 256 characters
      {"Z:\\" + string(254, 'a'), false, ""},                            // one too many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    // Set beforehand so that a refusal can be seen to leave the caller's string alone.
    string answer = "unchanged";
    EXPECT_EQ(cdlgFolderAnswer(c.dos.c_str(), &answer), c.ok);
    EXPECT_EQ(answer, c.ok ? c.answer : "unchanged");
  }
  string answer;
  EXPECT_FALSE(cdlgFolderAnswer(nullptr, &answer));
}

TEST(CdlgAddress, HttpInFrontAndFromTheFolderDialogASlashAtTheEnd) {
  struct Case {
    const char* typed;
    bool folder;
    const char* answer;  // null: no address
  } cases[] = {
      {"example.com/scenes", false, "http://example.com/scenes"},
      {"example.com/scenes", true, "http://example.com/scenes/"},
      {"http://example.com/", true, "http://example.com/"},
      {"http://example.com/a.x", false, "http://example.com/a.x"},
      {"HTTP://example.com", false, "http://HTTP://example.com"},  // the scheme is matched as written
      {"", true, nullptr},
      {nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(null)");
    string answer;
    EXPECT_EQ(cdlgAddressAnswer(c.typed, c.folder, &answer), c.answer != nullptr);
    if (c.answer) {
      EXPECT_EQ(answer, c.answer);
    }
  }
  // Only the dialog's 256 characters count.
  const string typed(300, 'a');
  string answer;
  // The text is cut before anything is added, so the answer is longer than the limit: 7 + 256 + 1
  // = 264 characters.
  ASSERT_TRUE(cdlgAddressAnswer(typed.c_str(), true, &answer));
  EXPECT_EQ(answer, "http://" + string(256, 'a') + "/");
}

// The chosen number counts from 0, so 1 picks ".3ds". Only what follows the last dot of the last
// path component is replaced: "/data/a.b.c" keeps ".b" and becomes "/data/a.b.3ds".
TEST(CdlgSaveName, TheChosenFiltersExtensionReplacesTheTypedOne) {
  const char* exts[] = {".x", ".3ds"};
  struct Case {
    const char* typed;
    int count;
    int chosen;
    const char* name;
  } cases[] = {
      {"/data/a.x", 2, 1, "/data/a.3ds"},
      {"/data/a.txt", 2, 0, "/data/a.x"},
      {"/data/a", 2, 0, "/data/a.x"},
      {"/data/a.b.c", 2, 1, "/data/a.b.3ds"},
      {"/data.d/a", 2, 1, "/data.d/a.3ds"},  // a dot in a folder is no extension
      {"/data/.x", 2, 1, "/data/.x.3ds"},    // nor one that starts the name
      {"/data/a.txt", 0, 0, "/data/a.txt"},  // no filters: as typed
      {"/data/a.txt", 2, 2, "/data/a.txt"},  // a number naming no filter
      {"/data/a.txt", 2, -1, "/data/a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(cdlgSaveName(c.typed, c.count, exts, c.chosen), c.name);
  }
  // A null name counts as an empty one and still gets the extension, while a null extension table
  // leaves the name as typed.
  EXPECT_EQ(cdlgSaveName(nullptr, 2, exts, 0), ".x");
  EXPECT_EQ(cdlgSaveName("/data/a.txt", 2, nullptr, 0), "/data/a.txt");
}

TEST_F(CdlgShell, TheUrlDialogStartsAtTheWindowsAddressOrTheMirrors) {
  char http[] = "http", file[] = "file", host[] = "example.com", path[] = "/scenes/a.x", none[] = "";
  URLParts web = {http, host, 8080, path};
  URLParts local = {file, none, 0, path};
  // The window's own address wins over the mirror. It is built from host and path; the port is not
  // part of it.
  EXPECT_EQ(cdlgStartAddress(&web, "mirror.example"), "http://example.com/scenes/a.x");
  EXPECT_EQ(cdlgStartAddress(&local, "mirror.example"), "") << "another scheme";
  EXPECT_EQ(cdlgStartAddress(nullptr, "mirror.example"), "http://mirror.example/samples_mirror");
  EXPECT_EQ(cdlgStartAddress(nullptr, ""), "") << "no mirror set";

  // The current window and the settings file's MIRROR.
  WindowRec window{};
  // gWindow is global and will point at a local record, so it must be put back before the test
  // ends. The checks in between are EXPECTs, which carry on after a failure; a failing ASSERT
  // would return with the pointer left dangling.
  WindowRec* saved = gWindow;
  gWindow = &window;
  EXPECT_EQ(cdlgFirstAddress(), "") << "MIRROR is empty by default";
  fakeShell().settings["ORLUN/MIRROR"] = "mirror.example";
  EXPECT_EQ(cdlgFirstAddress(), "http://mirror.example/samples_mirror");
  window.urlParts = &web;
  EXPECT_EQ(cdlgFirstAddress(), "http://example.com/scenes/a.x");
  // It takes both a true argument and a current window; the last check takes the window away.
  EXPECT_TRUE(cdlgUrlAllowed(true));
  EXPECT_FALSE(cdlgUrlAllowed(false));
  gWindow = nullptr;
  EXPECT_FALSE(cdlgUrlAllowed(true)) << "no document window";
  gWindow = saved;
}

class CdlgLastFolder : public ::testing::Test, protected TempDataFolder {
 protected:
  // The data folder is opened before the preferences are loaded, so that the record is read from
  // and saved to the temporary folder.
  void SetUp() override {
    fakeShellInstall();
    ASSERT_TRUE(openDataFolder("cdlg"));
    prefsLoad();
    ASSERT_NE(gPrefsPtr, nullptr);
  }
  void TearDown() override {
    prefsFree();
    closeDataFolder();
  }
  // The last folder as "prefs.30" holds it.
  string savedFolder() {
    const auto bytes = read(PREFS_FILE_NAME);
    // The size is checked before the field's offset is used, so a missing or short file gives a
    // readable mismatch instead of a read past the bytes.
    if (bytes.size() != PREFS_RECORD_SIZE) return "(no file)";
    return reinterpret_cast<const char*>(bytes.data()) + offsetof(PrefsRecord, currentFolder);
  }
};

TEST_F(CdlgLastFolder, TheChosenFilesFolderIsKeptSavedAndWhereTheNextDialogStarts) {
  const string scenes = pathOf("scenes") + "/";
  // The folder has to exist, since cdlgLastFolder gives an empty answer for a missing one.
  std::filesystem::create_directory(scenes);
  EXPECT_TRUE(cdlgRememberFolder((scenes + "a.x").c_str()));
  EXPECT_STREQ(gPrefsPtr->currentFolder, scenes.c_str());
  EXPECT_EQ(savedFolder(), scenes);
  EXPECT_EQ(cdlgLastFolder(), scenes);
  EXPECT_EQ(dirCurrentWD(), scenes) << "the kernel's current folder follows";

  EXPECT_TRUE(cdlgRememberFolder("/b"));
  EXPECT_EQ(savedFolder(), "/") << "the end of a longer folder is cleared";
  EXPECT_EQ(gPrefsPtr->currentFolder[1], 0);
}

TEST_F(CdlgLastFolder, AFolderThatCannotBeKeptChangesNothing) {
  ASSERT_TRUE(cdlgRememberFolder("/data/a.x"));
  // A slash, 254 letters and a slash are 256 characters, and the ending zero makes 257. With 253
  // letters, as further down, the folder takes exactly 256 bytes.
  const string tooLong = "/" + string(254, 'f') + "/a.x";  // its folder needs 257 bytes
  // The cast gives the list one element type; a bare nullptr among the strings would not compile.
  for (const char* file : {"a.x", "", static_cast<const char*>(nullptr), tooLong.c_str()}) {
    SCOPED_TRACE(file ? file : "(null)");
    EXPECT_FALSE(cdlgRememberFolder(file));
    EXPECT_STREQ(gPrefsPtr->currentFolder, "/data/");
  }
  EXPECT_TRUE(cdlgRememberFolder(("/" + string(253, 'f') + "/a.x").c_str())) << "255 and the end fit";
  // TearDown frees the preferences again, so prefsFree has to accept a second call.
  prefsFree();
  EXPECT_FALSE(cdlgRememberFolder("/data/a.x")) << "no preferences record";
}

// A folder is remembered without having to exist; its absence only shows when the next dialog asks
// for it.
TEST_F(CdlgLastFolder, AMissingLastFolderStartsNowhere) {
  ASSERT_TRUE(cdlgRememberFolder((pathOf("gone") + "/a.x").c_str()));
  // Remembering a file can move the kernel's current folder, so it is set anew before being noted
  // for the comparison.
  dirRestoreOrlunWD();
  const string current = dirCurrentWD();
  EXPECT_STREQ(cdlgLastFolder(), "");
  EXPECT_EQ(dirCurrentWD(), current) << "the current folder is kept";
  prefsFree();
  EXPECT_STREQ(cdlgLastFolder(), "") << "no preferences record";
}

// An entry names a face when one of its names, split at " & ", matches as a whole. Letter case,
// blanks, the "(TrueType)" tail and a "-Regular" ending don't count, but "Bold" does, so "Arial
// Bold" is not "Arial".
TEST(CdlgFonts, TheFontListsEntriesNameTheirFaces) {
  struct Case {
    const char* entry;
    const char* face;
    bool names;
  } cases[] = {
      {"Arial (TrueType)", "Arial", true},
      {"arial (TrueType)", "ARIAL", true},
      {"Arial Bold (TrueType)", "Arial", false},
      {"Cambria & Cambria Math (TrueType)", "Cambria Math", true},
      {"Cambria & Cambria Math (TrueType)", "Cambria", true},
      {"DejaVuMathTeXGyre-Regular (TrueType)", "DejaVu Math TeX Gyre", true},
      {"Courier", "Courier", true},
      {"Courier New (TrueType)", "Courier", false},
      {"Arial (TrueType)", "", false},
      {nullptr, "Arial", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(string(c.entry ? c.entry : "(null)") + " / " + c.face);
    EXPECT_EQ(cdlgFontEntryNames(c.entry, c.face), c.names);
  }
  // A bare file name is joined to the fonts folder with exactly one backslash. A path with a drive
  // or a leading double backslash is kept as it is, and an empty name stays empty instead of
  // becoming the folder.
  EXPECT_EQ(cdlgFontFilePath("arial.ttf", "C:\\windows\\Fonts"), "C:\\windows\\Fonts\\arial.ttf");
  EXPECT_EQ(cdlgFontFilePath("arial.ttf", "C:\\windows\\Fonts\\"), "C:\\windows\\Fonts\\arial.ttf");
  EXPECT_EQ(cdlgFontFilePath("Z:\\usr\\share\\a.ttf", "C:\\windows\\Fonts"), "Z:\\usr\\share\\a.ttf");
  EXPECT_EQ(cdlgFontFilePath("\\\\server\\a.ttf", "C:\\windows\\Fonts"), "\\\\server\\a.ttf");
  EXPECT_EQ(cdlgFontFilePath("", "C:\\windows\\Fonts"), "");
}

}  // namespace
