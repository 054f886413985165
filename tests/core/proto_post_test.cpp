// Posting calls, launches, switches and returns: the events and messages
// they make, where they go in the queue, and what they take from the running
// context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"
#include "support/fakeshell.h"

namespace {

// The tests here post through the protocol functions, let the event queue deliver, and compare
// what arrives. A handler registered for three event classes turns each delivered event into one
// of these records, so the order of the records is the order of delivery. The fields taken from a
// message stay at 0 and empty for events that carry none. Text is copied, since the message is
// freed once it has been recorded.
struct Posted {
  std::string cls, msg;
  intptr_t id;
  int32_t fromTool, fromScript;
  std::string text;
};
std::vector<Posted> gPosted;

// Takes the highest byte first: for 'CTXT' the shift by 24 gives 'C' and the shift by 0 gives the
// last 'T'.
std::string code(FourCC c) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((c >> (24 - 8 * i)) & 0xFF);
  return s;
}

// Just EVT_CTXT events carry a ToolMessage in param2, so the cast depends on the class test. The
// handler owns the message and frees it after copying the text.
int record(EventRec* e) {
  Posted p{code(e->classCode), code(e->message), e->param1, 0, 0, ""};
  if (e->classCode == EVT_CTXT) {
    auto* m = reinterpret_cast<ToolMessage*>(e->param2);
    p.fromTool = m->toolId;
    p.fromScript = m->fromScript;
    p.text = protoGetResult(m);
    FreeSafe(m);
  }
  gPosted.push_back(p);
  return EVT_DONE;
}

int sphere(FourCC, void**, intptr_t) { return 0; }

class ProtoPost : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    evtShutdown();
    gPosted.clear();
    // Counted before the tool tables are built, so TearDown has to free them, the queue and the
    // context's texts before it compares.
    blocks0 = garbyLiveBlocks();
    saved = gOrlun;
    gOrlun = &appl;
    extInitTables();
    ASSERT_TRUE(extAddTool("sphere", sphere, 0, nullptr, 0));
    evtRegisterClass(EVT_APPL, record, 1);
    evtRegisterClass(EVT_CTXT, record, 1);
    evtRegisterClass(EVT_SYST, record, 2);
    ctx = ToolContext{};
    ctx.toolId = 42;
    gTopContext = &ctx;
  }
  void TearDown() override {
    // Delivering what is left lets the handler free the messages, which must happen while its
    // classes are still registered.
    drain();
    Free(ctx.commandText);
    Free(ctx.resultText);
    gTopContext = nullptr;
    evtShutdown();
    extFreeTables();
    gOrlun = saved;
    EXPECT_EQ(garbyLiveBlocks(), blocks0);
  }
  // The predicate accepts any event, so the search is simply a test for a queue that is not empty.
  static void drain() {
    while (evtFindEvent([](const EventRec*, void*) { return true; }, nullptr)) evtDispatch();
  }
  ApplRecord appl{};
  ApplRecord* saved = nullptr;
  ToolContext ctx{};
  size_t blocks0 = 0;
};

}  // namespace

TEST_F(ProtoPost, CallCarriesTheNameAndTheComposedOptions) {
  float radius = 1.5f;
  ASSERT_TRUE(protoAppendCmd("radius", PROTO_LENGTH, &radius));
  std::string unitText = unitWorldToUnitString(1.5);
  // The first send takes the radius option with it, so the second has none. The newest call is
  // delivered first, which puts the first send at index 1. The name's trailing blank and the
  // option's leading one make two blanks.
  protoSend("sphere");
  EXPECT_EQ(ctx.commandText, nullptr) << "the command text goes with the call";
  protoSend("sphere");
  drain();
  ASSERT_EQ(gPosted.size(), 2u);
  EXPECT_EQ(gPosted[1].text, "sphere  -radius " + unitText);
  EXPECT_EQ(gPosted[0].text, "sphere ") << "a call without options ends with one blank";
  EXPECT_EQ(gPosted[1].id, extFindToolId("sphere"));
  EXPECT_EQ(gPosted[1].fromTool, 42);
}

TEST_F(ProtoPost, EachPostingKindMakesItsEvent) {
  const intptr_t kSphere = -2;  // stands for the registered tool's id
  // An unknown name is still posted, with id -1 and its whole text. Each post is followed by one
  // with a null name, and the count of one shows that it added nothing.
  const struct {
    void (*post)(const char*);
    const char* name;
    const char* msg;
    intptr_t id;
    int32_t fromScript;
  } cases[] = {
      {protoSend, "sphere", "CTXT", kSphere, 0},
      {protoLaunch, "sphere", "PCCT", kSphere, 0},
      {[](const char* n) { protoLaunchForScript(n, 7); }, "sphere", "PCCT", kSphere, 7},
      {protoSwitch, "sphere", "SCXT", kSphere, 0},
      {protoSend, "nosuch -x 1", "CTXT", -1, 0},
  };
  for (const auto& c : cases) {
    gPosted.clear();
    c.post(c.name);
    c.post(nullptr);  // posts nothing
    drain();
    ASSERT_EQ(gPosted.size(), 1u) << c.name;
    EXPECT_EQ(gPosted[0].msg, c.msg);
    EXPECT_EQ(gPosted[0].id, c.id == kSphere ? extFindToolId("sphere") : c.id);
    EXPECT_EQ(gPosted[0].fromScript, c.fromScript);
  }
  gTopContext = nullptr;
  gPosted.clear();
  protoLaunch("sphere");
  drain();
  ASSERT_EQ(gPosted.size(), 1u);
  EXPECT_EQ(gPosted[0].fromTool, -1) << "no running context";
}

// The return takes its turn among the priority-one events, between app1 and app2. The launch and
// the call wait behind app2, although it was posted after them, and the launch comes first because
// it is newer. The priority-two event is last.
TEST_F(ProtoPost, CallsGoAfterPriorityOneAndBeforeSystemEventsNewestFirst) {
  evtPostMsg(EVT_SYST, gkFourCC("sys1"));
  evtPostMsg(EVT_APPL, gkFourCC("app1"));
  protoAppendCmd("n", PROTO_INT, &ctx.toolId);
  protoSend("sphere");
  protoLaunch("sphere");
  ASSERT_TRUE(protoSetResult(" -done "));
  protoReturn();
  // The result moves into the message, so a second return could not send it again.
  EXPECT_EQ(ctx.resultText, nullptr);
  evtPostMsg(EVT_APPL, gkFourCC("app2"));
  drain();
  std::vector<std::string> order;
  for (const auto& p : gPosted) order.push_back(p.msg);
  EXPECT_EQ(order, (std::vector<std::string>{"app1", "PCXT", "app2", "PCCT", "CTXT", "sys1"}));
  EXPECT_EQ(gPosted[1].text, " -done ");
  EXPECT_EQ(gPosted[1].fromTool, 42);
  EXPECT_EQ(gPosted[4].text, "sphere  -n 42");
  EXPECT_EQ(gPosted[3].text, "sphere ");
}

TEST_F(ProtoPost, ReturnWithoutARunningContextPostsNothing) {
  gTopContext = nullptr;
  protoReturn();
  drain();
  EXPECT_TRUE(gPosted.empty());
}
