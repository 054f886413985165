// script_fixture.h -- the context manager's test window with a real main
// interpreter and the real script layer (the core calls it by name), the
// data folder is a fresh one with its standard folders, and idle() runs the
// queue as the main loop does (the alert tool shows a failed script).
#ifndef TESTS_SCRIPT_SCRIPT_FIXTURE_H
#define TESTS_SCRIPT_SCRIPT_FIXTURE_H

#include <filesystem>
#include <string>

#include <cstring>

#include "core/alerts.h"
#include "core/ctxtserv.h"  // before the context fixture, which uses it
#include "tests/core/ctxt_fixture.h"
#include "geomkern/gk_dir.h"
#include "script/script.h"
#include "script/script_macro.h"
#include "support/tempfolder.h"
#include "uibase/uibase.h"

class ScriptTest : public CtxtTest, public TempDataFolder {
 protected:
  static void SetUpTestSuite() {
    CtxtTest::SetUpTestSuite();
    static bool once = false;
    if (!once) Tcl_FindExecutable(nullptr);
    once = true;
  }

  void SetUp() override {
    ASSERT_TRUE(openDataFolder("script"));
    for (const char* sub : {"macros", "help", "plugins"}) std::filesystem::create_directory(dir / sub);
    CtxtTest::SetUp();
    interp = scriptMainInterp = scriptNewInterp();
    ASSERT_NE(interp, nullptr);
  }

  void TearDown() override {
    // The tools still running end first: their waits' answers are queued.
    evtPost(EVT_CTXT, gkFourCC("ECXT"), 0, 0);
    drain();
    scriptQueueFlush();
    scriptFilterClear();
    if (macroFile) std::fclose(macroFile);
    macroFile = nullptr;
    macroMode = 0;
    Tcl_DeleteInterp(interp);
    scriptMainInterp = nullptr;
    EXPECT_FALSE(garbyTakePending()) << "an interruption was left pending";
    CtxtTest::TearDown();
    closeDataFolder();
  }

  // What the main loop does while the program is idle: runs the queue, shows
  // a failure with the alert tool, and dispatches what that posted.
  void idle() {
    for (int guard = 0; guard < 1000 && (scriptQueueHasItems() || evtFindEvent(any, nullptr)); guard++) {
      if (scriptQueueHasItems()) {
        evtState = EVT_STOP;
        if (scriptRunQueue() != 0 && gWindow) alrtShowError();
        if (evtState == EVT_STOP) evtState = EVT_DONE;
      }
      drain();
    }
  }

  // Queues the command and runs it as the main loop would.
  void run(const std::string& command) {
    scriptQueueCommand(command.c_str());
    idle();
  }

  // A global variable of the main interpreter, "(unset)" when it has none.
  std::string var(const char* name) const {
    const char* v = Tcl_GetVar(interp, name, TCL_GLOBAL_ONLY);
    return v ? v : "(unset)";
  }

  Tcl_Interp* interp = nullptr;
};

#endif
