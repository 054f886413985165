// feed_axes.h -- the colours in which feedback shows the axes of a view
// plane.
//
// A plane's horizontal (U) and vertical (V) axes run along world axes
// (getWorkingAxes), and each world axis has the colour the 3D pointer's
// axis lines give it: x red, y green, z blue. Feedback that measures along
// U or V (the measurement notes, the measure tool) draws in those colours,
// so a distance along an axis reads as that axis.
#ifndef CORE_FEED_AXES_H
#define CORE_FEED_AXES_H

// Colour indices of the world axes x, y and z in the program's colour table.
enum { FEED_COLOR_X = 11, FEED_COLOR_Y = 17, FEED_COLOR_Z = 16 };

// The colour index of the U or V axis of plane code 4, 5 or 6 (an unknown
// code counts as 4). The front flag does not change the axes; it is taken
// so that notes keep what they were made with.
int feedGetUColor(int plane, int front);
int feedGetVColor(int plane, int front);

#endif
