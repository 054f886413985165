// Tests of the command that opens a dropped file: where the file goes, which
// import tool takes it, and that no character of its name runs as script.
#include <gtest/gtest.h>

#include <tcl.h>

#include <string>

#include "geomkern/gk_mem.h"
#include "support/fakeshell.h"
#include "ui/shell/windrop.h"

namespace {

TEST(WinDrop, PlacesTheFile) {
  struct Case {
    bool open, empty, ctrl;
    bool newWindow, merge;
  };
  const Case cases[] = {
      {false, true, false, true, false},  // no window: a new one
      {false, true, true, true, false},
      {true, true, false, false, false},  // an empty window takes the file
      {true, true, true, false, false},   // Ctrl on an empty window: still opens into it
      {true, false, true, false, true},   // Ctrl on a window with shapes: merged
      {true, false, false, true, false},  // shapes, no Ctrl: a new window
  };
  for (const Case& c : cases) {
    WinDropPlace p = winDropPlace(c.open, c.empty, c.ctrl);
    EXPECT_EQ(p.newWindow, c.newWindow) << c.open << c.empty << c.ctrl;
    EXPECT_EQ(p.merge, c.merge) << c.open << c.empty << c.ctrl;
  }
}

TEST(WinDrop, MatchesExtensionsWithoutCase) {
  EXPECT_TRUE(winDropExtensionMatches(".x", "/a/b/scene.x"));
  EXPECT_TRUE(winDropExtensionMatches(".x", "/a/b/SCENE.X"));
  EXPECT_TRUE(winDropExtensionMatches(".DXF", "/a/plan.dxf"));
  EXPECT_FALSE(winDropExtensionMatches(".x", "/a/b/scene.xx"));
  EXPECT_FALSE(winDropExtensionMatches(".x", "/a/b.x/scene"));  // a folder's dot
  EXPECT_FALSE(winDropExtensionMatches(".x", "/a/b/scene"));
  EXPECT_FALSE(winDropExtensionMatches("", "/a/b/scene.x"));
  EXPECT_FALSE(winDropExtensionMatches(".x", nullptr));
  // A long extension is compared whole, not cut to some buffer first.
  const std::string ext = "." + std::string(30, 'e');
  EXPECT_FALSE(winDropExtensionMatches(ext.c_str(), ("/a/b" + ext + "xyz").c_str()));
  EXPECT_TRUE(winDropExtensionMatches(ext.c_str(), ("/a/b" + ext).c_str()));
  EXPECT_FALSE(winDropExtensionMatches(".x", ("/a/b.xy" + std::string(40, '\x80')).c_str()));
}

// Runs the command in an interpreter where ".orlun" and the import tool only
// record their words, and any other command would be caught.
class WinDropScript : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    interp_ = Tcl_CreateInterp();
    Tcl_Eval(interp_,
             "set ::calls {}\n"
             "proc .orlun args { lappend ::calls [list .orlun {*}$args] }\n"
             "proc objImport args { lappend ::calls [list objImport {*}$args] }\n"
             "proc evil args { set ::ran 1 }\n"
             "rename exec {}\n"
             "proc exec args { set ::ran 1 }\n");
  }
  void TearDown() override { Tcl_DeleteInterp(interp_); }

  // The recorded calls, as a Tcl list, after running the command.
  std::string run(const char* path, WinDropPlace place) {
    char* command = winDropCommand("objImport", path, place);
    if (!command) return "<none>";
    EXPECT_EQ(Tcl_Eval(interp_, command), TCL_OK) << command << ": " << Tcl_GetStringResult(interp_);
    FreeSafe(command);
    EXPECT_EQ(Tcl_GetVar(interp_, "ran", TCL_GLOBAL_ONLY), nullptr) << path;
    return Tcl_GetVar(interp_, "calls", TCL_GLOBAL_ONLY);
  }

  // The words of the last recorded call.
  std::string lastWord(int index) {
    Tcl_Eval(interp_, ("lindex [lindex $::calls end] " + std::to_string(index)).c_str());
    return Tcl_GetStringResult(interp_);
  }

  Tcl_Interp* interp_ = nullptr;
};

TEST_F(WinDropScript, BuildsTheThreeForms) {
  EXPECT_EQ(run("/s/a.x", {true, false}), "{.orlun newwindow} {objImport -open ''/s/a.x''}");
  Tcl_SetVar(interp_, "calls", "", TCL_GLOBAL_ONLY);
  EXPECT_EQ(run("/s/a.x", {false, false}), "{objImport -open ''/s/a.x''}");
  Tcl_SetVar(interp_, "calls", "", TCL_GLOBAL_ONLY);
  EXPECT_EQ(run("/s/a.x", {false, true}), "{objImport -merge -open ''/s/a.x''}");
}

TEST_F(WinDropScript, FileNamesNeverRunAsScript) {
  const char* names[] = {
      "/my scenes/a b.x",     "/s/x[evil].x",       "/s/x[exec rm -rf ~].x",
      "/s/$ran.x",            "/s/{brace.x",        "/s/brace}.x",
      "/s/\"quoted\".x",      "/s/back\\slash.x",   "/s/semi;evil.x",
      "/s/new\nline.x",       "/s/}{[evil]\"$x\\.x",
  };
  for (const char* name : names) {
    run(name, {true, false});
    EXPECT_EQ(lastWord(2), std::string("''") + name + "''") << name;
  }
}

TEST_F(WinDropScript, RefusesWhatItCannotCarry) {
  EXPECT_EQ(run("", {true, false}), "<none>");
  EXPECT_EQ(winDropCommand(nullptr, "/a.x", {true, false}), nullptr);
  EXPECT_EQ(winDropCommand("objImport", nullptr, {true, false}), nullptr);
}

}  // namespace
