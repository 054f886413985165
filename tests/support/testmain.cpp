// The tests' main: GoogleTest with the recording fake shell and the raster
// test device installed before any test runs, so code that reaches a seam
// never finds it missing, and every fake of a module above the core put
// back to its defaults before each test.
#include <gtest/gtest.h>

#include "support/fakes/fakes.h"
#include "support/fakeshell.h"
#include "support/rasterdev.h"

namespace {

class FakesAtDefaults : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { fakesReset(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fakeShellInstall();
  rasterInstall();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FakesAtDefaults);
  return RUN_ALL_TESTS();
}
