// animstamp.h -- the animation stamps the root tool's name box reads and
// sets: the frame a shape was last posed at, and posing a scene at a frame.
#ifndef RENDER_ANIMSTAMP_H
#define RENDER_ANIMSTAMP_H

#include <cstdint>

struct GEN3D;

// The frame number kept in the shape's animation frame stamp, or -1.
int32_t animGetFrameStamp(GEN3D* shape);

// Poses every animated shape of the null-terminated array, but except, at
// that frame.
void animPoseShapes(GEN3D** shapes, GEN3D* except, int32_t frame);

#endif
