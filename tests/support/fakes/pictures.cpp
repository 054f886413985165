// pictures.cpp -- the fake of the pictures: each function forwards to its member.
#include "support/fakes/pictures.h"

#include "core/above/pictures.h"
#include "support/fakes/fakes.h"

namespace {

// Routes picture, icon table and cursor table calls to one record of callables. The record holds
// no pictures and the functions keep no state between calls, so a load does not change what a
// later lookup or count answers. A test that needs such a link has to set the members involved
// together, through fakePictures().
FakePictures gFake;
// The lambda captures nothing, which lets it convert to the plain function pointer that
// fakesRegisterReset takes.
const bool kRegistered = fakesRegisterReset([] { gFake = FakePictures{}; });

}  // namespace

FakePictures& fakePictures() {
  (void)kRegistered;
  return gFake;
}

bool devLoadBmap(const char* name, Bmap* bmap) { return gFake.devLoadBmap(name, bmap); }
void devDrawBmap(int x, int y, Bmap* bmap, int flags) { gFake.devDrawBmap(x, y, bmap, flags); }
void devFreeBmap(Bmap* bmap) { gFake.devFreeBmap(bmap); }
// The default returns false and writes neither width nor height, so they hold a size only after a
// true answer.
bool bmapSize(const Bmap* picture, int32_t* width, int32_t* height) {
  return gFake.bmapSize(picture, width, height);
}
Bmap* cursorPicture(int entry) { return gFake.cursorPicture(entry); }
Bmap* iconPicture(int index) { return gFake.iconPicture(index); }
int iconTableCount(void) { return gFake.iconTableCount(); }
int cursorTableCount(void) { return gFake.cursorTableCount(); }
void iconTableNew(int count) { gFake.iconTableNew(count); }
void cursorTableNew(int count) { gFake.cursorTableNew(count); }
bool iconTableLoad(int index, const char* name) { return gFake.iconTableLoad(index, name); }
bool cursorTableLoad(int entry, const char* name, int16_t hotX, int16_t hotY) {
  return gFake.cursorTableLoad(entry, name, hotX, hotY);
}
void iconTableFree(void) { gFake.iconTableFree(); }
void cursorTableFree(void) { gFake.cursorTableFree(); }
void* devGetBmapRow24b(int32_t* width, int32_t y) { return gFake.devGetBmapRow24b(width, y); }
