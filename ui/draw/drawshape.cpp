// drawshape.cpp -- the screen feedback drawing of shapes and of the scene.
#include "core/above/drawing.h"

// Stands in for the shape drawing: nothing is drawn.
void drawShape(GEN3D*, int32_t) {}

// Stands in for the scene redraw: nothing is drawn.
void drawSceneShapes(void) {}
