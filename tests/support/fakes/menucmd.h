// menucmd.h -- the fake of the menu bar's commands (ui/shell/menucmd.h), for
// the tests of the tools that run them: each command run is recorded.
#ifndef TESTS_SUPPORT_FAKES_MENUCMD_H
#define TESTS_SUPPORT_FAKES_MENUCMD_H

#include <utility>
#include <vector>

struct FakeMenuCommands {
  std::vector<std::pair<int, int>> commands;  // (group, item) in order
  int quits = 0;
};

// The record the fake's functions write to.
FakeMenuCommands& fakeMenuCommands();

#endif
