// winshell.h -- the Windows side of the core's shell seam (core/shell.h).
#ifndef UI_WIN32_WINSHELL_H
#define UI_WIN32_WINSHELL_H

// Installs the Win32 implementations of the seam (message boxes, the
// settings file beside the program, the clock, Wine's path conversion).
// iniPath is the settings file's Windows path.
void winInstallShell(const char* iniPath);

#endif
