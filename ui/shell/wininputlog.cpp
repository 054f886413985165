// wininputlog.cpp -- the input log the end-to-end tests read.
//
// The variable is read once, at start; the file is appended to and flushed
// line by line so a test sees each line as soon as it is written.
#include <cstdio>
#include <cstdlib>

#include "ui/shell/wininput.h"

namespace {

std::FILE* sLog = nullptr;
bool sTried = false;

}  // namespace

void winInputLogOpen(void) {
  if (sTried) return;
  sTried = true;
  const char* path = std::getenv("ORLUN_INPUT_LOG");
  if (!path || !*path) return;
  sLog = std::fopen(path, "a");
}

void winInputLogClose(void) {
  if (sLog) std::fclose(sLog);
  sLog = nullptr;
}

bool winInputLogOn(void) { return sLog != nullptr; }

void winInputLogLine(const char* line) {
  if (!sLog || !line) return;
  std::fputs(line, sLog);
  std::fputc('\n', sLog);
  std::fflush(sLog);
}
