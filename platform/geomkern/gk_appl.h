// gk_appl.h -- the records the kernel shares with the program: the
// application record behind gOrlun and the window record behind gWindow.
//
// The program's modules keep these records (the application manager the
// application record, the window manager and the modules above it the
// window record); the kernel reads them through its globals, so they live
// here, below both. core/applmgr.h and core/windmgr.h include this header
// and hold the functions that work on the records. The global key-binding
// table is held by value in the application record, so its records are
// here too (core/bindings.h has their operations).
#ifndef GEOMKERN_GK_APPL_H
#define GEOMKERN_GK_APPL_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;
struct ToolContext;
struct UndoHistory;
struct URLParts;
struct Bmap;
struct NdlgDialog;
struct WaitLevel;
struct MeasureNote;
struct Widget;
struct RenduRecord;
struct GkViewStack;
struct Tcl_HashTable;

// A window's colour table and shade scales, filled from "ICONES.LUT" and
// "ORLUN.LUT". Scale k spans firstScale + k * scaleLength onwards, shade 0
// the brightest.
struct ColorScales {
  uint8_t palette[256][3];  // red, green, blue of every colour index
  int32_t iconFirst;        // first interface colour (0)
  int32_t iconCount;        // interface colours
  int32_t firstScale;       // index of shade 0 of scale 0 (iconFirst + iconCount);
                            // some modules call it scaleBase
  int32_t scaleCount;
  int32_t scaleLength;      // shades per scale; some modules call it shadesPerScale
  uint8_t minRGB[3];        // the darkest colour a scale reaches
  uint8_t healthRGB[3];     // the ground's colour, and unselected edges of a
                            // shape with selected points
  uint8_t tableRGB[3];      // the backdrop's colour
  int32_t highlightIndex;   // first index of the highlight scale
  int32_t selectIndex;      // first index of the select scale
  int32_t* usage;           // scaleCount counts of shapes using each scale
};

// One document window, at most APPL_MAX_WINDOWS, held by slot in the
// application record. Shape arrays are the kernel's null-terminated arrays.
// Windows handles are opaque: portable code never includes windows.h.
struct WindowRec {
  // Scene (scene registry).
  int32_t shapeCount;        // shapes in the scene array
  GEN3D** shapes;            // the scene array
  GEN3D* currentShape;

  // Name and places (file tool, catalogue).
  char name[20];             // "Untitled_3": message 7171 and a running number
  uint8_t hasFile;           // the window bears a file's name
  char folder[259];          // the window's folder (the data folder at first)
  URLParts* urlParts;        // catalogue location; null for a scene not from
                             // the web
  char defPath[256];         // the folder the file dialogs offer (the data
                             // folder at first)

  // Flags toggled by tools and menus.
  uint8_t pickForwarded;     // picking state
  uint8_t relCoords;         // relative coordinates shown ('TABS')
  uint8_t nurbsMode;         // NURBS mode ('TNUR')

  // Context stack.
  ToolContext* contexts;     // array of contextCount, the base first
  int32_t contextCount;
  Bmap* cursorPicture;       // the view's cursor picture
  uint8_t currentCleared;    // a tool cleared the current shape during a call
  GEN3D* pendingCurrent;     // a shape made current during a call
  GEN3D** shapeRecords;      // every shape record of the window, group members
                             // included; saved when a context opens, restored
                             // when the contexts abort

  int32_t viewDepth;         // views on the kernel's view stack
  int32_t menuViewWord;      // menu state; 0 at view creation

  // 3D pointer, first part.
  uint8_t constraintOn;      // a constraint line is set
  POINT3D constraintA;       // two world points of the constraint line
  POINT3D constraintB;
  int32_t mouseX;            // the last mouse position in the view, pixels
  int32_t mouseY;

  UndoHistory* undo;         // the scene's history

  // Drawing state (device drawing layer).
  int32_t colorIndex;        // current colour index; 0 while a shade-ramp pen
                             // is selected
  uint8_t colorRGB[3];       // the current pen's colour
  int32_t writeMode;         // 3 copy, 6 exclusive-or
  int32_t viewWidth;         // the view's size in pixels
  int32_t viewHeight;
  int32_t penX;              // the point of the last devMoveTo
  int32_t penY;

  // Decor, default lights and axes.
  int32_t decorCount;        // decor shapes kept
  GEN3D** decorShapes;
  GEN3D* ground;
  GEN3D* backdrop;
  int32_t lightCount;        // shapes read from the default lights
  GEN3D** lights;            // by role: camera, sun, bulb, spot, then null
  GEN3D* axes[3];            // the axis lines x, y, z (the 3D pointer moves
                             // their ends)

  // 3D pointer, second part: the ruler.
  float tickStep;            // world length between graduation ticks; 0: none
  float unitStep;            // world length of the ruler unit, the pointer's
                             // rounding step
  int32_t tickIndex;         // places of tickStep and unitStep in the unit table
  int32_t unitIndex;

  void* renderBlocks[2];     // two blocks of the renderer, freed with the window

  ColorScales colorScales;

  // Progress indicator.
  NdlgDialog* waitDialog;    // the open progress dialog, or null
  WaitLevel* waitLevels;     // waitCount levels, outermost first, in the
                             // running tool's pool
  int32_t waitCount;

  int32_t sceneTime;         // clock (devClock) of the last scene change

  // Working plane; the kernel's orientation functions read these.
  uint8_t workPlaneOn;
  POINT3D workPlaneNormal;
  POINT3D workPlaneCentre;
  POINT3D workPlaneAxis;     // world axis nearest the normal, +-10 on it

  uint8_t savedFlag;         // set after a save: the idle work then clears the
                             // undo history
  uint8_t sceneChanged;      // set by every change of the scene; cleared when
                             // the window is saved under its file's name or a
                             // file is opened into it (the close tool asks
                             // about saving while it is set)
  MeasureNote* measureNotes; // newest note first; the list owns them

  // Catalogue page and the scene's placement (stored in scene files).
  int32_t catalogPage;       // remembered catalogue page; -1 at first
  float scale;               // 1.0 at first
  POINT3D origin;            // working origin; zero at first

  // Painting (window procedures).
  uint8_t inPaint;           // the view is painting
  BOITE_2D paintRect;        // the rectangle being repainted

  int32_t pendingWidgetKinds;  // widget kinds waiting for repaint
  Widget* highlightedWidget;   // widget highlighted under the mouse

  int32_t modelWord;         // kept by the modelling tools
  int32_t menuStateWord;     // menu state

  // Group editing.
  int32_t groupDepth;        // group levels entered, 0 to 8; saving and the
                             // automatic backup wait while it is not 0
  int32_t* groupLevelIds[8];    // per level: ids of the shapes put away
  int32_t groupLevelCounts[8];  // per level: how many

  RenduRecord* shaderLib;    // render settings and material library

  // Current-shape marker (context services).
  uint8_t markerShown;       // the on-view marker is drawn; cleared when the
                             // view is redrawn
  POINT3D markerPoint;       // where it was drawn (the shape's reference point)

  // Drawing device.
  void* viewHwnd;            // HWND of the document view
  void* drawDC;              // HDC every drawing on the view uses
  void* dcStack[8];          // HDCs saved by nested offscreen drawings
  int32_t dcDepth;           // saved contexts in use, 0 to 8

  int32_t animFrame;         // the animation frame the scene shows; 0: none

  // Kept by the kernel (geomkern/gk_view.h): the window's view stack, made
  // by its first PUSH_VIEW and freed when its last view is pulled;
  // viewDepth above counts it.
  GkViewStack* viewStack;
};

// Document windows open at once, at most.
constexpr int APPL_MAX_WINDOWS = 8;

// A bound callback, called with its data, the modifier bits and the key.
typedef void (*KeyBindingProc)(void* data, int modifiers, int key);

// One entry. It holds either a script or a callback.
struct KeyBinding {
  uint8_t modifier;   // modifier bits
  int16_t key;        // key code
  uint8_t* script;    // the use-count byte in front of a pooled text, or null
  KeyBindingProc proc;
  void* data;         // handed to proc
};

// A table; all zero when empty. Entries stay sorted by key (signed), then by
// modifier (unsigned), with no two for the same key and modifiers.
// The pool holds each distinct script once: a one-byte use count, the text
// and its NUL. Entries point into it, so whoever moves the pool must re-point
// every entry from its offset, computed before the move. A text shared by
// 255 entries is full: the next entry with the same script gets a second
// copy, so the count never wraps.
struct KeyBindingTable {
  char* pool;
  int32_t poolSize;   // bytes of the pool in use
  KeyBinding* entries;
  int32_t count;
};

// The application record behind the kernel's global gOrlun, from
// ('APPL','OPEN') to quit.
struct ApplRecord {
  uint8_t optP;               // 1 after the option "-P"; read by nothing
  int32_t optT;               // the integer given with "-T"; read by nothing
  char programName[44];       // the first command-line argument, cut to fit
  int32_t windowCount;        // open document windows
  WindowRec* windows[APPL_MAX_WINDOWS];  // the document windows by slot
  KeyBindingTable bindings;   // the global key bindings
  uint8_t closeAll;           // set: the next user event queues "bye -all"
  // The tool registry's tables, keyed by tool name. Held by pointer so that
  // this header needs no Tcl header (the Win32 shell includes it).
  Tcl_HashTable* tools;       // ordinary tools, preference panels, print drivers
  Tcl_HashTable* ioTools;     // import and export tools
  Tcl_HashTable* grabTools;   // grab plug-ins
  Widget** widgets;           // the global widgets (null-terminated array)
};

#endif
