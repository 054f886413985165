// measure.h -- what the core calls of the measurement notes (tools/).
//
// Defined in tools/model/measnotes.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_MEASURE_H
#define CORE_ABOVE_MEASURE_H

// Draws the current window's notes into the running print job.
void measDrawNotes(void);
// Frees the current window's notes (the window is closing).
void measFreeNotes(void);

#endif
