// winnavigate.cpp -- the drag of the view-navigation buttons.
//
// The continuous drag follows the mouse through the event source's drag
// loop, which holds the mouse capture, so a release anywhere ends it; each
// move redraws the view and lets the queue's synchronous work run.
#include "ui/shell/winnavigate.h"

#include <cstdlib>

#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/shell.h"
#include "geomkern/gk_view.h"
#include "ui/shell/wininput.h"

namespace {

constexpr double kFraction = 0.2;

// The kernel's directions of a drag, by value -1 to -3.
struct DragDirections {
  int right, left, down, up;
};
constexpr DragDirections kDrag[3] = {
    {13, 12, 11, 10},  // -1: move east and west; zoom out and in
    {2, 1, 4, 3},      // -2: turn east, west, south, north
    {13, 12, 14, 15},  // -3: move east, west, south, north
};

// The one-step buttons, -4 to -7: shift north, west, south, east.
constexpr int kStep[4] = {19, 16, 18, 17};

struct Drag {
  int32_t value;
  int32_t x, y;  // the pointer at the last move
};

void afterMove(void) {
  ctxtRefreshScreen();
  evtSend(EVT_SYST, EVM_TEMP, 0, 0);
}

void onMove(void* data, int32_t x, int32_t y, int moving) {
  auto* d = static_cast<Drag*>(data);
  if (!moving) return;
  if (winNavigateDrag(d->value, x - d->x, y - d->y)) afterMove();
  d->x = x;
  d->y = y;
}

}  // namespace

bool winNavigateDrag(int32_t value, int32_t dx, int32_t dy) {
  if (value < -3 || value > -1) return false;
  const DragDirections& dir = kDrag[-value - 1];
  for (int32_t i = 0; i < std::abs(dx); ++i) SlowMove3D(dx > 0 ? dir.right : dir.left, kFraction);
  for (int32_t i = 0; i < std::abs(dy); ++i) SlowMove3D(dy > 0 ? dir.down : dir.up, kFraction);
  return true;
}

void winNavigateView(Widget*, char*, int32_t value) {
  if (value <= -4 && value >= -7) {
    Move3D(kStep[-value - 4]);
    afterMove();
    return;
  }
  if (value > -1 || value < -3) return;
  // A press not yet held long enough is a click, not a drag.
  int32_t due;
  if (winHoldDue(&due)) return;
  Drag drag{value, winMouseX, winMouseY};
  shellTrackDrag(onMove, &drag);
}
