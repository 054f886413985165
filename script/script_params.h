// script_params.h -- the descriptions of the tools' parameters: which
// options a tool takes, of which kind, under which label, in which of the
// tool's modes, and where the value the user last chose is kept (the tool
// settings record, "interact.30").
//
// A description lets a tool run with preset values, lets the user edit
// those values in a dialog, records a tool call as a macro line, and lets a
// palette button take the shapes dropped on it.
#ifndef SCRIPT_SCRIPT_PARAMS_H
#define SCRIPT_SCRIPT_PARAMS_H

#include <cstdint>

// One parameter of a tool.
struct ToolParam {
  int32_t labelMsg;       // message identifier of the label (catalogue 2); 0: labelText
  const char* labelText;  // the label when labelMsg is 0, or null
  int32_t kind;           // value kind of the option texts (PROTO_ kinds: 0, 1, 2, 3,
                          // 5 shape, 6 shapes, 8, 9, 10)
  const char* option;     // the option name, without its dash
  void* value;            // the value in the settings record; null for shapes
  int32_t* ask;           // its ask switch in the settings record
  int32_t item;           // the dialog item of its label, once a dialog shows it
  uint32_t modes;         // the modes it is used in (bit i: mode i)
  uint32_t filter;        // shape kinds a shape parameter takes: 1 -c, 2 -n, 4 -y,
                          // 8 -p, 0x10 -hc, 0x20 -hn, 0x40 -hy, 0x80 -hp; 255 any;
                          // 0 for the other kinds
};

// A tool's description: one block (Free) holding this header and its
// parameters.
struct ToolParamDesc {
  const char* toolName;   // the tool name (the interface library's, not owned)
  int32_t modeLabels[8];  // message identifiers of the modes' names (catalogue 2)
  int32_t modeCount;      // 1 without modes, 2 to 5 with; 0 for a macro step's
  int32_t* modeMask;      // the modes in use, in the settings record
  int32_t paramCount;
  int32_t saveItem;       // dialog items of "Save macro" and "OK", once a dialog
  int32_t okItem;         //   shows the description (saveItem 1000: no save button)
  ToolParam* params;      // paramCount entries, in the same block
};

// A new description of the tool of that exact name (no options after it),
// or null when it has none.
ToolParamDesc* scriptGetParamDesc(const char* toolName);

// The macro line of a tool's call: the command text, then the options of
// the description's parameters with the values the tool would use now. A
// new text (Alloc) the caller frees, or null.
char* scriptMakeToolLine(const char* commandText, const ToolParamDesc* desc);

#endif
