// rendu_colormap.cpp -- colour maps: the named maps of a window's library
// and the textures' own, and the editing of their entries.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "render/render_shade.h"
#include "render/rendu.h"

namespace {

// "Untitled%d" of colour maps has a counter of its own.
int sColorMapCounter = 0;

// Makes room for need entries, growing by steps of 10.
void growFor(RenduColorMap* map, int32_t need) {
  // Growth goes on from the present capacity: need 11 on a map of 10 gives 20, and need 256 on a
  // map of 250 gives 260.
  int32_t capacity = std::max(map->capacity, int32_t(0));
  while (capacity < need) capacity += RENDU_COLORMAP_STEP;
  // Reserve reallocates even when asked for the capacity the map already has, so it is called only
  // for a real change.
  if (capacity != map->capacity) renduColorMapReserve(map, capacity);
}

// The count of n entries, with the sign count had (0 counts as positive).
int32_t signedCount(int32_t count, int32_t n) { return count < 0 ? -n : n; }

// Moves the entries from..n-1 by one place: up (by 1) or down (by -1).
void shiftEntries(RenduColorMap* map, int32_t from, int32_t n, int by) {
  // Moving up writes one place past entry n - 1, so the caller has to make room for n + 1 entries
  // first. With n = 5, from = 2 and by = 1, entries 2..4 land in 3..5.
  const int32_t moved = n - from;
  if (moved <= 0) return;
  const int32_t to = from + by;
  // Source and target ranges overlap whenever more than one entry moves, which memmove allows and
  // memcpy does not.
  std::memmove(map->colours + to, map->colours + from, moved * sizeof(RenduRGB));
  std::memmove(map->positions + to, map->positions + from, moved * sizeof(float));
  std::memmove(map->alphas + to, map->alphas + from, moved * sizeof(float));
  std::memmove(map->interpolation + to, map->interpolation + from, moved * sizeof(int32_t));
}

// Writes slot i of the four parallel arrays; i must be below the capacity. The count is left to
// the caller.
void setEntry(RenduColorMap* map, int32_t i, float position, const float* rgb, float alpha,
              int32_t interpolation) {
  std::memcpy(map->colours[i], rgb, sizeof(RenduRGB));
  map->positions[i] = position;
  map->alphas[i] = alpha;
  map->interpolation[i] = interpolation;
}

// Ascending positions; a position that is not a number goes last.
bool before(float a, float b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

}  // namespace

RenduColorMap* renduNewColorMap(void) {
  // The zero-filled record starts with null arrays, count 0 and capacity 0, which is what the
  // first reserve below grows from.
  auto* map = static_cast<RenduColorMap*>(AllocSafe(1, sizeof(RenduColorMap)));
  std::snprintf(map->name, sizeof map->name, "Untitled%d", ++sColorMapCounter);
  renduColorMapReserve(map, RENDU_COLORMAP_STEP);
  map->handle = gkHandleNew(map, GK_HANDLE_COLORMAP);
  return map;
}

RenduColorMap* renduFindColorMap(RenduColorMap* list, const char* name) {
  if (!name) return nullptr;
  for (RenduColorMap* map = list; map; map = map->next)
    if (std::strcmp(map->name, name) == 0) return map;
  return nullptr;
}

void renduFreeColorMap(RenduColorMap** slot) {
  if (!slot || !*slot) return;
  // Nothing is unlinked here: the map's next goes with it, so whoever frees a listed map first
  // moves the list head on, as renduFreeRecord does.
  RenduColorMap* map = *slot;
  FreeSafe(map->colours);
  FreeSafe(map->positions);
  FreeSafe(map->alphas);
  FreeSafe(map->interpolation);
  gkHandleRelease(map->handle);
  FreeSafe(map);
  *slot = nullptr;
}

void renduColorMapReserve(RenduColorMap* map, int32_t n) {
  if (!map || n < map->capacity || n < 0) return;
  map->colours = static_cast<RenduRGB*>(ReallocSafe(map->colours, n, sizeof(RenduRGB)));
  map->positions = static_cast<float*>(ReallocSafe(map->positions, n, sizeof(float)));
  map->alphas = static_cast<float*>(ReallocSafe(map->alphas, n, sizeof(float)));
  map->interpolation = static_cast<int32_t*>(ReallocSafe(map->interpolation, n, sizeof(int32_t)));
  // Set once all four arrays have n elements, since renduColorMapSize trusts it as the bound for
  // reading any of them.
  map->capacity = n;
}

int32_t renduColorMapAppend(RenduColorMap** slot, float position, float red, float green,
                            float blue, float alpha) {
  if (!slot) return -1;
  if (!*slot) *slot = renduNewColorMap();
  RenduColorMap* map = *slot;
  const int32_t n = renduColorMapSize(map);
  if (n >= RENDU_COLORMAP_MAX) return -1;
  growFor(map, n + 1);
  const float rgb[3] = {red, green, blue};
  setEntry(map, n, position, rgb, alpha, 0);
  // A count of -3 becomes -4, so a texture that uses its two colours goes on doing so; an empty
  // map gets 1 and is in use.
  map->count = signedCount(map->count, n + 1);
  return n;
}

int32_t renduColorMapInsertAt(RenduColorMap* map, float x) {
  if (!map) return -1;
  const int32_t n = renduColorMapSize(map);
  // Searched before the test for a full map, so an entry already at x is found even among 256.
  for (int32_t i = 0; i < n; i++)
    if (map->positions[i] == x) return i;
  if (n >= RENDU_COLORMAP_MAX) return -1;
  // An empty map has nothing to look up: the entry starts black and clear.
  float rgb[3] = {0, 0, 0}, alpha = 0;
  // Sampled while the entries are still in their old places. Between linear entries at 0 and 0.5,
  // x = 0.25 takes the colour halfway.
  if (n > 0) renderColorMapAt(map, x, rgb, &alpha);
  int32_t at = n;
  for (int32_t i = 0; i < n; i++) {
    if (map->positions[i] > x) {
      at = i;
      break;
    }
  }
  growFor(map, n + 1);
  const int32_t interpolation = at < n ? map->interpolation[at] : 0;
  // The entry at this index must move up before its slot is written, or it would be lost. For
  // positions 0, 0.5, 1 and x = 0.25, at is 1 and entries 1..2 move to 2..3.
  shiftEntries(map, at, n, 1);
  setEntry(map, at, x, rgb, alpha, interpolation);
  map->count = signedCount(map->count, n + 1);
  return at;
}

void renduColorMapDelete(RenduColorMap* map, int32_t index) {
  const int32_t n = renduColorMapSize(map);
  if (index < 0 || index >= n) return;
  // For the last entry there is nothing to move and only the count drops. The capacity stays as it
  // was.
  shiftEntries(map, index + 1, n, -1);
  map->count = signedCount(map->count, n - 1);
}

int32_t renduColorMapSort(RenduColorMap* map, int32_t index) {
  // The bound keeps n within the fixed local arrays below.
  const int32_t n = std::min(renduColorMapSize(map), RENDU_COLORMAP_MAX);
  if (n <= 0) return -1;
  int32_t order[RENDU_COLORMAP_MAX];
  for (int32_t i = 0; i < n; i++) order[i] = i;
  // Sorts indices, not entries, so that one order serves all four arrays; order[i] is the old
  // index of the entry that ends up at i. Positions 0.8, 0.2, 0.5 give 1, 2, 0. Being stable, it
  // leaves entries at equal positions in their former order.
  std::stable_sort(order, order + n, [map](int32_t a, int32_t b) {
    return before(map->positions[a], map->positions[b]);
  });
  RenduRGB colours[RENDU_COLORMAP_MAX];
  float positions[RENDU_COLORMAP_MAX], alphas[RENDU_COLORMAP_MAX];
  int32_t interpolation[RENDU_COLORMAP_MAX];
  // Gathered into copies first, because writing straight into the map would overwrite entries
  // still to be read.
  for (int32_t i = 0; i < n; i++) {
    std::memcpy(colours[i], map->colours[order[i]], sizeof(RenduRGB));
    positions[i] = map->positions[order[i]];
    alphas[i] = map->alphas[order[i]];
    interpolation[i] = map->interpolation[order[i]];
  }
  std::memcpy(map->colours, colours, n * sizeof(RenduRGB));
  std::memcpy(map->positions, positions, n * sizeof(float));
  std::memcpy(map->alphas, alphas, n * sizeof(float));
  std::memcpy(map->interpolation, interpolation, n * sizeof(int32_t));
  return index >= 0 && index < n ? order[index] : -1;
}
