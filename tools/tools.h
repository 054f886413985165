// tools.h -- the built-in tools: each one's callback and registration row,
// defined in the tool's own file and listed in tools/tooltable.cpp.
#ifndef TOOLS_TOOLS_H
#define TOOLS_TOOLS_H

#include <cstdint>

#include "core/above/tools.h"
#include "geomkern/gk_types.h"

// The root tool, the base context of every document window
// (tools/system/roottool.cpp).
int toolRoot(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolRootRow;

// The alert tool "BREAK": a message with one, two or three buttons
// ("verbose", "alert", "ask"; texts "text", "title", "yes", "no",
// "cancel"), or one value typed in the value bar ("getstring", "getint",
// "getworld", "getfloat", "getangle" with the initial value), asked
// modally; answers the button's word, or the text or value typed. Without
// "text" it shows the kernel's current error text (tools/system/break.cpp).
int toolBreak(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolBreakRow;

// The close tool `bye`: closes the current window, or with the flag "all"
// every window and then the program, offering to save the changes of each
// first (tools/system/bye.cpp).
int toolBye(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolByeRow;

// The point input `placepoint`: one point, clicked or typed, answered
// unnamed; the world origin at once in an empty scene
// (tools/model/placepoint.cpp).
int toolPlacepoint(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolPlacepointRow;

// The vector input `ruler`: from the origin "orig" (or a point asked of
// `placepoint`) to a second point, clicked or typed as a vector; answers
// "orig", "pos" and "vector" (tools/construct/ruler.cpp).
int toolRuler(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolRulerRow;

// The file-dialog tool `filedialog`: with "open", "save" or "getdir" it
// asks for a file to open, a name to save under or a folder through the
// shell's common dialogs (filters from "ext", "name", "creator" and "type",
// split at "|"; "defname", "defpath", "url") and answers with "file" and,
// but for a folder, "format" (tools/system/filedialog.cpp).
int toolFileDialog(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolFileDialogRow;

// The native scene file tool `scenefile`, registered at 'IIOF' as the first
// import/export tool: "open" (a path, with the flag "merge" the window
// keeps its name) reads a scene file into the window and answers the
// shapes' handles; "save" (a path, "shapes" a list of handles, the flag
// "backup") writes one and its thumbnail (tools/system/scenefile.cpp).
int toolSceneFile(FourCC message, void** privateData, intptr_t argument);

// The sphere tool: a sphere from its options "center" or "base", "radius"
// and "points", answered with its handle, unnamed; without them it asks the
// vector input `ruler` for its bottom point, then follows the pointer for
// the radius and takes "plus" and "minus" for the density
// (tools/construct/sphere.cpp).
int toolSphere(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolSphereRow;

// The about box `about`: the presentation picture with the version, a
// click the credits, a second click ends it and the window is redrawn; with
// the flag "orlupgrade" a picture the program does not have, so the view
// stays cleared (tools/system/about.cpp).
int toolAbout(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolAboutRow;

// The message balloon `balloon`: "text" (with its mark-up) or "bmap" (a
// picture of the program's, at "pos") written over the current view, until
// "erase"; "update" draws them again after a screen update. It ends at once
// (tools/system/balloon.cpp).
int toolBalloon(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolBalloonRow;

// The command line `command`: dialog 322 titled "Enter command:", modal at
// once, its line taking the keyboard; Return ends it and, once it has
// ended, queues a line that is not empty as a script command; Escape or
// the close box ends it and drops the line (tools/system/command.cpp).
int toolCommandEntry(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolCommandRow;

// The view tools (tools/view/): the perspective toggle `pers`, the zoom
// extents `fitview`, the zoom window `zoom` and the view point `view` (eye
// and aimed point, clicked, typed or given as "eye" and "leak").
int toolPers(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolPersRow;
int toolFitview(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolFitviewRow;
int toolZoom(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolZoomRow;
int toolView(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolViewRow;

// Closes the current view in on the open zoom rectangle: the aimed point
// becomes the rectangle's centre carried back onto the plane (across the
// view's axis) through the vertex nearest the eye inside it (the scene's
// centre of gravity when none is), the eye follows, and its distance to
// the aimed point shrinks by the larger of the view's and the rectangle's
// width and height ratios. False, nothing changed, without a rectangle or
// with one of no width or height.
bool zoomToBox(void);

// The general settings: one button per preference panel, each calling its
// panel (tools/view/settings.cpp).
int toolGeneralSettings(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolGeneralSettingsRow;

// The colour chooser `paint`: the system colour dialog recolours the
// current shape, or with "red", "grn" and "blu" answers the colour chosen
// from those (tools/view/paint.cpp).
int toolPaint(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolPaintRow;

// The render kit's menu entries `camera`, `bulb`, `spot`, `rendernow` and
// `shaderslib`: one callback that runs the entry its own name names
// (tools/view/rendermenu.cpp).
int toolRenderMenu(FourCC message, void** privateData, intptr_t argument);
extern const ToolRow toolCameraRow;
extern const ToolRow toolBulbRow;
extern const ToolRow toolSpotRow;
extern const ToolRow toolRenderNowRow;
extern const ToolRow toolShadersLibRow;

// Draws picture 1 (the presentation picture, centred 40 pixels high, and
// the version in colour 15 at 260, 130 from its corner), 2 (the credits,
// centred) or 3 (the upgrade picture, placed as 1) at its own size on the
// current view; nothing when it cannot be loaded.
void aboutDraw(int picture);

#endif
