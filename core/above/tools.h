// tools.h -- what the core reads of the tools (tools/): the table of the
// built-in tools that 'ITOO' registers and the native scene file tool.
//
// Defined in tools/tooltable.cpp; each row lies in the file of its tool. The
// core keeps nothing of any one tool: it walks the table.
#ifndef CORE_ABOVE_TOOLS_H
#define CORE_ABOVE_TOOLS_H

#include <cstdint>

#include "core/ctxtmgr.h"  // ToolCallback

// A row's icon when the tool has none.
constexpr int32_t TOOL_NO_ICON = -1;

// One built-in tool, as 'ITOO' hands it to extAddTool.
struct ToolRow {
  int32_t slot;           // its name's slot in gToolNames (UiToolSlot)
  ToolCallback callback;
  uint32_t kind;          // EXT_KIND_ bits
  int32_t icon;           // its entry of the icon table, or TOOL_NO_ICON
  int32_t caption;        // message id of its menu and palette caption, 0 none
};

// The built-in tools in registration order, ended by a null. Tool ids
// follow this order, so the root tool comes first (id 0).
extern const ToolRow* const toolTable[];

// The callback of the native scene file tool, which 'IIOF' registers as the
// first import/export tool (null when the tools hold none).
extern const ToolCallback toolNativeSceneFile;

#endif
