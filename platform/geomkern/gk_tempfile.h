// gk_tempfile.h -- writing a file safely: into a temporary file of the same
// folder, renamed over the target only when everything was written, so a
// failed write never leaves half a file over a good one.
#ifndef GEOMKERN_GK_TEMPFILE_H
#define GEOMKERN_GK_TEMPFILE_H

#include <cstddef>
#include <cstdio>
#include <string>

struct GkTempFile {
  std::FILE* file = nullptr;  // open for writing (binary) until the commit
  std::string temp;           // its name: the target's, with a suffix
  std::string target;
  bool failed = false;        // a write or seek went wrong
};

// Opens a new temporary file beside path. False when it cannot be made.
bool gkTempOpen(GkTempFile* out, const char* path);

// Writes n bytes at the file's position; remembers a failure. False once any
// write has failed.
bool gkTempWrite(GkTempFile* out, const void* data, size_t n);

// Moves the file's position to offset (from the start); remembers a failure.
bool gkTempSeek(GkTempFile* out, long offset);

// Closes the file; when keep is true and nothing failed, renames it over the
// target, otherwise removes it. True when the target now holds the file.
bool gkTempCommit(GkTempFile* out, bool keep);

#endif
