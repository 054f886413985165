// shell.h -- the seam between the portable core and the Windows shell.
//
// The core never calls Win32. It reaches the shell through the tables below,
// which the shell (ui/win32) installs at start and the tests replace with a
// recording fake (tests/support/fakeshell). The shell calls back into the
// core only through the functions the core names for it (evtSendInput,
// evtPost, the protocol layer, the script queue ...).
//
// Every member may be null: a core caller then does the harmless thing
// (no input, no box shown, the default value).
#ifndef CORE_SHELL_H
#define CORE_SHELL_H

#include <cstdint>

// The drawing device, installed on its own (drawDevInstall).
#include "core/drawdev.h"

// The source of user input: the Windows message pump.
struct ShellEventSource {
  // Handles at most one waiting message and returns at once; true when one
  // was handled.
  bool (*pollOne)(void);
  // Drops the input waiting in the queue (mouse and keys).
  void (*flush)(void);
  // True when the user asked to interrupt the running work (Escape).
  bool (*interruptRequested)(void);
  // Sleeps until input arrives or the clock (devClock units) reaches
  // `deadline`, whichever comes first; lets an idle loop wait instead of
  // spinning.
  void (*waitInput)(int32_t deadline);
};

// Modal message boxes. `flags` uses the values below; the answer is one of
// the SHELL_ID... values.
enum {
  SHELL_MB_OK = 0x0,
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

struct ShellOps {
  ShellEventSource events;
  ShellAlertBox box;
  ShellSettings settings;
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
};

// Installs the shell's table (copied) and the kernel hooks it feeds (clock,
// path conversion, abort poll).
void shellInstall(const ShellOps* ops);

// The installed table; never null (an empty table before shellInstall).
const ShellOps* shellOps(void);

// Convenience wrappers that tolerate missing members.
int shellMessageBox(const char* text, const char* caption, unsigned flags);
int shellGetSetting(const char* section, const char* key, const char* deflt,
                    char* out, int outSize);
bool shellSetSetting(const char* section, const char* key, const char* value);
// The fatal stop; without a shell member the text goes to a message box
// titled "Error". Returns only when the shell's member returns (tests) or
// there is none: the caller then ends the run.
void shellFatalError(const char* text);
// The program's path; false (out empty) without a shell member or when it
// does not fit.
bool shellProgramPath(char* out, int outSize);

#endif
