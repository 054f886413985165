// colorscales.cpp -- handing out and giving back the shade scales of the
// current window, and own colours for groups.
#include "ui/color/colorscales.h"

#include <cstring>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "ui/color/colorscales_impl.h"

// A null result covers freed counts too, since devFreeColorScales nulls usage; a non-null one has
// at least one scale, so devAssignShapeColor is sure to find a best.
ColorScales* colorLoadedScales(void) {
  if (!gWindow || !gWindow->colorScales.usage || gWindow->colorScales.scaleCount < 1) return nullptr;
  return &gWindow->colorScales;
}

// With firstScale 20, scaleLength 10 and 3 scales, index 47 gives 27 / 10 = 2, while highlight
// index 50 gives 3 and so -1: marked shapes hold no scale.
int32_t colorScaleOfIndex(const ColorScales* cs, int32_t index) {
  if (!cs || cs->scaleLength < 1 || index < cs->firstScale) return -1;
  int32_t k = (index - cs->firstScale) / cs->scaleLength;
  return k < cs->scaleCount ? k : -1;
}

void colorGiveBack(ColorScales* cs, int32_t index) {
  int32_t k = colorScaleOfIndex(cs, index);
  if (k >= 0 && cs->usage[k] > 0) --cs->usage[k];
}

// Compares pointers without reading through shape, so pickSetCurrent can ask about a shape that
// may be gone.
bool colorIsSceneShape(const GEN3D* shape) {
  if (!gWindow || !shape || !gWindow->shapes) return false;
  for (int32_t i = 0; i < gWindow->shapeCount && gWindow->shapes[i]; ++i)
    if (gWindow->shapes[i] == shape) return true;
  return false;
}

void devAssignShapeColor(GEN3D* shape) {
  ColorScales* cs = colorLoadedScales();
  if (!cs || !shape || shape->ownColour) return;
  // A count of 32000 users or more still loses to a smaller one; when every
  // scale has that many, the first smallest is taken all the same.
  int32_t best = -1;
  for (int32_t k = 0; k < cs->scaleCount; ++k) {
    if (cs->usage[k] == 0) {
      best = k;
      break;
    }
    // The strict comparison keeps the lowest scale on a tie: counts 2, 1, 1 pick scale 1.
    if (best < 0 || cs->usage[k] < cs->usage[best]) best = k;
  }
  ++cs->usage[best];
  int32_t index = cs->firstScale + best * cs->scaleLength;
  shape->colourIndex = uint8_t(index);
  shape->red = cs->palette[index][0];
  shape->green = cs->palette[index][1];
  shape->blue = cs->palette[index][2];
}

void devReleaseShapeColor(GEN3D* shape) {
  if (!shape) return;
  int32_t old = shape->colourIndex;
  // When firstScale is above 0, index 0 lies in no scale, so releasing twice lowers the count
  // once.
  shape->colourIndex = 0;
  if (!shape->ownColour) colorGiveBack(colorLoadedScales(), old);
}

void devSetGroupColor(GEN3D* shape, const uint8_t rgb[3]) {
  if (!shape || !rgb) return;
  // Must come before the walk, which sets ownColour and zeroes the index that names the scale.
  if (!shape->ownColour) colorGiveBack(colorLoadedScales(), shape->colourIndex);
  Search_Group_GEN3D(shape, [](GEN3D* member, void* data) {
    const uint8_t* c = static_cast<const uint8_t*>(data);
    member->ownColour = 1;
    member->red = c[0];
    member->green = c[1];
    member->blue = c[2];
    member->colourIndex = 0;
    return false;
  }, const_cast<uint8_t*>(rgb));
}

void devResetShapeColors(void) {
  ColorScales* cs = colorLoadedScales();
  if (!cs) return;
  // Counts restart from zero because devAssignShapeColor only adds users and never gives back a
  // shape's old scale. Five shapes without own colours over three scales then get 0, 1, 2, 0, 1.
  std::memset(cs->usage, 0, size_t(cs->scaleCount) * sizeof(int32_t));
  for (int32_t i = 0; i < gWindow->shapeCount && gWindow->shapes && gWindow->shapes[i]; ++i) {
    GEN3D* s = gWindow->shapes[i];
    if (s == gWindow->currentShape)
      s->colourIndex = uint8_t(cs->selectIndex);  // holds no scale: nothing to give back
    else
      devAssignShapeColor(s);
  }
}

// Two null pointers compare as unequal.
bool rgbEqual(const uint8_t a[3], const uint8_t b[3]) {
  return a && b && a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}
