// embed_out.h -- how the build-time compilers write their output: whole or
// not at all, so a failed write never leaves a half file for the next step.
#ifndef RESOURCES_EMBED_EMBED_OUT_H
#define RESOURCES_EMBED_EMBED_OUT_H

#include <cstdio>
#include <iostream>
#include <vector>

// Writes bytes to path; on any failure says so (as tool) and removes what
// was written. Returns the compiler's exit code: 0 written, 1 not.
inline int embedWriteOutput(const char* tool, const char* path,
                            const std::vector<unsigned char>& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::cerr << tool << ": cannot write " << path << "\n";
    return 1;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::cerr << tool << ": cannot write " << path << "\n";
    std::remove(path);
  }
  return ok ? 0 : 1;
}

#endif
