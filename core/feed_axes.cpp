// feed_axes.cpp -- the colours of a view plane's axes.
#include "core/feedback.h"

#include "geomkern/gk_view.h"

namespace {

constexpr int kAxisColor[3] = {FEED_COLOR_X, FEED_COLOR_Y, FEED_COLOR_Z};

}  // namespace

int feedGetUColor(int plane, int front) {
  int u = 0;
  getWorkingAxes(plane, &u, nullptr, nullptr);
  return kAxisColor[u];
}

int feedGetVColor(int plane, int front) {
  int v = 0;
  getWorkingAxes(plane, nullptr, &v, nullptr);
  return kAxisColor[v];
}
