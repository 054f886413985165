// gk_clock.h -- the kernel's clock and the user's request to interrupt.
//
// Every interval of the program is counted in devClock units: 60 a second.
// The count is a monotonic int32 that wraps; take intervals as unsigned
// differences, (uint32_t)(now - then), never by comparing two counts.
#ifndef GEOMKERN_GK_CLOCK_H
#define GEOMKERN_GK_CLOCK_H

#include <cstdint>

// The current count at 60 Hz. Answers the clock hook when one is installed,
// else the process's steady clock (0 near the first call).
int32_t devClock(void);

// Installs the clock the shell or a test provides; null restores the steady
// clock.
void gkSetClock(int32_t (*fn)(void));

// True when the user asked to interrupt the running work (Escape, the stop
// button of the progress dialog). Asks the poll hook; false without one.
bool devAbortIsInQueue(void);

// Installs the poll behind devAbortIsInQueue; null removes it.
void devSetAbortPoll(bool (*fn)(void));

#endif
