// render_shade.h -- procedural shading: the colour of one visible surface
// point from its material's layers and the window's lights.
#ifndef RENDER_RENDER_SHADE_H
#define RENDER_RENDER_SHADE_H

struct RenduColorMap;

// The map's colour and alpha at parameter t (taken modulo 1.00001 with the
// sign of t): the first or last entry outside the entries' positions, else
// the entry at or before t held (interpolation 1) or blended linearly with
// the next. alpha may be null. A map without entries gives black and alpha 0.
void renderColorMapAt(const RenduColorMap* map, float t, float colour[3], float* alpha);

#endif
