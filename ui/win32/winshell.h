// winshell.h -- the Windows shell: start-up and shutdown, the window classes
// and the message pump, and its side of the core's seam (core/shell.h).
//
// Everything here runs on the program's one thread. The portable halves
// (command line, input translation, language key) are in ui/shell.
#ifndef UI_WIN32_WINSHELL_H
#define UI_WIN32_WINSHELL_H

#include <windows.h>

#include <cstdint>

// ---- Module variables shared by the shell's files ---------------------------

// One floating palette (View, Help, Utilities, Render), also kept in its
// window's GWL_USERDATA.
struct PaletteWindow {
  HWND window;
  uint16_t number;      // 1 to 4
  uint32_t kinds;       // widget kinds shown
  int32_t prefSlot;     // entry in the preferences record, 0 to 3
  int32_t pictureSize;  // button cell size in pixels
  int32_t portHandle;   // the window's handle in texts ("port" options)
};
constexpr int WIN_PALETTE_COUNT = 4;

extern HWND winMdiClient;     // the MDI client, made with the frame
extern HWND winTooltip;       // the tooltip control
extern HFONT winDialogFont;   // the interface font
extern ATOM winToolbarAtom;   // class atom of OrlunToolbar
extern PaletteWindow* winPaletteWindows[WIN_PALETTE_COUNT];
extern MSG winLastMessage;    // the message last taken by the pump
extern HACCEL winAccelTable;  // the menu bar's accelerators; null without menus

// Window class names.
extern const char WIN_CLASS_FRAME[];    // "ORLUN"
extern const char WIN_CLASS_VIEW[];     // "ORLUNChild"
extern const char WIN_CLASS_STRIP[];    // "Text"
extern const char WIN_CLASS_HELP[];     // "CtxtHelp"
extern const char WIN_CLASS_TOOLBAR[];  // "OrlunToolbar"

// ---- Seam ----------------------------------------------------------------------

struct ShellOps;

// The Win32 side of the seam (core/shell.h): the event source, message
// boxes, the settings file beside the program (the program's path with
// ".ini"), the views, palettes and widgets' windows, the common dialogs
// (dialogs/win32/cdlg.h), the system cursor, the clock, Wine's path
// conversion, the program's path, the splash, the fatal stop and the
// shutdown. Every member is set; the wiring installs it.
const ShellOps* winShellOps(void);

// The splash window of the start-up (winsplash.cpp): the presentation
// picture in a borderless window centred on the screen, 40 pixels taller
// than the picture, with the version written in white at (320, 110). True
// when it opened; none when the picture cannot be loaded. Closing it
// destroys the window; nothing when none is open.
bool winOpenSplash(void);
void winCloseSplash(void);
// The splash window while it is open, else null (for the shell's check).
HWND winSplashWindow(void);

// ---- Start-up and shutdown (winstart.cpp) -------------------------------------

// 1 to 4 (ui/shell/winstart.h) from GetVersion.
int winGetSystemKind(void);

// Registers the five classes and makes the frame, the palette, the tooltip
// control and the interface font. 1 when all were made, 0 when a class or
// window could not be made. A screen below 8 bits per pixel or a missing
// palette resource ends the process (code 0) after its box.
int winInitInstance(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// The 256-entry program palette from "LUT224NT.LUT"; null when the resource
// is missing or damaged.
HPALETTE winLoadPalette(void);

// The Windows side of quitting: cursor count, pens, fonts, windows, palette,
// tooltip; posts WM_QUIT. Runs once; later calls do nothing.
void winShutdown(void);

// An "Error" box with a warning icon and no owner.
void winErrorBox(const char* text);

// winErrorBox, winShutdown, the loader stopped, then the process ends with
// code 1. Never returns.
[[noreturn]] void winFatalError(const char* text);

// Destroys the floating palettes that exist and frees their records.
void winDestroyPaletteWindows(void);

// ---- Window procedures (winprocs.cpp) ---------------------------------------------

LRESULT CALLBACK winFrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK winViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK winStripProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK winHelpBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK winPaletteProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The system cursor off over the view (the tool's cursor picture is drawn
// there instead), and back on elsewhere.
void HideSouris(void);
void ShowSouris(void);

// The port of a window: 0 the current view, -1 its title strip, otherwise
// the window itself.
intptr_t winPortOfWindow(HWND hwnd);

// While the full frame is on, the frame and the views answer
// WM_GETMINMAXINFO with its rectangle; true when it did.
bool winFullFrameMinMax(LPARAM lp);

// ---- The message pump and event source (winpump.cpp) --------------------------------

// The event manager's input source: handles at most one waiting message (or
// sends one held press or pointer-left event) and returns; false when
// nothing waited.
bool winPollInput(void);

// Takes the next message (waiting for one when wait is set; otherwise false
// at once when none waits) and dispatches it. True when a widget took a
// mouse message, or a dialog or an accelerator took it (it is then no user
// event); *got tells whether a message was taken.
bool winPumpMessage(bool wait, bool* got);

// Pumps messages while new input arrives; returns the high word of the last
// queue status.
unsigned winFlushQueue(void);

// Sleeps until input arrives or the clock reaches deadline (devClock units).
void winWaitInput(int32_t deadline);

// Removes the mouse and keyboard messages waiting in the queue.
void winDropInput(void);

// True when a long drawing must stop: a mouse-tracking loop runs, or a
// keyboard message waits while a navigation key is down. The message is
// left in the queue.
bool winInterruptPending(void);

// Calls function(data, x, y, 1) at each pointer move in the current view,
// with the pointer in its client pixels, and refreshes the screen after it,
// until the left button is released (the view holds the mouse capture
// meanwhile), then function(data, x, y, 0) at the last place.
void winTrackDrag(void (*function)(void* data, int32_t x, int32_t y, int moving), void* data);

// The system colour dialog of the colour chooser (wincolor.cpp): see
// ShellChooseColor.
bool winChooseColor(uint8_t rgb[3], uint32_t custom[16]);

// Turns a mouse message of the current view (or of a widget) into user
// events; true when it became one or was taken.
bool winMouseToEvent(const MSG& msg);

// The same for winLastMessage when it is a key or character message.
bool winKeyToEvent(void);

// The dialogs' own keys: each dialog of the top context that is not
// passive may take the message (Tab between its fields, Return, Escape,
// typing into an edit field). True when one took it.
bool winDialogMessage(MSG* msg);

// Brings the menu bar's enabled and checked states up to date (force: even
// when nothing it reads changed), then, when it recomputed, the palettes'
// marks. Defined with the menus (winmenus.cpp).
void winUpdateMenus(int force);

// Toggles the full-frame mode: the frame's client area covers the screen.
void winToggleFullFrame(void);

// True when it sent 'MSHI' for the pointer leaving the view to the right.
bool winCheckPointerLeft(void);

// Handler of the 'SYST' class: takes every event, does nothing.
int winSystHandler(struct EventRec* event);


// ---- Document windows (winviews.cpp) -------------------------------------------------

struct WindowRec;

// The window manager's 'IDEV', 'CDEV' and 'CHGW' steps for the current
// window: its view (font, MDI child, DC, title, Window-menu entry), its
// closing (the Window menu renumbered, DC released, palettes hidden with the
// last window), and bringing a window's view to the front. 0, or 2 when the
// view cannot be made.
int winCreateView(void);
int winCloseView(void);
int winActivateView(WindowRec* window);
int winResizeView(WindowRec* window);  // nothing to do

// The file tools' new name for the current window: title and menu entry.
void winSetViewName(const char* name);
void winSetWindowTitle(const char* name);
void winAddWindowMenuItem(const char* name);
void winCheckWindowMenu(HWND view);
void winCreateFont(void);
HWND winCreateViewWindow(void);

// The slot of the window whose view this is, or -1; its record, or null.
int winFindViewIndex(HWND view);
WindowRec* winFindViewRecord(HWND view);
// The window of a port (0 the current view, -1 its strip).
HWND winWindowOfPort(intptr_t port);

// GetDC and ReleaseDC, counting the contexts held.
HDC winGetDC(HWND hwnd);
void winReleaseDC(HWND hwnd, HDC dc);
int winHeldDCs(void);
// Invalidates (no erase) a rectangle of the current view, right and bottom
// inclusive.
void winInvalRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
// A fresh DC of the current view into its record; its DC stack emptied.
void winGetViewDC(void);
void winClientToScreenRect(HWND hwnd, RECT* r);
void winScreenToClientRect(HWND hwnd, RECT* r);
void winCenterWindow(HWND hwnd);
HWND winCreateHelpWindow(void);
void winPlaceHelpWindow(HWND w, int x, int y, int width, int height);
// True when the pointer is on the help window as winPlaceHelpWindow would
// place it at (x, y) with that client size (caption and frame included).
bool winPointerOnHelpWindow(int x, int y, int width, int height);

// ---- The menu bar (winmenus.cpp) -------------------------------------------------------

struct MenuBackend;

// The menu backend over the Win32 menu calls; the wiring installs it.
const MenuBackend* winMenuBackend(void);

// The Window menu's pop-up, Edit's Windows pop-up; null without menus.
HMENU winWindowsPopup(void);

// With the input log on, one line for a pop-up that opens: its caption and
// its items with their states as the menu holds them.
void winLogMenuPopup(HMENU popup);

// ---- Palettes and widgets' windows (winprocs.cpp) ---------------------------------------

// Makes the four floating palettes, shown when their preference says so. 0.
int winCreateToolWindows(void);
// Shows again the palettes whose preference says they are open.
void winShowOpenPalettes(void);
// The port widgets of those kinds live in; invalidates the palettes (and
// with kind 1 the current strip) showing kinds.
intptr_t widgetPortOfKinds(uint32_t kinds);
void widgetInvalPalettes(int32_t kinds);

// ---- The title strip (winstrip.cpp) --------------------------------------------------

bool winRegisterTextClass(HINSTANCE instance);
void winFreeStripPictures(void);
// Made at the view's WM_CREATE, freed (with its font) at its WM_DESTROY.
void winCreateStrip(HWND view, HINSTANCE instance);
void winFreeStrip(HWND view);
// The strip window of a view, or null.
HWND winStripWindow(HWND view);
// The strip's height (0 without one); the x just right of its value bar (0
// without one); where its text may start, past the widgets drawn in it.
int winStripHeightOf(HWND view);
int winStripChildRight(HWND view);
void winSetStripTextLeft(HWND view, int x);
// Puts the strip along the bottom of a view of that client size and takes
// its height off the size.
void winLayoutStrip(HWND view, SIZE* size);
// The current strip's title: text without accelerator marks, then " : " and
// the detail when there is one.
void winSetStripText(int ignored, const char* text, const char* detail);
// The snapping pictures shown (bits 1 to 32); 0 shows the text again.
void winSetStripPictures(uint32_t bits);

#endif
