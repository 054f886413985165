// anim.h -- what the core calls of the animation stamps (render/).
//
// Defined in render/animstamp.cpp. The core only declares here what it
// calls: the function it hands to the kernel (OrlunImport).
#ifndef CORE_ABOVE_ANIM_H
#define CORE_ABOVE_ANIM_H

struct GEN3D;

// Deletes every animation stamp of a shape (the kernel calls it when the
// shape is freed).
void AnimDeleteAllAnimStamp(GEN3D* shape);

#endif
