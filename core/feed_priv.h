// feed_priv.h -- what the built-in overlays (feed_rubber.cpp, feed_lasso.cpp,
// feed_zoom.cpp) share with the protocol (feed_items.cpp).
#ifndef CORE_FEED_PRIV_H
#define CORE_FEED_PRIV_H

#include <cstddef>

#include "core/feedback.h"

// True while a tool callback runs (a target context is set).
bool feedInToolCallback(void);

// A zero-filled block in the top context's pool (the heap for a context
// without one), so that the context's end or abort takes it along.
void* feedAllocRecord(size_t size);

// The flags of the top context's overlay whose record is data, 0 when there
// is none: a procedure reads them to know whether what it is about to
// change is on the screen.
uint32_t feedFlagsOfData(const void* data);

// True when the event is of the idle class ('LOOP', 'HELP').
bool feedIsIdleEvent(FourCC event);

#endif
