// kernel.h -- the fake of the kernel's facet clean-up and smoothing
// (geomkern/gk_facet.h, geomkern/gk_smooth.h), for the core's tests, which
// watch the import tools' clean-up through it.
#ifndef TESTS_SUPPORT_FAKES_KERNEL_H
#define TESTS_SUPPORT_FAKES_KERNEL_H

#include <functional>

struct GEN3D;

struct FakeKernel {
  std::function<void(GEN3D*)> KillCoplanarEdges = [](GEN3D*) {};
  std::function<void(GEN3D*)> KillColinearEdges = [](GEN3D*) {};
  std::function<void(GEN3D*, float)> Smooth_angle = [](GEN3D*, float) {};
};

// The record the fake's functions forward to.
FakeKernel& fakeKernel();

#endif
