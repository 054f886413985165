// The tests' main: GoogleTest with the recording fake shell installed before
// any test runs, so code that reaches the shell never finds it missing.
#include <gtest/gtest.h>

#include "support/fakeshell.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fakeShellInstall();
  return RUN_ALL_TESTS();
}
