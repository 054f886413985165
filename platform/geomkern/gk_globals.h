// gk_globals.h -- the program-wide globals that the kernel holds.
//
// The kernel only holds most of them: the program's modules write them (the
// window manager sets gWindow, the context manager the context globals, the
// Windows shell the handles). Windows handles are opaque pointers here, since
// the kernel never includes windows.h.
#ifndef GEOMKERN_GK_GLOBALS_H
#define GEOMKERN_GK_GLOBALS_H

#include "geomkern/gk_types.h"

struct WindowRec;
struct ApplRecord;
struct PrefsRecord;
struct ToolContext;
struct GrabTool;

extern WindowRec* gWindow;       // the current document window, null without one
extern ApplRecord* gOrlun;       // the application record
extern PrefsRecord* gPrefsPtr;   // the preferences record

extern ToolContext* gTopContext;     // top of the current window's context stack
extern ToolContext* gPrevContext;    // the context below the one being opened
extern ToolContext* gTargetContext;  // the context whose callback is running

extern GrabTool* gGrabTools;     // the running grab plug-ins
extern int gNumGrabTools;
extern GrabTool* gTargetGrab;    // the entry whose callback is running

extern void* hWndOrlun;          // HWND of the frame window
extern void* hInstOrlun;         // HINSTANCE of the program
extern void* hPalOrlun;          // HPALETTE of the program palette

// The data folder in Unix form, ending in "/".
constexpr int GK_PATH_MAX = 1024;
extern char VARNPATH[GK_PATH_MAX];

extern const POINT3D zero3D;

// The current error text, written by errSetError, errSetStrError and
// garbyTryToRaise; shown by the error hook and the alert tool.
constexpr int GK_ERROR_MAX = 256;
extern char eventerror[GK_ERROR_MAX];

#endif
