// paint.cpp -- the colour chooser `paint`: the system colour dialog gives
// the current shape its colour, or, started with "red", "grn" and "blu",
// answers the colour chosen from those to its caller. The answer is the
// integer options "red", "grn" and "blu"; a cancel answers nothing.
#include <algorithm>

#include "core/above/drawing.h"
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "tools/tools.h"
#include "ui/color/colorscales.h"
#include "uibase/uibase.h"

namespace {

constexpr int kCursor = 7;
constexpr int32_t kNeedShape = msgId(39, MSG_CAT_NEWMSG);  // "Current shape needed"
constexpr const char* kNames[3] = {"red", "grn", "blu"};

// The dialog's custom colours, kept for the whole run so that the user's
// own colours are there at the next use.
uint32_t gCustomColours[16];

int open(void** slot, intptr_t argument) {
  *slot = Alloc(1, 4);
  const char* options = protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
  int32_t given[3] = {0, 0, 0};
  int found = 0;
  for (int i = 0; i < 3; ++i)
    if (options && protoMatch(options, kNames[i], PROTO_INT, &given[i])) ++found;
  uint8_t rgb[3];
  GEN3D* shape = nullptr;
  if (found == 3) {
    for (int i = 0; i < 3; ++i) rgb[i] = uint8_t(std::clamp(given[i], 0, 255));
  } else {
    shape = winGetCurrent();
    if (!shape) {
      errSetError(kNeedShape);
      return 2;
    }
    rgb[0] = shape->red;
    rgb[1] = shape->green;
    rgb[2] = shape->blue;
  }
  drawSetToolCursor(kCursor);
  if (shellChooseColor(rgb, gCustomColours)) {
    for (int i = 0; i < 3; ++i) {
      const int32_t value = rgb[i];
      protoAppendResult(kNames[i], PROTO_INT, &value);
    }
    if (shape) {
      devSetGroupColor(shape, rgb);
      ctxtRefreshScreen();  // the new colour shows at once
    }
  }
  protoReturn();
  return 0;
}

}  // namespace

int toolPaint(FourCC message, void** privateData, intptr_t argument) {
  switch (message) {
    case EVM_OPEN:
      return open(privateData, argument);
    case EVM_EXIT:
      Free(*privateData);
      *privateData = nullptr;
      return 0;
  }
  return 0;
}

// Icon COLORIER.ICN, no caption.
const ToolRow toolPaintRow = {UI_SLOT_PAINT, toolPaint, EXT_KIND_PALETTE, 36, 0};
