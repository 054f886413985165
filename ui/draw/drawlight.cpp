// drawlight.cpp -- lights and cameras in the view: the kernel's symbol of
// each, and, while its handles are shown, the curve through its position,
// target and aperture point with the selected handles marked.
#include <cstring>

#include "core/windmgr.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/color/colorscales.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"
#include "ui/draw/drawshape_impl.h"

namespace {

// The shapes made for one drawing, freed however the drawing ends.
struct Made {
  GEN3D* shape = nullptr;
  Made() = default;
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  ~Made() { Free_GEN3D(shape); }
};

}  // namespace

GEN3D* drawHandleShape(const GEN3D* s) {
  const bool light = s->status & GK_KIND_LIGHT;
  const POINT3D points[3] = {light ? s->light.position : s->camera.position,
                             light ? s->light.aim : s->camera.aim,
                             light ? s->light.aperture : s->camera.aperture};
  GEN3D* h = Init_GEN3D(GK_KIND_CURVE | GK_KIND_WIRE | GK_ST_OPEN, nullptr);
  for (const POINT3D& p : points) Cree_point_forme(h, p);
  Cree_aretes_forme(h);
  for (int32_t i = 0; i < 3; i++)
    if (s->handleMarks[i] & 1) Ajoute_point_occur(h, i);
  Update_Box_GEN3D(h);
  return h;
}

// In feedback mode the handles take the current colour, so that drawing a
// light in black erases it whole.
bool drawLightOrCamera(GEN3D* shape, int32_t mode, const uint8_t c[3]) {
  Made symbol, handles;
  symbol.shape = (shape->status & GK_KIND_LIGHT) ? Get_spot_REP3D(shape) : Get_camera_REP3D(shape);
  if (!symbol.shape) return true;
  Project_GEN3D(symbol.shape);
  if (!(shape->status & GK_ST_HIGHLIGHT)) return drawShapeIn(symbol.shape, mode, c);
  const ColorScales& table = gWindow->colorScales;
  uint8_t colour[3] = {c[0], c[1], c[2]};
  if (mode == DRAW_MODE_FEEDBACK) std::memcpy(colour, gWindow->colorRGB, 3);
  // Under its handles the symbol is dimmed, unless it is drawn in black,
  // when it keeps the pen it was given.
  if (!rgbEqual(colour, table.palette[0])) devShadePen(table.palette[DRAW_DIM_ENTRY], 0);
  drawShapeIn(symbol.shape, DRAW_MODE_FEEDBACK, colour);
  handles.shape = drawHandleShape(shape);
  Project_GEN3D(handles.shape);
  if (mode == DRAW_MODE_FEEDBACK) devShadePen(colour, 0);
  return drawShapeIn(handles.shape, mode, colour);
}
