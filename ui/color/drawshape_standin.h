// drawshape_standin.h -- drawShape until the screen feedback drawing exists.
#ifndef UI_COLOR_DRAWSHAPE_STANDIN_H
#define UI_COLOR_DRAWSHAPE_STANDIN_H

#include <cstdint>

struct GEN3D;

// Draws shape in the current view; mode 1 draws it in its own colour.
void drawShape(GEN3D* shape, int32_t mode);

#endif
