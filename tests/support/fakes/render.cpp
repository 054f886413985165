// render.cpp -- the fake of the render data model: each function forwards to its member.
#include "support/fakes/render.h"

#include "core/above/render.h"
#include "support/fakes/fakes.h"

namespace {

FakeRender gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeRender{}; });

}  // namespace

FakeRender& fakeRender() {
  (void)kRegistered;
  return gFake;
}

RenduRecord* renduNewRecord(void) { return gFake.renduNewRecord(); }
void renduFreeRecord(RenduRecord* record) { gFake.renduFreeRecord(record); }
bool renduRunLibraryScript(int unused, const char* script) {
  return gFake.renduRunLibraryScript(unused, script);
}
