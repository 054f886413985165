// roottool.h -- the root tool's state and its kit palettes.
//
// The root tool runs at the bottom of every window's context stack: it shows
// the four kits as buttons in the view, picks and cycles the current shape
// and answers the plain command words.
#ifndef TOOLS_SYSTEM_ROOTTOOL_H
#define TOOLS_SYSTEM_ROOTTOOL_H

#include <cstdint>
#include <vector>

struct Bmap;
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
  // The view-navigation buttons' pictures (WVIEW1.ICN to WVIEW4.ICN), held
  // while the buttons show them; null when one does not load.
  Bmap* viewPictures[4];
};

// One line of a kit list: a tool's name and its button's top-left corner in
// the kits' 1280 by 1024 frame.
struct RootKitLine {
  char name[32];
  int32_t x;
  int32_t y;
};

// Reads a kit list: a first line with the count, then that many lines
// "name x y" (blanks or tabs between, anything after them ignored). True
// with the lines in *lines; false, *lines emptied, when the list is damaged:
// a count that does not read or is negative, fewer lines than it counts, or
// a line whose name is longer than 31 bytes or whose x or y does not read
// as a 32-bit integer. A damaged list is taken as a missing one.
bool rootReadKitList(const char* text, std::vector<RootKitLine>* lines);

// Lays the kits out for the current window's view: each kit's buttons from
// its list (names not registered are skipped), a catalogue button under each
// kit's last one when the catalogue tool is registered, and the
// view-navigation buttons with the construction kit. Records the view size
// it laid them out for.
void rootLoadKits(RootState* state);

// Disposes of every kit button and the navigation pictures.
void rootFreeKits(RootState* state);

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
