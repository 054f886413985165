// A tool's dialogs in a running context: the value bar it opens through the
// context services, hidden while the tool is suspended and shown when it
// resumes, disposed when it ends; and the modal and shared states, whose
// 'DLOG' filter decides which events reach the tool ('MSHI' turned into a
// cancel, hits always through, the rest swallowed while modal), ended with
// 'EDLG' or 'ESHR', or dropped with the dialog when it is disposed early.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_spc.h"
#include "support/dlgrecorder.h"
#include "tests/core/ctxt_fixture.h"

namespace {

// The tool "bar" (fake tool 0) opens value bar 317 when it starts; each
// word it is told runs its action; each hit and each end of a state is
// kept with its code.
class Modal : public CtxtTest {
 protected:
  void SetUp() override {
    CtxtTest::SetUp();
    if (HasFatalFailure()) return;
    dlgRecorderInstall();
    window->viewHwnd = &viewToken_;
    sBar = nullptr;
    sWords.clear();
    sOnHit = nullptr;
    sSeen.clear();
    addTool(0, "bar");
    tool(0).on[EVM_OPEN] = [](void**, intptr_t) {
      sBar = ctxtOpenDialog(317, 1);
      return 0;
    };
    tool(0).on[EVM_MESG] = [](void**, intptr_t arg) {
      const std::string word = reinterpret_cast<const char*>(arg);
      if (word == "done") protoReturn();
      const auto a = sWords.find(word);
      if (a != sWords.end()) a->second();
      return 0;
    };
    tool(0).on[EVM_MDLG] = [](void**, intptr_t code) {
      sSeen.push_back("MDLG " + std::to_string(code));
      if (sOnHit) sOnHit(int32_t(code));
      return 0;
    };
    for (FourCC end : {EVM_EDLG, EVM_ESHR}) {
      tool(0).on[end] = [end](void**, intptr_t code) {
        sSeen.push_back(fourcc(end) + " " + std::to_string(code));
        return 0;
      };
    }
    sWords["edit"] = [] { ndlgModalDialog(sBar); };
    sWords["share"] = [] { ndlgShowSharedDialog(sBar); };
    sWords["end"] = [] { ndlgEndModalDialog(sBar, 7); };
    sWords["close"] = [] {
      ctxtCloseDialog(sBar);
      sBar = nullptr;
    };
  }
  void TearDown() override {
    CtxtTest::TearDown();
    window->viewHwnd = nullptr;
  }

  // A user event, through the input hook, then the queue run. 'MSHI' comes
  // with the pointer in the view's right edge band, the one band whose push
  // goes on to the tool.
  static void input(FourCC code) {
    EvtInputState s{};
    s.pointerEdge = code == EVT_MSHI ? 1 : 0;
    evtSetInputState(&s);
    evtSendInput(code, 0);
    drain();
    evtSetInputState(nullptr);
  }
  // The tool saw that message since the log was last cleared.
  static bool toolSaw(const char* code) {
    const std::string line = std::string("bar:") + code;
    return std::find(gToolLog.begin(), gToolLog.end(), line) != gToolLog.end();
  }
  RecordedDialog* barWindow() const { return dlgRecorderDialog(sBar ? sBar->hwnd : nullptr); }

  static inline NdlgDialog* sBar = nullptr;
  static inline std::map<std::string, std::function<void()>> sWords;
  static inline std::function<void(int32_t)> sOnHit;
  static inline std::vector<std::string> sSeen;
  char viewToken_ = 0;
};

TEST_F(Modal, WhileModalOnlyHitsReachTheToolAndPushingTheEdgeCancels) {
  send("bar");
  ASSERT_NE(sBar, nullptr);
  ASSERT_TRUE(barWindow()->shown);
  say("edit");
  EXPECT_EQ(ndlgGetDialogMode(sBar), NDLG_MODE_MODAL);
  EXPECT_TRUE(feedIsModal());
  EXPECT_EQ(dlgRecorder().focus, sBar->hwnd) << "the bar takes the keyboard";

  gToolLog.clear();
  input(EVT_LBTN);
  say("plus");
  input(EVT_MSHI);
  evtPost(EVT_SYST, EVM_MDLG, 0, 2);
  drain();
  EXPECT_FALSE(toolSaw("LBTN"));
  EXPECT_FALSE(toolSaw("MESG[plus]"));
  EXPECT_FALSE(toolSaw("MSHI"));
  EXPECT_EQ(sSeen, (std::vector<std::string>{"MDLG -5", "MDLG 2"}));

  // Return: the tool reads the fields and ends the modal state.
  sOnHit = [](int32_t code) {
    POINT3D p;
    if (code == NDLG_HIT_RETURN && ndlgVerifyCoordXYZ(sBar, 1, {0, 0, 0}, &p))
      ndlgEndModalDialog(sBar, code);
  };
  ndlgSetTextItem(sBar, 1, "x");  // does not read: the bar stays modal
  evtPost(EVT_SYST, EVM_MDLG, 0, NDLG_HIT_RETURN);
  drain();
  EXPECT_TRUE(feedIsModal());
  for (int32_t id = 1; id <= 3; ++id) ndlgSetTextItem(sBar, id, "1");
  sSeen.clear();
  evtPost(EVT_SYST, EVM_MDLG, 0, NDLG_HIT_RETURN);
  drain();
  EXPECT_EQ(sSeen, (std::vector<std::string>{"MDLG -4", "EDLG -4"}));
  EXPECT_EQ(ndlgGetDialogMode(sBar), NDLG_MODE_PASSIVE);
  EXPECT_FALSE(feedIsModal());
  EXPECT_EQ(feedFind(FEED_DIALOG), nullptr);
  EXPECT_EQ(dlgRecorder().focus, &viewToken_) << "the keyboard back with the view";

  gToolLog.clear();
  input(EVT_LBTN);
  EXPECT_TRUE(toolSaw("LBTN"));
  say("done");
  EXPECT_TRUE(dlgRecorder().dialogs[0]->destroyed);
}

TEST_F(Modal, WhileSharedEverythingFlowsOnAndTheEndIsESHR) {
  send("bar");
  ASSERT_NE(sBar, nullptr);
  say("share");
  EXPECT_EQ(ndlgGetDialogMode(sBar), NDLG_MODE_SHARED);
  EXPECT_FALSE(feedIsModal());
  EXPECT_NE(feedFind(FEED_DIALOG), nullptr);
  gToolLog.clear();
  input(EVT_LBTN);
  input(EVT_MSHI);
  say("plus");
  EXPECT_TRUE(toolSaw("LBTN"));
  EXPECT_TRUE(toolSaw("MSHI"));
  EXPECT_TRUE(toolSaw("MESG[plus]"));
  EXPECT_TRUE(sSeen.empty()) << "no cancel while shared";

  say("end");
  EXPECT_EQ(feedFind(FEED_DIALOG), nullptr);
  // Ending a passive dialog says ESHR too.
  say("end");
  EXPECT_EQ(sSeen, (std::vector<std::string>{"ESHR 7", "ESHR 7"}));
  EXPECT_EQ(ndlgGetDialogMode(sBar), NDLG_MODE_PASSIVE);
  say("done");
}

// A modal or shared dialog closed before its state ends takes its 'DLOG'
// item with it: no filter left reading a freed dialog, input no longer
// refused.
TEST_F(Modal, ADialogDisposedEarlyLeavesNoFilterAndNoModalState) {
  for (const char* state : {"edit", "share"}) {
    SCOPED_TRACE(state);
    send("bar");
    ASSERT_NE(sBar, nullptr);
    RecordedDialog* w = barWindow();
    say(state);
    ASSERT_NE(feedFind(FEED_DIALOG), nullptr);
    // While modal no word reaches the tool: Escape closes it.
    sOnHit = [](int32_t code) {
      if (code == NDLG_HIT_CANCEL) sWords["close"]();
    };
    if (std::string(state) == "edit")
      input(EVT_MSHI);
    else
      say("close");
    EXPECT_EQ(sBar, nullptr);
    EXPECT_TRUE(w->destroyed);
    EXPECT_EQ(feedFind(FEED_DIALOG), nullptr);
    EXPECT_FALSE(feedIsModal());
    gToolLog.clear();
    input(EVT_LBTN);
    EXPECT_TRUE(toolSaw("LBTN"));
    EXPECT_TRUE(std::none_of(sSeen.begin(), sSeen.end(),
                             [](const std::string& s) { return s.rfind("MDLG", 0) != 0; }))
        << "no end posted for a disposed dialog";
    sSeen.clear();
    sOnHit = nullptr;
    say("done");
  }
}

// One dialog's end takes only its own state: a shared bar stays shared when
// a modal dialog over it ends.
TEST_F(Modal, EndingOneDialogsStateLeavesAnothersInPlace) {
  send("bar");
  ASSERT_NE(sBar, nullptr);
  say("share");
  NdlgDialog* other = nullptr;
  sWords["alert"] = [&] {
    other = ctxtOpenDialog(310, 2);
    ndlgModalDialog(other);
  };
  say("alert");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(feedIsModal());
  sOnHit = [&](int32_t code) { ndlgEndModalDialog(other, code); };
  evtPost(EVT_SYST, EVM_MDLG, 0, 1);
  drain();
  EXPECT_FALSE(feedIsModal());
  EXPECT_EQ(ndlgGetDialogMode(sBar), NDLG_MODE_SHARED);
  ASSERT_NE(feedFind(FEED_DIALOG), nullptr);
  EXPECT_EQ(feedFind(FEED_DIALOG)->data, sBar);
  EXPECT_EQ(sSeen, (std::vector<std::string>{"MDLG 1", "EDLG 1"}));
  say("done");
  EXPECT_EQ(feedFind(FEED_DIALOG), nullptr);
}

// The tool's bar goes with its context: hidden while a tool it calls runs,
// shown again when that one returns, disposed when the tool ends.
TEST_F(Modal, AToolsBarIsHiddenWhileSuspendedShownOnResumeAndDisposedAtTheEnd) {
  addTool(1, "other");
  tool(1).on[EVM_MESG] = [](void**, intptr_t) {
    protoReturn();
    return 0;
  };
  sWords["call"] = [] { protoSend("other"); };
  send("bar");
  ASSERT_NE(sBar, nullptr);
  RecordedDialog* w = barWindow();
  EXPECT_EQ(w->position, NDLG_PLACE_VALUE_BAR);
  EXPECT_EQ(w->items.size(), 3u);
  ASSERT_EQ(arraySize(gTopContext->dialogs), 1);
  EXPECT_EQ(gTopContext->dialogs[0], sBar);
  ndlgSetTextInteger(sBar, 1, 5);

  say("call");
  EXPECT_EQ(window->contextCount, 3);
  EXPECT_FALSE(w->shown) << "hidden while the tool is suspended";
  say("back");  // the other tool returns
  EXPECT_EQ(window->contextCount, 2);
  EXPECT_TRUE(w->shown) << "shown when it resumes";
  EXPECT_EQ(w->item(1)->value, "5");

  say("done");
  EXPECT_EQ(window->contextCount, 1);
  EXPECT_TRUE(w->destroyed);
}

}  // namespace
