// winnavigate.h -- the drag of the view-navigation buttons: a button whose
// drag value is -4 to -7 shifts the view one step; one of -1 to -3 turns,
// moves or zooms it while the mouse is dragged, a fifth of a step a pixel.
#ifndef UI_SHELL_WINNAVIGATE_H
#define UI_SHELL_WINNAVIGATE_H

#include <cstdint>

#include "core/above/navigate.h"  // winNavigateView

// The view's move for one pointer move of dx, dy pixels during the drag of
// value -1 to -3: a fifth of a step per pixel, along the horizontal
// direction |dx| times and the vertical |dy| times. False for another value.
bool winNavigateDrag(int32_t value, int32_t dx, int32_t dy);

#endif
