// breaktool.h -- the alert tool "BREAK" (tool-name slot 7): shows a message
// and answers with the word of the button pressed.
#ifndef CORE_BREAKTOOL_H
#define CORE_BREAKTOOL_H

#include <cstdint>

#include "geomkern/gk_types.h"

// The alert tool's message callback. Options: "verbose", "alert" or "ask"
// (the kind), "text" and "title" (strings); without "text" it shows the
// kernel's current error text.
int toolBreak(FourCC message, void** privateData, intptr_t argument);

// Registers the alert tool under its slot name and remembers its id. True
// when registered.
bool breakToolRegister(void);

#endif
