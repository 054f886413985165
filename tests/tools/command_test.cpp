// The command line `command`: dialog 322 titled "Enter command:", modal at
// once with its line taking the keyboard; Return ends it and queues the
// line once the tool ends, Escape ends it and drops the line, an empty line
// is never queued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/fakes.h"
#include "support/fakes/script.h"
#include "tools/tools.h"

namespace {

class CommandTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }
  void SetUp() override {
    fakesReset();
    evtFlushQueue();
    gTargetContext = &context_;
    FakeDialogs& d = fakeDialogs();
    d.ndlgGetNewDialog = [this](int number, int focusKind) {
      log_.push_back("open " + std::to_string(number) + " focus " + std::to_string(focusKind));
      return dialog();
    };
    d.ndlgSetDialogTitle = [this](NdlgDialog*, const char* t) { log_.push_back(std::string("title ") + t); };
    d.ndlgModalDialog = [this](NdlgDialog*) { log_.push_back("modal"); };
    d.ndlgMakeEditTextEdited = [this](NdlgDialog*, int32_t item) {
      log_.push_back("keyboard to " + std::to_string(item));
    };
    d.ndlgEndModalDialog = [this](NdlgDialog*, int32_t code) {
      log_.push_back("end " + std::to_string(code));
    };
    d.ndlgGetTextItem = [this](NdlgDialog*, int32_t item) { return item == 1 ? line_.c_str() : ""; };
    d.ndlgDisposeDialog = [this](NdlgDialog*) { log_.push_back("dispose"); };
    fakeScript().scriptQueueCommand = [this](const char* c) { log_.push_back(std::string("queue ") + c); };
  }
  void TearDown() override {
    arrayFreeArray(context_.dialogs);
    gTargetContext = nullptr;
    evtFlushQueue();
    fakesReset();
  }

  NdlgDialog* dialog() { return reinterpret_cast<NdlgDialog*>(&dialogWord_); }
  int send(FourCC message, intptr_t argument = 0) { return toolCommandEntry(message, &state_, argument); }

  // Opens, hits the codes, then ends as the context manager does: 'EDLG'
  // (the tool returns) and 'EXIT'.
  std::vector<std::string> run(const std::string& line, std::vector<intptr_t> hits) {
    line_ = line;
    send(EVM_OPEN);
    for (intptr_t h : hits) send(EVM_MDLG, h);
    send(EVM_EDLG, hits.empty() ? 0 : hits.front());
    send(EVM_EXIT);
    EXPECT_EQ(state_, nullptr);
    return log_;
  }

  ToolContext context_{};
  int dialogWord_ = 0;
  void* state_ = nullptr;
  std::string line_;
  std::vector<std::string> log_;
};

const std::vector<std::string> kOpened = {"open 322 focus 3", "title Enter command:", "modal",
                                          "keyboard to 1"};

std::vector<std::string> opened(std::vector<std::string> then) {
  std::vector<std::string> all = kOpened;
  all.insert(all.end(), then.begin(), then.end());
  return all;
}

TEST_F(CommandTool, ReturnQueuesTheLineOnceTheToolEnds) {
  // A line's own hits (the user typing) change nothing; a second Return
  // after the end is not a second end.
  EXPECT_EQ(run(".orlun newwindow", {1, NDLG_HIT_RETURN, NDLG_HIT_RETURN}),
            opened({"end -4", "queue .orlun newwindow", "dispose"}));
}

TEST_F(CommandTool, EscapeDropsTheLine) {
  EXPECT_EQ(run(".orlun newwindow", {NDLG_HIT_CANCEL}), opened({"end -5", "dispose"}));
}

TEST_F(CommandTool, AnEmptyLineIsNotQueued) {
  EXPECT_EQ(run("", {NDLG_HIT_RETURN}), opened({"end -4", "dispose"}));
}

// The tool returns on 'EDLG': its end is posted for the context manager.
TEST_F(CommandTool, ReturnsOnTheDialogsEnd) {
  send(EVM_OPEN);
  send(EVM_EDLG, NDLG_HIT_RETURN);
  EXPECT_TRUE(evtIsPending(EVT_CTXT, gkFourCC("PCXT")));
  send(EVM_EXIT);
}

}  // namespace
