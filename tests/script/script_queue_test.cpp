// The main interpreter and the script queue: order, failures, the program's
// commands and variables, the folders scripts run in, and UTF-8 files.
#include <clocale>
#include <fstream>

#include "script/script_fixture.h"
#include "winhttp/winhttp.h"

namespace {

using Queue = ScriptTest;

// Exercises the script queue and the interpreter behind it: scripts are queued as commands, macro
// files or help files, and run only when idle() or scriptRunQueue() is called. Tests that call
// scriptRunQueue() themselves first set evtState to EVT_STOP, the state in which queued scripts
// may run, and put EVT_DONE back at the end. Results are read from Tcl's global variables, where
// "(unset)" shows that a script did not run.
TEST_F(Queue, QueuedScriptsRunInOrderWhenIdle) {
  scriptQueueCommand("lappend order 1");
  write("macros/two.tcl", "lappend order 2\n", 16);
  scriptQueueMacro("two.tcl");  // relative: found in the macros folder
  write("help/three.tcl", "lappend order 3\n", 16);
  scriptQueueHelp("three.tcl");  // in the help folder
  scriptQueueCommand("lappend order 4");
  EXPECT_EQ(var("order"), "(unset)") << "nothing runs where it is queued";
  idle();
  EXPECT_EQ(var("order"), "1 2 3 4");
  EXPECT_FALSE(scriptQueueHasItems());
  EXPECT_TRUE(boxes().empty());
}

// The first command keeps its effect, the second fails, and the two behind it are thrown away, so
// the missing macro file adds no second alert.
TEST_F(Queue, AFailureDropsTheRestAndShowsThroughTheAlertTool) {
  scriptQueueCommand("set before 1");
  scriptQueueCommand("error {boom here}");
  scriptQueueCommand("set after 1");
  scriptQueueMacro("missing.tcl");
  idle();
  EXPECT_EQ(var("before"), "1");
  EXPECT_EQ(var("after"), "(unset)");
  EXPECT_STREQ(eventerror, "boom here");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find("|boom here|"), std::string::npos) << boxes()[0];

  // A macro file that cannot be read fails the same way.
  fakeShell().log.clear();
  scriptQueueMacro("missing.tcl");
  idle();
  EXPECT_NE(std::string(eventerror).find("missing.tcl"), std::string::npos) << eventerror;
  // The log was emptied above, so this one box belongs to the unreadable file.
  EXPECT_EQ(boxes().size(), 1u);
}

// Both cases empty the queue without running it, but the answers differ: 1 when the manager is not
// at EVT_STOP, 0 when everything is being closed.
TEST_F(Queue, ANonIdleManagerOrClosingAllDropsTheQueue) {
  scriptQueueCommand("set x 1");
  evtState = EVT_DONE;
  EXPECT_EQ(scriptRunQueue(), 1);
  EXPECT_FALSE(scriptQueueHasItems());
  scriptQueueCommand("set x 1");
  gOrlun->closeAll = 1;
  evtState = EVT_STOP;
  EXPECT_EQ(scriptRunQueue(), 0);
  EXPECT_FALSE(scriptQueueHasItems());
  // Put back before the fixture's TearDown, which still posts and dispatches events.
  gOrlun->closeAll = 0;
  evtState = EVT_DONE;
  EXPECT_EQ(var("x"), "(unset)");
}

TEST_F(Queue, ResumesAndReturnsNobodyWaitsFor) {
  scriptQueueCommand("set x 1");
  scriptQueueResume();
  evtState = EVT_STOP;
  // The resume was queued second yet is taken first, and it ends the run with 5 before the command
  // is reached.
  EXPECT_EQ(scriptRunQueue(), 5) << "a resume goes ahead of the scripts";
  EXPECT_EQ(var("x"), "(unset)");
  EXPECT_TRUE(scriptQueueHasItems()) << "the rest waits for the next run";
  // A return whose command no longer waits is dropped; the queue goes on.
  auto* m = static_cast<ToolMessage*>(AllocSafe(sizeof(ToolMessage) + 1, 1));
  // No command waits under the number 999, so this return finds nobody to hand its message to.
  m->fromScript = 999;
  scriptQueueReturn(m);
  // The message is still the test's to free after queuing, and it is gone before the queue runs.
  FreeSafe(m);
  scriptQueueReturn(nullptr);  // names no wait: nothing is queued
  EXPECT_EQ(scriptRunQueue(), 0);
  EXPECT_EQ(var("x"), "1");
  evtState = EVT_DONE;
}

TEST_F(Queue, TheInterpreterHasTheProgramsCommandsAndNoHarmfulOnes) {
  const char* const program[] = {".orlun",  ".event",     ".exit",     "newdialog", "find",
                                 "move3dto", "line3dto",  "drawcolor", "writemodeis", "newshape",
                                 ".extern", "wait",       "newpopup",  ".macro",    ".TCL",
                                 "binding", ".match",     ".language", "vertex",    ".background",
                                 ".passevent", ".world2unit", ".angle", ".unit",     "newshader",
                                 "newcolormap", "setuprender"};
  for (const char* name : program) {
    Tcl_CmdInfo info;
    EXPECT_TRUE(Tcl_GetCommandInfo(interp, name, &info)) << name;
  }
  EXPECT_EQ(Tcl_Eval(interp, "exit 3"), TCL_ERROR);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "invalid command name \"exit\"");
  EXPECT_EQ(Tcl_Eval(interp, "vwait forever"), TCL_ERROR);
  // Shows that break still leaves a loop: 1 is appended, 2 breaks off, and 3 is never reached, so
  // r is "1".
  EXPECT_EQ(Tcl_Eval(interp, "set r {}; foreach i {1 2 3} {if {$i == 2} break; lappend r $i}; set r"), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "1");
  // The procedure unknown is defined by Tcl's own start-up script, so finding it proves that the
  // script was read.
  EXPECT_EQ(Tcl_Eval(interp, "llength [info procs unknown]"), TCL_OK) << "Tcl's library is loaded";
  EXPECT_STREQ(Tcl_GetStringResult(interp), "1");
}

TEST_F(Queue, ToolsGetCommandsButSubToolsAndTclNames) {
  addTool(0, "maker");
  addTool(1, "picker", EXT_KIND_SUBTOOL);
  addTool(2, "break");
  addTool(3, "exit");
  addTool(4, "binding");
  // Tools become commands when an interpreter is made, so this one has to come after the addTool
  // calls; the fixture's own was made before them and knows none of these tools.
  Tcl_Interp* other = scriptNewInterp();
  Tcl_CmdInfo info;
  EXPECT_TRUE(Tcl_GetCommandInfo(other, "maker", &info));
  EXPECT_EQ(info.proc, scriptGuarded<applToolCommand>);
  EXPECT_FALSE(Tcl_GetCommandInfo(other, "picker", &info));
  EXPECT_TRUE(Tcl_GetCommandInfo(other, "break", &info));
  // The name exists either way, so only the procedure behind it tells whether the tool has
  // replaced Tcl's command.
  EXPECT_NE(info.proc, scriptGuarded<applToolCommand>);
  EXPECT_FALSE(Tcl_GetCommandInfo(other, "exit", &info)) << "a hidden Tcl command stays hidden";
  EXPECT_TRUE(Tcl_GetCommandInfo(other, "binding", &info));
  EXPECT_NE(info.proc, scriptGuarded<applToolCommand>);
  EXPECT_FALSE(Tcl_GetCommandInfo(interp, "maker", &info)) << "registered after the interpreter";
  Tcl_DeleteInterp(other);
}

TEST_F(Queue, FolderVariablesAndTheFolderScriptsRunIn) {
  const std::string data = VARNPATH;
  EXPECT_EQ(var("PI"), "3.14159265358979");
  EXPECT_EQ(var("HELPWD"), data + "help/");
  EXPECT_EQ(var("ORLUNWD"), data);
  EXPECT_EQ(var("PLUGINSWD"), data + "plugins/");
  EXPECT_EQ(var("MACROSWD"), data + "macros/");
  EXPECT_EQ(dirCurrentWD(), data + "macros/") << "the macros folder is left current";

  // Tcl's own relative names follow the folder the script runs in.
  write("help/here.txt", "help", 4);
  // Both folders hold a here.txt with different contents, so the text that is read tells which
  // folder was current.
  write("macros/here.txt", "macros", 6);
  write("help/h.tcl", "set fromHelp [read [set f [open here.txt]]]; close $f\n", 54);
  scriptQueueHelp("h.tcl");
  // Queued behind the help script, this also shows that the macros folder is current again after a
  // script has run in the help folder.
  scriptQueueCommand("set fromMacros [read [set f [open here.txt]]]; close $f");
  idle();
  EXPECT_EQ(var("fromHelp"), "help");
  EXPECT_EQ(var("fromMacros"), "macros");
}

TEST_F(Queue, CatWDIsTheWindowsCatalogueAddressOrItsFolder) {
  std::strcpy(window->folder, "/data/scenes/");
  run("set a $CATWD");
  EXPECT_EQ(var("a"), "/data/scenes/");
  window->urlParts = ParseURL("http://mirror.example/cat/page/");
  // With an address present its path wins over the folder set above, and the host is left out.
  run("set b $CATWD");
  EXPECT_EQ(var("b"), "/cat/page/");
  // The test made these parts and frees them; the pointer is cleared so that the window does not
  // keep a freed address.
  DestroyURLParts(window->urlParts);
  window->urlParts = nullptr;
}

TEST_F(Queue, ScriptFilesAreUTF8WhateverTheLocale) {
  Tcl_DString saved;
  Tcl_DStringInit(&saved);
  // Copies the name of the present encoding, which is needed again after it has been changed.
  Tcl_DStringAppend(&saved, Tcl_GetEncodingName(nullptr), -1);
  std::setlocale(LC_ALL, "C");
  // Under this encoding each byte would read as one character, making the word five characters
  // long instead of three.
  ASSERT_EQ(Tcl_SetSystemEncoding(nullptr, "iso8859-1"), TCL_OK);
  const std::string text = "set word \"\xC3\xA9t\xC3\xA9\"\n";  // "été"
  write("macros/utf8.tcl", text.data(), text.size());
  scriptQueueMacro("utf8.tcl");
  idle();
  Tcl_SetSystemEncoding(nullptr, Tcl_DStringValue(&saved));
  Tcl_DStringFree(&saved);
  EXPECT_EQ(var("word"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Tcl_Eval(interp, "string length $word"), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "3");
}

}  // namespace
