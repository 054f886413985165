// The seams' tables are checked complete when they are installed: a member
// left unset stops the start, naming the table and the member.
#include "core/shell.h"

#include <gtest/gtest.h>

#include "support/fakeshell.h"
#include "support/rasterdev.h"

namespace {

// Each case copies the complete fake table, clears one member in the copy and installs it, so that
// member is the one gap the message can name. EXPECT_DEATH runs the statement in a child process,
// so the test process lives on and the next case starts from a full table.
TEST(SeamDeathTest, AnIncompleteShellTableStopsTheStartNamingTheMember) {
  struct Case {
    const char* member;
    void (*unset)(ShellOps& ops);
  } cases[] = {
      {"events.pollOne", [](ShellOps& o) { o.events.pollOne = nullptr; }},
      {"widgets.pointerAt", [](ShellOps& o) { o.widgets.pointerAt = nullptr; }},
      {"exitProcess", [](ShellOps& o) { o.exitProcess = nullptr; }},
  };
  for (const Case& c : cases) {
    ShellOps ops = *fakeShellOps();
    c.unset(ops);
    // The expected text is a regular expression, which is why the parentheses are escaped.
    EXPECT_DEATH(shellInstall(&ops),
                 std::string("Orlun cannot start: the shell table \\(ShellOps\\) leaves ") +
                     c.member + " unset")
        << c.member;
  }
  EXPECT_DEATH(shellInstall(nullptr), "ShellOps");
}

TEST(SeamDeathTest, AnIncompleteDrawingDeviceStopsTheStartNamingTheMember) {
  struct Case {
    const char* member;
    void (*unset)(ShellDrawDevice& d);
  } cases[] = {
      {"getDeviceCaps", [](ShellDrawDevice& d) { d.getDeviceCaps = nullptr; }},
      {"setROP2", [](ShellDrawDevice& d) { d.setROP2 = nullptr; }},
      {"resetClip", [](ShellDrawDevice& d) { d.resetClip = nullptr; }},
  };
  for (const Case& c : cases) {
    ShellDrawDevice device = *rasterDevice();
    c.unset(device);
    EXPECT_DEATH(drawDevInstall(&device),
                 std::string("the drawing device \\(ShellDrawDevice\\) leaves ") + c.member +
                     " unset")
        << c.member;
  }
}

// Compares a member read through each accessor with the source table, so the check holds whether
// an install keeps the pointer or copies the table.
TEST(Seam, CompleteTablesAreTakenAsTheyAre) {
  fakeShellInstall();
  EXPECT_EQ(shellOps()->widgets.pointerAt, fakeShellOps()->widgets.pointerAt);
  rasterInstall();
  EXPECT_EQ(drawDev()->setROP2, rasterDevice()->setROP2);
}

}  // namespace
