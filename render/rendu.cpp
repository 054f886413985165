// rendu.cpp -- the render data model: a window's render settings and its
// material library.
#include "core/above/render.h"

// Stands in for the render record: a window has none.
RenduRecord* renduNewRecord(void) { return nullptr; }
void renduFreeRecord(RenduRecord*) {}

// Stands in for the library scripts: none is run.
bool renduRunLibraryScript(int, const char*) { return false; }
