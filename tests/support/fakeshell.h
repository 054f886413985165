// fakeshell.h -- a recording stand-in for the Windows shell, for headless
// tests: every call the core makes through the seam is logged as a line of
// text, the clock is set by the test, message boxes answer from a queue, and
// the settings file is an in-memory map.
#ifndef TESTS_SUPPORT_FAKESHELL_H
#define TESTS_SUPPORT_FAKESHELL_H

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct FakeShell {
  std::vector<std::string> log;          // "box|caption|text|flags", "flush", ...
  int32_t clock = 0;                     // what devClock answers
  std::deque<int> boxAnswers;            // answers of the next message boxes
  std::map<std::string, std::string> settings;  // "SECTION/KEY" (upper case) -> value
  bool interrupt = false;                // what the interrupt test answers
  std::deque<std::string> input;         // messages pollOne consumes, logged as "poll|..."
  std::string programPath = "Z:\\orlun\\orlun.exe";  // what programPath answers
  // fatalError logs "fatal|text" and returns.
  // waitInput logs "wait|deadline"; with no input waiting it sleeps, that is
  // moves the clock on to the deadline.
};

// The one fake shell; fakeShellInstall resets it and installs it.
FakeShell& fakeShell();
void fakeShellInstall();

// Lines of the log that start with prefix.
std::vector<std::string> fakeShellLog(const std::string& prefix);

#endif
