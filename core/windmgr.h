// windmgr.h -- the window manager: the document windows and the running grab
// plug-ins.
//
// Each document window has its record, built by a chain of 'WIND' messages
// (view device, view, colour table, decor, axes) followed by the start of its
// main tool, and undone in reverse when it closes. The current window is the
// kernel's global gWindow, which many kernel functions read, so the record is
// shared with the kernel. Grab plug-ins are small device drivers that receive
// every user event.
//
// This header holds the records; the manager's functions join them. Fields
// are grouped by the module that keeps them.
#ifndef CORE_WINDMGR_H
#define CORE_WINDMGR_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;
struct ToolContext;
struct ToolDescriptor;
struct UndoHistory;
struct URLParts;
struct Bmap;
struct NdlgDialog;
struct WaitLevel;
struct MeasureNote;
struct Widget;
struct RenduRecord;
struct GkViewStack;
struct EventRec;
struct PrintInfos;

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

// Messages a grab plug-in's callback receives.
enum { GRAB_OPEN = 0, GRAB_CLOSE = 1, GRAB_EVENT = 2 };

// A grab plug-in's callback: the code above, the address of its state word
// and its entry's id. At open, 0 keeps the entry and 2 reports an error.
typedef int (*GrabCallback)(int code, intptr_t* state, int32_t id);

// One running grab plug-in, an entry of the kernel's array gGrabTools.
struct GrabTool {
  int32_t id;                  // a running number from 1
  GrabCallback callback;
  ToolDescriptor* descriptor;  // the plug-in's registry entry
  intptr_t state;              // the plug-in's own word (may hold a pointer);
                               // 0 at open
};


// ---- Limits and messages -------------------------------------------------------

// Error messages of the window manager (catalogue identifiers).
constexpr int32_t WIND_MSG_TOO_MANY = 6403;   // "Too much windows opened"
constexpr int32_t WIND_MSG_NO_WINDOW = 6659;  // "No window opened"
constexpr int32_t WIND_MSG_NO_DECOR = 6915;   // "Cannot open 'DECOR.F'"
constexpr int32_t WIND_MSG_UNTITLED = 7171;   // "Untitled", the stem of window names

// Roles of the default lights, their places in WindowRec::lights.
enum { WIND_LIGHT_CAMERA = 0, WIND_LIGHT_SUN = 1, WIND_LIGHT_BULB = 2, WIND_LIGHT_SPOT = 3,
       WIND_LIGHT_ROLES = 4 };

// ---- The handler ------------------------------------------------------------------

// Handler of the 'WIND' class and of the window-related 'SYST' messages
// ('CHGW', 'ESTP', 'NEWW', 'CLOW', 'PRDO', 'RBEH', 'RESW', 'RFRH', 'UPDT');
// -1 for what is not its own. With no window open every other 'SYST' event
// stops here (0), except 'MESG', which goes on so that its text is freed.
int windHandleEvent(EventRec* event);

// ---- Life cycle ---------------------------------------------------------------------

// ('SYST','NEWW'): makes a new window in the first free slot and the current
// one, named "%s_%d" of message 7171 and a counter that keeps counting across
// closed windows, with a new undo history, and posts its creation chain
// ('WIND' 'IDEV', 'IVIE', 'ILUT', 'IDEC', 'IAXE', then ('CTXT','SCXT')).
// 0; with 8 windows open, error 6403 and 2.
int windNew(void);

// ('SYST','CLOW'): posts the closing chain of the current window
// (('CTXT','ECXT'), then 'WIND' 'FDEC', 'FAXE', 'FLUT', 'CDEV', 'RMVW'), so
// its tools end first. 0; with no window, error 6659 and 2. This is what the
// close tool calls.
int windClose(void);

// ('WIND','RMVW'): removes the current window from its slot and frees it
// with its scene, undo history, decor, axes, progress state and view stack.
// Tools still running are ended first (a removal outside the closing chain).
// When windows remain, the one in slot 0 becomes current at once and
// ('SYST','CHGW', 0) is posted to activate it; otherwise the contextual help
// window is closed and gWindow becomes null.
void windDestroy(void);

// Makes the window of a slot current (gWindow, gTopContext, gPrevContext),
// closing the contextual help window. Returns the slot of the window that was
// current (-1 when none was); -1, changing nothing, for a slot that is not
// below windowCount.
int windSelect(int slot);

// ('SYST','RESW'): the view's new size, width in the high 16 bits and height
// in the low 16 bits. Nothing when it is the present size; otherwise the
// window's and the current view record's sizes change (centre at half the
// size, zero offsets) and a screen refresh is posted.
void windResize(int32_t size);

// ---- The creation chain ---------------------------------------------------------------

// 'IDEV': the Windows side of the view; on success the write mode becomes 3.
int windInitDevice(void);
// 'IVIE': pushes the window's view, sized to the window, fits the ruler and
// makes the render record.
void windInitView(void);
// 'IDEC': the decor (DECOR.F: the ground and the backdrop) and the default
// lights. 0; 3 (the program cannot go on), with error 6915 and nothing kept,
// when the resource is missing, damaged or does not hold 2 or 3 models, or
// when a light role is missing.
int windInitDecor(void);
// The default lights by role; false, nothing kept, when a role is missing.
bool windInitLights(void);
// 'IAXE': the three axis lines, spanning the ground.
void windInitAxes(void);
// 'FDEC': frees the ground, the backdrop, the decor array and the default
// lights. 'FAXE': frees the axis lines. Both may run twice.
void windFreeDecor(void);
void windFreeAxes(void);

// ---- Printing -----------------------------------------------------------------------------

// ('SYST','PRDO'): adds the shown scene shapes, farthest first, to the
// running print job (nothing without one, or while a context owns the view);
// the measurement notes too when the preference says so.
void windPrintScene(void);

// The print order of two shapes by the projected depth of their reference
// points: -1 when a is deeper (printed first), 1 when b is, 0 when the
// depths are within 0.0001.
int windCompareDepth(const GEN3D* a, const GEN3D* b);

// ---- The decor resource -----------------------------------------------------------------

// The bytes of a decor resource, read in place.
struct DecorFile {
  const unsigned char* data;
  uint32_t size;
};

// Reads model `model` (from 0) of a decor of `count` models into a new shape
// made outside every memory pool: its colour, faces, points (a second point
// array of the same size) and edges; a curve unless a face has more than two
// vertices, open unless its closed flag is 1. Null, with nothing kept, when
// any count, length, number or offset it meets disagrees with the data.
GEN3D* renduReadDecorModel(const DecorFile* file, int32_t model, int32_t count);

// ---- Grab plug-ins --------------------------------------------------------------------------
//
// Grab callbacks run under a guard, outside every memory pool: an
// interruption raised inside one counts as an error of that plug-in. The
// state address a callback gets is valid for that call only.

// Starts a grab plug-in for its descriptor (its callback is a GrabCallback
// registered in the grab table): nothing without a document window. The new
// entry gets the next id and state 0, and its callback code 0. It is kept
// when the callback answers 0; an answer of 2 (or an interruption) shows the
// kernel's error text as an alert and drops it; any other answer drops it
// silently. Returns the id kept, or 0.
int32_t ctxtOpenGrab(ToolDescriptor* descriptor);

// Stops the grab plug-in of that id: its entry is removed and its callback
// gets code 1. Nothing for an unknown id.
void ctxtCloseGrab(int32_t id);

// Asks to stop a grab plug-in: posts ('APPL','EGRB', id), after which the
// application manager calls ctxtCloseGrab. For the plug-in function table.
void ctxtGrabReturn(int32_t id);

// Hands a user event to every running grab plug-in (code 2), with
// gTargetGrab naming the entry around each call. A plug-in interrupted in
// its callback is stopped (its callback gets code 1) and its error text
// shown as an alert.
void ctxtCallGrabs(void);

// ---- Links to the modules built on the core -------------------------------------------------
//
// The Windows shell, the drawing layer, the 3D pointer, rendering,
// printing, the catalogue and the measurement notes live in libraries built
// on the core, which fill this table at start. Every member may be null: its
// step then does nothing and succeeds. The contextual help window is closed
// through the context manager's table (ctxt_hooks.h).
struct WindHooks {
  int (*winCreateView)(void);                 // 'IDEV': 0 on success
  int (*winCloseView)(void);                  // 'CDEV'
  int (*winActivateView)(WindowRec* window);  // 'CHGW': the view comes to the front
  int32_t (*devLoadColorScales)(void);        // 'ILUT': 0, or 3
  void (*devFreeColorScales)(void);           // 'FLUT'
  void (*devClearView)(int colorIndex);       // the view cleared with one colour
  void (*drawSceneShapes)(void);              // the decor and the shown scene drawn
  void (*mouse3dFitRuler)(void);              // the ruler fitted to the view
  RenduRecord* (*renduNewRecord)(void);       // the window's render record
  bool (*renduRunLibraryScript)(int unused, const char* script);
  void (*renduFreeRecord)(RenduRecord* record);
  void* (*printAddShape)(PrintInfos* job, GEN3D* shape);
  void (*catSetLocation)(const char* location);  // the window's catalogue location
  void (*measDrawNotes)(void);
  void (*measFreeNotes)(void);
};

// Installs the table (copied); null empties it.
void windSetHooks(const WindHooks* hooks);
// The installed table; never null.
const WindHooks* windHooks(void);

#endif
