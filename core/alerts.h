// alerts.h -- alerts and the emergency exit.
//
// Alerts start the alert tool (the interface library's tool-name slot 7,
// "BREAK") with a message and one, two or three buttons. The emergency exit
// is the single way the program ends on a fatal error: it saves the current
// scene to the crash file first.
#ifndef CORE_ALERTS_H
#define CORE_ALERTS_H

#include <cstdint>
#include <initializer_list>
#include <string>

// ---- Alerts -----------------------------------------------------------------
//
// Each appends its options to the running context's command text and starts
// the alert tool. A null text leaves its option out (the alert tool then uses
// its default: the kernel's current error for the message, its own button
// and title texts). All options are appended, or none and no alert starts
// (no running context, a text too long). A single quote that the option text
// could not carry (one that ends the text, or meets another) is shown as a
// typographic apostrophe.

// One button; launched, so the calling tool is not suspended and gets no
// answer. Options "verbose", "text", "title", "yes". With no running context
// (a window being made, before its main tool runs) the launch carries the
// options itself and the alert shows once the window's tools run.
void alrtMakeAlert1(const char* text, const char* title, const char* buttonText);

// Yes and no; called, so the caller receives 'CALL' now and 'RTRN' later
// with "yes" or "no". Options "alert", "text", "no", "title", "yes".
void alrtMakeAlert2(const char* text, const char* title, const char* yesText,
                    const char* noText);

// Yes, no and cancel; called as alrtMakeAlert2, the answer being "yes", "no"
// or "cancel". Options "ask", "text", "no", "title", "yes", "cancel".
void alrtMakeAlert3(const char* text, const char* title, const char* yesText,
                    const char* noText, const char* cancelText);

// alrtMakeAlert1 with the catalogue text of messageId, no title and no
// button text.
void alrtAlert(int32_t messageId);

// Launches the alert tool with no option: it shows the kernel's current
// error text (the main loop, after a script failed).
void alrtShowError(void);

// ---- The program's own notes ------------------------------------------------------

// The catalogue text of messageId with each "%s" replaced in turn by the next
// of args (by "" once they run out, or for a null one) and "%%" by "%"; any
// other "%" stays as it is, so no catalogue text can make it read more.
std::string alrtFormat(int32_t messageId, std::initializer_list<const char*> args = {});

// Shows text in a warning box titled with the product name, outside every
// tool: a note of the program itself (a damaged settings file, a missing
// folder).
void alrtNote(const char* text);

// ---- The emergency exit ---------------------------------------------------------

// Saves the current window's scene to the preferences' crashPath (the scene
// file module's scnWriteFile, flags 0, its result not looked at), shows
// "%s line:%d module:%s" (cut to 199 bytes, on a character boundary) in a
// message box titled "Error", shuts the Windows side down and ends the
// process with exit code -1 (the shell's shutdown and exitProcess). Never
// returns.
//
// It runs once: a fatal error while it runs (in the crash save, the box or
// the shutdown) ends the process at once, without box. The crash save cannot
// be interrupted: the user's interruption is not polled during it, and no
// interruption or other exception escapes it.
[[noreturn]] void Emergency_exit(const char* message, int line, const char* module);

#endif
