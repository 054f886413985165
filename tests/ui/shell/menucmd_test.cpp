// The menu commands that need no tool: what each one queues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "geomkern/gk_globals.h"
#include "support/fakeshell.h"
#include "ui/shell/menucmd.h"

namespace {

struct Queued {
  FourCC message;
  intptr_t param1;
};

bool collect(const EventRec* e, void* data) {
  static_cast<std::vector<Queued>*>(data)->push_back({e->message, e->param1});
  return false;
}

std::vector<Queued> queued() {
  std::vector<Queued> all;
  evtFindEvent(collect, &all);
  return all;
}

struct Case {
  const char* name;
  int group, item;
  int windows;
  std::vector<Queued> expected;
};

class MenuCommand : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    fakeShellInstall();
    evtFlushQueue();
    record = ApplRecord{};
    gOrlun = &record;
  }
  void TearDown() override {
    evtFlushQueue();
    gOrlun = nullptr;
  }
  ApplRecord record;
};

TEST_P(MenuCommand, Queues) {
  const Case& c = GetParam();
  record.windowCount = c.windows;
  menuDoCommand(c.group, c.item);
  const std::vector<Queued> got = queued();
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].message, c.expected[i].message) << i;
    EXPECT_EQ(got[i].param1, c.expected[i].param1) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MenuCommand,
    ::testing::Values(
        Case{"NewOpensAWindow", 100, 1, 1, {{gkFourCC("NEWW"), 0}}},
        Case{"QuitWithoutWindowsQuitsAtOnce", 100, 16, 0, {{gkFourCC("QUIT"), 0}}},
        Case{"WindowEntryMakesThatWindowCurrent", 1500, 3, 2, {{gkFourCC("CHGW"), 2}}},
        Case{"FirstWindowEntry", 1500, 1, 1, {{gkFourCC("CHGW"), 0}}},
        Case{"UnknownItemDoesNothing", 100, 99, 1, {}},
        Case{"UnknownGroupDoesNothing", 4200, 1, 1, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
