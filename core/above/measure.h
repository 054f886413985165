// measure.h -- what the core calls of the measurement notes (meas/).
//
// Defined in meas/; the notes' records and the rest of their functions are
// in meas/measnotes.h. The core only declares here what it calls.
#ifndef CORE_ABOVE_MEASURE_H
#define CORE_ABOVE_MEASURE_H

// Draws every note of the current window, newest first, in XOR: into the
// running print job while one runs, on the view otherwise.
void measDrawNotes(void);
// Frees every note of the current window and empties its list (the window
// is closing, or its scene is replaced).
void measFreeNotes(void);

#endif
