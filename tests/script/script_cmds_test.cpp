// The program's script commands on windows, input, the running tool,
// picking, progress, bindings, option texts, units and vectors: one table of
// commands against their results and the events they post; then the waits
// of .passevent, the macro journal replayed, and private catalogues.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "script/script_args.h"
#include "script/script_fixture.h"
#include "support/fakes/pick.h"
#include "ui/pick/pick.h"

namespace {

// Runs scripts through a Tcl interpreter and checks three things: the return code, the result text
// and the events that reach the handlers. The watcher turns those events into short texts and
// collects them here, in the order they are dispatched; reset empties the list between rows. Tests
// with tools also compare the log of what the running tool received, which shows whether a wait
// took an event or let it pass.
std::vector<std::string> gPosted;

// What an event says: its code and what it carries, the user events with
// the input state they are sent with.
std::string describe(const EventRec* e) {
  // Position, modifiers and key come from the shared input state and not from the event, so the
  // text is right only while the state the event was sent with is still set.
  const EvtInputState& s = *evtInputState();
  char mods[6];
  scriptModifierWord(s.modifiers, mods);
  const std::string at = std::to_string(s.mouseX) + "," + std::to_string(s.mouseY);
  switch (e->message) {
    case EVT_KEYD: return "KEYD " + std::string(mods) + " " + std::to_string(s.keyCode);
    case EVT_LBTN: return "LBTN " + at + " " + mods;
    case EVT_RBTN: return "RBTN " + at + " " + mods;
    case EVT_MMOV: return "MMOV " + at;
    case EVT_MSHI: return "MSHI " + std::to_string(s.pointerEdge);
    // For this message param2 carries a pointer to the text, so it must be read while the event is
    // being dispatched; the string made here is a copy.
    case EVM_MESG: return "MESG " + std::string(reinterpret_cast<const char*>(e->param2));
    // The index counts from 0 while the script word counts from 1: ".orlun changewindow 3" is seen
    // as "CHGW 2".
    case EVM_CHGW: return "CHGW " + std::to_string(e->param1);
    case EVM_RESW:
      // Width and height share param2, the width in the upper 16 bits: 640 by 480 travels as
      // 0x028001E0.
      return "RESW " + std::to_string((e->param2 >> 16) & 0xFFFF) + "x" + std::to_string(e->param2 & 0xFFFF);
  }
  // The remaining events are named by their two four-character codes, as in "WIND TNUR".
  return fourcc(e->classCode) + " " + fourcc(e->message);
}

// Watches every 'SYST' and 'WIND' event before the handlers get it (the
// send's markers aside).
int watch(EventRec* e) {
  if ((e->classCode == EVT_SYST || e->classCode == EVT_WIND) && e->message != EVM_TEMP)
    gPosted.push_back(describe(e));
  // Declining the event lets it go on to the real handlers, so watching does not change what a
  // command brings about.
  return EVT_NOT_MINE;
}

// Adds the watcher, a known starting state and the expected error text to the script fixture. The
// rows, the waits and the journal all rest on reset giving the same window and an empty event
// list.
struct Cmds : ScriptTest {
  void SetUp() override {
    // The base fixture comes first, because the lines below use its window and reset uses its
    // shapes.
    ScriptTest::SetUp();
    // The watcher goes in front of the context manager, which takes every
    // 'SYST' event.
    evtShutdown();
    // The watcher is registered under a class of its own, so it has to pick out the events it
    // records by their classCode.
    evtRegisterClass(gkFourCC("WTCH"), watch, 0);
    evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
    evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
    // The same size as the view made in reset, and the size the journal is expected to record in
    // its first line.
    window->viewWidth = 640;
    window->viewHeight = 480;
    reset();
  }
  void TearDown() override {
    // reset leaves one view pushed, so the loop after it is still needed to empty the view stack
    // for the next test.
    reset();
    while (gkViewDepth() > 0) PULL_VIEW();
    ScriptTest::TearDown();
  }

  // Every row starts from the same window: one of its kind open, the view
  // as a new window's, every shape shown, no input, the default units.
  void reset() {
    // Some rows set gWindow to null, so it has to be put back before the next one runs.
    gWindow = window.get();
    appl->windowCount = 1;
    window->nurbsMode = 0;
    window->currentShape = nullptr;
    window->mouseX = window->mouseY = 0;
    for (GEN3D* s : shapes) s->status |= GK_ST_SHOWN;
    while (gkViewDepth() > 0) PULL_VIEW();
    // The stack was emptied just above, so this leaves exactly one view, whatever the row before
    // pushed.
    PUSH_VIEW();
    New_view(640, 480);
    evtSetInputState(nullptr);
    // With no preferences record ".language" is expected to answer "english"; rows that need
    // another language install their own record.
    gPrefsPtr = nullptr;
    // Centimetres make the unit rows predictable: 25 world units read back as 2.5, and a length of
    // 10 becomes 100.
    unitChangeUnit(UNIT_CM, UNIT_WORLD);
    unitChangeAngle(UNIT_DEGREE);
    // Drops the pick functions an earlier row installed, so a row without its own gets the answers
    // of an empty fake.
    fakePick() = FakePick{};
    // Comes last, so anything recorded during the steps above is not counted against the next row.
    gPosted.clear();
  }

  // The main interpreter made again, with the commands of the tools added.
  void remake() {
    // Variables and procs defined so far go with the old interpreter. Both pointers must then name
    // the new one, or the fixture and the program would use different interpreters.
    Tcl_DeleteInterp(interp);
    interp = scriptMainInterp = scriptNewInterp();
  }

  std::string h(int i) const { return "@" + std::to_string(shapes[i]->handle); }

  // The standard argument error over a command's words.
  std::string wrongArgs(const std::string& command) {
    // Splitting the text as a list runs no substitution and does not stop at a semicolon, so a row
    // that expects this error must be one plain command. Tcl_Concat then drops the outer braces:
    // ".event mousepos {5 6 7}" is shown as ".event mousepos 5 6 7".
    int n = 0;
    const char** words = nullptr;
    EXPECT_EQ(Tcl_SplitList(nullptr, command.c_str(), &n, &words), TCL_OK);
    char* joined = Tcl_Concat(n, words);
    const std::string out = std::string("wrong args in:\n") + joined;
    Tcl_Free(joined);
    // Tcl_SplitList puts the pointers and the strings in one block, so a single free releases them
    // both.
    Tcl_Free(reinterpret_cast<char*>(words));
    return out;
  }
};

// A row: the state set up, a script (the result is its last command's), and
// what it answers and posts. kWrong stands for the argument error over the
// script's words.
const char kWrong[] = "\x01wrong";
// The constructor exists for its defaults: a row that names no events expects none, so an
// unexpected event makes it fail.
struct Row {
  Row(std::function<void()> s, std::string c, std::string r, std::vector<std::string> e = {},
      int k = TCL_OK)
      : setup(std::move(s)), script(std::move(c)), result(std::move(r)), events(std::move(e)), code(k) {}
  std::function<void()> setup;
  std::string script;
  std::string result;
  std::vector<std::string> events;
  // Counts only for rows that do not expect kWrong; those are checked against TCL_ERROR whatever
  // stands here.
  int code;
};

TEST_F(Cmds, EachCommandAnswersAndPostsWhatItShould) {
  // Static, so the pick function that captures nothing can still write to it.
  static POINT3D picked;
  // Static, because the edge pick returns a pointer to it that is read after the function has
  // returned.
  static int32_t edge[2] = {7, 8};
  GEN3D* third = shapes[2];
  auto none = std::function<void()>();
  auto windows3 = [&] { appl->windowCount = 3; };
  auto noWindow = [&] { gWindow = nullptr; };
  // One value of each kind for .match to convert. With the default units "-w 10" gives 100.000000
  // and "-g 90" gives 1.570796 radians; doubled single quotes hold a text with a space together.
  const std::string options = " -n 3 -r 2.5 -p 1 2 3 -q 4 5 -s " + h(0) + " -a " + h(0) + " " + h(1) +
                              " -t ''hi there'' -w 10 -v 0 0 1 -g 90 ";
  // The braces make the options one word of the command, so a row adds just the name and the type
  // it asks for.
  const std::string match = ".match {" + options + "}";
  const Row rows[] = {
      // .orlun
      {none, ".orlun getsystem", "windows"},
      {none, ".orlun getsystem now", kWrong},
      {none, ".orlun", kWrong},
      {none, ".orlun Eye", kWrong},
      {none, ".orlun nurbs", "0"},
      {none, ".orlun nurbs 1", "", {"WIND TNUR"}},
      {[&] { window->nurbsMode = 1; }, ".orlun nurbs 1", ""},
      {[&] { window->nurbsMode = 1; }, ".orlun nurbs", "1"},
      {none, ".orlun nurbs 2", kWrong},
      {windows3, ".orlun changewindow 9", kWrong},
      {windows3, ".orlun changewindow 3", "", {"CHGW 2"}},
      {none, ".orlun changewindow 0", kWrong},
      {none, ".orlun changewindow two", kWrong},
      {none, ".orlun scene", h(0) + " " + h(1) + " " + h(2)},
      {[&] { shapes[1]->status &= ~GK_ST_SHOWN; }, ".orlun scene", h(0) + " " + h(2)},
      {[&] { for (GEN3D* s : shapes) s->status &= ~GK_ST_SHOWN; }, ".orlun scene", ""},
      {none, ".orlun scene all", kWrong},
      {none, ".orlun current", "@0"},
      {[&] { window->currentShape = third; }, ".orlun current x", h(2)},
      {none, ".orlun send validate", "", {"MESG validate"}},
      {none, ".orlun send", kWrong},
      {none, ".orlun newwindow", "", {"SYST NEWW"}},
      {none, ".orlun closewindow", "", {"SYST CLOW"}},
      {none, ".orlun sizewindow 640 480", "", {"RESW 640x480"}},
      {none, ".orlun sizewindow 640 tall", kWrong},
      {none, ".orlun error it {went wrong}", "it went wrong", {}, TCL_ERROR},
      {none, ".orlun eye", "0.000000 0.000000 1000.000000"},
      {none, ".orlun target", "0.000000 0.000000 0.000000"},
      {none, ".orlun plane", "-plane ''planexy'' -viewfront "},
      {none, ".orlun setplane -viewup; .orlun plane", "-plane ''planexz'' -viewup -viewfront "},
      {none, ".orlun setplane -plane; .orlun plane", "-plane ''planexy'' -viewfront "},
      {none, ".orlun move3d zoomin; .orlun eye", "0.000000 0.000000 800.000000", {"SYST UPDT"}},
      {none, ".orlun move3d up", kWrong},
      {none, ".orlun loadmsg missing.dv cat", kWrong},
      // .event
      {none, ".event key <sc> abc", "", {"KEYD <sc> 97", "KEYD <sc> 98", "KEYD <sc> 99"}},
      {none, ".event key <> F5", "", {"KEYD <> 144"}},
      {none, ".event key <> 0x11b", "", {"KEYD <> 283"}},
      {none, ".event key <a> é", "", {"KEYD <a> 233"}},
      {none, ".event key <> aĉ", kWrong},
      {none, ".event key <x> a", kWrong},
      {none, ".event key <> F5 F6", kWrong},
      {[] { EvtInputState s{}; s.keyCode = 144; evtSetInputState(&s); }, ".event key", "F5"},
      {[] { EvtInputState s{}; s.modifiers = 4; evtSetInputState(&s); }, ".event modifiers", "<a>"},
      {none, ".event modifiers <acs>; .event modifiers", "<sca>"},
      {none, ".event modifiers <sc> <a>", kWrong},
      {[&] { window->mouseX = 12; window->mouseY = 34; }, ".event mousepos", "12 34"},
      {none, ".event mousepos {5 6}", "", {"MMOV 5,6"}},
      {none, ".event mousepos {5 6 7}", kWrong},
      {none, ".event oldmousepos", "0 0"},
      {none, ".event shift bottom; .event shift", "bottom", {"MSHI 2"}},
      {none, ".event shift", ""},
      {none, ".event shift middle", kWrong},
      {none, ".event leftbtn <s>", "", {"LBTN 0,0 <s>"}},
      {none, ".event leftbtn", "", {"LBTN 0,0 <>"}},
      {none, ".event rightbtn", "", {"RBTN 0,0 <>"}},
      {none, ".event rightbtn <s>", kWrong},
      {none, ".event", kWrong},
      {none, ".event press", kWrong},
      // find
      {[] {
         // The fake returns its own arguments as the point, so the result shows what the command
         // passed on: "GC BOX" arrives as flags 3, the third coordinate.
         fakePick().pickPoint = [](int32_t x, int32_t y, int flags, POINT3D* out) {
           *out = picked = POINT3D{float(x), float(y), float(flags)};
           return true;
         };
       },
       "find -point {10 20} GC BOX", "10.000000 20.000000 3.000000"},
      {none, "find -point {10 20}", ""},
      {none, "find -point {10 20} GC CORNER", kWrong},
      {none, "find -point {10}", kWrong},
      {none, "find -shape {0 0}", kWrong},
      {[&] {
         // Answers for one exact flag value, so the row also proves that the word BOX is passed on
         // as PICK_BOX_CORNERS.
         fakePick().pickShape = [&](int flags) -> GEN3D* { return flags == PICK_BOX_CORNERS ? third : nullptr; };
       },
       "find -shape {0 0} BOX", h(2)},
      {[&] {
         // Gives an edge for the third shape at 3,4 and nothing else, so a wrong shape or swapped
         // coordinates would yield an empty result.
         fakePick().pickShapeEdge = [&](GEN3D* s, int32_t x, int32_t y) -> const int32_t* {
           return s == third && x == 3 && y == 4 ? edge : nullptr;
         };
       },
       "find -edge {3 4} " + h(2), "7 8"},
      {none, "find -edge {3 4} " + h(2), ""},
      {none, "find -edge {3 4} @999999", kWrong},
      {none, "find -edge {3 4}", kWrong},
      {none, "find -face {3 4}", kWrong},
      // .match
      {none, match + " n -int", "3"},
      {none, match + " r -float", "2.500000"},
      {none, match + " p -point3d", "1.000000 2.000000 3.000000"},
      {none, match + " q -point2d", "4.000000 5.000000"},
      {none, match + " s -shape", h(0)},
      {none, match + " a -shapearray", "{" + h(0) + "} {" + h(1) + "}"},
      {none, match + " t -string", "hi there"},
      {none, match + " w -world", "100.000000"},
      {none, match + " v -vector", "0.000000 0.000000 1.000000"},
      {none, match + " g -angle", "1.570796"},
      {none, match + " radius -float", ""},
      {none, match + " t -int", ""},
      {none, ".match {7 -x 1} - -int", "7"},
      {none, match + " n -integer", kWrong},
      {none, match + " n", kWrong},
      // The running tool, progress, external commands, the table walk
      {none, ".exit", kWrong},
      {none, ".exit done", kWrong},
      {none, "wait -init x 10; wait -do 5; wait -close", ""},
      {none, "wait -init x ten", kWrong},
      {none, "wait -do", kWrong},
      {none, "wait -close now", kWrong},
      {none, "wait -open", kWrong},
      {none, ".extern foo; list [catch {foo 1 2} r] $r", "1 {}"},
      {none, ".extern", kWrong},
      {none, ".TCL maths", ""},
      {none, ".TCL math", kWrong},
      {none, ".language", "english"},
      {[] { static PrefsRecord p{}; p.language = MSG_LANG_FR; gPrefsPtr = &p; }, ".language", "french"},
      {[] { static PrefsRecord p{}; p.language = MSG_LANG_SP; gPrefsPtr = &p; }, ".language", "english"},
      {none, ".language french", kWrong},
      // binding: the words (the tables are below)
      {none, "binding -insertglobal f5 <> {set x 1}", kWrong},
      {none, "binding -insertglobal F5 <q> {set x 1}", kWrong},
      {none, "binding -insertglobal F5 <>", kWrong},
      {none, "binding -deleteglobal F5 <> {set x 1}", kWrong},
      {none, "binding -replace F5 <> {set x 1}", kWrong},
      // .passevent: what is refused before any wait
      {none, ".passevent -flush", ""},
      {none, ".passevent -accept {key}", kWrong},
      {none, ".passevent -rtrn {}", kWrong},
      {none, ".passevent -rtrn {nothing at all}", kWrong},
      {none, ".passevent -rtrn {key} -rtrn {shift}", kWrong},
      {none, ".passevent -rtrn", kWrong},
      {none, ".passevent -return {key}", kWrong},
      {none, ".passevent -rtrn {key key key key key key key key key key key}", kWrong},
      {none, ".passevent -rtrn {key \"}", kWrong},
      {none, ".passevent -hook", kWrong},
      {none, ".passevent", kWrong},
      // Drawing words, units, vectors
      {none, "drawcolor 1000", kWrong},
      {none, "drawcolor -3", kWrong},
      {none, "drawcolor 3 4", kWrong},
      {none, "writemodeis or", kWrong},
      {none, "move3dto 0 0 0", kWrong},
      {none, "line3dto {0 0}", kWrong},
      {none, ".world2unit 25", "2.5"},
      {[] { unitChangeUnit(UNIT_MM, UNIT_WORLD); }, ".world2unit 25", "25"},
      {[] { unitChangeUnit(UNIT_MM, UNIT_WORLD); }, ".unit; .world2unit 25", "2.5"},
      {none, ".world2unit far", kWrong},
      {[] { unitChangeAngle(UNIT_RADIAN); }, match + " g -angle", "90.000000"},
      {[] { unitChangeAngle(UNIT_RADIAN); }, ".angle; " + match + " g -angle", "1.570796"},
      {none, "vertex norm {3 4 0}", "5.000000"},
      {none, "vertex vnorm {0 3 4}", "0.000000 0.600000 0.800000"},
      {none, "vertex add {1 2 3} {4 5 6}", "5.000000 7.000000 9.000000"},
      {none, "vertex add {1 2} {4 5 6}", kWrong},
      {none, "vertex sub {1 2 3} {4 5 6}", "-3.000000 -3.000000 -3.000000"},
      {none, "vertex dot {1 2 3} {4 5 6}", "32.000000"},
      {none, "vertex dot {16777217 0 0} {1 0 0}", "16777216.000000"},  // 32-bit floats
      {none, "vertex cross {1 0 0} {0 1 0}", "0.000000 0.000000 1.000000"},
      {none, "vertex ang {1 0 0} {0 1 0}", "1.570796"},
      {none, "vertex rot {1 0 0} 1.5707963", "0.000000 -1.000000 0.000000"},
      {none, "vertex dist {1 1 1} {4 5 1}", "5.000000"},
      {none, "vertex mul {1 2 3} 2", "2.000000 4.000000 6.000000"},
      {none, "vertex mul {1 2 3} twice", kWrong},
      {none, "vertex norm {3 4 0} {1 1 1}", kWrong},
      {none, "vertex len {3 4 0}", kWrong},
      {none, "vertex", kWrong},
      // No document window: what reads the window or its view refuses.
      {noWindow, ".orlun eye", kWrong},
      {noWindow, ".orlun target", kWrong},
      {noWindow, ".orlun plane", kWrong},
      {noWindow, ".orlun current", kWrong},
      {noWindow, ".orlun scene", kWrong},
      {noWindow, ".orlun nurbs", kWrong},
      {noWindow, ".orlun move3d west", kWrong},
      {noWindow, ".orlun setplane -viewup", kWrong},
      {noWindow, "find -point {1 2}", kWrong},
      {noWindow, ".event mousepos", kWrong},
      {noWindow, ".event oldmousepos", kWrong},
      {noWindow, "move3dto {0 0 0}", kWrong},
      {noWindow, "line3dto {0 0 0}", kWrong},
      {noWindow, ".macro record demo journal.tcl", kWrong},
      {noWindow, ".orlun getsystem", "windows"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    // Before the row's own setup, which changes this starting state and would otherwise be undone.
    reset();
    if (row.setup) row.setup();
    const int r = Tcl_Eval(interp, row.script.c_str());
    // Copied before drain, since handlers that run there can evaluate scripts and replace the
    // interpreter's result.
    const std::string result = Tcl_GetStringResult(interp);
    // Events still waiting in the queue reach the watcher here, so the list is compared only after
    // this.
    drain();
    const bool wrong = row.result == kWrong;
    EXPECT_EQ(r, wrong ? TCL_ERROR : row.code);
    // For an argument error the expected text is built from the row's own script, which is why
    // kWrong is just a marker.
    EXPECT_EQ(result, wrong ? wrongArgs(row.script) : row.result);
    EXPECT_EQ(gPosted, row.events);
  }
  // The rows include refused .passevent calls, and none of them may leave the window counted as
  // waiting.
  EXPECT_EQ(window->waitCount, 0);
}

// .exit ends the running tool with its words as the result; the window's
// base tool never ends so.
TEST_F(Cmds, ExitEndsTheRunningToolWithItsResult) {
  // The tool has to be added before remake, because the new interpreter gets its tool commands
  // when it is made.
  addTool(0, "slow");
  remake();
  send("slow");
  // The base tool and "slow" on top of it; without the second context .exit would have nothing to
  // end.
  ASSERT_EQ(window->contextCount, 2);
  gToolLog.clear();
  ASSERT_EQ(Tcl_Eval(interp, ".exit -shape {@1 @2}"), TCL_OK);
  drain();
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_EQ(log(), "slow:EXIT");
  // Only the base tool is left now, so the same command is refused and the context stays.
  EXPECT_EQ(Tcl_Eval(interp, ".exit"), TCL_ERROR);
  EXPECT_EQ(window->contextCount, 1);

  // Started by a script, its result becomes the command's.
  scriptQueueCommand("set r [slow]");
  // Queued behind the script that waits in [slow], so it runs during that wait and ends the tool.
  // The braces go when the words are joined, which leaves "-shape @1 @2".
  scriptQueueCommand(".exit -shape {@1 @2}");
  idle();
  EXPECT_EQ(var("r"), "-shape @1 @2");
}

TEST_F(Cmds, GlobalBindingsRunTheirScriptsUntilDeleted) {
  run("binding -insertglobal F5 <s> {lappend hits F5}");
  EXPECT_STREQ(ctxtFindBinding(144, BIND_SHIFT), "lappend hits F5");
  // F5 is sent with and without shift, and a single hit afterwards shows that the modifiers are
  // part of the match.
  run(".event key <s> F5; .event key <> F5");
  EXPECT_EQ(var("hits"), "F5");
  run("binding -deleteglobal F5 <s>");
  EXPECT_EQ(ctxtFindBinding(144, BIND_SHIFT), nullptr);
  // The hit list must stay as it was: the key no longer finds a script once its binding is
  // deleted.
  run(".event key <s> F5");
  EXPECT_EQ(var("hits"), "F5");
  // Outside a tool callback no context's table is there to bind in.
  run("binding -insertlocal a <> {lappend hits a}");
  // -1 is the answer for no entry, so the local binding did not land in the top context's table.
  EXPECT_EQ(bindFind(&gTopContext->bindings, 'a', 0), -1);
}

// ---- .passevent ------------------------------------------------------------------------

struct PassEvent : Cmds {
  void SetUp() override {
    Cmds::SetUp();
    // The watcher tool asks for raw keys, so keys let through by a wait show up in its log as
    // KEYD.
    addTool(0, "watcher", EXT_KIND_RAW_KEYS);
    send("watcher");
    // Starting the tool writes to the log too; clearing it leaves what the waits let through.
    gToolLog.clear();
  }
  // Queues the scripts, then runs them as the main loop would: the first
  // waits, the others run during its wait.
  void runAll(std::initializer_list<const char*> scripts) {
    for (const char* s : scripts) scriptQueueCommand(s);
    idle();
  }
};

TEST_F(PassEvent, ReturnLetsTheEventOnPassoverTakesIt) {
  // While the script waits, "plus" is accepted and reaches the tool without ending the wait;
  // "validate" ends it and is delivered as well.
  runAll({"set r [.passevent -rtrn {cancel validate} -accept {plus}]", ".orlun send minus",
          ".orlun send plus", ".orlun send validate", ".orlun send basculate"});
  EXPECT_EQ(var("r"), "validate");
  EXPECT_EQ(log(), "watcher:MESG[plus] watcher:MESG[validate] watcher:MESG[basculate]")
      << "minus is taken while waiting; basculate comes after";

  gToolLog.clear();
  // With -passover the event still ends the wait and names the result, but the tool gets nothing,
  // so the log stays empty.
  runAll({"set r [.passevent -passover {cancel validate}]", ".orlun send validate"});
  EXPECT_EQ(var("r"), "validate");
  EXPECT_EQ(log(), "");

  // The answer is the kind of event, "key", and not the key that was pressed.
  runAll({"set r [.passevent -passover {leftbtn key}]", ".event key <> x"});
  EXPECT_EQ(var("r"), "key");
  EXPECT_EQ(log(), "");
}

TEST_F(PassEvent, AHookDecidesAndItsFailureEndsTheWait) {
  // The hook is given the event's word and answers with what to do: "take" swallows the event and
  // goes on waiting, "rtrn" ends the wait and lets the event through. The :: makes the list
  // global, so it outlives the call and can be read by the test.
  run("proc pick {word} { lappend ::offered $word; if {$word eq \"leftbtn\"} { return rtrn }; return take }");
  runAll({"set r [.passevent -hook pick]", ".event key <> a", ".event leftbtn <>"});
  EXPECT_EQ(var("r"), "leftbtn");
  EXPECT_EQ(var("offered"), "key leftbtn");
  EXPECT_EQ(log(), "watcher:LBTN");
  // The missing proc fails at the first event offered to it. The wait must end with an error that
  // catch can see, instead of going on without a working hook.
  runAll({"set caught [catch {.passevent -hook nosuchproc} r]", ".event key <> a"});
  EXPECT_EQ(var("caught"), "1");
  EXPECT_EQ(var("r"), "Hook filter function error");
}

// A wait begun during another's gets its own event and leaves the outer
// one its filter.
TEST_F(PassEvent, AnInnerWaitLeavesTheOuterOneItsEvent) {
  // The second script starts its wait inside the first one's. The message ends the inner wait, and
  // the key that follows must still find the outer filter in force.
  runAll({"set outer [.passevent -rtrn {key}]", "set inner [.passevent -rtrn {validate}]",
          ".orlun send validate", ".event key <> k"});
  EXPECT_EQ(var("inner"), "validate");
  EXPECT_EQ(var("outer"), "key");
  EXPECT_EQ(log(), "watcher:MESG[validate] watcher:KEYD");
  EXPECT_FALSE(scriptFilter.rtrn[0].code) << "the filter is empty again";

  // The outer wait's event comes first: the inner wait does not take it.
  runAll({"set outer [.passevent -rtrn {key}]",
          ".event key <> k; set inner [.passevent -rtrn {validate}]", ".orlun send validate"});
  // The key was sent before the inner wait began, so it belongs to the outer one, which must still
  // report it although another wait ran in between.
  EXPECT_EQ(var("outer"), "key");
  EXPECT_EQ(var("inner"), "validate");
}

// ---- The journal ---------------------------------------------------------------------------

TEST_F(Cmds, AJournalReplaysTheUserEventsItRecorded) {
  addTool(0, "watcher", EXT_KIND_RAW_KEYS);
  send("watcher");
  run(".macro record demo journal.tcl");
  // The inner function runs the second record command at once and returns its error text for the
  // comparison.
  EXPECT_EQ(wrongArgs(".macro record demo other.tcl"), [&] {
    Tcl_Eval(interp, ".macro record demo other.tcl");
    return std::string(Tcl_GetStringResult(interp));
  }()) << "one journal at a time";
  // Clicks and keys as the event source makes them.
  const EvtInputState injected[] = {
      {5, 6, BIND_SHIFT, 0, 0}, {9, 9, BIND_CTRL, 'a', 0}, {9, 9, 0, 144, 0}, {7, 8, 0, 0, 0}};
  // Paired by index with the states above. The two keys at 9,9 add no position line to the
  // journal, while each click is preceded by one.
  const FourCC codes[] = {EVT_LBTN, EVT_KEYD, EVT_KEYD, EVT_RBTN};
  std::vector<std::string> user;
  gToolLog.clear();
  for (int i = 0; i < 4; ++i) {
    // Set before the event is described and sent, because both read the shared input state.
    evtSetInputState(&injected[i]);
    // This record serves only to build the expected text; the event that the tool receives is the
    // one evtSendInput makes.
    EventRec e{EVT_SYST, codes[i], 0, 0, 0, 0, 0, nullptr};
    user.push_back(describe(&e));
    evtSendInput(codes[i], 0);
    // Delivers the event before the next turn replaces the input state it depends on.
    drain();
  }
  // Kept now, because the log is cleared before the replay that has to reproduce it.
  const std::string delivered = log();
  run(".macro stop");
  // Stopping must close the journal, so that the text read back below is complete.
  EXPECT_EQ(macroFile, nullptr);
  std::ifstream in(dir / "macros" / "journal.tcl");
  std::stringstream text;
  text << in.rdbuf();
  // Keys are written as hexadecimal codes, so 'a' is 0x61 and 144 is 0x90; a right click carries
  // no modifier word.
  EXPECT_EQ(text.str(),
            ".orlun sizewindow 640 480\n"
            ".event mousepos {5 6}\n"
            ".event leftbtn <s>\n"
            ".event key <c> 0x61\n"
            ".event key <> 0x90\n"
            ".event mousepos {7 8}\n"
            ".event rightbtn\n");

  // Sourced with nothing of that input left, it gives the tool the same
  // events with the same state, in a window of the recorded size.
  reset();
  // The log is separate from the event list that reset clears, so it has to be emptied by itself.
  gToolLog.clear();
  run("source journal.tcl");
  std::vector<std::string> replayed;
  // The ".event mousepos" lines post moves of their own that were not among the four events sent,
  // so they are left out. Finding "MMOV" at position 0 means the text starts with it.
  for (const std::string& e : gPosted)
    if (e.rfind("MMOV", 0) != 0) replayed.push_back(e);
  // Stops the test here if nothing was replayed, since front on an empty vector is undefined.
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(replayed.front(), "RESW 640x480");
  // The size change comes from the journal's first line and has no partner in the recorded input.
  replayed.erase(replayed.begin());
  EXPECT_EQ(replayed, user);
  // No window manager takes the size here: the tool sees it too.
  EXPECT_EQ(log(), "watcher:RESW " + delivered);
}

// ---- Private catalogues ----------------------------------------------------------------------

TEST_F(Cmds, ALoadedCatalogueAnswersByNumberUntilFreed) {
  // The fixture is copied into the test's own macros directory, where the command is expected to
  // find it by its bare name.
  std::filesystem::copy_file(ORLUN_FIXTURES_DIR "/script/catalog.dv", dir / "macros" / "catalog.dv");
  run(".orlun loadmsg catalog.dv words");
  // Loading made "words" a command of its own. Number 3 has no text in this catalogue and gives an
  // empty result, not an error.
  run("set a [words -ref 1]; set b [words -ref 2]; set c [words -ref 3]");
  EXPECT_EQ(var("a"), "Hello");
  EXPECT_EQ(var("b"), "two words");
  EXPECT_EQ(var("c"), "");
  // Malformed calls must leave the command in place, so "-free now" is refused and frees nothing.
  for (const char* bad : {"words -ref one", "words -ref", "words -free now", "words"}) {
    EXPECT_EQ(Tcl_Eval(interp, bad), TCL_ERROR);
    EXPECT_EQ(Tcl_GetStringResult(interp), wrongArgs(bad));
  }
  // Freeing removes the command itself, so "info commands" finds no such name afterwards.
  run("words -free; set gone [info commands words]");
  EXPECT_EQ(var("gone"), "");
}

}  // namespace
