// windrop.h -- the script command that opens a file dropped on the frame.
//
// A dropped file's name is outside input: it becomes a word of the command
// only as a Tcl list element, so blanks, quotes, brackets, braces, "$" and
// backslashes in it stay part of the name and never act as script text.
#ifndef UI_SHELL_WINDROP_H
#define UI_SHELL_WINDROP_H

// Where a dropped file goes.
struct WinDropPlace {
  bool newWindow;  // a new document window is opened for it first
  bool merge;      // it is merged into the current window's scene
};

// The place of a drop: into the current window when it is open and its
// scene (shown and hidden) is empty; merged into it when it has shapes and
// Ctrl was down; otherwise into a new window.
WinDropPlace winDropPlace(bool windowOpen, bool sceneEmpty, bool ctrlDown);

// True when the file's extension (the text from the last "." of its name)
// equals toolExt (".x", dot included) without regard to case.
bool winDropExtensionMatches(const char* toolExt, const char* path);

// The command for the import tool toolName and the file at path (program
// form): ".orlun newwindow; " when a new window is wanted, then the list of
// the tool's name, "-merge" when merging, "-open" and "''path''". A heap
// block (FreeSafe), or null when a word is missing or the option syntax
// cannot carry the path.
char* winDropCommand(const char* toolName, const char* path, WinDropPlace place);

// The same command as File Open and Merge word it: the tool's name, "-open"
// and "''path''", then "-merge" when merging.
char* winOpenCommand(const char* toolName, const char* path, WinDropPlace place);

#endif
