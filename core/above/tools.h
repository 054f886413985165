// tools.h -- what the core reads of the tools (tools/): the table of the
// built-in tools that 'ITOO' registers and the native scene file tool.
//
// Defined in tools/tooltable.cpp; each row lies in the file of its tool. The
// core keeps nothing of any one tool: it walks the table.
#ifndef CORE_ABOVE_TOOLS_H
#define CORE_ABOVE_TOOLS_H

#include <cstdint>

#include "core/ctxtmgr.h"  // ToolCallback

// A row's picture when the tool has none.
constexpr int32_t TOOL_NO_ICON = -1;

// A row's slot at or below this names an entry of the preference tools'
// names (gPrefsToolNames) instead of a slot of gToolNames: the entry
// TOOL_SLOT_PREFS - slot.
constexpr int32_t TOOL_SLOT_PREFS = -2;

// Where a row's picture comes from: an entry of the icon table (BMAP.LIS),
// the picture of an entry of the cursor table (CURSEURS.LIS), or none.
enum ToolPictureTable : int8_t { TOOL_PICTURE_NONE, TOOL_PICTURE_ICON, TOOL_PICTURE_CURSOR };

// A row's picture, found in its table when 'ITOO' registers the row. A
// plain number is an icon index (TOOL_NO_ICON for none); toolCursor(n)
// names cursor entry n.
struct ToolPicture {
  ToolPictureTable table;
  int16_t index;
  constexpr ToolPicture(int icon)  // NOLINT: a row writes its icon index as it is
      : table(icon < 0 ? TOOL_PICTURE_NONE : TOOL_PICTURE_ICON), index(int16_t(icon < 0 ? 0 : icon)) {}
  constexpr ToolPicture(ToolPictureTable t, int i) : table(t), index(int16_t(i)) {}
};
constexpr ToolPicture toolCursor(int entry) { return ToolPicture(TOOL_PICTURE_CURSOR, entry); }

// One built-in tool, as 'ITOO' hands it to extAddTool.
struct ToolRow {
  int32_t slot;           // its name's slot in gToolNames (UiToolSlot), or
                          // TOOL_SLOT_PREFS + its entry of gPrefsToolNames
  ToolCallback callback;
  uint32_t kind;          // EXT_KIND_ bits
  ToolPicture icon;       // its picture
  int32_t caption;        // message id of its menu and palette caption, 0 none
};

// The built-in tools in registration order, ended by a null. Tool ids
// follow this order, so the root tool comes first (id 0).
extern const ToolRow* const toolTable[];

// The callback of the native scene file tool, which 'IIOF' registers as the
// first import/export tool (null when the tools hold none).
extern const ToolCallback toolNativeSceneFile;

#endif
