// printlist.cpp -- the print display list: the print job and the shapes
// and fills added to it.
#include "core/above/print.h"

// Stands in for the print job: none is ever open or made.
bool printJobOpen(void) { return false; }
bool printNewInfos(void) { return false; }
void printFreeInfos(void) {}

// Stands in for the display list: the shape is not added.
void* printAddShape(PrintInfos*, GEN3D*) { return nullptr; }
