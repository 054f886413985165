// dev_impl.h -- helpers shared by the files of the device drawing layer.
#ifndef UI_DRAW_DEV_IMPL_H
#define UI_DRAW_DEV_IMPL_H

#include "core/drawdev.h"

// The current view's drawing context, null without a window.
DevDC devViewDC(void);

// The write-mode rules: lines copy when both low bits are set; fills and
// pictures invert when bits 2 and 4 are both set.
inline bool devLinesCopy(int mode) { return (mode & 3) == 3; }
inline bool devFillsInvert(int mode) { return (mode & 6) == 6; }

// The context of a window for one call: the view's drawDC for a null
// window, otherwise taken from the device and given back by devTargetClose.
struct DevTarget {
  DevWindow window;
  DevDC dc;
  bool taken;
};
DevTarget devTargetOpen(DevWindow hwnd);
void devTargetClose(const DevTarget& t);

// Deletes the shade ramp's pens; the next devShadePen builds it again.
void devDropShadeRamp(void);

#endif
