// bmap_handle.cpp -- pictures' handles in the kernel's table of live
// records.
//
// The picture record has no field for its handle (pictures are made in many
// places, most of them never named in a text), so the handles given are
// kept here, by record.
#include "ui/draw/bmap_handle.h"

#include <unordered_map>

#include "geomkern/gk_handle.h"

namespace {

std::unordered_map<const Bmap*, int32_t>& handles() {
  static std::unordered_map<const Bmap*, int32_t> table;
  return table;
}

}  // namespace

int32_t bmapGetHandle(Bmap* picture) {
  if (!picture) return 0;
  auto found = handles().find(picture);
  if (found != handles().end() && gkHandleLookup(found->second, GK_HANDLE_BMAP) == picture)
    return found->second;
  const int32_t handle = gkHandleNew(picture, GK_HANDLE_BMAP);
  if (handle) handles()[picture] = handle;
  return handle;
}

int32_t bmapFindHandle(const Bmap* picture) {
  auto found = handles().find(picture);
  if (found == handles().end() || gkHandleLookup(found->second, GK_HANDLE_BMAP) != picture)
    return 0;
  return found->second;
}

void bmapReleaseHandle(Bmap* picture) {
  auto found = handles().find(picture);
  if (found == handles().end()) return;
  if (gkHandleLookup(found->second, GK_HANDLE_BMAP) == picture) gkHandleRelease(found->second);
  handles().erase(found);
}
