// colorscales_impl.h -- helpers shared by the colour-scale files of ui/color.
#ifndef UI_COLOR_COLORSCALES_IMPL_H
#define UI_COLOR_COLORSCALES_IMPL_H

#include <cstdint>

struct ColorScales;
struct GEN3D;

// The current window's colour scales, or null when there is no window or its
// scale counts are not loaded.
ColorScales* colorLoadedScales(void);

// The scale that holds colour index, or -1 when the index is in none.
int32_t colorScaleOfIndex(const ColorScales* scales, int32_t index);

// The scale holding index loses a user (never below 0); nothing for an index
// outside the scales.
void colorGiveBack(ColorScales* scales, int32_t index);

// True when shape is a top-level shape of the current window's scene.
bool colorIsSceneShape(const GEN3D* shape);

#endif
