// fakeshell.h -- a recording stand-in for the Windows shell, for headless
// tests: every call the core makes through the seam that changes something
// is logged as a line of text, the clock is set by the test, message boxes
// answer from a queue, the settings file is an in-memory map, and the
// answers about windows come from members a test may replace.
#ifndef TESTS_SUPPORT_FAKESHELL_H
#define TESTS_SUPPORT_FAKESHELL_H

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct ShellOps;
struct WindowRec;
struct Widget;

struct FakeShell {
  // "box|caption|text|flags", "flush", "poll|...", "wait|deadline",
  // "setting|section|key|value", "fatal|text", "view|create", "view|close",
  // "view|activate|name", "view|name|name", "view|dc", "strip|text|detail", "pictures|bits",
  // "palettes|create",
  // "palettes|invalidate|kinds", "widget|picture|mode", "widget|highlight",
  // "widget|erase", "tooltip|add", "tooltip|remove", "help|create",
  // "help|place|x|y|width|height", "help|destroy", "help|title|text",
  // "help|invalidate", "splash|open",
  // "splash|close", "shutdown", "exit|reason|code|at once",
  // "cursor|show", "cursor|hide", "drag|moves", "color|r g b" (the
  // starting colour), and for the file chooser
  // "file|folder|initial|url", "file|open|initial|count|exts|names|creators|
  // types|url" and "file|save|initial|default name|count|exts|names" (lists
  // joined by ",", codes in hex, a null initial folder as "-", url 0 or 1).
  std::vector<std::string> log;
  int32_t clock = 0;                     // what devClock answers
  std::deque<int> boxAnswers;            // answers of the next message boxes
  std::map<std::string, std::string> settings;  // "SECTION/KEY" (upper case) -> value
  bool interrupt = false;                // what the interrupt test answers
  bool interruptPending = false;         // what the pending-interrupt test answers
  std::function<bool()> pendingAnswer;   // when set, called at each pending test
                                         // for its answer instead
  std::deque<std::string> input;         // messages pollOne consumes, logged as "poll|..."
  std::string programPath = "Z:\\orlun\\orlun.exe";  // what programPath answers
  // fatalError logs "fatal|text" and returns.
  // waitInput logs "wait|deadline"; with no input waiting it sleeps, that is
  // moves the clock on to the deadline.

  // What the views and palettes answer, after their call is logged.
  std::function<int()> createView = [] { return 0; };
  std::function<int()> closeView = [] { return 0; };
  std::function<int(WindowRec*)> activateView = [](WindowRec*) { return 0; };
  std::function<bool(int*, int*)> stripArea = [](int*, int*) { return false; };
  std::function<int()> createPalettes = [] { return 0; };
  std::function<int(uint32_t)> paletteCellSize = [](uint32_t) { return 0; };
  std::function<uint32_t(intptr_t)> paletteKindsOfPort = [](intptr_t) { return 0u; };
  // The port of a kind mask; the default knows of no palette: -1 with the
  // strip's kind, else 0.
  std::function<intptr_t(uint32_t)> palettePortOfKinds = [](uint32_t kinds) -> intptr_t {
    return (kinds & 1) ? -1 : 0;
  };
  // Where the pointer is; the default knows of no pointer.
  std::function<bool(int32_t*, int32_t*, intptr_t*)> pointerAt =
      [](int32_t*, int32_t*, intptr_t*) { return false; };
  // The help window made: the default is a token that no device draws on;
  // a test that paints it answers a raster window, one that is refused null.
  std::function<void*()> createHelpWindow = [] { return reinterpret_cast<void*>(0x4850); };
  // Whether the pointer is on the help window placed at (x, y) with that
  // client size; the default knows of no pointer.
  std::function<bool(int, int, int, int)> pointerOnHelp = [](int, int, int, int) { return false; };
  // Called after "widget|picture|mode" is logged, with the call's arguments
  // (a test may draw the picture on the raster device).
  std::function<void(Widget*, int mode, bool shown)> widgetPicture;
  bool splashOpens = false;  // what openSplash answers
  // What the file chooser answers, one path a dialog in turn; an empty path,
  // or none left, is a cancel. A path answered to an open or save dialog
  // comes with the filter number chosenFilter.
  std::deque<std::string> chosenPaths;
  int32_t chosenFilter = 0;
  // A drag (trackDrag) starts where the pointer is (dragStart) and passes
  // through these view pixels, one move each, then is released at the last.
  std::pair<int32_t, int32_t> dragStart{0, 0};
  std::vector<std::pair<int32_t, int32_t>> dragPath;
  // The colour dialog: called with the starting colour and the custom
  // colours after "color|r g b" is logged; true is OK with rgb the colour
  // chosen. The default cancels.
  std::function<bool(uint8_t rgb[3], uint32_t custom[16])> chooseColor =
      [](uint8_t*, uint32_t*) { return false; };
  // What openWith answers, after "openwith|program|path" is logged.
  bool openWithStarts = true;
  // Called with each line as it is logged, so a test can keep the shell's
  // calls in order with its own records.
  std::function<void(const std::string& line)> onLog;
  // Run after exitProcess is logged; a test throws from it. Left empty, the
  // process ends as the core ends it when the shell returns.
  std::function<void(const char* reason, bool atOnce)> onExit;
};

// The one fake shell.
FakeShell& fakeShell();

// Resets the fake to the values above, without installing it.
void fakeShellReset();

// The fake's table, every member set (forwarding to fakeShell()).
const ShellOps* fakeShellOps();

// fakeShellReset, then shellInstall(fakeShellOps()).
void fakeShellInstall();

// Lines of the log that start with prefix.
std::vector<std::string> fakeShellLog(const std::string& prefix);

#endif
