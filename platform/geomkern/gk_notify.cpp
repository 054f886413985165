// gk_notify.cpp -- change notification by comparing the scene with a
// snapshot (the design is described in gk_notify.h).
#include "geomkern/gk_notify.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

struct Subscription {
  uint32_t handle;
  WindowRec* window;
  NotifyHandler handler;
  void* data;
};

std::vector<Subscription> sSubs;
uint32_t sNextHandle = 1;

// Bits that change without the shape changing: projection, highlight, walk.
constexpr uint32_t kPassingBits = GK_ST_PROJECTION | GK_ST_HIGHLIGHT | GK_ST_WALK;

// FNV-1a over every record of the tree: address, id, change counter and the
// lasting status bits.
void mix(uint64_t* h, uint64_t v) {
  for (int i = 0; i < 8; i++, v >>= 8) {
    *h ^= v & 0xFF;
    *h *= 1099511628211ull;
  }
}

bool foldRecord(GEN3D* rec, void* data) {
  auto* h = static_cast<uint64_t*>(data);
  mix(h, uint64_t(reinterpret_cast<uintptr_t>(rec)));
  mix(h, uint64_t(uint32_t(rec->id)) << 32 | rec->changeCount);
  mix(h, rec->status & ~kPassingBits);
  return false;
}

uint64_t signature(GEN3D* shape) {
  uint64_t h = 1469598103934665603ull;
  Search_Group_GEN3D(shape, foldRecord, &h);
  return h;
}

std::vector<GkSnapEntry> takeSnapshot(WindowRec* w) {
  std::vector<GkSnapEntry> snap;
  if (!w || !w->shapes) return snap;
  const int n = std::min(std::max(w->shapeCount, 0), arraySize(w->shapes));
  snap.reserve(size_t(n));
  for (int i = 0; i < n; i++) {
    GEN3D* s = w->shapes[i];
    snap.push_back({s->id, s, s->checkInDate, signature(s)});
  }
  return snap;
}

// The differences between two snapshots: removed, then added, then changed.
std::vector<NotifyRec> differences(const std::vector<GkSnapEntry>& before,
                                   const std::vector<GkSnapEntry>& after) {
  std::unordered_map<int32_t, const GkSnapEntry*> old, now;
  for (const auto& e : before) old.emplace(e.id, &e);
  for (const auto& e : after) now.emplace(e.id, &e);
  std::vector<NotifyRec> out;
  for (const auto& e : before) {
    if (!now.count(e.id) && old[e.id] == &e) out.push_back({GK_NOTIFY_REMOVED, e.id});
  }
  for (const auto& e : after) {
    if (now[e.id] != &e) continue;  // an id twice in the scene counts once
    auto it = old.find(e.id);
    if (it == old.end()) {
      out.push_back({GK_NOTIFY_ADDED, e.id});
    } else if (it->second->record != e.record || it->second->checkInDate != e.checkInDate ||
               it->second->signature != e.signature) {
      out.push_back({GK_NOTIFY_CHANGED, e.id});
    }
  }
  return out;
}

const Subscription* findSub(uint32_t handle) {
  for (const auto& s : sSubs) {
    if (s.handle == handle) return &s;
  }
  return nullptr;
}

}  // namespace

void notifyInit(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  GkWinState* st = gkWinState(w, true);
  // Ids start again, but never below an id a record of the window holds.
  int32_t next = 1;
  GEN3D** list = w->shapeRecords;
  for (int i = 0, n = arraySize(list); i < n; i++) next = std::max(next, list[i]->id + 1);
  st->nextId = next;
  st->notifying = true;
  st->snapshot = takeSnapshot(w);
}

void notifyExit(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  sSubs.erase(std::remove_if(sSubs.begin(), sSubs.end(), [&](const Subscription& s) { return s.window == w; }),
              sSubs.end());
  GEN3D** list = w->shapeRecords;
  for (int i = 0, n = arraySize(list); i < n; i++) list[i]->ownerWindow = nullptr;
  gkWinStateDrop(w);
}

uint32_t notifyCommit(NotifyHandler handler, void* data) {
  if (!handler || !gWindow) return 0;
  uint32_t handle = sNextHandle;
  sNextHandle = sNextHandle == UINT32_MAX ? 1 : sNextHandle + 1;
  sSubs.push_back({handle, gWindow, handler, data});
  return handle;
}

void notifyUncommit(uint32_t handle) {
  sSubs.erase(std::remove_if(sSubs.begin(), sSubs.end(), [&](const Subscription& s) { return s.handle == handle; }),
              sSubs.end());
}

size_t notifyLiveSubscriptions(void) { return sSubs.size(); }

void notifyLoop(void) {
  WindowRec* w = gWindow;
  GkWinState* st = w ? gkWinState(w, false) : nullptr;
  if (!st || !st->notifying) return;
  std::vector<GkSnapEntry> now = takeSnapshot(w);
  std::vector<NotifyRec> changes = differences(st->snapshot, now);
  st->snapshot = std::move(now);
  if (changes.empty()) return;
  // The subscribers as they are now; each is looked up again before its
  // call, since an earlier call may have ended it (or the window's
  // notification).
  std::vector<uint32_t> handles;
  for (const auto& s : sSubs) {
    if (s.window == w) handles.push_back(s.handle);
  }
  for (const NotifyRec& change : changes) {
    for (uint32_t h : handles) {
      const Subscription* s = findSub(h);
      if (!s) continue;
      NotifyHandler fn = s->handler;
      void* data = s->data;
      fn(&change, data);
    }
  }
}
