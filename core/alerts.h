// alerts.h -- alerts and the emergency exit.
//
// Stand-in for the alerts module until it is built: only Emergency_exit,
// which shows its text and ends the process (no crash save yet).
#ifndef CORE_ALERTS_H
#define CORE_ALERTS_H

// Shows "%s line:%d module:%s" (cut to 199 characters) in a message box
// titled "Error" and ends the process with exit code 3. Never returns.
[[noreturn]] void Emergency_exit(const char* message, int line, const char* module);

// Tests install a hook that runs, with the formatted text, after the box and
// in place of ending the process. The hook must not return (a test throws);
// when it does, the process ends anyway. Null removes it.
void alrtSetExitHook(void (*hook)(const char* text));

#endif
