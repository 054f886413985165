// feedback.cpp -- feedback overlays.
//
// Stand-in for the feedback overlays until they are built: no overlay can be
// opened yet, so every call acts on an empty set.
#include "core/feedback.h"

bool feedDispatchEvent(FourCC, FourCC, intptr_t) { return true; }

void feedDraw(FourCC, FourCC, intptr_t) {}

void feedHide(FourCC) {}

void feedShow(FourCC) {}

void feedRefresh(FourCC) {}

void feedClose(FourCC) {}

void feedCloseAll(void) {}

bool feedIsModal(void) { return false; }

bool feedWantsIdle(void) { return false; }
