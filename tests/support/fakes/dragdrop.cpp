// dragdrop.cpp -- the fake of drag and drop: each function forwards to its member.
#include "support/fakes/dragdrop.h"

#include "core/above/dragdrop.h"
#include "support/fakes/fakes.h"

namespace {

// Stands in for drag and drop by forwarding each call to a member of one static record. The
// members share no drag state: dragBegin does not make dragActive true unless a test assigns both
// to do so.
FakeDragdrop gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDragdrop{}; });

}  // namespace

FakeDragdrop& fakeDragdrop() {
  (void)kRegistered;
  return gFake;
}

bool dragActive(void) { return gFake.dragActive(); }
void dragTrack(void) { gFake.dragTrack(); }
int32_t dragToolId(void) { return gFake.dragToolId(); }
void dragBegin(Widget* source) { gFake.dragBegin(source); }
void dragDropOnWidget(Widget* target) { gFake.dragDropOnWidget(target); }
void dragDropOnView(void) { gFake.dragDropOnView(); }
void dragEnd(void) { gFake.dragEnd(); }
Bmap* dragPicture(void) { return gFake.dragPicture(); }
