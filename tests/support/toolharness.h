// toolharness.h -- a tool run headless, as the program runs it: one document
// window on the raster test device (the program's first view and colour
// table, the root tool as its base, a scene history of depth 5), with the
// real context manager, tool registry, protocol, scene registry and undo
// history over the fake shell. A test calls a tool with an option text,
// feeds it messages, and reads back what it answered, the sub-tools it
// called, the scene, the undo history and the view's pixels.
//
//   ToolHarness h;
//   h.call("sphere -center 0 0 0 -radius 10 -points 8");
//   h.results.back()      -> {"sphere", " @5"}
//   h.scene()             -> the window's shapes
//   h.say("cancel");      -> the root tool undoes the step
//
// Closing the window or quitting is only recorded (systemMessages).
//
// Every feed runs the event queue until it is empty, as the main loop does
// between the user's actions, so what the tool posted (its return, a
// redraw) has happened when the feed returns.
//
// Sub-tools the tested tool starts are registered stand-ins (answer()):
// each answers at once with a given result text. Every tool call and every
// return on the window's stack is recorded, whoever made it.
//
// With `scripts` the main interpreter is made as the program makes it, with
// one command per tool registered then, so a tool's script form runs
// through the script queue as a menu command or init.tcl would (the real
// script layer must be linked for that). One harness at a time: it owns the
// program's globals while it is open, and gives back what it found when it
// closes.
#ifndef TESTS_SUPPORT_TOOLHARNESS_H
#define TESTS_SUPPORT_TOOLHARNESS_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawview.h"  // beside this header
#include "geomkern/gk_types.h"

struct ApplRecord;
struct GEN3D;
struct PrefsRecord;
struct WindowRec;

struct ToolHarnessOptions {
  int viewWidth = 320;
  int viewHeight = 240;
  int undoDepth = 5;      // the preferences' default depth
  bool scripts = false;   // make the main interpreter
};

// One tool call or return seen on the window's stack.
struct ToolTraffic {
  std::string tool;  // the called tool's name, or the returning tool's
  std::string text;  // the call's options (after the name) or the result
};

class ToolHarness {
 public:
  explicit ToolHarness(const ToolHarnessOptions& options = ToolHarnessOptions());
  ~ToolHarness();
  ToolHarness(const ToolHarness&) = delete;
  ToolHarness& operator=(const ToolHarness&) = delete;

  // ---- Feeding ------------------------------------------------------------------

  // "name options...": the tool is called from the running context with
  // those options, as a palette or a menu calls it.
  void call(const std::string& command);
  // A command word for the top tool ("cancel", "validate", "plus" ...).
  void say(const char* word);
  // A system message or user event for the top tool, as the shell posts it.
  void post(FourCC code, intptr_t argument = 0);
  // Runs the event queue (and with `scripts` the script queue) until both
  // are empty.
  void run();

  // Runs one Tcl command through the script queue and gives its result; a
  // failed command gives "error: " and its message. Needs `scripts`.
  std::string script(const std::string& command);

  // Registers a stand-in for the sub-tool `name`: called, it answers at once
  // with the result text (empty: it was given up). At most four.
  void answer(const char* name, const std::string& result);

  // ---- Reading back ---------------------------------------------------------------

  std::vector<ToolTraffic> calls;    // tools called or launched, in order
  std::vector<ToolTraffic> results;  // tools that returned, with their results
  // ('SYST','CLOW') and ('SYST','QUIT') as they were posted ("CLOW",
  // "QUIT"): recorded, not acted on, so the window stays.
  std::vector<std::string> systemMessages;

  // The calls of one tool, in order.
  std::vector<std::string> callsOf(const char* tool) const;
  // Texts of the message boxes shown (the alert tool's).
  std::vector<std::string> alerts() const;

  // Looks at the origin from the front, without perspective, at one pixel
  // per unit: a point (x, y, 0) shows at (160 + x, 120 - y).
  void lookFromFront();

  WindowRec* window() const { return view_.rec; }
  // The window's scene, in order.
  std::vector<GEN3D*> scene() const;
  // Running contexts of the window (1: the root tool alone).
  int contexts() const;
  // Steps of the scene history, and how many of them are undone.
  int undoSteps() const;
  int undoneSteps() const;

  // The view's pixels, row by row from the top (raw values of the raster
  // device), and how many of them differ between two such pictures within
  // the rectangle (the whole view when w or h is 0).
  std::vector<uint32_t> pixels() const;
  int pixelsChanged(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int x = 0,
                    int y = 0, int w = 0, int h = 0) const;
  int viewWidth() const { return options_.viewWidth; }
  int viewHeight() const { return options_.viewHeight; }

  // ---- Closing ------------------------------------------------------------------

  // Ends the window's tools, frees the history, the scene and the window,
  // and gives the globals back. Called by the destructor; once is enough.
  void close();
  // After close: kernel blocks, handles and shape records left alive that
  // were not before the harness opened.
  long leakedBlocks() const { return leakedBlocks_; }
  long leakedHandles() const { return leakedHandles_; }
  int recordsLeft() const { return recordsLeft_; }

 private:
  ToolHarnessOptions options_;
  DrawView view_{};
  std::unique_ptr<ApplRecord> appl_;
  ApplRecord* savedAppl_ = nullptr;
  PrefsRecord* savedPrefs_ = nullptr;
  size_t blocks0_ = 0;
  size_t handles0_ = 0;
  long leakedBlocks_ = 0;
  long leakedHandles_ = 0;
  int recordsLeft_ = 0;
  bool open_ = false;
};

#endif
