// printlist.cpp -- the print display list: the print job and the shapes,
// lines, texts and fills added to it.
#include "core/above/print.h"
#include "render/printlist.h"

// Stands in for the print job: none is ever open or made.
bool printJobOpen(void) { return false; }
bool printNewInfos(void) { return false; }
void printFreeInfos(void) {}

// Stands in for the display list: the shape is not added.
void* printAddShape(PrintInfos*, GEN3D*) { return nullptr; }

// Stands in for the cell recorders: nothing is recorded.
void printAddColor(PrintInfos*, const uint8_t*) {}
void printAddDotDotLine(PrintInfos*, int, int, int, int) {}
void printAddDotLongDotLine(PrintInfos*, int, int, int, int) {}
void printAddLine(PrintInfos*, int, int, int, int) {}
void printAddText(PrintInfos*, int, int, const char*) {}
void printAddFillRect(PrintInfos*, const uint8_t*, BOITE_2D) {}

// Stands in for the driver's resolution: the drivers' default.
float printDriverDpi(const PrintInfos*) { return 72.0f; }
