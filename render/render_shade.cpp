// render_shade.cpp -- procedural shading: the colour-map lookup.
#include "render/render_shade.h"

#include <cmath>

#include "render/rendu.h"

void renderColorMapAt(const RenduColorMap* map, float t, float colour[3], float* alpha) {
  const int32_t n = renduColorMapSize(map);
  if (n <= 0) {
    colour[0] = colour[1] = colour[2] = 0;
    if (alpha) *alpha = 0;
    return;
  }
  const int32_t last = n - 1;
  const float* pos = map->positions;
  const float u = std::fmod(t, 1.00001f);
  int32_t i = 0, d = -1;  // d: the entry blended with, or -1 for entry i alone
  if (u >= pos[last]) {
    i = last;
  } else if (pos[0] > u || last == 0) {
    i = 0;  // a single entry only gets here for a t that is not a number
  } else {
    while (i + 1 < last && u >= pos[i + 1]) i++;
    if (map->interpolation[i] != 1) d = i + 1;
  }
  const float* ci = map->colours[i];
  if (d < 0) {
    for (int c = 0; c < 3; c++) colour[c] = ci[c];
    if (alpha) *alpha = map->alphas[i];
    return;
  }
  const float f = (u - pos[i]) / (pos[d] - pos[i]);
  const float* cd = map->colours[d];
  for (int c = 0; c < 3; c++) colour[c] = ci[c] + (cd[c] - ci[c]) * f;
  if (alpha) *alpha = map->alphas[i] + (map->alphas[d] - map->alphas[i]) * f;
}
