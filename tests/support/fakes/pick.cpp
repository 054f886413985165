// pick.cpp -- the fake of picking at a view pixel: each function forwards to
// its member.
#include "support/fakes/pick.h"

#include "support/fakes/fakes.h"
#include "ui/pick/pick.h"

namespace {

// Answers pick queries from one record of callables that tests reach through fakePick(). Arguments
// and out pointers go to the member as they came, and its result goes straight back. With the
// defaults nothing is hit: the answers are false or null.
FakePick gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakePick{}; });

}  // namespace

FakePick& fakePick() {
  (void)kRegistered;
  return gFake;
}

// The default leaves out unwritten, so a test that reports a hit must fill the point itself.
bool pickPoint(int32_t x, int32_t y, int flags, POINT3D* out) { return gFake.pickPoint(x, y, flags, out); }
GEN3D* pickShape(int flags) { return gFake.pickShape(flags); }
GEN3D* pickGetShape(void) { return gFake.pickGetShape(); }
const int32_t* pickEdge(int32_t x, int32_t y, GEN3D** shape) { return gFake.pickEdge(x, y, shape); }
POINT3D* pickBoxCorner(GEN3D* shape, int32_t x, int32_t y) { return gFake.pickBoxCorner(shape, x, y); }
const int32_t* pickShapeEdge(GEN3D* shape, int32_t x, int32_t y) {
  return gFake.pickShapeEdge(shape, x, y);
}
POINT3D* pickShapePoint(GEN3D* shape, int32_t x, int32_t y) { return gFake.pickShapePoint(shape, x, y); }
