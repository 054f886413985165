// shell.h -- the seam between the portable core and the Windows shell.
//
// The core and the portable modules never call Win32. Everything they need
// of the shell's windows and of the system is a member of the one table
// below. It has two implementations: the Win32 shell (ui/win32/winshell.cpp)
// and the recording fake of the tests (tests/support/fakeshell). The wiring
// (ui/shell/wiring.cpp) installs the program's at start; shellInstall
// refuses a table with a member left null, so callers call every member as
// it stands. The shell calls back into the core only through the functions
// the core names for it (evtSendInput and evtSetInputState, evtPost, the
// protocol layer, the script queue ...).
//
// Nothing may reach the shell before a table is installed.
#ifndef CORE_SHELL_H
#define CORE_SHELL_H

#include <cstdint>

// The drawing device, the other seam, installed with it by the wiring.
#include "core/drawdev.h"

struct WindowRec;
struct Widget;

// The source of user input: the Windows message pump.
struct ShellEventSource {
  // Handles at most one waiting message and returns at once; true when one
  // was handled. Its own timed work (the press-and-hold, the pointer test)
  // asks the loop, which may sleep after it, to wake in time (evtWakeAt).
  bool (*pollOne)(void);
  // Drops the input waiting in the queue (mouse and keys).
  void (*flush)(void);
  // True when the user asked to interrupt the running work (Escape).
  bool (*interruptRequested)(void);
  // True when a long drawing must stop: a navigation key waits in the queue
  // or a mouse-tracking loop runs (winInterruptPending).
  bool (*interruptPending)(void);
  // Sleeps until input arrives or the clock (devClock units) reaches
  // `deadline`, whichever comes first; lets an idle loop wait instead of
  // spinning.
  void (*waitInput)(int32_t deadline);
  // Follows the mouse until the left button is released, the current view
  // holding the mouse capture meanwhile (a release outside it still ends
  // the loop, and so does the capture being taken away): function(data, x,
  // y, 1) at each move, with the pointer in the view's client pixels, then
  // function(data, x, y, 0) once. Long drawings stop while it runs
  // (interruptPending answers true).
  void (*trackDrag)(void (*function)(void* data, int32_t x, int32_t y, int moving), void* data);
};

// Modal message boxes. `flags` uses the values below; the answer is one of
// the SHELL_ID... values.
enum {
  SHELL_MB_OK = 0x0,
  SHELL_MB_YESNOCANCEL = 0x3,
  SHELL_MB_YESNO = 0x4,
  SHELL_MB_ICONERROR = 0x10,
  SHELL_MB_ICONWARNING = 0x30,
};
enum { SHELL_IDOK = 1, SHELL_IDCANCEL = 2, SHELL_IDYES = 6, SHELL_IDNO = 7 };

struct ShellAlertBox {
  int (*show)(const char* text, const char* caption, unsigned flags);
};

// The settings file beside the program (an INI file; section names compare
// without case). Texts are UTF-8.
struct ShellSettings {
  // Copies the value into out (always terminated) and returns its length;
  // writes `deflt` when the key is missing.
  int (*getString)(const char* section, const char* key, const char* deflt,
                   char* out, int outSize);
  bool (*setString)(const char* section, const char* key, const char* value);
};

// The current document window's view and its title strip.
struct ShellViews {
  // 'WIND','IDEV': the view of the current window (its window, drawing
  // context, title and Window-menu entry). 0, or 2 when it cannot be made.
  int (*create)(void);
  // 'WIND','CDEV': the current window's view goes. 0.
  int (*close)(void);
  // 'SYST','CHGW': the window's view comes to the front. 0.
  int (*activate)(WindowRec* window);
  // A fresh drawing context of the current view into its record, its
  // context stack emptied (after a drawing was cut short).
  void (*getDC)(void);
  // The title strip's text, and a detail shown after " : " (may be empty).
  void (*setStripText)(const char* text, const char* detail);
  // The current window was given a new name: its view's title and its
  // Window-menu entry follow.
  void (*setName)(const char* name);
  // The current view's strip: the x just right of its value bar (0 without
  // one) and its client height. False without a strip.
  bool (*stripArea)(int* childRight, int* height);
  // The current view's strip shows the snapping pictures of these bits (1,
  // 2, 4, 8, 16, 32; 0 shows none).
  void (*setStripPictures)(uint32_t bits);
};

// The four floating palettes.
struct ShellPalettes {
  // 'APPL','IDEV': makes them, shown when their preference says so. 0.
  int (*create)(void);
  // Invalidates the palettes showing one of kinds (and with kind 1 the
  // current strip), so that they repaint them.
  void (*invalidate)(int32_t kinds);
  // The picture size of the first palette showing one of kinds; 0 when no
  // palette shows them.
  int (*cellSize)(uint32_t kinds);
  // The kinds of the palette whose window is port; 0 when port is not a
  // palette's window.
  uint32_t (*kindsOfPort)(intptr_t port);
  // The port widgets of those kinds live in: -1 with the strip's kind, else
  // the window of the first palette showing one of them, else 0 (the view).
  intptr_t (*portOfKinds)(uint32_t kinds);
};

// Widgets as the shell's windows show them.
struct ShellWidgets {
  // Where the pointer is: its position in client pixels of the window under
  // it (a child window when there is one) and that window's port (0 the
  // current view, -1 its strip, otherwise the window). False when it cannot
  // be known.
  bool (*pointerAt)(int32_t* x, int32_t* y, intptr_t* port);
  // The widget's picture in its placed box in its port's window: mode 6
  // exclusive-or, 3 copy; shown false dims it.
  void (*drawPicture)(Widget* widget, int mode, bool shown);
  // The highlight of a widget under the resting pointer, and its erasure.
  void (*drawHighlight)(Widget* widget);
  void (*eraseHighlight)(Widget* widget);
  // The widget's tooltip (its help text) added to its window, and removed.
  void (*addTooltip)(Widget* widget);
  void (*removeTooltip)(Widget* widget);
};

// The contextual help window: a captioned popup owned by the frame.
struct ShellHelpWindow {
  // Makes it, hidden; null when the system refuses.
  DevWindow (*create)(void);
  // Shows it without activating it, its top left corner at (x, y) on the
  // screen and a client area of width x height.
  void (*place)(DevWindow window, int x, int y, int width, int height);
  void (*destroy)(DevWindow window);
  void (*setTitle)(DevWindow window, const char* text);
  // The whole window is painted again.
  void (*invalidate)(DevWindow window);
  // True when the pointer is on the window as place would show it at (x, y)
  // with that client size, caption and frame included.
  bool (*pointerOn)(int x, int y, int width, int height);
};

// The common dialogs: a file to open, a name to save under, a folder. Each
// is modal and owned by the frame. Paths cross in the program's form; each
// answer is a new text (std::malloc) that the caller frees with std::free,
// or null when the user cancelled or the dialog could not run.
struct ShellFileChooser {
  // A folder, ending in "/". initial: the folder it starts in (null: the
  // current one; an "http:" address counts as none). With allowUrl the
  // dialog's "Open URL" takes a web address instead, answered with
  // "http://" in front and "/" at the end.
  char* (*chooseFolder)(const char* initial, bool allowUrl);
  // A file to open. *filter holds the number of filters on entry (exts and
  // names hold that many: ".x" and "Orlun scene") and the chosen filter's
  // number, from 0, on return. creators and types (four-character codes,
  // one a filter, or null) are handed on unread. initial: the folder it
  // starts in; null starts in the last folder chosen, and the chosen file's
  // folder becomes the last folder. With allowUrl a web address may be
  // answered instead ("http://" in front). A single filter ".ttf" asks for
  // a TrueType face instead: the answer is its font file.
  char* (*openFile)(const char* initial, int32_t* filter, const char* const* exts,
                    const char* const* names, const uint32_t* creators, const uint32_t* types,
                    bool allowUrl);
  // A name to save under: with filters it bears the chosen filter's
  // extension in place of the one typed; without, it is as typed. An
  // existing file is replaced only when the user says so. defaultName is
  // handed on unread; filter and initial as for openFile.
  char* (*saveFile)(const char* initial, const char* defaultName, int32_t* filter,
                    const char* const* exts, const char* const* names);
};

// The system colour dialog, modal and owned by the current view, centred on
// it with the system cursor shown. rgb holds the colour it starts at and
// receives the one chosen (red, green, blue); custom holds the sixteen
// custom colours (0x00BBGGRR), which the dialog may change, and which the
// caller keeps from one use to the next. False, rgb untouched, when the user
// cancelled or the dialog could not run.
typedef bool (*ShellChooseColor)(uint8_t rgb[3], uint32_t custom[16]);

struct ShellOps {
  ShellEventSource events;
  ShellAlertBox box;
  ShellSettings settings;
  ShellViews views;
  ShellPalettes palettes;
  ShellWidgets widgets;
  ShellHelpWindow help;
  ShellFileChooser files;
  ShellChooseColor chooseColor;
  // Opens the file at path (program form) with another program, as the
  // system's "open" does (its parameters the path in Windows form, quoted):
  // false when the program could not be started.
  bool (*openWith)(const char* program, const char* path);
  // The system cursor shown (over dialogs a tool opens) or hidden again
  // (the running tool draws its own over the view).
  void (*showSystemCursor)(bool shown);
  // The clock: a monotonic count at 60 Hz (the kernel's devClock reads it).
  int32_t (*clock)(void);
  // Path conversion between the program's form ("/" separated) and the
  // Windows form; each writes at most outSize bytes, always terminated, and
  // returns false when the path cannot be converted.
  bool (*toUnixPath)(const char* dosPath, char* out, int outSize);
  bool (*toDosPath)(const char* unixPath, char* out, int outSize);
  // The fatal stop of the start-up: shows text in a message box titled
  // "Error", then ends the program. The program's shell never returns; a
  // test's fake may, and the core then ends the run itself (quit).
  void (*fatalError)(const char* text);
  // The program's own file path in Windows form (GetModuleFileNameA), at
  // most outSize bytes, always terminated; false when it does not fit.
  bool (*programPath)(char* out, int outSize);
  // The splash window of the start-up: true when it opened; closing it.
  bool (*openSplash)(void);
  void (*closeSplash)(void);
  // The Windows side taken down after the emergency exit's box (the half of
  // winFatalError that follows its box).
  void (*shutdown)(void);
  // Ends the process with exitCode; atOnce skips the C library's exit
  // handlers. reason is the text the emergency exit reported. The
  // program's shell never returns; should a test's fake return, the core
  // ends the process itself.
  void (*exitProcess)(const char* reason, int exitCode, bool atOnce);
};

// Installs the shell's table (copied) and the kernel hooks it feeds (clock,
// path conversion, abort poll). A table with a member left null stops the
// program at once, naming the table and the member (shellMissingMember).
void shellInstall(const ShellOps* ops);

// The installed table.
const ShellOps* shellOps(void);

// The stop of a start-up that was handed an incomplete table of functions:
// "Orlun cannot start: <table> leaves <member> unset." on the standard error
// stream, then the process aborts. Never returns.
[[noreturn]] void shellMissingMember(const char* table, const char* member);

// Checks that a table made of function pointers only has every member set;
// names holds one name per member, in order. Stops the program otherwise.
void shellCheckTable(const char* table, const void* members, int count,
                     const char* const* names);

// Short forms of the table's members.
int shellMessageBox(const char* text, const char* caption, unsigned flags);
int shellGetSetting(const char* section, const char* key, const char* deflt,
                    char* out, int outSize);
bool shellSetSetting(const char* section, const char* key, const char* value);
// The fatal stop. Returns only when the shell's member returns (tests): the
// caller then ends the run.
void shellFatalError(const char* text);
// The program's path; false (out empty) when it does not fit.
bool shellProgramPath(char* out, int outSize);
// The file chooser's members (ShellFileChooser); a negative or missing
// filter count counts as none.
char* shellChooseFolder(const char* initial, bool allowUrl);
char* shellOpenFile(const char* initial, int32_t* filter, const char* const* exts,
                    const char* const* names, const uint32_t* creators, const uint32_t* types,
                    bool allowUrl);
char* shellSaveFile(const char* initial, const char* defaultName, int32_t* filter,
                    const char* const* exts, const char* const* names);
void shellShowSystemCursor(bool shown);
void shellTrackDrag(void (*function)(void* data, int32_t x, int32_t y, int moving), void* data);
bool shellChooseColor(uint8_t rgb[3], uint32_t custom[16]);
bool shellOpenWith(const char* program, const char* path);

#endif
