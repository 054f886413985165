// tools.cpp -- the fake of the tools (core/above/tools.h): no built-in tool,
// so 'ITOO' registers nothing, and no scene file tool for 'IIOF'.
#include "core/above/tools.h"

const ToolRow* const toolTable[] = {nullptr};

const ToolCallback toolNativeSceneFile = nullptr;
