// Key bindings: the table over its shared string pool, the look-up through a
// context's table and the global one, and the file "bind.30".
#include "core/bindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/script.h"
#include "support/fakes/widgets.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"

namespace {

std::vector<std::string> gRan;  // what the script hook was given
// Keeps a copy of the text, since the pointer may lead into a table's pool, which moves or shrinks
// with later edits.
void recordScript(const char* s) { gRan.push_back(s); }

struct ProcCall { void* data; int modifiers; int key; };
std::vector<ProcCall> gCalls;
void recordProc(void* data, int modifiers, int key) { gCalls.push_back({data, modifiers, key}); }

// Keys and modifiers of a table, in entry order.
std::vector<std::pair<int, int>> order(const KeyBindingTable& t) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < t.count; ++i) out.push_back({t.entries[i].key, t.entries[i].modifier});
  return out;
}

// Runs each test on one empty table, with the script hook and callback logs cleared. TearDown
// frees the table and then compares the live blocks, so a test that makes another table or pool
// must free it itself.
class BindTable : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = garbyLiveBlocks();
    bindInitTable(&t_);
    gRan.clear();
    gCalls.clear();
    fakeScript().scriptQueueCommand = recordScript;
  }
  void TearDown() override {
    bindFreeTable(&t_);
    EXPECT_EQ(garbyLiveBlocks(), live_);  // every block given back
  }
  KeyBindingTable t_;
  size_t live_ = 0;
};

TEST_F(BindTable, SharedScriptsAreStoredOnceAndSurviveRemoval) {
  ASSERT_TRUE(bindSet(&t_, 'a', 0, "zoom in"));
  ASSERT_TRUE(bindSet(&t_, 'b', 2, "zoom in"));
  // Each text costs its length plus two bytes: a use count in front and the NUL behind. "zoom in"
  // takes 7 + 2 = 9 bytes, although two entries use it.
  EXPECT_EQ(t_.poolSize, int32_t(std::strlen("zoom in") + 2));
  EXPECT_EQ(t_.entries[0].script, t_.entries[1].script);
  // An entry's script pointer leads to the use count, not to the first character; bindGetScript
  // returns the text itself.
  EXPECT_EQ(*t_.entries[0].script, 2);
  bindRemove(&t_, 'a', 0);
  EXPECT_STREQ(bindGetScript(&t_, 'b', 2), "zoom in");
  // Removing 'a' moved 'b' down to entry 0, and the shared text now has one user left.
  EXPECT_EQ(*t_.entries[0].script, 1);
  // Rebinding to the same script changes nothing.
  const int32_t size = t_.poolSize;
  ASSERT_TRUE(bindSet(&t_, 'b', 2, "zoom in"));
  EXPECT_EQ(t_.poolSize, size);
  EXPECT_EQ(*t_.entries[0].script, 1);
  bindRemove(&t_, 'b', 2);
  // The last user's removal cuts the text out along with its count byte and NUL, so nothing is
  // left in the pool.
  EXPECT_EQ(t_.poolSize, 0);
  EXPECT_EQ(t_.count, 0);
  bindRemove(&t_, 'b', 2);  // absent: nothing
}

TEST_F(BindTable, CuttingATextOutKeepsEveryOtherScript) {
  const char* scripts[] = {"first", "second one", "third", "fourth script"};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(bindSet(&t_, 100 + i, 0, scripts[i]));
  // Closing the gap left by "second one" shifts "third" and "fourth script" down, so the entries
  // behind them must have their pointers moved by the same amount.
  bindRemove(&t_, 101, 0);                  // cut from the middle of the pool
  ASSERT_TRUE(bindSet(&t_, 100, 0, "new"));  // release "first", the pool's head
  EXPECT_STREQ(bindGetScript(&t_, 100, 0), "new");
  EXPECT_STREQ(bindGetScript(&t_, 102, 0), "third");
  EXPECT_STREQ(bindGetScript(&t_, 103, 0), "fourth script");
  // Three texts remain, each with its two extra bytes: "new" 5, "third" 7 and "fourth script" 15,
  // 27 in all. A larger size would mean a released text was left behind.
  EXPECT_EQ(t_.poolSize, int32_t(3 + 2 + 5 + 2 + 13 + 2));
  // A script taken from the table's own pool, which moves while it is bound.
  ASSERT_TRUE(bindSet(&t_, 104, 0, bindGetScript(&t_, 103, 0)));
  // Keys 103 and 104 have the same text, so dropping 103 must not take it away from 104.
  bindRemove(&t_, 103, 0);
  EXPECT_STREQ(bindGetScript(&t_, 104, 0), "fourth script");
}

TEST_F(BindTable, MoreThan255SharersNeverWrapTheUseCount) {
  // A one-byte use count can hold at most 255. If it wrapped at 600 sharers, the removals below
  // would reach zero early and cut the text while key 599 still needed it.
  for (int k = 0; k < 600; ++k) ASSERT_TRUE(bindSet(&t_, k, 0, "shared"));
  for (int k = 0; k < 599; ++k) bindRemove(&t_, k, 0);
  EXPECT_STREQ(bindGetScript(&t_, 599, 0), "shared");
  // Once a single user is left, the pool must be down to one copy, 6 + 2 = 8 bytes.
  EXPECT_EQ(t_.poolSize, int32_t(std::strlen("shared") + 2));
}

TEST_F(BindTable, EntriesStaySortedByKeyThenModifier) {
  // The entries go in out of order, and the callback last, to show that insertion does the sorting
  // for scripts and callbacks alike. The negative key must sort before 65.
  bindSet(&t_, 65, 2, "x");
  bindSet(&t_, 65, 1, "y");
  bindSet(&t_, -5, 0, "neg");
  bindSet(&t_, 283, 4, "f15");
  bindSetProc(&t_, 65, 0, recordProc, nullptr);
  std::vector<std::pair<int, int>> want = {{-5, 0}, {65, 0}, {65, 1}, {65, 2}, {283, 4}};
  EXPECT_EQ(order(t_), want);
  // bindFind returns the position in the sorted entries: (-5, 0) is 0, (65, 0) is 1 and (65, 1) is
  // 2. An absent pair gives -1.
  EXPECT_EQ(bindFind(&t_, 65, 1), 2);
  EXPECT_EQ(bindFind(&t_, 66, 1), -1);
  // Keys and modifiers that do not fit an entry are refused, not folded.
  EXPECT_FALSE(bindSet(&t_, 65536 + 65, 1, "alias"));
  // Cut to one byte, 257 would become 1, just as 65536 + 65 cut to 16 bits would become 65. Either
  // would land on the entry (65, 1), whose script must still be "y" afterwards.
  EXPECT_FALSE(bindSet(&t_, 65, 256 + 1, "alias"));
  EXPECT_STREQ(bindGetScript(&t_, 65, 1), "y");
}

TEST_F(BindTable, ScriptsAndCallbacksReplaceEachOther) {
  int data = 7;
  bindSetProc(&t_, 'q', 2, recordProc, &data);
  // The entry exists but holds a callback, so there is no script to return; null here does not
  // mean that the key is unbound.
  EXPECT_EQ(bindGetScript(&t_, 'q', 2), nullptr);
  EXPECT_TRUE(bindRun(&t_, 'q', 2));
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].data, &data);
  EXPECT_EQ(gCalls[0].modifiers, 2);
  EXPECT_EQ(gCalls[0].key, 'q');

  bindSet(&t_, 'q', 2, "quit");  // drops the callback
  EXPECT_TRUE(bindRun(&t_, 'q', 2));
  // Still one call from before: the script took the callback's place, so running the key must not
  // do both.
  EXPECT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gRan, std::vector<std::string>{"quit"});

  bindSetProc(&t_, 'q', 2, recordProc, nullptr);  // releases the script
  // "quit" had no other user, so putting a callback in its place must empty the pool.
  EXPECT_EQ(t_.poolSize, 0);
  EXPECT_FALSE(bindRun(&t_, 'w', 0));
  // Binding a null callback leaves nothing to run, so bindRun answers false, as it does for a key
  // that was never bound.
  bindSetProc(&t_, 'w', 0, nullptr, nullptr);  // neither script nor callback
  EXPECT_FALSE(bindRun(&t_, 'w', 0));
}

TEST_F(BindTable, TheContextsTableIsLookedUpBeforeTheGlobalOne) {
  KeyBindingTable global;
  bindInitTable(&global);
  bindSet(&global, 8, 0, "global backspace");
  bindSet(&global, 'h', 0, "help");
  bindSet(&t_, 8, 0, ".orlun send checkout");
  bindSetProc(&t_, 'h', 0, recordProc, nullptr);

  EXPECT_STREQ(bindLookupScript(&t_, &global, 8, 0), ".orlun send checkout");
  // The search stops at the first table that has the key. The context's callback for 'h' therefore
  // gives null, and the global "help" is not used in its place.
  EXPECT_EQ(bindLookupScript(&t_, &global, 'h', 0), nullptr);  // a callback hides it
  EXPECT_STREQ(bindLookupScript(nullptr, &global, 'h', 0), "help");
  EXPECT_EQ(bindLookupScript(&t_, &global, 'z', 0), nullptr);

  EXPECT_TRUE(bindRunKey(&t_, &global, 8, 0));
  EXPECT_TRUE(bindRunKey(&t_, &global, 'h', 0));
  // With the context's entry gone, the same key falls through to the global table, which is why
  // gRan ends with "global backspace".
  bindRemove(&t_, 8, 0);
  EXPECT_TRUE(bindRunKey(&t_, &global, 8, 0));
  // The modifier must match too: both the context and the global table knew key 8 with modifier 0
  // only.
  EXPECT_FALSE(bindRunKey(&t_, &global, 8, 1));
  EXPECT_EQ(gRan, (std::vector<std::string>{".orlun send checkout", "global backspace"}));
  EXPECT_EQ(gCalls.size(), 1u);
  // TearDown frees only t_, so this table's blocks have to go here or the live block check would
  // fail.
  bindFreeTable(&global);
}

TEST_F(BindTable, AContextsTableLivesInTheCurrentPool) {
  GarbyPool* pool = garbyNew();
  // The pool current at the first binding becomes the table's home. Clearing gGarbage before the
  // second shows that later growth stays in that pool instead of following the current one.
  gGarbage = pool;
  bindSet(&t_, 'a', 0, "in the pool");
  gGarbage = nullptr;
  bindSet(&t_, 'b', 0, "grows in place");
  EXPECT_EQ(garbyPoolOf(t_.entries), pool);
  EXPECT_EQ(garbyPoolOf(t_.pool), pool);
  // The table is freed before its pool, so that it holds no pointers into the pool once that is
  // removed. TearDown frees it a second time, which relies on bindFreeTable leaving an empty
  // table.
  bindFreeTable(&t_);
  garbyRemove(pool);
}

// ---- "bind.30" ------------------------------------------------------------------

std::vector<std::string> gButtons;  // palette buttons the hook made
// Stands in for the widgets' tool registry. Answering false makes the caller fall back to an
// ordinary key binding, as "torus" does in the round trip test.
bool makeButton(int32_t palette, int key, int modifiers, const char* script) {
  if (std::strcmp(script, "sphere") != 0) return false;  // the one registered tool
  gButtons.push_back(std::to_string(palette) + " " + std::to_string(key) + " " +
                     std::to_string(modifiers) + " " + script);
  return true;
}

// Builds a record without the checks that bindSaveBinding makes. strncpy fills the rest of the
// field with zeros, but adds no NUL to a script that takes up the whole field.
BindFileRecord record(int key, int modifier, const char* script, int32_t palette = 0) {
  BindFileRecord r{};
  r.key = int16_t(key);
  r.modifier = uint8_t(modifier);
  r.palette = palette;
  std::strncpy(r.script, script, sizeof r.script);
  return r;
}

// Works with two tables: bindSaveBinding edits appl_.bindings, reached through gOrlun, while
// loaded_ receives what bindLoadFile reads. Keeping them apart shows what really reached the file,
// not just what the edit left in memory.
class BindFile : public ::testing::Test, protected TempDataFolder {
 protected:
  // The notes' texts are the LOCAL catalogue's.
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }
  void SetUp() override {
    fakeShellInstall();
    ASSERT_TRUE(openDataFolder("bind"));
    appl_ = ApplRecord{};
    gOrlun = &appl_;
    bindInitTable(&loaded_);
    gButtons.clear();
    fakeWidgets().widgetNewPaletteButton = makeButton;
    live_ = garbyLiveBlocks();
  }
  void TearDown() override {
    bindFreeTable(&appl_.bindings);
    bindFreeTable(&loaded_);
    EXPECT_EQ(garbyLiveBlocks(), live_);  // the file's blocks are freed too
    gOrlun = nullptr;
    closeDataFolder();
  }
  std::string file() const { return pathOf(BIND_FILE_NAME); }
  void writeBytes(const std::string& bytes) { write(BIND_FILE_NAME, bytes.data(), bytes.size()); }
  // The count is given separately from the records so that the two can disagree; extra adds zero
  // bytes after the last record.
  void writeRecords(int32_t count, const std::vector<BindFileRecord>& recs, size_t extra = 0) {
    std::string bytes(reinterpret_cast<const char*>(&count), 4);
    bytes.append(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof recs[0]);
    bytes.append(extra, '\0');
    writeBytes(bytes);
  }
  std::string readBytes() { return read<std::string>(BIND_FILE_NAME); }
  std::vector<std::string> boxes() { return fakeShellLog("box|"); }

  ApplRecord appl_;
  KeyBindingTable loaded_;
  size_t live_ = 0;
};

TEST_F(BindFile, EditsRoundTripThroughTheFile) {
  bindLoadFile(&loaded_);  // missing: nothing, silently
  EXPECT_EQ(loaded_.count, 0);
  ASSERT_TRUE(bindSaveBinding('r', 2, "render", 0));
  ASSERT_TRUE(bindSaveBinding(-3, 0, "neg", 0));
  ASSERT_TRUE(bindSaveBinding('r', 2, "render again", 0));  // replaces the record
  ASSERT_TRUE(bindSaveBinding('s', 0, "sphere", 8));        // a palette button
  ASSERT_TRUE(bindSaveBinding('t', 0, "torus", 8));         // unknown tool: a key
  EXPECT_STREQ(bindGetScript(&appl_.bindings, 'r', 2), "render again");
  EXPECT_STREQ(bindGetScript(&appl_.bindings, 't', 0), "torus");
  EXPECT_EQ(bindFind(&appl_.bindings, 's', 0), -1);
  // Five edits leave four records, because the second edit of 'r' with modifier 2 replaced the
  // first. The palette button 's' has a record although it has no entry in the table.
  EXPECT_EQ(readBytes().size(), 4 + 4 * sizeof(BindFileRecord));

  // Saving 's' already made a button, so the list is cleared to leave only those made by the load.
  gButtons.clear();
  // The result counts the records applied, including the one that became a button: three keys and
  // one button.
  EXPECT_EQ(bindLoadFile(&loaded_), 4);
  EXPECT_STREQ(bindGetScript(&loaded_, 'r', 2), "render again");
  EXPECT_STREQ(bindGetScript(&loaded_, -3, 0), "neg");
  EXPECT_STREQ(bindGetScript(&loaded_, 't', 0), "torus");
  EXPECT_EQ(gButtons, std::vector<std::string>{"8 115 0 sphere"});
  EXPECT_TRUE(boxes().empty());

  // Removing: the binding and its record go; an absent one leaves the rest.
  ASSERT_TRUE(bindSaveBinding('r', 2, "", 0));
  EXPECT_EQ(bindFind(&appl_.bindings, 'r', 2), -1);
  const std::string before = readBytes();
  EXPECT_EQ(before.size(), 4 + 3 * sizeof(BindFileRecord));
  // A null script removes just as an empty one does. Removing something absent succeeds and leaves
  // the file's bytes unchanged.
  ASSERT_TRUE(bindSaveBinding('x', 4, nullptr, 0));
  EXPECT_EQ(readBytes(), before);
}

TEST_F(BindFile, RemovingAPaletteButtonAsksTheWidgetsFirst) {
  static int disposed = 0;
  // A static keeps its value if the test is run again in the same process, so it is reset each
  // time.
  disposed = 0;
  fakeWidgets().widgetDisposeKeyButton = [](int key, int modifiers) {
    return ++disposed, key == 's';
  };
  bindSet(&appl_.bindings, 's', 0, "kept: the button went instead");
  bindSet(&appl_.bindings, 'k', 0, "key");
  bindSaveBinding('s', 0, "", 0);
  bindSaveBinding('k', 0, "", 0);
  EXPECT_EQ(disposed, 2);
  // The hook said it had disposed of a button for 's', so the removal stopped there and the key
  // entry stayed. For 'k' it answered false, and the table entry was removed.
  EXPECT_NE(bindFind(&appl_.bindings, 's', 0), -1);
  EXPECT_EQ(bindFind(&appl_.bindings, 'k', 0), -1);
}

TEST_F(BindFile, AScriptThatDoesNotFitARecordIsRefusedNotCut) {
  // One character short of the field, which leaves room for the NUL; a text of BIND_SCRIPT_SIZE
  // characters is the shortest that must be refused.
  const std::string fits(BIND_SCRIPT_SIZE - 1, 'a');
  const std::string tooLong(BIND_SCRIPT_SIZE, 'a');
  EXPECT_FALSE(bindSaveBinding('l', 0, tooLong.c_str(), 0));
  // The refusal comes before any change: no entry in the table, no file made, just the one box.
  EXPECT_EQ(bindFind(&appl_.bindings, 'l', 0), -1);
  EXPECT_FALSE(std::ifstream(file()).good());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find("too long"), std::string::npos);

  ASSERT_TRUE(bindSaveBinding('l', 0, fits.c_str(), 0));
  bindLoadFile(&loaded_);
  EXPECT_EQ(bindGetScript(&loaded_, 'l', 0), fits);
}

TEST_F(BindFile, DamagedFilesAreRefusedOrTheirBadRecordsSkipped) {
  const BindFileRecord good = record('g', 1, "good");
  BindFileRecord open = record('u', 0, "");
  std::memset(open.script, 'z', sizeof open.script);  // no NUL in the field
  // When bytes is set it replaces count, recs and extra. applied is the result expected from the
  // load, and box a piece of the message, or null when the load must stay silent.
  struct { const char* name; int32_t count; std::vector<BindFileRecord> recs; size_t extra;
           const char* bytes; int applied; const char* box; } cases[] = {
      {"shorter than a count", 0, {}, 0, "\1\0", 0, "is damaged"},
      {"count beyond the records", 2, {good}, 0, nullptr, 0, "is damaged"},
      {"records beyond the count", 1, {good, good}, 0, nullptr, 0, "is damaged"},
      {"trailing bytes", 1, {good}, 3, nullptr, 0, "is damaged"},
      {"negative count", -1, {good}, 0, nullptr, 0, "is damaged"},
      {"unterminated script", 2, {open, good}, 0, nullptr, 1, "were skipped"},
      {"empty script", 2, {good, record('e', 0, "")}, 0, nullptr, 1, "were skipped"},
      {"no records", 0, {}, 0, nullptr, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeShellInstall();
    // Each case starts from one entry of its own, which shows that a load adds to the table and
    // that a refused file leaves it alone. It also relies on a freed table being ready for use
    // again.
    bindFreeTable(&loaded_);
    bindSet(&loaded_, 'p', 0, "already there");
    // The length is passed explicitly because the second byte is zero; a plain C string would end
    // before it.
    if (c.bytes)
      writeBytes(std::string(c.bytes, 2));
    else
      writeRecords(c.count, c.recs, c.extra);
    EXPECT_EQ(bindLoadFile(&loaded_), c.applied);
    EXPECT_STREQ(bindGetScript(&loaded_, 'p', 0), "already there");
    // 'g' is the only good record in these files, so it must be present exactly when one record
    // was applied.
    EXPECT_EQ(bindGetScript(&loaded_, 'g', 1) != nullptr, c.applied == 1);
    auto log = boxes();
    ASSERT_EQ(log.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_NE(log[0].find(c.box), std::string::npos);
    }
  }
}

TEST_F(BindFile, AnEditNeverOverwritesADamagedFile) {
  // The count promises five records but one follows, so the file is taken as damaged and the edit
  // has no sound list to add to.
  writeRecords(5, {record('g', 0, "good")});
  const std::string damaged = readBytes();
  EXPECT_FALSE(bindSaveBinding('n', 0, "new", 0));
  EXPECT_EQ(readBytes(), damaged);
  EXPECT_STREQ(bindGetScript(&appl_.bindings, 'n', 0), "new");  // works this session
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find("was not saved"), std::string::npos);
}

TEST_F(BindFile, AnEditKeepsUnreadableRecordsAndDropsDuplicates) {
  BindFileRecord open = record('u', 0, "");
  std::memset(open.script, 'z', sizeof open.script);
  // The edit replaces the first record for 'd' where it stands, drops the later one and keeps the
  // unterminated one between them: three records become two.
  writeRecords(3, {record('d', 0, "old"), open, record('d', 0, "later duplicate")});
  ASSERT_TRUE(bindSaveBinding('d', 0, "edited", 0));
  const std::string bytes = readBytes();
  ASSERT_EQ(bytes.size(), 4 + 2 * sizeof(BindFileRecord));
  BindFileRecord kept;
  // Skips the count and the first record to reach the second, which must match the unterminated
  // record byte for byte.
  std::memcpy(&kept, bytes.data() + 4 + sizeof kept, sizeof kept);
  EXPECT_EQ(std::memcmp(&kept, &open, sizeof kept), 0);
  bindLoadFile(&loaded_);
  EXPECT_STREQ(bindGetScript(&loaded_, 'd', 0), "edited");
}

// What stands where the file is read decides what the load and an edit
// say; a file that cannot be read, like a damaged one, is never written
// over, and the texts are in the user's language.
TEST_F(BindFile, EachStateOfTheFileSaysWhatIsTrue) {
  namespace fs = std::filesystem;
  const fs::perms all = fs::perms::all, none = fs::perms::none;
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read;
  const char* const unreadable =
      "The key bindings file \"bind.30\" cannot be read; your own key bindings were not loaded "
      "and nothing is written over it.";
  const char* const unreadableEdit =
      "The key bindings file \"bind.30\" cannot be read; the new binding works now but was not "
      "saved, and nothing is written over it.";
  enum Stands { NOTHING, GOOD, SHORT };
  // One state of the file and folder, with the exact boxes expected from a load and then from an
  // edit. A null edit also means that the edit must reach the file.
  struct Case {
    const char* name;
    int32_t language;
    Stands file;
    fs::perms fileMode, folderMode;
    bool folderIsAFile;  // VARNPATH names a plain file
    const char* load;    // the load's box; null for none
    const char* edit;    // the edit's box; null when the edit is saved
  };
  const Case cases[] = {
      {"missing", MSG_LANG_US, NOTHING, rw, all, false, nullptr, nullptr},
      {"unreadable file", MSG_LANG_US, GOOD, none, all, false, unreadable, unreadableEdit},
      {"unreadable file, in French", MSG_LANG_FR, GOOD, none, all, false,
       "Le fichier de raccourcis clavier « bind.30 » ne peut pas être lu ; vos propres raccourcis "
       "n'ont pas été chargés et rien n'est écrit à sa place.",
       "Le fichier de raccourcis clavier « bind.30 » ne peut pas être lu ; le nouveau raccourci "
       "fonctionne dès maintenant mais n'a pas été enregistré, et rien n'est écrit à sa place."},
      {"unreadable folder", MSG_LANG_US, GOOD, rw, none, false, unreadable, unreadableEdit},
      {"not a folder", MSG_LANG_US, NOTHING, rw, all, true, unreadable, unreadableEdit},
      {"damaged", MSG_LANG_SP, SHORT, rw, all, false,
       "El archivo de atajos de teclado «bind.30» está dañado; no se han cargado sus propios "
       "atajos.",
       "El archivo de atajos de teclado «bind.30» está dañado; el nuevo atajo ya funciona pero no "
       "se ha guardado."},
  };
  // The ordinary user goes through the test's folder to its data folder.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path data = dir / "data";
  // VARNPATH is pointed elsewhere in the loop, so its value is kept here and put back at the end
  // for TearDown.
  const std::string folder = VARNPATH;
  std::error_code ec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakeShellInstall();
    msgSetLanguage(c.language);
    msgMgr_Init();
    // A folder left without permissions could not be emptied, so they are restored before the
    // delete. The error code form keeps a missing folder from throwing.
    fs::permissions(data, all, ec);
    fs::remove_all(data);
    std::string bytes;
    if (c.folderIsAFile) {
      bytes = "plain";
      write("data", bytes.data(), bytes.size());
    } else {
      fs::create_directory(data);
      const int32_t one = 1;
      const BindFileRecord good = record('g', 0, "good");
      if (c.file == GOOD) bytes.assign(reinterpret_cast<const char*>(&one), 4);
      if (c.file == GOOD) bytes.append(reinterpret_cast<const char*>(&good), sizeof good);
      // Assigning from a C string stops at the first NUL, so the file gets one byte, still too
      // short for the 4-byte count.
      if (c.file == SHORT) bytes = "\1\0";
      if (c.file != NOTHING) write("data/bind.30", bytes.data(), bytes.size());
      // The modes are set only after the contents are written, the file's before the folder's,
      // since a closed folder could block the way to the file.
      if (c.file != NOTHING) fs::permissions(data / "bind.30", c.fileMode);
      fs::permissions(data, c.folderMode);
    }
    std::snprintf(VARNPATH, sizeof VARNPATH, "%s/", data.c_str());
    // Turns an expected text into the whole log: one box, or an empty list for null, so an extra
    // box fails the comparison as well.
    auto shown = [](const char* text) {
      return text ? std::vector<std::string>{"box|Orlun|" + std::string(text) + "|48"}
                  : std::vector<std::string>{};
    };
    bool saved = false;
    {
      // Root reads files whatever their mode, so the load and the edit run as an ordinary user.
      // The block ends that before the test reopens the modes and reads the file back.
      AsOrdinaryUser user;
      ASSERT_TRUE(user.ok()) << "cannot leave root to read as a user";
      bindFreeTable(&loaded_);
      EXPECT_EQ(bindLoadFile(&loaded_), 0);
      EXPECT_EQ(boxes(), shown(c.load));
      // Clears the load's box from the log, so that the next comparison sees only what the edit
      // said.
      fakeShellInstall();
      saved = bindSaveBinding('n', 0, "new", 0);
      EXPECT_EQ(boxes(), shown(c.edit));
    }
    EXPECT_EQ(saved, c.edit == nullptr);
    EXPECT_STREQ(bindGetScript(&appl_.bindings, 'n', 0), "new") << "it works this session";
    fs::permissions(data, all, ec);
    // In the case where the folder is a plain file, that file is the one that must survive with
    // its "plain" contents.
    const std::string where = c.folderIsAFile ? "data" : "data/bind.30";
    if (c.file != NOTHING || c.folderIsAFile) fs::permissions(dir / where, rw, ec);
    if (c.edit)
      EXPECT_EQ(read<std::string>(where), bytes) << "what could not be read is kept as it was";
    else
      EXPECT_EQ(read<std::string>(where).size(), 4 + sizeof(BindFileRecord));
    // Without this, the 'n' bound in one case would still be there in the next and hide an edit
    // that failed to bind it.
    bindFreeTable(&appl_.bindings);
    msgFreeMessages();
  }
  // SetUpTestSuite runs once for the whole suite, so the US catalogue has to be loaded again here
  // for the tests that follow, and the folder opened and its path restored for TearDown.
  fs::permissions(data, all, ec);
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s", folder.c_str());
  msgSetLanguage(MSG_LANG_US);
  msgMgr_Init();
}

}  // namespace
