// The tests' main: GoogleTest with the recording fake shell and the raster
// test device installed before any test runs, so code that reaches a seam
// never finds it missing.
#include <gtest/gtest.h>

#include "support/fakeshell.h"
#include "support/rasterdev.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fakeShellInstall();
  rasterInstall();
  return RUN_ALL_TESTS();
}
