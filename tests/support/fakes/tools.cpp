// tools.cpp -- the fake of the tools (core/above/tools.h): no built-in tool,
// so 'ITOO' registers nothing.
#include "core/above/tools.h"

const ToolRow* const toolTable[] = {nullptr};
