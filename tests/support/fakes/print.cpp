// print.cpp -- the fake of the print display list: each function forwards to its member.
#include "support/fakes/print.h"

#include "core/above/print.h"
#include "support/fakes/fakes.h"

namespace {

FakePrint gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakePrint{}; });

}  // namespace

FakePrint& fakePrint() {
  (void)kRegistered;
  return gFake;
}

bool printJobOpen(void) { return gFake.printJobOpen(); }
bool printNewInfos(void) { return gFake.printNewInfos(); }
void printFreeInfos(void) { gFake.printFreeInfos(); }
void* printAddShape(PrintInfos* job, GEN3D* shape) { return gFake.printAddShape(job, shape); }
