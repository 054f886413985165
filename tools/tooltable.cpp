// tooltable.cpp -- the built-in tools that 'ITOO' registers, in their order.
//
// Each row lies in the file of its tool; a new tool adds its row's address
// here, where its id is to fall.
#include "core/above/tools.h"
#include "tools/tools.h"

const ToolRow* const toolTable[] = {
    &toolRootRow,  // first: the root tool has id 0
    &toolBreakRow,
    &toolByeRow,
    &toolFileDialogRow,
    &toolSphereRow,
    &toolAboutRow,
    &toolPlacepointRow,
    &toolRulerRow,
    &toolCommandRow,
    nullptr,
};

const ToolCallback toolNativeSceneFile = toolSceneFile;
