// alerts.cpp -- the emergency exit (stand-in for the alerts module).
#include "core/alerts.h"

#include <cstdio>
#include <cstdlib>

#include "core/shell.h"

namespace {

void (*sExitHook)(const char* text) = nullptr;

// The longest text the box shows, in bytes.
constexpr int kExitTextMax = 199;

}  // namespace

void alrtSetExitHook(void (*hook)(const char* text)) { sExitHook = hook; }

void Emergency_exit(const char* message, int line, const char* module) {
  // Formatted with room to spare, then cut on a character boundary: the
  // kernel's error texts are UTF-8 in every language.
  char text[kExitTextMax * 2];
  int n = std::snprintf(text, sizeof text, "%s line:%d module:%s", message ? message : "",
                        line, module ? module : "");
  if (n > kExitTextMax) {
    n = kExitTextMax;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text[n] = '\0';
  }
  shellMessageBox(text, "Error", SHELL_MB_OK | SHELL_MB_ICONWARNING);
  if (sExitHook) sExitHook(text);
  std::exit(3);
}
