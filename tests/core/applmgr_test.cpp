// The application manager: a headless boot through the whole start-up chain
// and quit, the command line, opening the named file, the data folder from
// the settings file, widget-bar repaints and the two function tables.
#include "core/applmgr.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/above/anim.h"
#include "core/above/menus.h"
#include "core/above/pictures.h"
#include "core/above/render.h"
#include "core/above/script.h"
#include "core/alerts.h"
#include "core/datascene.h"
#include "core/progress.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_import.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/script.h"
#include "support/fakes/widgets.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"
#include "uibase/uibase.h"

namespace fs = std::filesystem;

namespace {

std::string code(FourCC c) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((c >> (24 - 8 * i)) & 0xFF);
  return s;
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

int noTool(FourCC, void**, intptr_t) { return EVT_DONE; }

// What the recording hooks saw.
struct Seen {
  std::vector<std::string> handled;   // "APPL/OPEN" ... as dispatched
  std::vector<std::string> commands;  // scripts queued for the interpreter
  void (*sigintAtNewWindow)(int) = nullptr;
  void (*sigtermAtNewWindow)(int) = nullptr;
  int raiseAtNewWindow = 0;  // a signal the first window raises in place of quitting
  // Taken when the first window is asked for: what the chain left.
  int32_t mainTool = -1, alertTool = -1, rootId = -1, breakId = -1, byeId = -1;
  uint32_t cursorWord = 0;
  std::vector<std::string> widgetCalls;
};
Seen gSeen;

void queueCommand(const char* command) { gSeen.commands.push_back(command); }

// Every event passes the 'APPL' handler first: the log is the dispatch order.
int recordingAppl(EventRec* e) {
  gSeen.handled.push_back(code(e->classCode) + "/" + code(e->message));
  return applHandleEvent(e);
}

// The window manager's place: the first window is where the test quits.
int fakeWindowManager(EventRec* e) {
  if (e->classCode == EVT_SYST && e->message == gkFourCC("NEWW")) {
    struct sigaction sa {};
    sigaction(SIGINT, nullptr, &sa);
    gSeen.sigintAtNewWindow = sa.sa_handler;
    sigaction(SIGTERM, nullptr, &sa);
    gSeen.sigtermAtNewWindow = sa.sa_handler;
    gSeen.mainTool = mainToolId;
    gSeen.alertTool = alertToolId;
    gSeen.rootId = extFindToolId(gToolNames[UI_SLOT_ROOT]);
    gSeen.breakId = extFindToolId(gToolNames[UI_SLOT_BREAK]);
    gSeen.byeId = extFindToolId("bye");
    gSeen.cursorWord = ctxtCursorWord;
    if (gSeen.raiseAtNewWindow) std::raise(gSeen.raiseAtNewWindow);
    else evtPostMsg(EVT_SYST, gkFourCC("QUIT"));
    return EVT_DONE;
  }
  return EVT_NOT_MINE;
}

struct Failed {};

int failingDialogManager(void) { return EVT_FATAL; }

class Boot : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    gSeen = Seen{};
    dir_ = fs::temp_directory_path() /
           ("orlun-appl-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::snprintf(VARNPATH, sizeof VARNPATH, "%s/", dir_.c_str());
    fakeScript().scriptQueueCommand = queueCommand;
    fakeShell().onExit = [](const char*, bool) { throw Failed{}; };
    sigaction(SIGINT, nullptr, &savedInterrupt_);
    sigaction(SIGTERM, nullptr, &savedTerminate_);
    // What earlier tests left loaded would be freed by quit and miscounted.
    ASSERT_EQ(gOrlun, nullptr);
    prefsFree();
    msgFreeMessages();
    gkRunTrash();
  }
  void TearDown() override {
    fakeShell().onExit = nullptr;
    evtSetInputHook(nullptr);
    evtSetErrorHook(nullptr);
    evtSetIdleHook(nullptr);
    sigaction(SIGINT, &savedInterrupt_, nullptr);
    sigaction(SIGTERM, &savedTerminate_, nullptr);
    VARNPATH[0] = 0;
    fs::remove_all(dir_);
  }
  // The recorder and the window manager's place are offered every event
  // before the program's own classes, which the main loop registers.
  int boot(std::vector<const char*> args) {
    argv_.assign(args.begin(), args.end());
    argv_.push_back(nullptr);
    evtRegisterClass(gkFourCC("TEST"), recordingAppl, 1);
    evtRegisterClass(gkFourCC("TWIN"), fakeWindowManager, 1);
    return evtMainLoop(int(args.size()), const_cast<char**>(argv_.data()));
  }

  fs::path dir_;
  std::vector<const char*> argv_;
  struct sigaction savedInterrupt_ {};
  struct sigaction savedTerminate_ {};
};

const char kChain[] =
    "APPL/SIGn APPL/PATH APPL/IFIL APPL/IPRF APPL/IMSG APPL/IMEN APPL/OABO "
    "APPL/IGRF APPL/IDEV APPL/IBMP APPL/ICUR APPL/ITOO APPL/IIOF APPL/IEXT "
    "APPL/ITCL APPL/INTR APPL/IWID APPL/IDLG APPL/IHLP APPL/CABO";

TEST_F(Boot, RunsTheWholeChainOpensTheFileAndQuitsLeavingNothing) {
  const size_t blocks = garbyLiveBlocks();
  EXPECT_EQ(boot({"ORLUN", "-P", "Z:\\scenes\\my [model].x"}), EVT_QUIT);

  // The chain in its order; 'ARGS' (priority 1) comes before the window.
  EXPECT_EQ(join(gSeen.handled),
            std::string("APPL/OPEN ") + kChain + " APPL/ARGS SYST/NEWW SYST/QUIT");

  // The file, converted, goes to the native scene file tool that 'IIOF'
  // registered, into the script only as a list element.
  ASSERT_EQ(gSeen.commands.size(), 1u);
  EXPECT_EQ(gSeen.commands[0], "scenefile -open {''/scenes/my [model].x''}");

  // The tools built so far are registered and the context manager knows
  // its main and alert tools.
  EXPECT_NE(gSeen.rootId, -1);
  EXPECT_EQ(gSeen.mainTool, gSeen.rootId);
  EXPECT_NE(gSeen.breakId, -1);
  EXPECT_EQ(gSeen.alertTool, gSeen.breakId);
  EXPECT_NE(gSeen.byeId, -1);
  EXPECT_EQ(gSeen.cursorWord, 0x204u);

  // Only the two quit signals had the handler, and quit gave them back.
  EXPECT_EQ(gSeen.sigintAtNewWindow, &applOnSignal);
  EXPECT_EQ(gSeen.sigtermAtNewWindow, &applOnSignal);
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, savedInterrupt_.sa_handler);
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, savedTerminate_.sa_handler);
  sigaction(SIGSEGV, nullptr, &now);
  EXPECT_NE(now.sa_handler, &applOnSignal);

  EXPECT_EQ(gOrlun, nullptr);
  EXPECT_EQ(gPrefsPtr, nullptr);
  EXPECT_TRUE(fakeShellLog("fatal|").empty());
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "start-up and quit leaked or freed too much";
}

// The handler only records the signal; the loop then takes the normal quit,
// and the run ends as after closing the frame.
TEST_F(Boot, AQuitSignalEndsTheRunThroughTheNormalQuit) {
  for (int sig : {SIGINT, SIGTERM}) {
    gSeen = Seen{};
    gSeen.raiseAtNewWindow = sig;
    const size_t blocks = garbyLiveBlocks();
    EXPECT_EQ(boot({"ORLUN"}), EVT_QUIT) << sig;
    ASSERT_FALSE(gSeen.handled.empty());
    EXPECT_EQ(gSeen.handled.back(), "SYST/QUIT") << sig;
    EXPECT_EQ(gOrlun, nullptr);
    EXPECT_TRUE(fakeShellLog("fatal|").empty());
    EXPECT_TRUE(fakeShellLog("box|").empty());
    EXPECT_EQ(garbyLiveBlocks(), blocks);
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_NE(now.sa_handler, &applOnSignal) << "given back at quit";
  }
}

TEST_F(Boot, ABadArgumentStopsBeforeTheChain) {
  const size_t blocks = garbyLiveBlocks();
  EXPECT_EQ(boot({"ORLUN", "a.x", "-q"}), EVT_QUIT);
  EXPECT_EQ(join(gSeen.handled), "APPL/OPEN");
  EXPECT_EQ(join(fakeShellLog("fatal|")), "fatal|Bad argument on command line : -q");
  EXPECT_EQ(gOrlun, nullptr);
  EXPECT_EQ(garbyLiveBlocks(), blocks);
}

TEST_F(Boot, AStepThatCannotGoOnEndsTheProgramThere) {
  fakeDialogs().ndlgOpenDialogManager = failingDialogManager;
  EXPECT_THROW(boot({"ORLUN"}), Failed);
  ASSERT_FALSE(gSeen.handled.empty());
  EXPECT_EQ(gSeen.handled.back(), "APPL/IDLG");
  EXPECT_EQ(fakeShellLog("box|Error|").size(), 1u);
  applQuit();
  evtShutdown();
}

// 'ITCL' keeps the interpreter the script layer makes as the main one and
// queues "init.tcl" of the macros folder only when the file is there.
TEST_F(Boot, TheMainInterpreterAndInitTcl) {
  static std::vector<std::string> macros;
  for (bool present : {false, true}) {
    macros.clear();
    fakeScript().scriptQueueMacro = [](const char* path) { macros.push_back(path); };
    fs::create_directories(dir_ / "macros");
    if (present) std::ofstream(dir_ / "macros" / "init.tcl") << "# start\n";
    scriptMainInterp = nullptr;
    EXPECT_EQ(boot({"ORLUN"}), EVT_QUIT);
    EXPECT_EQ(scriptMainInterp, fakeScriptInterp());
    EXPECT_EQ(macros, present ? std::vector<std::string>{"init.tcl"} : std::vector<std::string>{});
  }
}

TEST_F(Boot, AnInterpreterThatCannotBeMadeEndsTheProgram) {
  fakeScript().scriptNewInterp = []() -> Tcl_Interp* { return nullptr; };
  EXPECT_THROW(boot({"ORLUN"}), Failed);
  ASSERT_FALSE(gSeen.handled.empty());
  EXPECT_EQ(gSeen.handled.back(), "APPL/ITCL");
  const auto boxes = fakeShellLog("box|Error|");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Cannot open TCL session"), std::string::npos) << boxes[0];
  applQuit();
  evtShutdown();
}

// ---- The command line -----------------------------------------------------------

struct LineCase {
  std::vector<const char*> args;  // after the program name
  bool ok;
  const char* file;    // expected file, or null
  int optP, optT;
  const char* badArg;  // expected refused argument, or null
};

TEST(CommandLine, ReadsOptionsAndFiles) {
  static const std::string longName = "/data/" + std::string(300, 'n') + ".x";
  const LineCase cases[] = {
      {{}, true, nullptr, 0, 0, nullptr},
      {{"a.x", "b.x"}, true, "b.x", 0, 0, nullptr},                        // the last file wins
      {{"a.x", "-f", "C:\\My Documents\\b.x"}, true, "C:\\My Documents\\b.x", 0, 0, nullptr},
      {{"-f", "c d.x", "e.x"}, true, "e.x", 0, 0, nullptr},                 // a later plain one too
      {{longName.c_str()}, true, longName.c_str(), 0, 0, nullptr},          // no fixed buffer
      {{"-P", "-T", "12"}, true, nullptr, 1, 12, nullptr},
      {{"-Txyz", "-7"}, true, nullptr, 0, -7, nullptr},                     // only "T" counts
      {{"a.x", "-T"}, false, nullptr, 0, 0, "-T"},                          // no value
      {{"-P", "-Txyz"}, false, nullptr, 0, 0, "-Txyz"},
      {{"a.x", "-f"}, false, nullptr, 0, 0, "-f"},
      {{"-r"}, false, nullptr, 0, 0, "-r"},
      {{"-r", "2.5", "a.x"}, true, "a.x", 0, 0, nullptr},                   // accepted, no effect
      {{"-T", "abc"}, false, nullptr, 0, 0, "abc"},
      {{"-T", "12abc"}, false, nullptr, 0, 0, "12abc"},
      {{"-T", "99999999999"}, false, nullptr, 0, 0, "99999999999"},
      {{"-T", "a.x"}, false, nullptr, 0, 0, "a.x"},                         // never eats a file silently
      {{"-r", "abc"}, false, nullptr, 0, 0, "abc"},
      {{"-r", "nan"}, false, nullptr, 0, 0, "nan"},
      {{"-T", " 5"}, false, nullptr, 0, 0, " 5"},                           // no space before
      {{"-T", "\f5"}, false, nullptr, 0, 0, "\f5"},                         // of any kind
      {{"-r", "\v2.5"}, false, nullptr, 0, 0, "\v2.5"},
      {{"a.x", "-x", "b.x"}, false, nullptr, 0, 0, "-x"},
      {{"-p"}, false, nullptr, 0, 0, "-p"},                                 // case counts
      {{"-"}, false, nullptr, 0, 0, "-"},
  };
  for (const LineCase& c : cases) {
    std::vector<const char*> argv{"ORLUN"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string where = join(std::vector<std::string>(argv.begin(), argv.end()));
    ApplCommandLine line;
    EXPECT_EQ(applReadCommandLine(int(argv.size()), const_cast<char* const*>(argv.data()), &line),
              c.ok)
        << where;
    if (c.ok) {
      EXPECT_STREQ(line.file, c.file) << where;
      EXPECT_EQ(line.optP, c.optP) << where;
      EXPECT_EQ(line.optT, c.optT) << where;
    } else {
      EXPECT_STREQ(line.badArg, c.badArg) << where;
    }
  }
}

// The box comes before the start-up chain: its text is still in the user's
// language, that of "prefs.30" before that of the settings file, and a
// huge argument is cut so that the box stays narrower than the screen.
TEST(CommandLine, TheFatalTextIsInTheUsersLanguageAndCutsAHugeArgument) {
  const std::string x57(57, 'x');
  const std::string huge = "-q" + std::string(3000, 'z');
  struct Case {
    const char* settingsLanguage;
    int prefsLanguage;  // -1: no "prefs.30"
    std::string arg, text;
  } cases[] = {
      {"US", -1, "-q", "Bad argument on command line : -q"},
      {"FR", -1, "-T", "Argument incorrect sur la ligne de commande : -T"},
      {"FR", 2, "-q", "Argumento incorrecto en la línea de comandos: -q"},
      {"", -1, huge, "Bad argument on command line : " + huge.substr(0, 60) + "..."},
      // 60 characters, the last of two bytes: kept whole, not marked.
      {"US", -1, "-q" + x57 + "\xC3\xA9", "Bad argument on command line : -q" + x57 + "\xC3\xA9"},
      // the 61st character goes, whole.
      {"US", -1, "-q" + x57 + "e\xC3\xA9", "Bad argument on command line : -q" + x57 + "e..."},
  };
  TempDataFolder folder;
  ASSERT_TRUE(folder.openDataFolder("cmdline"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg.substr(0, 70));
    fakeShellInstall();
    fakeShell().settings["ORLUN/LANGUAGE"] = c.settingsLanguage;
    std::remove(folder.pathOf(PREFS_FILE_NAME).c_str());
    if (c.prefsLanguage >= 0) {
      PrefsRecord p;
      prefsDefaults(&p);
      p.language = c.prefsLanguage;
      folder.write(PREFS_FILE_NAME, &p, sizeof p);
    }
    std::vector<const char*> argv{"ORLUN", "a.x", c.arg.c_str(), nullptr};
    const size_t blocks = garbyLiveBlocks();
    gOrlun = static_cast<ApplRecord*>(AllocSafe(1, sizeof(ApplRecord)));
    EXPECT_EQ(applParseCommandLine(3, const_cast<char**>(argv.data())), EVT_QUIT);
    EXPECT_EQ(join(fakeShellLog("fatal|")), "fatal|" + c.text);
    EXPECT_EQ(gOrlun, nullptr);
    EXPECT_EQ(garbyLiveBlocks(), blocks) << "the quit frees the catalogues loaded for the box";
  }
  msgSetLanguage(MSG_LANG_US);
}

// ---- Opening the named file ----------------------------------------------------------

class OpenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gOrlun;
    gOrlun = &appl_;
    extInitTables();
    gSeen = Seen{};
    fakeScript().scriptQueueCommand = queueCommand;
    extAddTool("plain", noTool, 0, nullptr, 0);
    extAddIOTool("exporter", noTool, EXT_KIND_EXPORT, nullptr, 0, ".x", 0, 0, nullptr);
    extAddIOTool("sceneio", noTool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr, 0, ".x", 0, 0,
                 nullptr);
    extAddIOTool("dxfin", noTool, EXT_KIND_IMPORT, nullptr, 0, ".DXF", 0, 0, nullptr);
    extAddIOTool("noext", noTool, EXT_KIND_IMPORT, nullptr, 0, nullptr, 0, 0, nullptr);
  }
  void TearDown() override {
    extFreeTables();
    gOrlun = saved_;
  }
  // Delivers ('APPL','ARGS') with a heap copy of path, as posted.
  void open(const std::string& path) {
    char* copy = static_cast<char*>(AllocSafe(path.size() + 1, 1));
    std::memcpy(copy, path.c_str(), path.size() + 1);
    EventRec e{};
    e.classCode = EVT_APPL;
    e.message = gkFourCC("ARGS");
    e.param2 = reinterpret_cast<intptr_t>(copy);
    EXPECT_EQ(applHandleEvent(&e), EVT_DONE);
  }

  ApplRecord appl_{};
  ApplRecord* saved_ = nullptr;
};

TEST_F(OpenFile, TheImportToolOfTheExtensionGetsTheFileAsOneWord) {
  struct Case {
    const char* path;
    const char* tool;  // null: nothing is queued
  } cases[] = {
      {"/scenes/a.x", "sceneio"},
      {"/scenes/A.X", "sceneio"},          // extensions compare without case
      {"/cad/plan.dxf", "dxfin"},
      {"/scenes/a.obj", nullptr},          // no import tool: silently not opened
      {"/scenes/README", nullptr},         // no extension: not the extension-less tool's
      {"/x/a  b;$y {[exec rm ~]\\z.x", "sceneio"},  // script characters, an odd brace
      {"/x/it''s.x", nullptr},             // the option syntax cannot carry it
      // A long extension is compared whole: cut to a buffer (backing off
      // over bytes that continue a character) ".xy..." would read ".x".
      {"/x/a.xy\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"
       "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",
       nullptr},
  };
  for (const Case& c : cases) {
    gSeen.commands.clear();
    const size_t blocks = garbyLiveBlocks();
    open(c.path);
    EXPECT_EQ(garbyLiveBlocks(), blocks) << c.path << ": the path block is freed";
    if (!c.tool) {
      EXPECT_TRUE(gSeen.commands.empty()) << c.path;
      continue;
    }
    ASSERT_EQ(gSeen.commands.size(), 1u) << c.path;
    int argc = 0;
    const char** argv = nullptr;
    ASSERT_EQ(Tcl_SplitList(nullptr, gSeen.commands[0].c_str(), &argc, &argv), TCL_OK);
    ASSERT_EQ(argc, 3) << gSeen.commands[0];
    EXPECT_STREQ(argv[0], c.tool);
    EXPECT_STREQ(argv[1], "-open");
    EXPECT_EQ(std::string(argv[2]), std::string("''") + c.path + "''");
    Tcl_Free(reinterpret_cast<char*>(argv));
  }
}

// ---- The settings file -----------------------------------------------------------------

TEST(Settings, DataFolderFromTheSettingsFileOrTheProgramFolder) {
  TempDataFolder data;
  ASSERT_TRUE(data.openDataFolder("settings"));
  const std::string dir = data.dir.string();
  std::string dos = "Z:" + dir;
  for (char& ch : dos)
    if (ch == '/') ch = '\\';
  data.write("plain", "x", 1);
  const std::string dosSlash = dos + "\\", gone = dos + "\\gone", plain = dos + "\\plain";
  struct Case {
    const char* programPath;
    const char* varnpath;  // null: the key is absent (the texts outlive the table)
    std::string folder;    // empty: refused
    std::string note;      // the box at 'IMSG', empty: none
  } cases[] = {
      {"Z:\\orlun\\orlun.exe", dos.c_str(), dir + "/", ""},
      {"Z:\\orlun\\orlun.exe", dosSlash.c_str(), dir + "/", ""},
      {"Z:\\orlun\\orlun.exe", dir.c_str(), dir + "/", ""},
      {"Z:\\orlun\\orlun.exe", nullptr, "/orlun/", ""},
      {"Z:\\orlun\\orlun.exe", "", "/orlun/", ""},
      {"Z:\\Program Files\\Orlun 3\\orlun.exe", nullptr, "/Program Files/Orlun 3/", ""},
      // A folder that is not there: the program's own, and the user is told.
      {"Z:\\orlun\\orlun.exe", gone.c_str(), "/orlun/",
       "The data folder \"" + dir + "/gone\" does not exist; \"/orlun\" is used instead."},
      // A plain file is kept: the preferences say what it is.
      {"Z:\\orlun\\orlun.exe", plain.c_str(), dir + "/plain/", ""},
      {"Z:\\orlun\\orlun.exe", "C:\\nowhere", "", ""},  // cannot be converted
      {"orlun.exe", nullptr, "", ""},                   // no folder at all
      // A missing folder and none of the program's: no folder is used
      // instead, so there is nothing to say so.
      {"orlun.exe", gone.c_str(), "", ""},
  };
  msgSetLanguage(MSG_LANG_US);
  msgMgr_Init();
  for (const Case& c : cases) {
    fakeShellInstall();
    fakeShell().programPath = c.programPath;
    if (c.varnpath) fakeShell().settings["ORLUN/VARNPATH"] = c.varnpath;
    char out[GK_PATH_MAX];
    const bool ok = applGetDataPath(out, sizeof out);
    const std::string where = std::string(c.programPath) + " / " + (c.varnpath ? c.varnpath : "-");
    EXPECT_EQ(ok, !c.folder.empty()) << where;
    EXPECT_EQ(out, c.folder) << where;
    applShowDataFolderNote();
    EXPECT_EQ(join(fakeShellLog("box|")), c.note.empty() ? "" : "box|Orlun|" + c.note + "|48")
        << where;
  }
  // The note is the last call's: one with no room found nothing to say.
  fakeShellInstall();
  fakeShell().settings["ORLUN/VARNPATH"] = gone;
  char out[GK_PATH_MAX];
  ASSERT_TRUE(applGetDataPath(out, sizeof out));
  EXPECT_FALSE(applGetDataPath(out, 0));
  applShowDataFolderNote();
  EXPECT_EQ(join(fakeShellLog("box|")), "");
  msgFreeMessages();
}

TEST(Settings, IniPathIsTheProgramPathWithIni) {
  fakeShellInstall();
  char out[64];
  ASSERT_TRUE(applGetIniPath(out, sizeof out));
  EXPECT_STREQ(out, "Z:\\orlun\\orlun.ini");
  fakeShell().programPath = "Z:\\my.apps\\orlun";
  ASSERT_TRUE(applGetIniPath(out, sizeof out));
  EXPECT_STREQ(out, "Z:\\my.apps\\orlun.ini");
  char small[10];
  EXPECT_FALSE(applGetIniPath(small, sizeof small));
  EXPECT_STREQ(small, "");

  fakeShell().settings["ORLUN/LANGUAGE"] = "FR";
  EXPECT_EQ(applGetIniString(out, "LANGUAGE", sizeof out), 2);
  EXPECT_STREQ(out, "FR");
  EXPECT_EQ(applGetIniString(out, "MISSING", sizeof out), 0);
  EXPECT_STREQ(out, "");
}

// ---- Widget-bar repaints ---------------------------------------------------------------

void recordDraw(ToolContext*, int kinds) { gSeen.widgetCalls.push_back("draw " + std::to_string(kinds)); }
void recordInval(const std::string& line) {
  const std::string invalidated = "palettes|invalidate|";
  if (line.compare(0, invalidated.size(), invalidated) == 0)
    gSeen.widgetCalls.push_back("inval " + line.substr(invalidated.size()));
}

TEST(RepaintWidgets, DrawsOnlyPendingKindsAndWaitsForThePaint) {
  fakeShellInstall();
  fakeShell().onLog = recordInval;
  fakeWidgets().widgetDrawContext = recordDraw;
  static WindowRec window;
  ToolContext top{};
  gTopContext = &top;
  struct Case {
    bool hasWindow, inPaint, otherQueued;
    int32_t pending, kinds;
    int32_t pendingAfter;
    const char* calls;
    bool reposted;
  } cases[] = {
      {false, false, false, 0x06, 0x02, 0x06, "", false},             // no window: nothing
      {true, false, false, 0x08, 0x02, 0x08, "", false},              // not pending: nothing
      {true, false, true, 0x06, 0x02, 0x06, "", false},               // another one will do it
      {true, true, false, 0x06, 0x02, 0x06, "", true},                // painting: later
      {true, false, false, 0x8E, 0x8A, 0x04, "draw 130 inval 138", false},
      {true, false, false, 0x30, 0x10, 0x20, "inval 16", false},      // a palette kind only
  };
  for (const Case& c : cases) {
    window = WindowRec{};
    window.inPaint = c.inPaint;
    window.pendingWidgetKinds = c.pending;
    gWindow = c.hasWindow ? &window : nullptr;
    gSeen.widgetCalls.clear();
    if (c.otherQueued) evtPost(EVT_SYST, gkFourCC("INWD"), c.kinds, 0);
    EventRec e{};
    e.classCode = EVT_SYST;
    e.message = gkFourCC("INWD");
    e.param1 = c.kinds;
    EXPECT_EQ(applHandleEvent(&e), EVT_DONE);
    EXPECT_EQ(window.pendingWidgetKinds, c.hasWindow ? c.pendingAfter : 0x06);
    EXPECT_EQ(join(gSeen.widgetCalls), c.calls);
    EXPECT_EQ(evtIsPending(EVT_SYST, gkFourCC("INWD")), c.reposted || c.otherQueued);
    evtFlushQueue();
  }
  gWindow = nullptr;
  gTopContext = nullptr;
  fakeShell().onLog = nullptr;
}

// ---- Function tables and the close tool ------------------------------------------------------

TEST(Handshake, KernelAndInterfaceLibraryGetTheProgramFunctions) {
  gkProgram = GkProgramHooks{};
  applExportTable();
  EXPECT_EQ(gkProgram.Emergency_exit, &Emergency_exit);
  EXPECT_EQ(gkProgram.alrtAlert, &alrtAlert);
  EXPECT_EQ(gkProgram.CloseWait, &CloseWait);
  EXPECT_NE(gkProgram.InitWait, nullptr);
  EXPECT_NE(gkProgram.DoWait, nullptr);
  EXPECT_EQ(gkProgram.dataInvalScene, &dataInvalScene);
  EXPECT_EQ(gkProgram.extFindToolById, &extFindToolById);
  EXPECT_EQ(gkProgram.AnimDeleteAllAnimStamp, &AnimDeleteAllAnimStamp);
  applMakeToolsImport();
  EXPECT_EQ(uibaseImported("extFindToolId"), reinterpret_cast<void*>(&extFindToolId));
  EXPECT_EQ(uibaseImported("Pref_SavePrefs"), reinterpret_cast<void*>(&Pref_SavePrefs));
  EXPECT_EQ(uibaseImported("devGetBmapRow24b"), reinterpret_cast<void*>(&devGetBmapRow24b));
  EXPECT_EQ(uibaseImported("rendu_cherche_matiere"), reinterpret_cast<void*>(&rendu_cherche_matiere));
  EXPECT_EQ(uibaseImported("Get_lights"), reinterpret_cast<void*>(&Get_lights));
  EXPECT_EQ(uibaseImported("menuToggleLang"), reinterpret_cast<void*>(&menuToggleLang));
}

}  // namespace
