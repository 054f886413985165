// fakes.cpp -- the resets of the fakes linked into a test program.
#include "support/fakes/fakes.h"

#include <vector>

namespace {

std::vector<void (*)(void)>& resets() {
  static std::vector<void (*)(void)> all;
  return all;
}

}  // namespace

bool fakesRegisterReset(void (*reset)(void)) {
  resets().push_back(reset);
  return true;
}

void fakesReset(void) {
  for (auto reset : resets()) reset();
}
