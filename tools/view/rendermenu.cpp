// rendermenu.cpp -- the render kit's entries as tools: `camera`, `bulb`,
// `spot`, `rendernow` and `shaderslib` each run their command of the Render
// menu and end, so that palettes, keys and scripts start them by name.
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "ui/menu/menutables.h"
#include "ui/shell/menucmd.h"
#include "uibase/uibase.h"

namespace {

// The option text holds the tool's own name; the names are tried in this
// order and the first found runs.
struct RenderEntry {
  int slot;
  int group, item;  // its menu command; group 0: the shader library
};
constexpr int kRender = MENU_POP_RENDER * 100, kNewLight = MENU_POP_NEWLIGHT * 100;
constexpr RenderEntry kEntries[] = {
    {UI_SLOT_CAMERA, kRender, 7},       // a new camera
    {UI_SLOT_BULB, kNewLight, 2},       // a new bulb light
    {UI_SLOT_SPOT, kNewLight, 3},       // a new spot light
    {UI_SLOT_RENDERNOW, kRender, 12},   // "validate" to the top tool
    {UI_SLOT_SHADERSLIB, 0, 0},         // the catalogue browser on the shaders
};

}  // namespace

int toolRenderMenu(FourCC message, void**, intptr_t argument) {
  if (message != EVM_OPEN) return 0;
  const char* options = protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
  for (const RenderEntry& e : kEntries) {
    if (!options || !gToolNames[e.slot] || !protoMatchString(options, gToolNames[e.slot])) continue;
    if (e.group) {
      menuDoCommand(e.group, e.item);
    } else {
      protoAppendCmd("shaders", PROTO_FLAG, nullptr);
      protoLaunch(gToolNames[UI_SLOT_CATALOG]);
    }
    break;
  }
  protoReturn();
  return 0;
}

// Icons CAMERA.ICN, BULB.ICN, SPOT.ICN, PEINTURE.ICN and COLORIER.ICN.
const ToolRow toolCameraRow = {UI_SLOT_CAMERA, toolRenderMenu, EXT_KIND_PALETTE, 74, msgId(114, MSG_CAT_ORLMENUS)};
const ToolRow toolBulbRow = {UI_SLOT_BULB, toolRenderMenu, EXT_KIND_PALETTE, 76, msgId(83, MSG_CAT_ORLMENUS)};
const ToolRow toolSpotRow = {UI_SLOT_SPOT, toolRenderMenu, EXT_KIND_PALETTE, 77, msgId(84, MSG_CAT_ORLMENUS)};
const ToolRow toolRenderNowRow = {UI_SLOT_RENDERNOW, toolRenderMenu, EXT_KIND_PALETTE, 78,
                                  msgId(108, MSG_CAT_ORLMENUS)};
const ToolRow toolShadersLibRow = {UI_SLOT_SHADERSLIB, toolRenderMenu, EXT_KIND_PALETTE, 36,
                                   msgId(112, MSG_CAT_ORLMENUS)};
