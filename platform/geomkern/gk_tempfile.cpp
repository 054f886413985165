// gk_tempfile.cpp -- files written beside their target and renamed over it.
#include "geomkern/gk_tempfile.h"

#include <cstdint>

namespace {
// Makes each temporary name of the run distinct, so two files written to
// the same target at once (a spool and a save) never share one.
uint64_t gTempSerial = 0;
}  // namespace

bool gkTempOpen(GkTempFile* out, const char* path) {
  if (!out || !path || !*path) return false;
  *out = GkTempFile{};
  out->target = path;
  out->temp = out->target + ".tmp" + std::to_string(++gTempSerial);
  out->file = std::fopen(out->temp.c_str(), "wb");
  return out->file != nullptr;
}

bool gkTempWrite(GkTempFile* out, const void* data, size_t n) {
  if (!out->file || out->failed) return false;
  if (n && std::fwrite(data, 1, n, out->file) != n) out->failed = true;
  return !out->failed;
}

bool gkTempSeek(GkTempFile* out, long offset) {
  if (!out->file || out->failed) return false;
  if (std::fseek(out->file, offset, SEEK_SET) != 0) out->failed = true;
  return !out->failed;
}

bool gkTempCommit(GkTempFile* out, bool keep) {
  if (!out->file) return false;
  const bool closed = std::fclose(out->file) == 0;
  out->file = nullptr;
  if (keep && closed && !out->failed && std::rename(out->temp.c_str(), out->target.c_str()) == 0)
    return true;
  std::remove(out->temp.c_str());
  return false;
}
