// roottool.h -- the root tool's state and its kit palettes.
//
// The root tool runs at the bottom of every window's context stack: it shows
// the four kits as buttons in the view, picks and cycles the current shape
// and answers the plain command words.
#ifndef TOOLS_SYSTEM_ROOTTOOL_H
#define TOOLS_SYSTEM_ROOTTOOL_H

#include <cstdint>

struct NdlgDialog;
struct Widget;

// The kits, in the order the edge band steps through them.
enum { ROOT_KIT_CONSTRUCT = 0, ROOT_KIT_MODEL = 1, ROOT_KIT_ASSEMBLE = 2, ROOT_KIT_RENDER = 3,
       ROOT_KITS = 4 };

struct RootState {
  int32_t kit;       // the kit shown
  int32_t savedKit;  // the kit "basculate" goes back to from the rendering kit
  int32_t kitWidth;  // the view size the kits were laid out for
  int32_t kitHeight;
  Widget** kits[ROOT_KITS];  // null-terminated arrays; null when a kit's list is missing
  NdlgDialog* nameBox;       // the name box, or null
};

// The kit the edge band steps to from the shown one: construction to
// modelling to assembly to construction, each only when that kit exists;
// the rendering kit never steps.
int32_t rootNextKit(const RootState* state);

// A kit button's place in a view of that size, from its top-left corner in
// the kits' 1280 by 1024 frame: x scaled to the view's width, y to its
// height less the 60 pixels kept clear below the buttons.
void rootScaleKitPlace(int32_t x, int32_t y, int32_t viewWidth, int32_t viewHeight, int32_t* outX,
                       int32_t* outY);

#endif
