// tooltable.cpp -- the built-in tools that 'ITOO' registers, in their order.
//
// Each row lies in the file of its tool; a new tool adds its row's address
// here, one row a line, at its place: tool ids follow this order, and rows
// keep the order of the fixture in tests/tools/tooltable_test.cpp, which
// checks every row's slot, kind, picture and caption.
#include "core/above/tools.h"
#include "tools/tools.h"

const ToolRow* const toolTable[] = {
    &toolRootRow,  // first: the root tool has id 0
    &toolSphereRow,
    &toolBreakRow,
    &toolFileDialogRow,
    &toolPlacepointRow,
    &toolPaintRow,
    &toolRulerRow,
    &toolBalloonRow,
    &toolCommandRow,
    &toolBulbRow,
    &toolSpotRow,
    &toolCameraRow,
    &toolRenderNowRow,
    &toolShadersLibRow,
    &toolFitviewRow,
    &toolZoomRow,
    &toolByeRow,
    &toolPersRow,
    &toolViewRow,
    &toolGeneralSettingsRow,
    &toolAboutRow,
    nullptr,
};

const ToolCallback toolNativeSceneFile = toolSceneFile;
