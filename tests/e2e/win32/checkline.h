// checkline.h -- how the check programs on real windows report: one line a
// case, "PASS name" or "FAIL name: why", counted for the total that decides
// the exit code. Each program is one file; these are its own.
#ifndef TESTS_E2E_WIN32_CHECKLINE_H
#define TESTS_E2E_WIN32_CHECKLINE_H

#include <cstdio>
#include <string>

namespace {

int sPassed = 0, sFailed = 0;

void check(const std::string& name, bool ok, const std::string& why = "") {
  if (ok) {
    std::printf("PASS %s\n", name.c_str());
    ++sPassed;
  } else {
    std::printf("FAIL %s: %s\n", name.c_str(), why.c_str());
    ++sFailed;
  }
  std::fflush(stdout);
}

}  // namespace

#endif
