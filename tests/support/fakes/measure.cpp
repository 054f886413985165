// measure.cpp -- the fake of the measurement notes: each function forwards to its member.
#include "support/fakes/measure.h"

#include "core/above/measure.h"
#include "support/fakes/fakes.h"

namespace {

FakeMeasure gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeMeasure{}; });

}  // namespace

FakeMeasure& fakeMeasure() {
  (void)kRegistered;
  return gFake;
}

MeasureNote* measAddNote(const MeasureNote* header, const void* data) {
  return gFake.measAddNote(header, data);
}
void measDrawNotes(void) { gFake.measDrawNotes(); }
void measFreeNotes(void) { gFake.measFreeNotes(); }
