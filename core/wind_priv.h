// wind_priv.h -- what the window manager's files share among themselves.
#ifndef CORE_WIND_PRIV_H
#define CORE_WIND_PRIV_H

#include "geomkern/gk_mem.h"

struct WindowRec;

// Everything a window keeps for its whole life (decor, lights, axes,
// arrays) is allocated outside every memory pool (GarbySafeScope), whichever
// tool happens to run.

// True when a context of the current window draws the whole view itself.
bool windViewOwned(void);

// The window in a slot, or null for a slot that is not below windowCount.
WindowRec* windAtSlot(int slot);

#endif
