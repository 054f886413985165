// catalog.cpp -- the fake of the catalogue lists and the HTTP cache: each function forwards to its
// member.
#include "support/fakes/catalog.h"

#include <cstdio>

#include "core/above/catalog.h"
#include "support/fakes/fakes.h"

namespace {

// Stands in for the catalogue and HTTP cache functions in tests, routing most calls to replaceable
// members of one static record. A test assigns a member through fakeCatalog(), and the next call
// runs that assignment. The temporary name comes from a string member, while a few thumbnail and
// scene-name queries have fixed answers that no member can change.
FakeCatalog gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeCatalog{}; });

}  // namespace

FakeCatalog& fakeCatalog() {
  (void)kRegistered;
  return gFake;
}

void catSetLocation(const char* location) { gFake.catSetLocation(location); }
Document* catFetchURL(const URLParts* parts, int flags) { return gFake.catFetchURL(parts, flags); }
// The name is cut to fit and still ends in a null: with size 8, the default name is written as
// "/tmp/__".
void catGetTmpFileName(char* buffer, size_t size) {
  if (!buffer || !size) return;
  std::snprintf(buffer, size, "%s", gFake.tmpFileName.c_str());
}
void catDownloadDone(void) { gFake.catDownloadDone(); }
void catCreateTmpDir(void) { gFake.catCreateTmpDir(); }
void catFlushTmpDir(void) { gFake.catFlushTmpDir(); }
int catGetMacroList(char*** names, char*** paths, Bmap*** pictures) {
  return gFake.catGetMacroList(names, paths, pictures);
}
int catGetHelpList(char*** titles, char*** paths) { return gFake.catGetHelpList(titles, paths); }
// The buffer is emptied before false is returned, so a caller that ignores the result reads an
// empty string.
bool catThumbnailName(const char*, char* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return false;
}
bool catWriteThumbnail(const Bmap* picture, const char* path) {
  return gFake.catWriteThumbnail(picture, path);
}
bool catRenameThumbnail(const char*, const char*) { return false; }
bool catDeleteThumbnail(const char*) { return false; }
const char* catSceneFileName(const char*) { return nullptr; }
