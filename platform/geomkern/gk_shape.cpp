// gk_shape.cpp -- shape records: birth, copy, free, ids, key words, handles,
// the shape-record lists and the kernel's per-window state.
#include "geomkern/gk_shape.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_block.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_stamp.h"

namespace {

uint32_t sNextKeyWord = 1;
// Set when the counter has gone round (or a file's word took it to the top):
// the words live records carry then may lie ahead of it.
bool sKeyWordsWrapped = false;
// The words live records carried when the counter last went round, sorted,
// and skipped as the counter meets them. Words that come later cannot meet
// it before it goes round again: the scene reader pushes the counter past
// every word it reads, and copies take words that are already here.
std::vector<uint32_t> sCarriedWords;

// Entry 0 is the null window's and is never dropped.
std::vector<std::unique_ptr<GkWinState>>& states() {
  static std::vector<std::unique_ptr<GkWinState>> list = [] {
    std::vector<std::unique_ptr<GkWinState>> v;
    v.emplace_back(new GkWinState{nullptr, 1, nullptr, false, {}});
    return v;
  }();
  return list;
}

// Moves the counter past k; past the top it starts again at 1 (0 is never
// given).
void passKeyWord(uint32_t k) {
  if (k == UINT32_MAX) {
    sNextKeyWord = 1;
    sKeyWordsWrapped = true;
  } else {
    sNextKeyWord = k + 1;
  }
}

void noteCarriedWords(void) {
  sCarriedWords.clear();
  for (GkWinState* st : gkWinStateAll()) {
    GEN3D** list = *gkRecordList(st->window);
    for (int i = 0, n = arraySize(list); i < n; i++) sCarriedWords.push_back(list[i]->keyWord);
  }
  std::sort(sCarriedWords.begin(), sCarriedWords.end());
}

// The next word of the counter that no live record carried when it last
// went round (the delta builder would pair a record with an unrelated one
// of the same word as two versions of one shape).
uint32_t newKeyWord() {
  for (;;) {
    if (sKeyWordsWrapped) {
      // Taken at the first word given after the round, so that a reader
      // that sets a record's word after announcing it is seen too.
      sKeyWordsWrapped = false;
      noteCarriedWords();
    }
    uint32_t k = sNextKeyWord;
    passKeyWord(k);
    if (!sCarriedWords.empty() && k > sCarriedWords.back()) sCarriedWords.clear();
    if (!std::binary_search(sCarriedWords.begin(), sCarriedWords.end(), k)) return k;
  }
}

int32_t newId(WindowRec* window) {
  GkWinState* st = gkWinState(window, true);
  int32_t id = st->nextId;
  st->nextId = id == INT32_MAX ? 1 : id + 1;
  return id;
}

// Puts a new record on the current window's list (the list itself always
// lives outside pools, so it outlasts every tool call).
void enlist(GEN3D* rec) {
  GEN3D*** list = gkRecordList(gWindow);
  garbyEnterSafe();
  *list = arrayAddEntry(*list, rec);
  garbyGoOutSafe();
  rec->ownerWindow = gWindow;
}

// Gives a record born now its own identity: id, handle, list entry.
void giveIdentity(GEN3D* rec) {
  rec->id = newId(gWindow);
  rec->handle = gkHandleNew(rec, GK_HANDLE_SHAPE);
  rec->firstMember = rec->nextSibling = nullptr;
  rec->changeCount = 0;
  enlist(rec);
}

void unitFrame(POINT3D frame[5]) {
  frame[0] = {0, 0, 0};
  frame[1] = {1, 0, 0};
  frame[2] = {0, 1, 0};
  frame[3] = {0, 0, 1};
  frame[4] = {1, 1, 1};
}

// A copy of the first count elements of a record's array, bounded by what
// the block holds, in the current pool (with the new record). Writes the
// count copied.
template <class T>
T* dupArray(const T* src, int32_t count, int32_t* copied) {
  size_t n = src && count > 0 ? std::min<size_t>(size_t(count), gkCapacity(src, sizeof(T))) : 0;
  if (copied) *copied = int32_t(n);
  if (n == 0) return nullptr;
  T* out = static_cast<T*>(Alloc(n, sizeof(T)));
  std::memcpy(out, src, n * sizeof(T));
  return out;
}

void copyRep(const REP3D& s, REP3D& d, const GEN3D* src) {
  d.points = dupArray(s.points, s.nPoints, &d.nPoints);
  d.points2 = dupArray(s.points2, d.nPoints, nullptr);
  d.edges = dupArray(s.edges, s.nEdges > 0 ? 2 * s.nEdges : 0, &d.nEdges);
  d.nEdges /= 2;
  d.faces = dupArray(s.faces, s.faceWords, &d.faceWords);
  if (!d.faces) d.nFaces = 0;
  // What the copy's edges need, or the whole block when it holds more (a
  // builder's static table is no kernel block: it has no size to read).
  const int64_t edgeBytes = std::max<int64_t>(int64_t(d.nEdges) * gkEdgeBytesPerEdge(s.level),
                                              int64_t(garbyBlockSize(s.edgeBytes)));
  d.edgeBytes = dupArray(s.edgeBytes, int32_t(std::min<int64_t>(edgeBytes, GK_MAX_COUNT)), nullptr);
  d.proj = dupArray(s.proj, d.nPoints, nullptr);
  d.marks = dupArray(s.marks, occurGetMax(src), nullptr);
  d.selected = dupArray(s.selected, s.nSelected, &d.nSelected);
  d.topo = nullptr;  // the smoothing record belongs to the running smoothing tool
}

void shareStamps(const GEN3D* src, GEN3D* dst) {
  dst->stamps = nullptr;
  int n = arraySize(src->stamps);
  if (n == 0) return;
  dst->stamps = static_cast<STAMP**>(Alloc(size_t(n) + 1, sizeof(STAMP*)));
  for (int i = 0; i < n; i++) dst->stamps[i] = stampDuplicate(src->stamps[i]);
}

GEN3D* copyNode(const GEN3D* src) {
  auto* rec = static_cast<GEN3D*>(Alloc(1, sizeof(GEN3D)));
  std::memcpy(static_cast<void*>(rec), src, sizeof(GEN3D));
  rec->rep = REP3D{};
  rec->rep.nFaces = src->rep.nFaces;
  rec->rep.level = src->rep.level;
  rec->rep.range = src->rep.range;
  rec->stamps = nullptr;
  rec->curve = Affecter_NURBS(src->curve);
  rec->patch = Affecter_Patch_NURBS(src->patch);
  giveIdentity(rec);
  copyRep(src->rep, rec->rep, src);
  shareStamps(src, rec);
  return rec;
}


void freeOwned(GEN3D* rec) {
  REP3D& r = rec->rep;
  for (void* p : {static_cast<void*>(r.points), static_cast<void*>(r.points2),
                  static_cast<void*>(r.edges), static_cast<void*>(r.faces),
                  static_cast<void*>(r.edgeBytes), static_cast<void*>(r.proj),
                  static_cast<void*>(r.marks), static_cast<void*>(r.selected)}) {
    Free(p);
  }
  Free_NURBS(rec->curve);
  Free_Patch_NURBS(rec->patch);
  // The smoothing record has no module yet; nothing makes one, so there is
  // nothing to free.
}

void dropStamps(GEN3D* rec) {
  int n = arraySize(rec->stamps);
  for (int i = 0; i < n; i++) stampFree2(rec->stamps[i]);
}

// The kernel's own list of windowless records goes when it empties.
void tidyList(GkWinState* st) {
  if (st->window || arraySize(st->records) > 0) return;
  arrayFreeArray(st->records);
  st->records = nullptr;
}

// Takes every record of dying off the lists: first off their owners'
// lists, then, for any not found there (records a caller moved between
// lists by hand), off every other list the kernel knows.
void unlist(GEN3D** dying, int count) {
  std::vector<GkWinState*> owners;
  for (int i = 0; i < count; i++) {
    GkWinState* st = gkWinState(dying[i]->ownerWindow, false);
    if (st && std::find(owners.begin(), owners.end(), st) == owners.end()) owners.push_back(st);
  }
  int removed = 0;
  auto sweep = [&](GkWinState* st) {
    GEN3D*** list = gkRecordList(st->window);
    int before = arraySize(*list);
    *list = arraySubArray(*list, dying);
    removed += before - arraySize(*list);
    tidyList(st);
  };
  for (GkWinState* st : owners) sweep(st);
  if (removed >= count) return;
  for (GkWinState* st : gkWinStateAll()) {
    if (std::find(owners.begin(), owners.end(), st) == owners.end()) sweep(st);
  }
}

// A kernel array of the records, outside pools (freed by the caller).
GEN3D** tempArray(const std::vector<GEN3D*>& recs) {
  auto** a = static_cast<GEN3D**>(AllocSafe(recs.size() + 1, sizeof(GEN3D*)));
  std::copy(recs.begin(), recs.end(), a);
  return a;
}

}  // namespace

// ---- Per-window state ---------------------------------------------------------

GkWinState* gkWinState(WindowRec* window, bool create) {
  auto& list = states();
  for (auto& st : list) {
    if (st->window == window) return st.get();
  }
  if (!create) return nullptr;
  list.emplace_back(new GkWinState{window, 1, nullptr, false, {}});
  return list.back().get();
}

void gkWinStateDrop(WindowRec* window) {
  if (!window) return;
  auto& list = states();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<GkWinState>& st) { return st->window == window; }),
             list.end());
}

std::vector<GkWinState*> gkWinStateAll(void) {
  std::vector<GkWinState*> out;
  for (auto& st : states()) out.push_back(st.get());
  return out;
}

GEN3D*** gkRecordList(WindowRec* window) {
  if (window) return &window->shapeRecords;
  return &gkWinState(nullptr, true)->records;
}

// ---- Owned blocks ----------------------------------------------------------------

size_t gkCapacity(const void* block, size_t size) {
  if (!block || size == 0) return 0;
  GarbyBlock* b = gkBlockOf(block);
  // A pointer that is not a kernel block (a builder's static table) is
  // trusted to hold its count.
  if (!b) return SIZE_MAX;
  return b->size / size;
}

void* gkOwnedAlloc(const void* owner, size_t count, size_t size) {
  void* block = Alloc(count, size);
  garbyValid(block, garbyPoolOf(owner));
  return block;
}

void* gkOwnedGrow(const void* owner, void* block, size_t need, size_t size) {
  size_t cap = gkCapacity(block, size);
  if (block && cap >= need) return block;
  size_t grown = std::max<size_t>(need, cap < 8 ? 8 : cap + cap / 2);
  if (!block) return gkOwnedAlloc(owner, grown, size);
  return Realloc(block, grown, size);
}

void* gkOwnedResize(const void* owner, void* block, size_t count, size_t size) {
  if (count == 0) {
    Free(block);
    return nullptr;
  }
  if (!block) return gkOwnedAlloc(owner, count, size);
  if (garbyBlockSize(block) == count * size) return block;
  return Realloc(block, count, size);
}

// ---- Life cycle ----------------------------------------------------------------

GEN3D* Init_GEN3D(uint32_t kind, const GEN3D* templ) {
  auto* rec = static_cast<GEN3D*>(Alloc(1, sizeof(GEN3D)));
  rec->status = kind;
  rec->keyWord = newKeyWord();
  if (templ) {
    std::memcpy(rec->name, templ->name, sizeof rec->name);
    rec->name[sizeof rec->name - 1] = '\0';
    rec->ownColour = templ->ownColour;
    rec->red = templ->red;
    rec->green = templ->green;
    rec->blue = templ->blue;
    rec->colourIndex = templ->colourIndex;
    std::memcpy(rec->frame, templ->frame, sizeof rec->frame);
  } else {
    unitFrame(rec->frame);
  }
  giveIdentity(rec);
  return rec;
}

void Free_GEN3D(GEN3D* shape) {
  if (!shape) return;
  const std::vector<GEN3D*> recs = gkTreeRecords(shape);
  for (GEN3D* rec : recs) gkHandleRelease(rec->handle);
  GEN3D** dying = tempArray(recs);
  unlist(dying, int(recs.size()));
  FreeSafe(dying);
  for (GEN3D* rec : recs) {
    dropStamps(rec);
    Free(rec->stamps);
    freeOwned(rec);
    Free(rec);
  }
}

void Free_Array_GEN3D(GEN3D** shapes) {
  if (!shapes) return;
  int n = arraySize(shapes);
  for (int i = 0; i < n; i++) Free_GEN3D(shapes[i]);
  arrayFreeArray(shapes);
}

GEN3D* Copy_GEN3D(const GEN3D* shape) {
  if (!shape) return nullptr;
  GEN3D* root = copyNode(shape);
  root->nextSibling = nullptr;
  std::vector<std::pair<const GEN3D*, GEN3D*>> groups;
  if (shape->firstMember) groups.emplace_back(shape, root);
  while (!groups.empty()) {
    auto [src, dst] = groups.back();
    groups.pop_back();
    GEN3D** link = &dst->firstMember;
    for (const GEN3D* m = src->firstMember; m; m = m->nextSibling) {
      GEN3D* c = copyNode(m);
      *link = c;
      link = &c->nextSibling;
      if (m->firstMember) groups.emplace_back(m, c);
    }
  }
  return root;
}

GEN3D* Find_GEN3DById(int32_t id) {
  GEN3D** list = *gkRecordList(gWindow);
  int n = arraySize(list);
  for (int i = 0; i < n; i++) {
    if (list[i]->id == id) return list[i];
  }
  return nullptr;
}

GEN3D* gkShapeOfHandle(int32_t handle) {
  return static_cast<GEN3D*>(gkHandleLookup(handle, GK_HANDLE_SHAPE));
}

void dataSetGEN3DStatus(GEN3D* shape, uint32_t bits, int on) {
  if (!shape) return;
  if (on) {
    shape->status |= bits;
  } else {
    shape->status &= ~bits;
  }
}

void gkSetKeyWord(uint32_t keyWord) {
  if (keyWord < sNextKeyWord) return;
  passKeyWord(keyWord);
}

void gkShapeChanged(GEN3D* shape) {
  if (shape) shape->changeCount++;
}

void gkShapeForgetPool(GarbyPool* pool) {
  if (!pool) return;
  for (GkWinState* st : gkWinStateAll()) {
    GEN3D*** list = gkRecordList(st->window);
    int n = arraySize(*list);
    std::vector<GEN3D*> dying;
    for (int i = 0; i < n; i++) {
      if (garbyPoolOf((*list)[i]) == pool) dying.push_back((*list)[i]);
    }
    if (dying.empty()) continue;
    for (GEN3D* rec : dying) {
      gkHandleRelease(rec->handle);
      dropStamps(rec);
      rec->stamps = nullptr;
    }
    GEN3D** temp = tempArray(dying);
    *list = arraySubArray(*list, temp);
    FreeSafe(temp);
    tidyList(st);
  }
}
