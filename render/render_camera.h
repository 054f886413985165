// render_camera.h -- the renderer's camera: a view basis, the frustum slopes
// and the projection constants of one render pass.
//
// One is held in each render record (the view render) and one copy in each
// light (its shadow pass). Set up and used by the renderer.
#ifndef RENDER_RENDER_CAMERA_H
#define RENDER_RENDER_CAMERA_H

#include <cstdint>

struct RenderCamera {
  int32_t ss_width, ss_height;  // raster size in sub-pixels (size x antialias)
  int32_t width, height;        // size in output pixels
  double full_width, full_height;  // pixel size of the whole view
  double right, bottom, left, top;  // the part of the view rendered, in view pixels
  double unused[2];             // taken over from the view with the others
  int32_t antialias;            // sub-samples per pixel side
  int32_t shadow_pass;          // 1 while the camera serves a shadow pass
  float angle;                  // frustum width at unit distance
  float eye[3], target[3];
  float forward[3];             // unit vector from eye to target
  float basis[3][3];            // columns: right, down, forward
  float minus_forward[3];
  float left_slope, right_slope, top_slope, bottom_slope;  // x / z and y / z limits
  float near_clip;              // near clipping distance
  float x_offset, y_offset, scale;  // projection constants
};

#endif
