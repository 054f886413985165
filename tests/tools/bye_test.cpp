// The close tool `bye`: the window closes, or every window and then the
// program.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/protocol.h"
#include "geomkern/gk_globals.h"
#include "tools/tools.h"

namespace {

// Sends the tool its opening message with empty options and with " -all ", while the application
// record claims two windows. The events left in the queue are the result: one close, or two closes
// and a quit.
TEST(Bye, ClosesTheWindowOrEveryWindowAndQuits) {
  ApplRecord appl{};
  appl.windowCount = 2;
  ApplRecord* saved = gOrlun;
  gOrlun = &appl;
  struct Case {
    const char* options;
    int closes;
    bool quits;
  } cases[] = {{"", 1, false}, {" -all ", 2, true}};
  for (const Case& c : cases) {
    // The option text sits right behind the ToolMessage; " -all " takes 7 bytes there with its
    // terminator.
    std::vector<char> block(sizeof(ToolMessage) + std::strlen(c.options) + 1);
    std::memcpy(block.data() + sizeof(ToolMessage), c.options, std::strlen(c.options) + 1);
    void* state = nullptr;
    EXPECT_EQ(toolBye(gkFourCC("OPEN"), &state, reinterpret_cast<intptr_t>(block.data())), 0);
    int counts[2] = {0, 0};
    evtFindEvent(
        [](const EventRec* e, void* data) {
          auto* n = static_cast<int*>(data);
          if (e->message == gkFourCC("CLOW")) ++n[0];
          if (e->message == gkFourCC("QUIT")) n[1] = 1;
          // Refusing the event keeps the search going, so the count covers the queue.
          return false;
        },
        counts);
    EXPECT_EQ(counts[0], c.closes) << c.options;
    EXPECT_EQ(counts[1] != 0, c.quits) << c.options;
    evtFlushQueue();
  }
  gOrlun = saved;
}

}  // namespace
