// digitizer.h -- the program's one digitizer arm, as the menus and the frame
// see it: whether it is connected.
#ifndef IO_DIGI_DIGITIZER_H
#define IO_DIGI_DIGITIZER_H

// True from a successful open of the digitizer to its close.
bool digiConnected(void);

#endif
