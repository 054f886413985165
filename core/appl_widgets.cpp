// appl_widgets.cpp -- the permanent widgets and the default key bindings,
// made at 'IWID'.
#include "core/applmgr.h"
#include "core/above/widgets.h"
#include "core/bindings.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"

namespace {

// Key codes of the arrows.
enum { KEY_UP = 130, KEY_DOWN = 131, KEY_RIGHT = 132, KEY_LEFT = 133 };

struct DefaultBinding {
  int key;
  int modifiers;
  const char* script;  // null: the name of the tool of slot toolSlot
  int toolSlot;
};

// The global table's bindings before the user's own, in the order they are
// made. h sends "help" to the running tool alone: there is no drawing
// command to follow it.
const DefaultBinding kDefaults[] = {
    {KEY_LEFT, 0, ".orlun move3d west", 0},
    {KEY_RIGHT, 0, ".orlun move3d east", 0},
    {KEY_UP, 0, ".orlun move3d north", 0},
    {KEY_DOWN, 0, ".orlun move3d south", 0},
    {KEY_LEFT, BIND_SHIFT, ".orlun move3d shiftwest", 0},
    {KEY_RIGHT, BIND_SHIFT, ".orlun move3d shifteast", 0},
    {KEY_UP, BIND_SHIFT, ".orlun move3d shiftnorth", 0},
    {KEY_DOWN, BIND_SHIFT, ".orlun move3d shiftsouth", 0},
    {KEY_LEFT, BIND_CTRL, ".orlun move3d movewest", 0},
    {KEY_RIGHT, BIND_CTRL, ".orlun move3d moveeast", 0},
    {KEY_UP, BIND_CTRL, ".orlun move3d movenorth", 0},
    {KEY_DOWN, BIND_CTRL, ".orlun move3d movesouth", 0},
    {'4', 0, ".orlun move3d sidewest", 0},
    {'6', 0, ".orlun move3d sideeast", 0},
    {'8', 0, ".orlun move3d sidenorth", 0},
    {'2', 0, ".orlun move3d sidesouth", 0},
    {'5', 0, ".orlun move3d sideup", 0},
    {'.', 0, ".orlun move3d zoomout", 0},
    {',', 0, ".orlun move3d zoomout", 0},
    {'3', 0, ".orlun move3d zoomin", 0},
    {'0', 0, "fitview", 0},
    {'1', 0, "zoom", 0},
    {10, 0, ".orlun send validate", 0},
    {13, 0, ".orlun send validate", 0},
    {9, 0, ".orlun send edit", 0},
    {8, 0, ".orlun send cancel", 0},
    {8, BIND_CTRL, ".orlun send redo", 0},
    {'+', 0, ".orlun send plus", 0},
    {'-', 0, ".orlun send minus", 0},
    {' ', 0, ".orlun send basculate", 0},
    {'h', 0, ".orlun send help", 0},
    {'2', BIND_CTRL, nullptr, UI_SLOT_MSETTINGS},
    {'4', BIND_CTRL, "mcalibr -2DCalibration", 0},
    {'1', BIND_CTRL, nullptr, UI_SLOT_MCAMERA},
    {'5', BIND_CTRL, "msettings -toggleMouse", 0},
};
static_assert(sizeof kDefaults / sizeof kDefaults[0] == 35, "the default bindings");

void bindDefaults() {
  for (const DefaultBinding& d : kDefaults)
    ctxtBindGlobal(d.key, d.modifiers, d.script ? d.script : gToolNames[d.toolSlot]);
}

// The widget classes, by id, with the catalogue message of each name.
const int32_t kClassNames[] = {
    msgId(335, MSG_CAT_NEWMSG), msgId(336, MSG_CAT_NEWMSG), msgId(337, MSG_CAT_NEWMSG),
    msgId(338, MSG_CAT_NEWMSG), msgId(339, MSG_CAT_NEWMSG)};

}  // namespace

int applInitWidgets(void) {
  for (int32_t id = 0; id < 5; ++id) widgetAddClass(id, kClassNames[id]);
  widgetReadHelpPos();  // a damaged list leaves the help line without positions
  bindDefaults();
  // The user's bindings come last, over the defaults of the same key.
  if (gOrlun) bindLoadFile(&gOrlun->bindings);
  return EVT_DONE;
}
