// scenefile.h -- what the core calls of the scene file format (io/scene/).
//
// Defined in io/scene/scnfile.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_SCENEFILE_H
#define CORE_ABOVE_SCENEFILE_H

#include <cstdint>

struct GEN3D;

// Writes count shapes to the scene file at path (the emergency exit's crash
// save); flags 0. True when the file was written.
bool scnWriteFile(GEN3D** shapes, int32_t count, const char* path, int flags);

#endif
