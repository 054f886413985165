// digi.h -- the digitizer arm as the 3D pointer and the menus read it.
#ifndef IO_DIGITIZER_DIGI_H
#define IO_DIGITIZER_DIGI_H

#include <cstdint>

#include "geomkern/gk_types.h"

// Set while the Draw mode hands the 3D pointer to the digitizer (the Draw
// mode runs with the digitizer open); the pointer then answers the stylus.
extern uint8_t digiDrivesPointer;

// The last stylus sample in world coordinates, through the current
// calibration; reads nothing new from the port.
void digiGetWorldPoint(POINT3D* out);

// True from a successful open of the digitizer to its close.
bool digiConnected(void);

// Opens the digitizer arm from the preferences (digiConnected tells
// whether it worked); closes it.
void digiOpen(void);
void digiClose(void);

#endif
