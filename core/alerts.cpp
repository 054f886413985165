// alerts.cpp -- the ready-made alerts and the emergency exit.
#include "core/alerts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/above/scenefile.h"
#include "core/ctxtmgr.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"

namespace {

// ---- Alerts -----------------------------------------------------------------

// The product name, the title of the program's own notes.
constexpr int32_t kProductName = msgId(119, MSG_CAT_NEWMSG);

struct AlertOption {
  const char* name;
  const char* text;  // null: left out; unused for the kind word
};

// The typographic apostrophe that stands for a quote the option text cannot
// carry.
constexpr const char* kApostrophe = "\xE2\x80\x99";

// The text with every single quote that would end the quoted value early
// (one followed, past blanks, by another quote or by the end) replaced.
std::string carryable(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\'') {
      out += *p;
      continue;
    }
    const char* q = p + 1;
    while (*q == ' ') ++q;
    out += (*q == '\0' || *q == '\'') ? kApostrophe : "'";
  }
  return out;
}

// The option text of the kind word and the present texts (a block of
// Alloc), or null when one of them cannot be carried.
char* composeAlertOptions(const char* kindWord, const AlertOption* options, size_t count) {
  char* added = nullptr;
  bool ok = protoAppendValue(&added, kindWord, PROTO_FLAG, nullptr);
  for (size_t i = 0; ok && i < count; ++i) {
    if (!options[i].text) continue;
    ok = protoAppendValue(&added, options[i].name, PROTO_STRING,
                          carryable(options[i].text).c_str());
  }
  if (ok) return added;
  Free(added);
  return nullptr;
}

ToolContext* runningContext() { return gTargetContext ? gTargetContext : gTopContext; }

// Appends the kind word and the present texts to the running context's
// command text: all of them, or none.
bool appendAlertOptions(const char* kindWord, const AlertOption* options, size_t count) {
  ToolContext* ctx = runningContext();
  if (!ctx) return false;
  char* added = composeAlertOptions(kindWord, options, count);
  bool ok = added != nullptr;
  if (ok) {
    std::string whole = ctx->commandText ? ctx->commandText : "";
    whole += added;
    ok = protoSetCmd(whole.c_str());
  }
  Free(added);
  return ok;
}

const char* alertToolName() { return gToolNames[UI_SLOT_BREAK]; }

// ---- The emergency exit ---------------------------------------------------------


// Set while Emergency_exit runs.
bool sExiting = false;

// The longest text the box shows, in bytes.
constexpr int kExitTextMax = 199;
constexpr int kExitCode = -1;

// "%s line:%d module:%s", cut on a character boundary: the kernel's error
// texts are UTF-8 in every language.
void formatExitText(char (&text)[kExitTextMax * 2], const char* message, int line,
                    const char* module) {
  int n = std::snprintf(text, sizeof text, "%s line:%d module:%s", message ? message : "",
                        line, module ? module : "");
  if (n < 0) {
    text[0] = '\0';
    return;
  }
  if (n > kExitTextMax) {
    n = kExitTextMax;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text[n] = '\0';
  }
}

// Writes the current window's scene to the crash file. Nothing escapes it:
// not an interruption (it is guarded here, and the user's requests are not
// polled), not any other exception.
void crashSave() {
  WindowRec* w = gWindow;
  if (!w || !gPrefsPtr) return;
  int32_t count = std::min(std::max(w->shapeCount, 0), arraySize(w->shapes));
  char path[PREFS_PATH_SIZE];
  std::memcpy(path, gPrefsPtr->crashPath, sizeof path);
  path[sizeof path - 1] = '\0';
  if (count == 0 || path[0] == '\0') return;
  // The shell's table feeds the poll; installing it again puts it back.
  const ShellOps shell = *shellOps();
  devSetAbortPoll(nullptr);
  try {
    garbyGuarded([&] { scnWriteFile(w->shapes, count, path, 0); });
  } catch (...) {
  }
  shellInstall(&shell);
}

[[noreturn]] void endProcess(const char* text, bool atOnce) {
  try {
    shellOps()->exitProcess(text, kExitCode, atOnce);
  } catch (...) {
    // Only a test's shell comes back through here: the run it ended is
    // over, so the next one starts afresh.
    if (!atOnce) sExiting = false;
    throw;
  }
  if (atOnce) std::_Exit(kExitCode);
  std::exit(kExitCode);
}

}  // namespace

void alrtMakeAlert1(const char* text, const char* title, const char* buttonText) {
  const AlertOption options[] = {{"text", text}, {"title", title}, {"yes", buttonText}};
  if (runningContext()) {
    if (appendAlertOptions("verbose", options, 3)) protoLaunch(alertToolName());
    return;
  }
  // No tool runs to compose for: the launch carries its options.
  char* added = composeAlertOptions("verbose", options, 3);
  if (added) protoLaunchText(alertToolName(), added);
  Free(added);
}

void alrtMakeAlert2(const char* text, const char* title, const char* yesText,
                    const char* noText) {
  const AlertOption options[] = {
      {"text", text}, {"no", noText}, {"title", title}, {"yes", yesText}};
  if (appendAlertOptions("alert", options, 4)) protoSend(alertToolName());
}

void alrtMakeAlert3(const char* text, const char* title, const char* yesText,
                    const char* noText, const char* cancelText) {
  const AlertOption options[] = {{"text", text},   {"no", noText},         {"title", title},
                                 {"yes", yesText}, {"cancel", cancelText}};
  if (appendAlertOptions("ask", options, 5)) protoSend(alertToolName());
}

void alrtAlert(int32_t messageId) { alrtMakeAlert1(msgGetMessage(messageId), nullptr, nullptr); }

void alrtShowError(void) { protoLaunch(alertToolName()); }

std::string alrtFormat(int32_t messageId, std::initializer_list<const char*> args) {
  const char* format = msgGetMessage(messageId);
  const char* const* next = args.begin();
  std::string text;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      if (next != args.end()) {
        if (*next) text += *next;
        ++next;
      }
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

void alrtNote(const char* text) {
  shellMessageBox(text, msgGetMessage(kProductName), SHELL_MB_OK | SHELL_MB_ICONWARNING);
}


void Emergency_exit(const char* message, int line, const char* module) {
  char text[kExitTextMax * 2];
  formatExitText(text, message, line, module);
  if (sExiting) endProcess(text, true);
  sExiting = true;
  crashSave();
  shellMessageBox(text, "Error", SHELL_MB_OK | SHELL_MB_ICONWARNING);
  shellOps()->shutdown();
  endProcess(text, false);
}
