// wininput_priv.h -- state shared by the translator's files.
#ifndef UI_SHELL_WININPUT_PRIV_H
#define UI_SHELL_WININPUT_PRIV_H

#include <cstdint>

#include "geomkern/gk_types.h"

// Sends one user event to the input hook, logging it when the input log is
// open. The input state is handed to the core first.
void winSendUserEvent(FourCC code, intptr_t port);

// Hands the input state below to the core (evtSetInputState), which reads
// only its own copy: done whenever the translator changes the state.
void winPublishInput(void);

// After a click delivered at its press point while the pointer was
// released elsewhere: moves the state to the release point, with an 'MMOV'
// there. The next message the translator takes calls it first.
void winFollowPointer(void);

// The last virtual key of a WM_KEYDOWN (its low byte); 0 at start.
extern int winLastVirtualKey;

#endif
