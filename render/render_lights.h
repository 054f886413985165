// render_lights.h -- the renderer's light list: one node per light shape of
// a window's scene, kept in step with the scene through the kernel's change
// notification.
#ifndef RENDER_RENDER_LIGHTS_H
#define RENDER_RENDER_LIGHTS_H

#include <cstdint>

#include "geomkern/gk_notify.h"
#include "render/render_camera.h"

struct RenduRecord;

struct RenderLight {
  RenderLight* next;        // link in the record's lights list
  int32_t id;               // the light shape's id; -1 for the default light
  int32_t type;             // 1 sun, 2 bulb, 3 spot, 4 flood
  float position[3];
  float direction[3];       // unit vector from the position towards the aim
  float cone_width;         // 2 x tan(cone angle / 2)
  float outer_cosine;       // cosine of the cone's half angle
  float inner_cosine;       // full-strength half angle of a flood
  float intensity;
  float range;              // position to aperture point (bulb fall-off)
  float colour[3];
  float unit_position[3];   // the direction towards a sun from the origin
  float half_vector[3];
  float view_vector[3];
  float unit_direction[3];
  float shadow;             // shadow strength
  int32_t quality;          // shadow quality word of the light shape
  int32_t map_size;         // side of the square shadow map
  float* shadow_map;        // map_size x map_size depths, or null
  float depth_bias;
  float filter_fraction;
  int32_t filter_limit;
  float sample_step;
  float half_step;
  float sample_start;
  float filter_radius;
  int32_t samples;
  int32_t sample_count;
  float nearest_depth, farthest_depth;
  RenderCamera shadow_camera;  // the camera of the light's last shadow pass
};

// Unlinks the light from the record's list (when a record is given), frees
// its shadow map and the light. A null light is ignored.
void renderFreeLight(RenduRecord* record, RenderLight* light);

// The change-notification handler of a render record (data is the record);
// answers false.
bool renduShapeChanged(const NotifyRec* change, void* data);

#endif
