// scenefile.h -- what the core calls of the scene file format (io/scene/).
//
// Defined in io/scene/scnfile.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_SCENEFILE_H
#define CORE_ABOVE_SCENEFILE_H

#include <cstddef>
#include <cstdint>

struct GEN3D;

// Writes count shapes, then the current window's units, view, origin and
// notes, to the scene file at path (through a temporary file beside it,
// renamed over path only once all of it is written); flags 0. False, path
// left as it was, when the file cannot be written, a shape nests its groups
// more than 8 deep, or the user stops the save.
bool scnWriteFile(GEN3D** shapes, int32_t count, const char* path, int flags);

// How a scene read went.
enum ScnReadResult : int32_t {
  SCN_READ_WHOLE = 0,      // read up to its end mark
  SCN_READ_DAMAGED = 1,    // a block failed a check, or the bytes ended first
  SCN_READ_NOT_SCENE = 2,  // no file, or no scene file's mark
};

// Reads the scene file at path: a new null-terminated kernel array of its
// shapes, in the current pool, not in any scene (null when it holds none).
// The file's units, view, origin and notes are applied to the current window
// only when it was read whole. A damaged file gives the shapes read whole
// before the damage and tells the user so (NEWMSG 54). Null, nothing
// applied and nothing said, when the file cannot be opened or is not a scene
// file.
GEN3D** scnReadFile(const char* path);

// What a read of bytes in memory takes of them.
enum ScnReadFlags : int32_t {
  SCN_READ_ALL = 0,          // the shapes, and the window's blocks as above
  SCN_READ_SHAPES_ONLY = 1,  // the shapes: the window keeps its units, view, origin and notes
};

// The same over size bytes in memory (a resource), telling the user
// nothing: result, when not null, says how the read went.
GEN3D** scnReadBytes(const void* bytes, size_t size, ScnReadResult* result, int32_t flags = SCN_READ_ALL);

#endif
