// wininput.h -- the input translator of the event source: Windows mouse and
// keyboard messages in, the program's user events out.
//
// The Win32 pump decodes each message of the current view (and of widgets
// in palettes and title strips) into a plain record and hands it here; the
// translator keeps the click, hold and edge state, keeps the input state
// below and hands it to the core (evtSetInputState) whenever it changes, and
// sends each user event at once to the input hook with evtSendInput(code,
// port). It never touches Windows itself: what the pump must do besides
// (send a release at once, toggle the full frame, hide the system cursor)
// comes back as action bits.
//
// A port is the window of an event: 0 the current view, -1 its title strip,
// otherwise a floating palette's window.
#ifndef UI_SHELL_WININPUT_H
#define UI_SHELL_WININPUT_H

#include <cstdint>

// ---- Input state ------------------------------------------------------------
//
// The shell's own copy; the core reads what it was handed (evtInputState).

// Position of the last reported pointer event, client pixels of its window.
extern int32_t winMouseX, winMouseY;
// 16-bit signed code of the last 'KEYD'.
extern int16_t winKeyCode;
// Modifier bits read at each user event: 1 Shift, 2 Ctrl, 4 Alt.
extern int32_t winModifiers;
// Edge band of the view the pointer is in: 0 none, 1 right, 2 bottom,
// 3 left, 4 top.
extern int32_t winPointerEdge;

enum { WIN_MOD_SHIFT = 1, WIN_MOD_CTRL = 2, WIN_MOD_ALT = 4 };

// Width in pixels of the edge bands along the view's sides.
constexpr int32_t WIN_EDGE_BAND = 10;
// Clock counts (devClock) a press must be held before it becomes 'LAZY'.
constexpr int32_t WIN_HOLD_TIME = 20;

// ---- Records ------------------------------------------------------------------

enum WinInputKind {
  WIN_IN_MOVE,        // WM_MOUSEMOVE
  WIN_IN_LDOWN,       // WM_LBUTTONDOWN
  WIN_IN_LUP,         // WM_LBUTTONUP
  WIN_IN_LDBL,        // WM_LBUTTONDBLCLK
  WIN_IN_RDOWN,       // WM_RBUTTONDOWN
  WIN_IN_MOUSE_OTHER, // the other mouse messages: never an event
  WIN_IN_KEYDOWN,     // WM_KEYDOWN; key is the virtual key
  WIN_IN_CHAR,        // WM_CHAR; key is the character's code point
};

// One Windows message as the translator sees it.
struct WinInputRecord {
  int kind;             // WinInputKind
  intptr_t port;        // mouse messages: the port of the message's window
  int32_t x, y;         // mouse messages: client pixels, signed
  int32_t key;          // virtual key or character code
  int32_t modifiers;    // modifier bits when the message was taken
  int32_t time;         // devClock when the message was taken
  int32_t viewWidth;    // the current view's size (edge bands)
  int32_t viewHeight;
  bool actsAtOnce;      // WIN_IN_LDOWN: the widget under the press acts at once
};

// Actions the pump carries out after a record.
enum {
  WIN_ACT_RELEASE_NOW = 1,  // send the window a left release with the same point
  WIN_ACT_OPEN_HELP = 2,    // the contextual help window was opened
                            // (helpOpenWindow)
  WIN_ACT_FULL_FRAME = 4,   // toggle the full-frame mode
  WIN_ACT_HIDE_CURSOR = 8,  // the pointer moved over the view: hide the system cursor
};

struct WinInputResult {
  bool taken;    // the record became a user event or was taken
  int actions;   // WIN_ACT_ bits
};

// ---- Translation ------------------------------------------------------------------

// A mouse record: 'MSHI' on entering an edge band, 'MMOV' on a move to a new
// place, a click as 'LBTN' at the release and at the press point (after an
// 'MMOV' there when the pointer was last reported elsewhere), 'LREA' for
// the release of a held press, 'LDBL' and 'RBTN'. A click released away
// from its press point leaves the state at the press point only until the
// next message: that message (a press, a click, a key) first moves it, with
// an 'MMOV', to where the pointer was released.
WinInputResult winTranslateMouse(const WinInputRecord* record);

// A key record: the arrows, F2 to F10 and the numeric pad on WM_KEYDOWN
// (their characters are then dropped), every other key by its WM_CHAR. F1
// and the character "p" open the help window (helpOpenWindow); the character
// 178 toggles the full frame.
WinInputResult winTranslateKey(const WinInputRecord* record);

// The key code a numeric-pad virtual key gives: the character it shows, 0
// for the separator key.
int winKeypadChar(int virtualKey);

// Press and hold: once a pending press is older than WIN_HOLD_TIME at now,
// sends 'LAZY' at the press point to the press port. True when it did.
bool winCheckHold(int32_t now);

// The pointer left the view to its right (outsideRight) or is back over a
// window of the program (overProgram). Sends 'MSHI' once per exit; true
// when it did. winPointerEdge follows outsideRight.
bool winPointerLeftState(bool overProgram, bool outsideRight);

// The clock unit at which a pending press becomes 'LAZY' (winCheckHold),
// for the loop's wait; false when no press is pending.
bool winHoldDue(int32_t* when);

// ---- The pointer test's pace --------------------------------------------------------
//
// The pointer test (winCheckPointerLeft) asks the system where the pointer
// is, to see it leave the view to the right, where no message tells. It runs
// at most every WIN_POINTER_TICKS clock units, and only while its answer may
// have changed: after any message the pump took (the pointer may be on its
// way out), and while the pointer is outside the program's windows without
// its exit reported yet (moves there reach no window of the program). Once
// a test finds the pointer over one of the program's windows, or outside
// with its exit reported, it waits for the next message.

// Clock units between two pointer tests (50 ms): the pointer leaving is a
// hand's movement.
constexpr int32_t WIN_POINTER_TICKS = 3;

// The pump took a message.
void winPointerNoteMessage(void);
// True when the test is to run at now.
bool winPointerTestDue(int32_t now);
// The test ran at now; overProgram: it found the pointer over a window of
// the program (or could not look, which a message will change).
void winPointerTested(int32_t now, bool overProgram);
// The clock unit of the next test, for the loop's wait; false when the test
// waits for a message.
bool winPointerNextTest(int32_t* when);

// Forgets the click, hold, edge and key state and the pointer test's pace
// (start-up, tests).
void winResetInput(void);

// ---- The input log ------------------------------------------------------------------
//
// When the environment variable ORLUN_INPUT_LOG names a file at start, the
// shell appends one line per input message it takes and per user event it
// sends there (see the README); tests read it.

// Opens the log named by ORLUN_INPUT_LOG, once; nothing when unset.
void winInputLogOpen(void);
// Closes it (at shutdown).
void winInputLogClose(void);
// True while a log is open.
bool winInputLogOn(void);
// Appends one line (a newline is added).
void winInputLogLine(const char* line);

#endif
