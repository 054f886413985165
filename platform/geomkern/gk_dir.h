// gk_dir.h -- the kernel's current folder and the program's standard folders.
//
// The current folder is a string the kernel keeps, not the process's current
// directory: under Wine the Win32 current directory and the C library's are
// two different things, so nothing here relies on either. Relative names
// given to the kernel's file functions are taken in the current folder.
//
// The standard folders live in the data folder (VARNPATH): the program
// folder is the data folder itself, the others its sub-folders "help/",
// "plugins/" and "macros/". The resource folder is the program folder and
// the tutorial folder the help folder. Two more come from the preferences
// record: the folder where catalogues and file dialogs start, which is also
// the one last chosen in a file dialog. All are in Unix form and end in "/".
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

// Make the resource, tutorial, catalogue or last chosen folder current.
// False, and the current folder kept, when that folder does not exist (or
// there is no data folder, or no preferences record for the last two).
bool dirRestoreRsrcWD(void);
bool dirRestoreTutorialWD(void);
bool dirRestoreCatalogWD(void);
bool dirRestoreCurrentWD(void);

// Where the preferences record (gPrefsPtr, the bytes of "prefs.30") holds
// the catalogue and file-dialog folder: a text of GK_PREFS_FOLDER_SIZE bytes
// at this offset.
constexpr int GK_PREFS_FOLDER_OFFSET = 548;
constexpr int GK_PREFS_FOLDER_SIZE = 256;

// True when a file (not a folder) of that name exists; a relative name is
// taken in the current folder. False for null or "".
bool ioFileExist(const char* name);

// Temporary files that writers leave for the length of the run: tmpRegister
// remembers a path (a relative one is taken in the current folder at the
// time of the call; the same path once), tmpFlush deletes every file
// remembered, at quit, and forgets them. A file already gone is no error.
void tmpRegister(const char* path);
void tmpFlush(void);

#endif
