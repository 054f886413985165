// scnfile.cpp -- the scene file format: reading and writing scenes.
#include "core/above/scenefile.h"

// Stands in for the scene writer: nothing is written.
bool scnWriteFile(GEN3D**, int32_t, const char*, int) { return false; }
