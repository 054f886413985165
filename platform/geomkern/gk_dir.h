// gk_dir.h -- the kernel's current folder and the program's standard folders.
//
// The current folder is a string the kernel keeps, not the process's current
// directory: under Wine the Win32 current directory and the C library's are
// two different things, so nothing here relies on either. Relative names
// given to the kernel's file functions are taken in the current folder.
//
// The standard folders live in the data folder (VARNPATH): the program
// folder is the data folder itself, the others its sub-folders "help/",
// "plugins/" and "macros/". All are in Unix form and end in "/".
#ifndef GEOMKERN_GK_DIR_H
#define GEOMKERN_GK_DIR_H

// The current folder, ending in "/"; "" until a folder is made current or
// while VARNPATH is empty (relative names then stay relative).
const char* dirCurrentWD(void);

// Make the help, program, plug-ins or macros folder current.
void dirRestoreHelpWD(void);
void dirRestoreOrlunWD(void);
void dirRestorePlugInsWD(void);
void dirRestoreMacrosWD(void);

// True when a file (not a folder) of that name exists; a relative name is
// taken in the current folder. False for null or "".
bool ioFileExist(const char* name);

#endif
