// Tool-name commands and .background: results, aborts, nested waits, other
// interpreters, and interruptions inside tool callbacks.
#include "script/script_fixture.h"

namespace {

constexpr FourCC kOpen = gkFourCC("OPEN");

// Ends the top tool with the given result, as a script command would.
int finishTopCmd(ClientData, Tcl_Interp*, int argc, const char* argv[]) {
  protoSetResult(argc > 1 ? argv[1] : nullptr);
  protoReturn();
  return TCL_OK;
}

// Raises an interruption inside a command.
int interruptCmd(ClientData, Tcl_Interp*, int, const char*[]) {
  garbyTryToRaise("User interruption.");
  return TCL_OK;
}

// Sends its word to the top tool and answers what the tools saw meanwhile.
int sayCmd(ClientData, Tcl_Interp* interp, int, const char* argv[]) {
  auto* word = static_cast<char*>(AllocSafe(std::strlen(argv[1]) + 1, 1));
  std::strcpy(word, argv[1]);
  gToolLog.clear();
  scriptSend(interp, EVT_SYST, gkFourCC("MESG"), 0, reinterpret_cast<intptr_t>(word));
  std::string seen;
  for (const auto& l : gToolLog) seen += l;
  Tcl_SetResult(interp, const_cast<char*>(seen.c_str()), TCL_VOLATILE);
  return TCL_OK;
}

struct Tools : ScriptTest {
  void SetUp() override {
    ScriptTest::SetUp();
    addTool(0, "maker");
    addTool(1, "failer");
    addTool(2, "slow");
    addTool(3, "quick");
    // Answers with a shape handle and the options it was given.
    tool(0).on[kOpen] = [](void**, intptr_t) {
      protoAppendResult("shape", PROTO_HANDLE, protoHandleValue(12));
      protoReturn();
      return 0;
    };
    tool(1).on[kOpen] = [](void**, intptr_t) { return 2; };  // aborted
    // slow runs until something ends it.
    tool(3).on[kOpen] = [](void**, intptr_t) {
      protoSetResult("fast");
      protoReturn();
      return 0;
    };
    // The main interpreter is made again, so that it has the tools' commands.
    Tcl_DeleteInterp(interp);
    interp = scriptMainInterp = scriptNewInterp();
    Tcl_CreateCommand(interp, "finishtop", scriptGuarded<finishTopCmd>, nullptr, nullptr);
    Tcl_CreateCommand(interp, "interrupt", scriptGuarded<interruptCmd>, nullptr, nullptr);
    gToolLog.clear();
  }
};

TEST_F(Tools, AToolCommandWaitsForItsToolsResult) {
  run("set r [maker -size 3 -name ''a b'']; set after 1");
  EXPECT_EQ(var("r"), " -shape @12");
  EXPECT_EQ(var("after"), "1");
  EXPECT_EQ(log(), "maker:OPEN[maker -size 3 -name ''a b''] maker:EXIT");
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Tools, AnAbortedToolFailsItsCommand) {
  run("set caught [catch {failer} r]");
  EXPECT_EQ(var("caught"), "1");
  EXPECT_EQ(var("r"), "error in macro: failer");
  EXPECT_EQ(window->contextCount, 1);

  // Uncaught, the script fails and the alert tool shows why.
  fakeShell().log.clear();
  run("failer; set after 1");
  EXPECT_EQ(var("after"), "(unset)");
  ASSERT_FALSE(boxes().empty());
  EXPECT_NE(boxes().back().find("error in macro: failer"), std::string::npos) << boxes().back();
}

TEST_F(Tools, ANameThatIsNoToolFailsToo) {
  Tcl_CreateCommand(interp, "gone", scriptGuarded<applToolCommand>, nullptr, nullptr);
  run("set caught [catch {gone} r]");
  EXPECT_EQ(var("caught"), "1");
  EXPECT_EQ(var("r"), "error in macro: gone");
}

TEST_F(Tools, WithoutADocumentWindowAToolCommandFailsAtOnce) {
  gWindow = nullptr;
  EXPECT_EQ(Tcl_Eval(interp, "maker"), TCL_ERROR);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "error in macro: maker");
  gWindow = window.get();
  EXPECT_FALSE(evtFindEvent(any, nullptr)) << "nothing was launched";
  EXPECT_EQ(log(), "");
}

TEST_F(Tools, BackgroundReturnsAtOnceWhileTheToolRuns) {
  run("set r [.background slow -speed 2]");
  EXPECT_EQ(var("r"), "");
  EXPECT_EQ(log(), "slow:OPEN[slow -speed 2]");
  ASSERT_EQ(window->contextCount, 2);
  EXPECT_EQ(gTopContext->scriptWait, 0) << "nobody waits for it";
  run("set caught [catch {.background} r]");
  EXPECT_EQ(var("r"), "wrong args in:\n.background");
}

TEST_F(Tools, SendsFromTheMainInterpreterAreHandledBeforeTheCommandReturns) {
  run(".background slow");
  Tcl_Interp* other = scriptNewInterp();
  for (Tcl_Interp* i : {interp, other}) Tcl_CreateCommand(i, "say", scriptGuarded<sayCmd>, nullptr, nullptr);
  ASSERT_EQ(Tcl_Eval(interp, "say plus"), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "slow:MESG[plus]");
  ASSERT_EQ(Tcl_Eval(other, "say minus"), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(other), "") << "only posted";
  drain();
  EXPECT_EQ(log(), "slow:MESG[minus]");
  Tcl_DeleteInterp(other);
}

// The first waits for slow; a queued script ends slow and starts quick,
// whose wait sees slow's return first. Each command gets its own answer.
TEST_F(Tools, NestedWaitsEachGetTheirOwnAnswer) {
  scriptQueueCommand("set outer [slow]");
  scriptQueueCommand("finishtop slowdone; set inner [quick]");
  idle();
  EXPECT_EQ(var("inner"), "fast");
  EXPECT_EQ(var("outer"), "slowdone");
  EXPECT_EQ(log(), "slow:OPEN[slow ] slow:EXIT quick:OPEN[quick ] quick:EXIT");
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(scriptQueueHasItems());
}

TEST_F(Tools, OtherInterpretersCallToolsAsSubToolsWithoutWaiting) {
  Tcl_Interp* other = scriptNewInterp();
  static Tcl_Interp* sOther;
  sOther = other;
  static int result;
  addTool(4, "caller");
  // The caller runs a script of its own interpreter in its callback.
  tool(4).on[kOpen] = [](void**, intptr_t) {
    result = Tcl_Eval(sOther, "maker -size 1");
    return 0;
  };
  tool(4).on[gkFourCC("RTRN")] = [](void**, intptr_t) {
    protoReturn();
    return 0;
  };
  Tcl_DeleteInterp(interp);
  interp = scriptMainInterp = scriptNewInterp();
  run("set r [caller]");
  EXPECT_EQ(result, TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(other), "") << "returned before maker ran";
  EXPECT_EQ(log(), "caller:OPEN[caller ] caller:CALL[maker -size 1] maker:OPEN[maker -size 1] "
                   "maker:EXIT caller:RTRN[ -shape @12] caller:EXIT");
  EXPECT_EQ(var("r"), "");
  Tcl_DeleteInterp(other);
}

// An interruption raised by a command that a tool's callback evaluates
// unwinds to that tool's guard: the tool is aborted, its waiting command
// fails, and the script around it goes on.
TEST_F(Tools, AnInterruptionInsideACallbackAbortsThatToolOnly) {
  static Tcl_Interp* sInterp;
  sInterp = interp;
  addTool(4, "scripted");
  tool(4).on[kOpen] = [](void**, intptr_t) {
    scriptEval(sInterp, "interrupt; set unreached 1");
    return 0;
  };
  Tcl_DeleteInterp(interp);
  interp = scriptMainInterp = sInterp = scriptNewInterp();
  Tcl_CreateCommand(interp, "interrupt", scriptGuarded<interruptCmd>, nullptr, nullptr);
  run("set caught [catch {scripted} r]; set r2 [maker]");
  EXPECT_EQ(var("unreached"), "(unset)");
  EXPECT_EQ(var("caught"), "1");
  EXPECT_EQ(var("r"), "error in macro: scripted");
  EXPECT_EQ(var("r2"), " -shape @12") << "the script went on";
  EXPECT_EQ(log().find("scripted:EXIT"), std::string::npos) << "aborted, not ended: " << log();
  EXPECT_EQ(window->contextCount, 1);
  ASSERT_FALSE(boxes().empty()) << "the error hook shows the interruption";
  EXPECT_NE(boxes()[0].find("User interruption."), std::string::npos) << boxes()[0];
}

// A script queued meanwhile that fails makes the waiting command fail; the
// returns of other commands still waiting are kept for them.
TEST_F(Tools, AFailureWhileWaitingFailsTheInnerWaitAndKeepsTheOuterOnesReturn) {
  scriptQueueCommand("set outer [slow]");
  scriptQueueCommand("finishtop slowdone; set caught [catch {quick} inner]");
  scriptQueueCommand("error boom");
  scriptQueueCommand("set dropped 1");
  idle();
  EXPECT_EQ(var("caught"), "1");
  EXPECT_EQ(var("inner"), "error in macro: quick");
  EXPECT_EQ(var("outer"), "slowdone");
  EXPECT_EQ(var("dropped"), "(unset)");
  EXPECT_STREQ(eventerror, "boom");
}

// Raised by a command of a queued script that runs while a tool's callback
// waits, the interruption fails that script, and goes no further.
TEST_F(Tools, AnInterruptionInAQueuedScriptFailsThatScriptOnly) {
  static Tcl_Interp* sInterp;
  sInterp = interp;
  addTool(4, "host");
  tool(4).on[kOpen] = [](void**, intptr_t) {
    scriptQueueCommand("interrupt; set unreached 1");
    scriptQueueCommand("set dropped 1");
    scriptEval(sInterp, "set hostCaught [catch {maker} hostResult]");
    protoReturn();
    return 0;
  };
  Tcl_DeleteInterp(interp);
  interp = scriptMainInterp = sInterp = scriptNewInterp();
  Tcl_CreateCommand(interp, "interrupt", scriptGuarded<interruptCmd>, nullptr, nullptr);
  run("set r [host]");
  EXPECT_EQ(var("unreached"), "(unset)");
  EXPECT_EQ(var("dropped"), "(unset)");
  EXPECT_EQ(var("hostCaught"), "1");
  EXPECT_EQ(var("hostResult"), "error in macro: maker");
  EXPECT_EQ(var("r"), "") << "host ended normally";
  EXPECT_NE(log().find("host:EXIT"), std::string::npos) << log();
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Tools, AQuitEndsTheWaitQuietly) {
  tool(2).on[kOpen] = [](void**, intptr_t) {
    evtState = EVT_QUIT;  // as the close tool's quit does
    return EVT_QUIT;
  };
  scriptQueueCommand("set caught [catch {slow} r]; set after 1");
  evtState = EVT_STOP;
  EXPECT_EQ(scriptRunQueue(), 0);
  EXPECT_EQ(var("r"), "error in macro: slow");
  EXPECT_EQ(var("after"), "1");
  evtState = EVT_DONE;
  evtShutdown();  // the latched quit, at top level
  evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
  evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
}

}  // namespace
