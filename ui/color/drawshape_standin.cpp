// drawshape_standin.cpp -- stands in for drawShape of the screen feedback
// drawing: draws nothing. Delete this file and its header when that lands.
#include "ui/color/drawshape_standin.h"

void drawShape(GEN3D*, int32_t) {}
