// feedback.h -- feedback overlays: the rubber line, the lasso, the zoom box
// and the other transient drawings a tool keeps over the view, each with a
// callback that draws, erases and follows the mouse.
//
// Overlays belong to the top context (ToolContext::feedback). A code names a
// kind of overlay; code 0 means every overlay.
//
// Until the overlays are built, the functions here are stand-ins: no overlay
// can be opened, so each acts on an empty set (an event is never withheld and
// no overlay is modal).
#ifndef CORE_FEEDBACK_H
#define CORE_FEEDBACK_H

#include <cstdint>

#include "geomkern/gk_types.h"

// True when the event may reach the tool (no modal overlay withholds it).
bool feedDispatchEvent(FourCC code, FourCC event, intptr_t argument);

// Draws every matching overlay that is neither drawn nor suspended.
void feedDraw(FourCC code, FourCC event, intptr_t argument);

// Hide, show, and mark as wiped after a full redraw, every matching overlay.
void feedHide(FourCC code);
void feedShow(FourCC code);
void feedRefresh(FourCC code);

// Closes every matching overlay; feedCloseAll closes them until the top
// context has none.
void feedClose(FourCC code);
void feedCloseAll(void);

// True when some overlay of the top context is modal.
bool feedIsModal(void);

// True when some overlay of the top context receives the idle-class events
// ('LOOP', 'HELP'): the idle work then keeps ticking.
bool feedWantsIdle(void);

#endif
