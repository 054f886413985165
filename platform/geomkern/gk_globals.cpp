// gk_globals.cpp -- the program-wide globals the kernel holds.
#include "geomkern/gk_globals.h"

// The pointers start null, the grab count at 0 and the texts empty, so code running before the
// owning modules have filled them can test for their absence.
WindowRec* gWindow = nullptr;
ApplRecord* gOrlun = nullptr;
PrefsRecord* gPrefsPtr = nullptr;

ToolContext* gTopContext = nullptr;
ToolContext* gPrevContext = nullptr;
ToolContext* gTargetContext = nullptr;

GrabTool* gGrabTools = nullptr;
int gNumGrabTools = 0;
GrabTool* gTargetGrab = nullptr;

void* hWndOrlun = nullptr;
void* hInstOrlun = nullptr;
void* hPalOrlun = nullptr;

char VARNPATH[GK_PATH_MAX] = "";

const POINT3D zero3D = {0.0f, 0.0f, 0.0f};

char eventerror[GK_ERROR_MAX] = "";
