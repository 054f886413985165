// render_scan.h -- what the scanline renderer keeps in a render record while
// a render runs: the per-shape records and the row output.
#ifndef RENDER_RENDER_SCAN_H
#define RENDER_RENDER_SCAN_H

#include <cstdint>

struct RenduMaterial;
struct RenduRecord;

// One per drawn shape and pass: what texture space needs of the shape.
// Kept in the record's shape_records list and freed at the end of the pass.
struct RenderShapeRecord {
  RenduMaterial* material;
  float neg_origin[3];   // the shape's frame origin, negated
  float inverse[3][3];   // inverse of the shape's frame matrix
  RenderShapeRecord* next;
};

// Receives each finished row of count 24-bit RGB pixels (index 0 is the top
// row); a true answer stops the render.
typedef bool (*RenderRowCallback)(RenduRecord* record, const uint8_t* row, int32_t count,
                                  int32_t index, void* data);

#endif
