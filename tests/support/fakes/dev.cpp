// dev.cpp -- the fake of the device layer's text measures (ui/draw/dev.h),
// which the balloon tool calls: they answer as without a view (a width of
// 10, a height of 0).
#include "ui/draw/dev.h"

int devMeasureText(const char* text, int) { return text ? 10 : 0; }
int devMeasureHText(int) { return 0; }
