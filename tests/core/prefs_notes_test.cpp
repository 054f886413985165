// What the preferences load tells the user, once the catalogues are there:
// a missing file says nothing, and a file or data folder that cannot be
// read, a data folder that is a file, a damaged file and a partly damaged
// one each say what is true, in the user's language, and a file that could
// not be read is never saved over.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

enum Content { NO_FILE, GOOD, SHORT, BAD_FIELD };

struct Case {
  const char* name;
  const char* language;  // the settings file's
  Content content;       // what "prefs.30" holds
  fs::perms fileMode, folderMode;
  bool folderIsAFile;    // VARNPATH names a plain file
  PrefsLoadNote note;
  std::string text;      // the box, "" for none
  bool savesOverIt;      // a later save replaces what was there
};

class PrefsNotes : public ::testing::Test, protected TempDataFolder {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("notes"));
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    data_ = dir / "data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(data_, fs::perms::owner_all, ec);
    prefsFree();
    msgFreeMessages();
    msgSetLanguage(MSG_LANG_US);
    closeDataFolder();
  }

  // Lays out the case's data folder and points VARNPATH at it; returns the
  // bytes that stand where the load looks.
  std::vector<char> layOut(const Case& c) {
    std::error_code ec;
    fs::permissions(data_, fs::perms::owner_all, ec);
    fs::remove_all(data_);
    std::vector<char> bytes;
    if (c.folderIsAFile) {
      bytes.assign(5, 'x');
      write("data", bytes.data(), bytes.size());
    } else {
      fs::create_directory(data_);
      PrefsRecord p;
      prefsDefaults(&p);
      p.undoLimit = 42;
      if (c.content == BAD_FIELD) p.snapMode = 99;
      const char* b = reinterpret_cast<const char*>(&p);
      if (c.content != NO_FILE) bytes.assign(b, b + (c.content == SHORT ? 100 : sizeof p));
      if (c.content != NO_FILE) write("data/prefs.30", bytes.data(), bytes.size());
      if (c.content != NO_FILE) fs::permissions(data_ / "prefs.30", c.fileMode);
      fs::permissions(data_, c.folderMode);
    }
    std::snprintf(VARNPATH, sizeof VARNPATH, "%s/", data_.c_str());
    return bytes;
  }

  fs::path data_;
};

TEST_F(PrefsNotes, EachLoadSaysWhatIsTrue) {
  const std::string file = data_.string() + "/prefs.30";
  const std::string folder = data_.string();
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read;
  const fs::perms all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
  const fs::perms none = fs::perms::none;
  const Case cases[] = {
      {"missing", "US", NO_FILE, rw, all, false, PREFS_NOTE_NONE, "", true},
      {"unreadable file", "US", GOOD, none, all, false, PREFS_NOTE_UNREADABLE_FILE,
       "The preferences file \"" + file +
           "\" cannot be read; the default settings are used and nothing is written over it.",
       false},
      {"unreadable file, in French", "FR", GOOD, none, all, false, PREFS_NOTE_UNREADABLE_FILE,
       "Le fichier de préférences « " + file +
           " » ne peut pas être lu ; les réglages par défaut sont utilisés et rien n'est écrit "
           "à sa place.",
       false},
      {"unreadable folder", "US", GOOD, rw, none, false, PREFS_NOTE_UNREADABLE_FOLDER,
       "The data folder \"" + folder +
           "\" cannot be read; the default settings are used and nothing is written in it.",
       false},
      {"not a folder", "US", NO_FILE, rw, all, true, PREFS_NOTE_NOT_A_FOLDER,
       "The data folder \"" + folder +
           "\" is not a folder; the default settings are used and nothing is written over it.",
       false},
      {"damaged", "SP", SHORT, rw, all, false, PREFS_NOTE_DAMAGED,
       "El archivo de preferencias «" + file +
           "» está dañado; se usan los ajustes predeterminados.",
       true},
      {"partly damaged", "US", BAD_FIELD, rw, all, false, PREFS_NOTE_REPAIRED,
       "Some settings in the preferences file \"" + file +
           "\" were not valid and have been reset to their defaults.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakeShellInstall();
    fakeShell().settings["ORLUN/LANGUAGE"] = c.language;
    const std::vector<char> before = layOut(c);
    {
      AsOrdinaryUser user;
      ASSERT_TRUE(user.ok()) << "cannot leave root to load as a user";
      EXPECT_EQ(prefsLoad(), 0);
    }
    EXPECT_EQ(prefsLoadNote(), c.note);
    EXPECT_EQ(gPrefsPtr->undoLimit, c.content == BAD_FIELD ? 42 : 5);
    EXPECT_TRUE(fakeShellLog("box|").empty()) << "nothing is shown before the catalogues";

    // 'IMSG': the catalogues in the record's language, then the note, once.
    msgSetLanguage(gPrefsPtr->language);
    msgMgr_Init();
    prefsShowLoadNote();
    prefsShowLoadNote();
    EXPECT_EQ(fakeShellLog("box|"),
              c.text.empty() ? std::vector<std::string>{}
                             : std::vector<std::string>{"box|Orlun|" + c.text + "|48"});

    // A save as the test's own user, who could write there.
    std::error_code ec;
    fs::permissions(data_, all, ec);
    EXPECT_EQ(Pref_SavePrefs(), c.savesOverIt);
    const std::string where = c.folderIsAFile ? "data" : "data/prefs.30";
    if (c.content != NO_FILE || c.folderIsAFile) fs::permissions(dir / where, rw, ec);
    const auto after = read<std::vector<char>>(where);
    if (c.savesOverIt)
      EXPECT_EQ(after.size(), PREFS_RECORD_SIZE);
    else
      EXPECT_EQ(after, before) << "what could not be read is kept as it was";
    prefsFree();
    msgFreeMessages();
  }
}

}  // namespace
