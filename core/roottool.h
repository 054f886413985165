// roottool.h -- the root tool: the base context of every document window
// (tool-name slot 0).
#ifndef CORE_ROOTTOOL_H
#define CORE_ROOTTOOL_H

#include <cstdint>

#include "geomkern/gk_types.h"

// The root tool's message callback.
int toolRoot(FourCC message, void** privateData, intptr_t argument);

// Registers the root tool under its slot name (kind: no memory pool) and
// remembers its id as the main tool's. True when registered.
bool rootToolRegister(void);

#endif
