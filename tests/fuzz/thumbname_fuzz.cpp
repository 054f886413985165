// The names of the thumbnails beside files (io/thumbnail.cpp):
// catThumbnailName and catSceneFileName, which take paths from drops, the
// command line and catalogue lists.
//
// Input: the path text (up to a NUL).
// Promises checked: a sidecar name is the path cut where its extension
// starts followed by ".2D", made only when that cut holds at most 252
// bytes, and always terminated within its buffer; a refused one leaves the
// buffer empty; a scene file name is the base and ".x", or none when the
// two do not fit 256 bytes.
#include <cstring>
#include <string>

#include "core/above/catalog.h"
#include "fuzz_common.h"
#include "geomkern/gk_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = input.substr(0, input.find('\0'));
  KernelCounts counts;

  char out[256];
  std::memset(out, 'z', sizeof out);
  const bool made = catThumbnailName(path.c_str(), out, sizeof out);
  FUZZ_CHECK(std::memchr(out, 0, sizeof out), "the name is not terminated in its buffer");
  int cut = 0;
  Get_extension(path.c_str(), nullptr, 0, &cut);
  if (made) {
    FUZZ_CHECK(cut <= CAT_THUMB_BASE_MAX, "a name made from " + std::to_string(cut) + " bytes");
    FUZZ_CHECK(std::string(out) == path.substr(0, size_t(cut)) + ".2D", "the name of " + path + " is " + out);
  } else {
    FUZZ_CHECK(out[0] == 0, "a refused name left text");
    FUZZ_CHECK(path.empty() || cut > CAT_THUMB_BASE_MAX, "the name of " + path + " was refused");
  }

  const char* scene = catSceneFileName(path.c_str());
  if (path.size() + 3 <= 256) {
    FUZZ_CHECK(scene && std::string(scene) == path + ".x", "the scene name of " + path);
  } else {
    FUZZ_CHECK(!scene, "a scene name of " + std::to_string(path.size()) + " bytes");
  }
  return 0;
}
