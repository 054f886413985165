// colorload.cpp -- loading a window's colour table from the two colour
// resources, and freeing its scale counts.
//
// Both tables are read and checked before anything is written, so a missing
// or damaged table leaves the window's table as it was.
#include <cstring>
#include <string>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "ui/color/colorlut.h"
#include "ui/color/colorscales.h"
#include "ui/draw/dev.h"

namespace {

const char* const kIconsName = "ICONES.LUT";
const char* const kScalesName = "ORLUN.LUT";
const int32_t kIconsMissing = msgId(23, MSG_CAT_NEWMSG);   // "Cannot open icons lut file"
const int32_t kScalesMissing = msgId(24, MSG_CAT_NEWMSG);  // "Cannot open Orlun lut file"

// The error of a damaged table: the table's usual message, then what is wrong.
void setDamaged(int32_t id, const char* name, const LutError& err) {
  std::string text = msgGetMessage(id);
  text += " (";
  text += name;
  text += ": ";
  text += err.text;
  text += ")";
  errSetStrError(text.c_str());
}

bool readIcons(LutIcons* icons) {
  char* data = rsrcGetResource(kIconsName);
  if (!data) {
    errSetError(kIconsMissing);
    return false;
  }
  LutError err{};
  bool ok = lutReadIcons(reinterpret_cast<unsigned char*>(data), rsrcGetResourceSize(kIconsName),
                         icons, &err);
  FreeSafe(data);
  if (!ok) setDamaged(kIconsMissing, kIconsName, err);
  return ok;
}

bool readScales(int32_t firstIndex, LutScaleFile* file) {
  char* text = rsrcGetResource(kScalesName);
  if (!text) {
    errSetError(kScalesMissing);
    return false;
  }
  LutError err{};
  bool ok = lutReadScaleFile(text, rsrcGetResourceSize(kScalesName), firstIndex, file, &err);
  FreeSafe(text);
  if (!ok) setDamaged(kScalesMissing, kScalesName, err);
  return ok;
}

// Builds the entries the two tables give, 0 to N + (S + 2) L - 1.
void buildPalette(const LutIcons& icons, const LutScaleFile& f, uint8_t (*pal)[3]) {
  std::memcpy(pal, icons.rgb, size_t(icons.count) * 3);
  int32_t first = icons.count, n = f.scaleLength;
  for (int32_t k = 0; k < f.scaleCount; ++k)
    lutBuildScale(pal, first + k * n, n, f.base[k], f.minRGB);
  int32_t highlight = first + f.scaleCount * n;
  lutBuildScale(pal, highlight, n, f.highlightRGB, f.highlightRGB);
  lutBuildScale(pal, highlight + n, n, f.selectRGB, f.selectRGB);
}

// cs is the current window's table. Entries past the tables keep their
// colours.
void commit(ColorScales& cs, const LutIcons& icons, const LutScaleFile& f) {
  uint8_t pal[256][3] = {};
  buildPalette(icons, f, pal);
  // Each entry goes through the drawing layer, which stores it in the
  // current window's table and makes its pen.
  int32_t last = icons.count + (f.scaleCount + 2) * f.scaleLength;
  for (int32_t i = 0; i < last; ++i) devSetPaletteRGB(i, pal[i][0], pal[i][1], pal[i][2]);
  cs.iconFirst = 0;
  cs.iconCount = icons.count;
  cs.firstScale = cs.iconFirst + cs.iconCount;
  cs.scaleCount = f.scaleCount;
  cs.scaleLength = f.scaleLength;
  std::memcpy(cs.minRGB, f.minRGB, 3);
  std::memcpy(cs.healthRGB, f.healthRGB, 3);
  std::memcpy(cs.tableRGB, f.tableRGB, 3);
  cs.highlightIndex = cs.firstScale + f.scaleCount * f.scaleLength;
  cs.selectIndex = cs.highlightIndex + f.scaleLength;
  FreeSafe(cs.usage);
  cs.usage = static_cast<int32_t*>(AllocSafe(size_t(f.scaleCount), sizeof(int32_t)));
}

}  // namespace

int32_t devLoadColorScales(void) {
  WindowRec* w = gWindow;
  if (!w) return 3;
  LutIcons icons;
  LutScaleFile file;
  if (!readIcons(&icons) || !readScales(icons.count, &file)) return 3;
  commit(w->colorScales, icons, file);
  return 0;
}

void devFreeColorScales(void) {
  if (!gWindow) return;
  FreeSafe(gWindow->colorScales.usage);
  gWindow->colorScales.usage = nullptr;
}
