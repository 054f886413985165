// script.h -- the fake of the script layer (main interpreter, script queue, macro journal,
// tool settings) (core/above/script.h).
#ifndef TESTS_SUPPORT_FAKES_SCRIPT_H
#define TESTS_SUPPORT_FAKES_SCRIPT_H

#include <cstdint>
#include <functional>

#include "geomkern/gk_types.h"

struct ToolMessage;
struct Tcl_Interp;

// What the fake's scriptNewInterp answers by default: a token, never a real
// interpreter, that start-up stores as the main interpreter. Nothing may use it.
Tcl_Interp* fakeScriptInterp(void);

struct FakeScript {
  std::function<Tcl_Interp*()> scriptNewInterp = []() { return fakeScriptInterp(); };
  std::function<void(const char*)> scriptQueueMacro = [](const char*) {};
  std::function<void(const char*)> scriptQueueHelp = [](const char*) {};
  std::function<void(const char*)> scriptQueueCommand = [](const char*) {};
  std::function<void(const ToolMessage*)> scriptQueueReturn = [](const ToolMessage*) {};
  std::function<bool()> scriptQueueHasItems = []() { return false; };
  std::function<int()> scriptRunQueue = []() { return 0; };
  std::function<void()> scriptQueueFlush = []() {};
  std::function<bool()> scriptIsRecording = []() { return false; };
  std::function<void(FourCC, intptr_t)> scriptRecordEvent = [](FourCC, intptr_t) {};
  std::function<bool(FourCC, intptr_t)> scriptMatchEvent = [](FourCC, intptr_t) { return false; };
  std::function<int()> scriptLoadInteract = []() { return 0; };
  std::function<void()> scriptFreeInteract = []() {};
};

// The record the fake's functions forward to.
FakeScript& fakeScript();

#endif
