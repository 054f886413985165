// tools.h -- what the core reads of the tools (tools/): the table of the
// built-in tools that 'ITOO' registers.
//
// Defined in tools/tooltable.cpp; each row lies in the file of its tool. The
// core keeps nothing of any one tool: it walks the table.
#ifndef CORE_ABOVE_TOOLS_H
#define CORE_ABOVE_TOOLS_H

#include <cstdint>

#include "core/ctxtmgr.h"  // ToolCallback

// A row's icon when the tool has none.
constexpr int32_t TOOL_NO_ICON = -1;

// A row's slot from this on names entry slot - TOOL_SLOT_PREFS of the
// preference tools' names (gPrefsToolNames) instead of gToolNames.
constexpr int32_t TOOL_SLOT_PREFS = 1000;

// One built-in tool, as 'ITOO' hands it to extAddTool.
struct ToolRow {
  int32_t slot;           // its name's slot in gToolNames (UiToolSlot), or
                          // TOOL_SLOT_PREFS + its entry of gPrefsToolNames
  ToolCallback callback;
  uint32_t kind;          // EXT_KIND_ bits
  int32_t icon;           // its entry of the icon table, or TOOL_NO_ICON
  int32_t caption;        // message id of its menu and palette caption, 0 none
};

// The built-in tools in registration order, ended by a null. Tool ids
// follow this order, so the root tool comes first (id 0).
extern const ToolRow* const toolTable[];

#endif
